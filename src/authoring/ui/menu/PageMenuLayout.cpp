// The menu view's layout and painting: the template list on the right, the
// TV area with its frame and the canvas inside it, the tab strip and the
// option pages under it.

#include "authoring/ui/menu/PageMenu.h"

#include "app/core/Globals.h"
#include "app/core/ViewSite.h"
#include "app/skin/Skin.h"
#include "authoring/ui/menu/MenuCanvas.h"
#include "authoring/ui/menu/MenuImagePage.h"
#include "authoring/ui/menu/MenuMusicPage.h"
#include "authoring/ui/menu/MenuPreviewPage.h"
#include "authoring/ui/menu/MenuTextPage.h"
#include "authoring/ui/menu/DiscMenuNavigator.h"
#include "authoring/ui/menu/preview/MenuPreviewWnd.h"
#include "authoring/ui/menu/preview/VideoPreviewPage.h"
#include "controls/GdiHelpers.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "controls/lists/OwnerDrawListBox.h"
#include "controls/tabstrip/TabStrip.h"
#include "datamodel/DVDProject.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

void CPageMenu::OnViewResized(const QRect& rect)
{
    m_viewRect = rect;
    LayoutControls();
}

QRect CPageMenu::TvBox() const
{
    const QRect area = m_tvArea->geometry();
    const int W = area.width(), H = area.height();
    const bool wide = m_site.Project().GetOptionsData()->nCorrection == 2;
    const int a = wide ? 16 : 4, b = wide ? 9 : 3;
    int bw, bh;
    if (H / b < W / a) {
        bh = H - 12;
        bw = a * (H - 12) / b;
    } else {
        bw = W - 12;
        bh = b * (W - 12) / a;
    }
    return QRect(area.left() + 6 + (W - bw - 12) / 2, area.top() + 6 + (H - bh - 12) / 2, bw, bh);
}

void CPageMenu::LayoutControls()
{
    if (!m_initialised)
        return; // the first show lays the view out
    const QRect P = rect();
    const int barHeight = m_templateBar && m_templateBar->GetWnd() ? m_barHost->height() + 8 : 0;
    QRect list = m_list->geometry();
    list.moveRight(P.right() - 10);
    list.setBottom(P.bottom() - 8 - barHeight);
    m_list->setGeometry(list);
    if (barHeight > 0)
        m_barHost->move(list.left(), P.bottom() - 8 - m_barHost->height() + 1);
    else
        m_barHost->hide();
    m_templateLabel->move(list.left(), list.top() - 20);

    QRect area = m_tvArea->geometry();
    area.setRight(list.left() - 10);
    area.setBottom(list.bottom() - 200);
    m_tvArea->setGeometry(area);
    const QRect box = TvBox();
    const QRect inner(box.left() + 14, box.top() + 14, box.width() - 36, box.height() - 56);
    m_canvas->setGeometry(inner);
    m_tabs->setGeometry(QRect(QPoint(area.left(), area.bottom() + 10), QPoint(list.left() - 10, area.bottom() + 10 + 28)));
    const QRect pages(QPoint(area.left(), m_tabs->geometry().bottom() + 1), QPoint(list.left() - 10, P.bottom() - 4));
    m_pageArea->setGeometry(pages);
    for (QWidget* page : std::initializer_list<QWidget*>{m_musicPage, m_imagePage, m_textPage, m_navigator})
        page->move(pages.left() + (pages.width() - page->width()) / 2, pages.top() + 6);
    m_previewPage->setGeometry(pages);
    m_preview->setGeometry(inner);
    m_videoPage->setGeometry(inner);
    update();
}

void CPageMenu::paintFrame(QPainter& p, const QRect& box)
{
    const QImage& bmp = m_frameBitmap;
    if (bmp.isNull() || bmp.width() < 160 || bmp.height() < 70)
        return;
    const int bw = bmp.width(), bh = bmp.height();
    const QRect f = box.adjusted(-1, -1, 1, 1);
    const int FW = f.width(), FH = f.height(), x = f.left(), y = f.top();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(x, y, 20, 20), bmp, QRect(0, 0, 20, 20));
    p.drawImage(QRect(x + 20, y, FW - 40, 20), bmp, QRect(20, 0, bw - 40, 20));
    p.drawImage(QRect(x + FW - 30, y, 30, 20), bmp, QRect(bw - 30, 0, 30, 20));
    p.drawImage(QRect(x, y + 20, 20, FH - 65), bmp, QRect(0, 20, 20, bh - 65));
    p.drawImage(QRect(x + FW - 30, y + 20, 30, FH - 65), bmp, QRect(bw - 30, 20, 30, bh - 65));
    p.drawImage(QRect(x, y + FH - 45, 20, 45), bmp, QRect(0, bh - 45, 20, 45));
    p.drawImage(QRect(x + 20, y + FH - 45, FW - 40, 45), bmp, QRect(20, bh - 45, 80, 45));
    p.drawImage(QRect(x + FW - 20, y + FH - 45, 20, 45), bmp, QRect(bw - 20, bh - 45, 20, 45));
    p.drawImage(QRect(x + (FW - 140) / 2, y + FH - 45, 140, 45), bmp, QRect(100, bh - 45, 140, 45));
}

void CPageMenu::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setClipRegion(event->region());
    FillSolidRect(p, rect(), GetSkinColor(3));
    FillSolidRect(p, m_tvArea->geometry(), RGB(255, 255, 255));
    paintFrame(p, TvBox());
}
