#include "burning/view/BurnPage.h"

#include "app/lang/Translator.h"
#include "app/skin/Skin.h"
#include "app/core/ViewSite.h"
#include "authoring/ui/EncodeOptParametersPage.h"
#include "burning/view/PageBurn.h"
#include "burning/view/options/BurnOptRecorder.h"
#include "burning/view/options/BurnOptUDF.h"
#include "burning/view/options/BurnOptionTV.h"
#include "burning/view/webalbum/BurnOptWebAlbumPage.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

#include <QPainter>

CBurnPage::CBurnPage(IViewSite& site, QWidget* parent)
    : CViewPage(parent)
{
    setObjectName(QStringLiteral("CBurnPage"));
    m_frame = new QWidget(this);
    qfu::setControlId(m_frame, IDC_BURN_VIEW_FRAME);
    m_frame->hide();
    m_pageBurn = new CPageBurn(site, this);
    m_frame->setGeometry(QRect(QPoint(0, 0), m_pageBurn->size()));
    // The page keeps its size: where the window is smaller (a small screen,
    // a large scale factor) the main window's view area scrolls to it.
    setMinimumSize(m_pageBurn->size());
    TranslateDialog(this, IDD_BURN_VIEW);
    // Before a save the option pages store what they show and the encoder
    // page takes what is being typed into its grid.
    site.Document().AddEditCommitter(this, [this](CommitMode) {
        for (CBurnOptionPage* page :
             {static_cast<CBurnOptionPage*>(m_pageBurn->GetFileSystemPage()),
              static_cast<CBurnOptionPage*>(m_pageBurn->GetTvPage()),
              static_cast<CBurnOptionPage*>(m_pageBurn->GetRecorderPage()),
              static_cast<CBurnOptionPage*>(m_pageBurn->GetWebAlbumPage())})
            if (page)
                page->StoreIfLoaded();
        if (CEncodeOptParametersPage* encoder = m_pageBurn->GetEncoderOptionsPage())
            encoder->CommitEdits();
    });
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        PostMessage(m_pageBurn, WM_PROJECT_CHANGED, 0, 0);
        return 0;
    });
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CBurnPage::showEvent(QShowEvent* event)
{
    // The page is built from the settings and the skin, which are loaded
    // once the main window initialises: the first showing does it.
    m_pageBurn->OnInitDialog();
    centrePage();
    CViewPage::showEvent(event);
}

void CBurnPage::OnViewResized(const QRect&)
{
    centrePage();
}

void CBurnPage::centrePage()
{
    const QSize frame = m_frame->size();
    const int x = (width() - frame.width()) / 2;
    const int y = (height() - frame.height()) / 2;
    m_frame->move(x, y);
    m_pageBurn->setGeometry(QRect(QPoint(x, y), frame));
    m_pageBurn->update();
}

void CBurnPage::paintEvent(QPaintEvent*)
{
    const COLORREF c = GetSkinColor(4);
    auto up = [](int v) { return v >= 248 ? 255 : v + 8; };
    QPainter(this).fillRect(rect(), QColor(up(GetRValue(c)), up(GetGValue(c)), up(GetBValue(c))));
}
