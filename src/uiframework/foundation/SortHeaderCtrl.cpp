#include "uiframework/foundation/GridHelpers.h"

#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/WindowStyles.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {
// A press this close to an item's right edge drags the column border.
constexpr int kBorderReach = 3;
} // namespace

CUIFSortHeaderCtrl::CUIFSortHeaderCtrl(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    m_bIsDlgControl = UIFHasDialogAncestor(parent);
}

int CUIFSortHeaderCtrl::InsertItem(int index, const QString& text, int width, int format)
{
    index = std::clamp(index, 0, int(m_items.size()));
    m_items.insert(index, Item{text, width, format});
    update();
    return index;
}

QString CUIFSortHeaderCtrl::GetItemText(int item) const
{
    return (item >= 0 && item < m_items.size()) ? m_items[item].text : QString();
}

void CUIFSortHeaderCtrl::SetItemText(int item, const QString& text)
{
    if (item < 0 || item >= m_items.size())
        return;
    m_items[item].text = text;
    update();
}

int CUIFSortHeaderCtrl::GetItemWidth(int item) const
{
    return (item >= 0 && item < m_items.size()) ? m_items[item].width : 0;
}

void CUIFSortHeaderCtrl::SetItemWidth(int item, int width)
{
    if (item < 0 || item >= m_items.size())
        return;
    m_items[item].width = std::max(0, width);
    update();
    emit itemChanged(item);
}

QRect CUIFSortHeaderCtrl::GetItemRect(int item) const
{
    int x = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        if (i == item)
            return QRect(x, 0, m_items[i].width, height());
        x += m_items[i].width;
    }
    return QRect();
}

void CUIFSortHeaderCtrl::SetSortState(int column, int state)
{
    if (state == 0)
        m_sortStates.remove(column);
    else
        m_sortStates.insert(column, state);
    update();
}

int CUIFSortHeaderCtrl::HitTest(QPoint point) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (GetItemRect(i).contains(point))
            return i;
    return -1;
}

int CUIFSortHeaderCtrl::BorderAt(QPoint point) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        const QRect r = GetItemRect(i);
        if (std::abs(point.x() - (r.x() + r.width())) <= kBorderReach)
            return i;
    }
    return -1;
}

void CUIFSortHeaderCtrl::OnFillBackground(QPainter* dc)
{
    const CUIFHeaderCtrlOption option = LookOption();
    CUIFVisualManager::GetActiveManager()->OnFillHeaderCtrlBackground(&option, dc, rect());
}

void CUIFSortHeaderCtrl::OnDrawSortArrow(QPainter* dc, QRect rect)
{
    const CUIFHeaderCtrlOption option = LookOption();
    CUIFVisualManager::GetActiveManager()->OnDrawHeaderCtrlSortArrow(&option, dc, rect, m_bAscending);
}

void CUIFSortHeaderCtrl::OnDrawItem(QPainter* dc, int item, QRect rect, BOOL pressed, BOOL highlighted)
{
    const CUIFHeaderCtrlOption option = LookOption();
    CUIFVisualManager::GetActiveManager()->OnDrawHeaderCtrlBorder(&option, dc, rect, pressed, highlighted);
    if (item < 0)
        return;
    QRect text = rect;
    const int state = GetSortState(item);
    if (state != 0) {
        // A square at the right end, 5 pixels in, its arrow shrunk to a
        // triangle of about the width's height.
        QRect arrow = rect.adjusted(5, 5, -5, -5);
        arrow.setLeft(arrow.x() + arrow.width() - arrow.height());
        if (pressed)
            arrow.translate(1, 1);
        text.setRight(arrow.left() - 2);
        const int shrink = int(arrow.width() * 0.134);
        arrow.adjust(0, shrink, 0, -shrink);
        m_bAscending = state > 0;
        OnDrawSortArrow(dc, arrow);
    }
    int align = Qt::AlignLeft;
    if (m_items[item].format == FormatCenter)
        align = Qt::AlignHCenter;
    else if (m_items[item].format == FormatRight)
        align = Qt::AlignRight;
    const QRect area = text.adjusted(5, 0, -5, 0);
    const QString shown = dc->fontMetrics().elidedText(m_items[item].text, Qt::ElideRight, area.width());
    dc->drawText(area, align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void CUIFSortHeaderCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    theGlobalState.EnsureInitialised();
    OnFillBackground(&p);
    p.setFont(theGlobalState.regularFont);
    p.setPen(UIFColor(theGlobalState.buttonTextColor));
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    const int underCursor = rect().contains(cursor) ? HitTest(cursor) : -1;
    int right = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        const QRect r = GetItemRect(i);
        p.save();
        p.setClipRect(r);
        OnDrawItem(&p, i, r, m_bIsMousePressed && underCursor == i, m_nHighlightedItem == i);
        p.restore();
        right = r.x() + r.width();
    }
    // The filler past the last column, when the columns leave room for one.
    if (right <= width())
        OnDrawItem(&p, -1, QRect(right, 0, width() + 1 - right, height()), FALSE, FALSE);
}

void CUIFSortHeaderCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pt = event->position().toPoint();
        const int border = BorderAt(pt);
        if (border >= 0) {
            m_nTrackItem = border;
            m_nTrackStartX = pt.x();
            m_nTrackStartWidth = m_items[border].width;
        } else {
            m_bIsMousePressed = TRUE;
        }
        update();
    }
    QWidget::mousePressEvent(event);
}

void CUIFSortHeaderCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_nTrackItem >= 0) {
        const int item = m_nTrackItem;
        const int width = m_nTrackStartWidth + int(event->position().x()) - m_nTrackStartX;
        m_nTrackItem = -1;
        emit endTrack(item);
        SetItemWidth(item, width);
    }
    m_bIsMousePressed = FALSE;
    update();
    QWidget::mouseReleaseEvent(event);
}

void CUIFSortHeaderCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (m_nTrackItem >= 0) {
        emit track(m_nTrackItem, std::max(0, m_nTrackStartWidth + pt.x() - m_nTrackStartX));
        return;
    }
    setCursor(BorderAt(pt) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    if (!(event->buttons() & Qt::LeftButton)) {
        const int hot = rect().contains(pt) ? HitTest(pt) : -1;
        if (hot != m_nHighlightedItem) {
            m_nHighlightedItem = hot;
            update();
        }
    }
    QWidget::mouseMoveEvent(event);
}

void CUIFSortHeaderCtrl::leaveEvent(QEvent* event)
{
    if (m_nHighlightedItem >= 0) {
        m_nHighlightedItem = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

void CUIFSortHeaderCtrl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        m_bIsDlgControl = UIFHasDialogAncestor(parentWidget());
    QWidget::changeEvent(event);
}
