#include "album/sheets/AlbumSheetBase.h"

#include "platform/ui/ControlIds.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

CAlbumSheetBase::CAlbumSheetBase(int pageCount, QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
    , m_pageCount(pageCount)
{
    m_vertical = new QScrollBar(Qt::Vertical, this);
    m_horizontal = new QScrollBar(Qt::Horizontal, this);
    for (QScrollBar* bar : {m_vertical, m_horizontal}) {
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] { placePages(); });
    }
}

BOOL CAlbumSheetBase::CreateSheet(QWidget* parent, UINT id)
{
    if (!parent)
        return FALSE;
    setParent(parent);
    qfu::setControlId(this, int(id));
    setGeometry(0, 0, 0, 0);
    show();
    return TRUE;
}

void CAlbumSheetBase::SelectPage(int i)
{
    const int page = ((i % m_pageCount) + m_pageCount) % m_pageCount;
    if (GetPage(page))
        ShowPage(page);
    placePages();
}

void CAlbumSheetBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePages();
}

void CAlbumSheetBase::wheelEvent(QWheelEvent* event)
{
    // A wheel turn no control of the page took scrolls the page.
    if (m_vertical->isVisible())
        QApplication::sendEvent(m_vertical, event);
    else
        QWidget::wheelEvent(event);
}

bool CAlbumSheetBase::eventFilter(QObject* watched, QEvent* event)
{
    // A page shown by any road (the editor shows them through the
    // container) or whose least size changed gets its room again.
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(this, [this] { placePages(); }, Qt::QueuedConnection);
    return CMessageReceiver<QWidget>::eventFilter(watched, event);
}

void CAlbumSheetBase::placePages()
{
    if (m_placing)
        return;
    m_placing = true;
    auto leastSize = [](QWidget* page) {
        QSize least = page->minimumSize();
        if (page->layout())
            least = least.expandedTo(page->layout()->minimumSize());
        return least;
    };
    QWidget* shown = GetPage(GetCurrentPage());
    const QSize need = shown && shown->isVisibleTo(this) ? leastSize(shown) : QSize(0, 0);
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bool vertical = need.height() > height();
    bool horizontal = need.width() > width() - (vertical ? extent : 0);
    if (horizontal && !vertical)
        vertical = need.height() > height() - extent;
    const QSize view(std::max(0, width() - (vertical ? extent : 0)), std::max(0, height() - (horizontal ? extent : 0)));
    m_vertical->setRange(0, std::max(0, need.height() - view.height()));
    m_vertical->setPageStep(std::max(1, view.height()));
    m_vertical->setSingleStep(20);
    m_vertical->setGeometry(view.width(), 0, extent, view.height());
    m_vertical->setVisible(vertical);
    m_horizontal->setRange(0, std::max(0, need.width() - view.width()));
    m_horizontal->setPageStep(std::max(1, view.width()));
    m_horizontal->setSingleStep(20);
    m_horizontal->setGeometry(0, view.height(), view.width(), extent);
    m_horizontal->setVisible(horizontal);
    const int dx = horizontal ? m_horizontal->value() : 0;
    const int dy = vertical ? m_vertical->value() : 0;
    for (int i = 0; i < GetPageCount(); ++i)
        if (QWidget* page = GetPage(i)) {
            page->installEventFilter(this);
            const QSize least = leastSize(page);
            page->setGeometry(-dx, -dy, std::max(view.width(), least.width()), std::max(view.height(), least.height()));
        }
    m_vertical->raise();
    m_horizontal->raise();
    m_placing = false;
}
