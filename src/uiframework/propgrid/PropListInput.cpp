// The property grid towards the user and its owner: selection and scrolling
// into view, the mouse, dragging the column divider and the description
// splitter, the in-place editing of the selected item, tooltips, and the
// change notification. The keyboard and the in-place controls' focus are in
// PropListKeyboard.cpp.
//
// Qt delivers mouse input to the widget under the cursor, so a press inside
// the in-place edit reaches the edit and a press elsewhere reaches the grid;
// the grid watches its in-place controls through an event filter for the
// keys, double clicks and focus changes it handles for them.

#include "uiframework/propgrid/PropList.h"
#include "uiframework/propgrid/PropListScroll.h"

#include "platform/messages/Messages.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ControlIds.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/propgrid/ColorProp.h"
#include "uiframework/foundation/GridHelpers.h"
#include "uiframework/propgrid/MaskEdit.h"
#include "uiframework/propgrid/Prop.h"
#include "uiframework/foundation/RectUtil.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Within this distance of the divider or the splitter a press drags it.
constexpr int kNear = 2;

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// ---- selection -------------------------------------------------------------

void CUIFPropList::SetCurSel(CUIFProp* prop, BOOL redraw)
{
    CUIFProp* old = m_pSel;
    if (prop == old)
        return;
    if (old && old->IsInPlaceEditing())
        EndItemEdit(TRUE);
    m_pSel = prop;
    OnSelectionChanged(prop, old);
    if (old) {
        old->OnDeselect(prop);
        const QRect oldButton = old->m_rectButton;
        old->m_rectButton = QRect();
        if (redraw) {
            InvalidateClient(oldButton);
            InvalidateClient(old->m_Rect);
        }
    }
    if (prop) {
        prop->OnSelect(old);
        if (prop->HasButton())
            prop->AdjustButtonRect();
        if (redraw) {
            InvalidateClient(prop->m_Rect);
            InvalidateClient(prop->m_rectButton);
        }
    }
    if (redraw && m_bDescriptionArea) {
        const QRect client = ClientRect();
        InvalidateClient(RectLTRB(client.left(), RectBottom(m_rectList), RectRight(client), RectBottom(client)));
    }
}

CUIFProp* CUIFPropList::HitTest(QPoint point, int* area, BOOL anywhere) const
{
    if (m_rectList.contains(point) || anywhere) {
        const QList<CUIFProp*>& rows = m_bAlphabeticMode ? m_lstTerminalProps : m_lstProps;
        for (CUIFProp* prop : rows)
            if (CUIFProp* hit = prop->HitTest(point, area))
                return hit;
        return nullptr;
    }
    const QRect client = ClientRect();
    if (area && client.contains(point) && point.y() >= RectBottom(m_rectList))
        *area = PropAreaDescription;
    return nullptr;
}

void CUIFPropList::EnsureVisible(CUIFProp* prop, BOOL expandParents)
{
    if (m_nRowHeight == 0 || !prop)
        return;
    if (expandParents)
        for (CUIFProp* p = prop->m_pParent; p; p = p->m_pParent)
            p->Expand(TRUE);
    const QRect row = prop->m_Rect;
    if (RectIsEmpty(row))
        return;
    const int top = m_rectList.top() - 1, bottom = RectBottom(m_rectList);
    if (row.top() >= top && RectBottom(row) <= bottom)
        return;
    const QRect oldButton = prop->m_rectButton;
    prop->m_rectButton = QRect();
    InvalidateClient(oldButton);
    if (row.top() < top && top <= RectBottom(row))
        OnVScroll(SB_LINEUP, 0);
    else if (row.top() <= bottom && bottom < RectBottom(row))
        OnVScroll(SB_LINEDOWN, 0);
    else
        OnVScroll(SB_THUMBPOSITION, (row.top() - top) / m_nRowHeight + m_nVertScrollOffset);
    if (!RectIsEmpty(oldButton)) {
        prop->AdjustButtonRect();
        InvalidateClient(prop->m_rectButton);
    }
}

// ---- editing and notification ----------------------------------------------

BOOL CUIFPropList::BeginItemEdit(CUIFProp* prop, const QPoint* click)
{
    if (!prop)
        return FALSE;
    if (!EndItemEdit(TRUE))
        return FALSE;
    if (prop->IsGroup() && !prop->IsValueList())
        return FALSE;
    if (m_pInplaceToolTip)
        m_pInplaceToolTip->Deactivate();
    if (prop->OnEdit(click)) {
        prop->Redraw();
        SetCurSel(prop, TRUE);
        WatchInPlaceControls(prop);
    }
    return TRUE;
}

BOOL CUIFPropList::EndItemEdit(BOOL commit)
{
    CUIFProp* sel = m_pSel;
    if (!sel || !sel->IsInPlaceEditing())
        return TRUE;
    if (commit) {
        const int generation = m_nItemsGeneration;
        if (!ValidateItem(sel) || !sel->CommitEditText())
            return FALSE;
        // The owner may have replaced the items while it heard of the change.
        if (generation != m_nItemsGeneration || m_pSel != sel || !sel->IsInPlaceEditing())
            return TRUE;
    }
    if (!sel->OnEndEdit())
        return FALSE;
    sel->Redraw();
    return TRUE;
}

void CUIFPropList::RunButtonAction(CUIFProp* prop, QPoint point)
{
    const int generation = m_nItemsGeneration;
    const QString before = prop->FormatProperty();
    {
        WaitCursor wait;
        prop->OnClickButton(point);
    }
    if (generation == m_nItemsGeneration && prop->FormatProperty() != before)
        OnPropertyChanged(prop);
}

void CUIFPropList::OnClickButton(QPoint point)
{
    CUIFProp* sel = m_pSel;
    if (!sel)
        return;
    if (sel->IsInPlaceEditing() && !sel->CommitEditText())
        return;
    if (m_pSel != sel)
        return;
    RunButtonAction(sel, point);
}

LRESULT CUIFPropList::OnPropertyChanged(CUIFProp* prop)
{
    if (!prop)
        return 0;
    prop->UpdateModified();
    return SendMessage(GetOwner(), PropertyChangedMessage(), WPARAM(qfu::controlId(this)),
                       LPARAM(reinterpret_cast<std::intptr_t>(prop)));
}

BOOL CUIFPropList::ProcessClipboardKeys(int key, Qt::KeyboardModifiers modifiers)
{
    QLineEdit* edit = m_pSel ? m_pSel->m_pWndInPlace : nullptr;
    if (!edit)
        return FALSE;
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    if ((ctrl && key == Qt::Key_C) || (ctrl && key == Qt::Key_Insert)) {
        edit->copy();
        return TRUE;
    }
    if ((ctrl && key == Qt::Key_V) || (shift && key == Qt::Key_Insert)) {
        if (auto* mask = qobject_cast<CUIFMaskEdit*>(edit))
            mask->Paste();
        else
            edit->paste();
        return TRUE;
    }
    if ((ctrl && key == Qt::Key_X) || (shift && key == Qt::Key_Delete)) {
        edit->cut();
        return TRUE;
    }
    return FALSE;
}

void CUIFPropList::CloseColorPopup()
{
    // Colour items open a modal colour dialog; when it is gone the item's
    // button is released and its edit gets the focus back.
    CUIFProp* sel = m_pSel;
    if (!sel || !sel->IsKindOf(UIF_RUNTIME_CLASS(CUIFColorProp)))
        return;
    sel->m_bButtonIsDown = FALSE;
    sel->Redraw();
    if (sel->m_pWndInPlace)
        sel->m_pWndInPlace->setFocus(Qt::OtherFocusReason);
}

void CUIFPropList::UpdateColor(COLORREF colour)
{
    auto* sel = m_pSel && m_pSel->IsKindOf(UIF_RUNTIME_CLASS(CUIFColorProp)) ? static_cast<CUIFColorProp*>(m_pSel)
                                                                                : nullptr;
    if (!sel)
        return;
    const BOOL changed = sel->GetColor() != colour;
    sel->SetColor(colour);
    if (changed)
        OnPropertyChanged(sel);
    if (sel->IsInPlaceEditing())
        sel->CommitEditText();
}

// ---- scrolling -------------------------------------------------------------

void CUIFPropList::OnVScroll(int code, int position)
{
    EndItemEdit(TRUE);
    if (code > SB_BOTTOM)
        return;
    int pos = m_nVertScrollOffset;
    switch (code) {
    case SB_LINEUP: --pos; break;
    case SB_LINEDOWN: ++pos; break;
    case SB_PAGEUP: pos -= m_nVertScrollPage; break;
    case SB_PAGEDOWN: pos += m_nVertScrollPage; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = m_nVertScrollTotal; break;
    default: pos = position; break;
    }
    const int last = m_nVertScrollTotal > 0 ? m_nVertScrollTotal - m_nVertScrollPage + 1 : 0;
    pos = std::clamp(pos, 0, std::max(0, last));
    if (pos == m_nVertScrollOffset)
        return;
    m_nVertScrollOffset = pos;
    if (m_wndScrollVert) {
        const QSignalBlocker block(m_wndScrollVert);
        m_wndScrollVert->setValue(pos);
    }
    RepositionItems();
    InvalidateClient(m_rectList);
    if (m_pSel)
        InvalidateClient(m_pSel->m_rectButton);
}

void CUIFPropList::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (m_pInplaceToolTip)
        m_pInplaceToolTip->Deactivate();
    if (m_nVertScrollTotal <= 0)
        return;
    m_nWheelDelta += event->angleDelta().y();
    while (std::abs(m_nWheelDelta) >= 120) {
        OnVScroll(m_nWheelDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
        m_nWheelDelta += m_nWheelDelta < 0 ? 120 : -120;
    }
}

// ---- mouse -----------------------------------------------------------------

BOOL CUIFPropList::IsNearDivider(QPoint point) const
{
    return std::abs(point.x() - (m_rectList.left() + m_nLeftColumnWidth)) <= kNear ? TRUE : FALSE;
}

BOOL CUIFPropList::IsNearSplitter(QPoint point) const
{
    return (m_bDescriptionArea && std::abs(point.y() - (RectBottom(m_rectList) + 4)) <= kNear) ? TRUE : FALSE;
}

BOOL CUIFPropList::IsOwnChild(const QWidget* widget) const
{
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w == this)
            return TRUE;
    return FALSE;
}

void CUIFPropList::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = WidgetToClient(event->position().toPoint());
    if (m_pInplaceToolTip)
        m_pInplaceToolTip->Deactivate();
    CUIFProp* sel = m_pSel;
    if (event->button() == Qt::LeftButton && sel && sel->IsInPlaceEditing() && sel->IsEnabled()) {
        // A press outside the edit: the button runs its action; elsewhere the
        // edit is taken first and, when the item refuses it, the press is lost.
        if (sel->m_rectButton.contains(pt)) {
            OnClickButton(pt);
            return;
        }
        if (!EndItemEdit(TRUE))
            return;
    }
    setFocus(Qt::MouseFocusReason);

    if (event->button() == Qt::RightButton) {
        if (IsNearSplitter(pt) || pt.y() >= RectBottom(m_rectList) || IsNearDivider(pt))
            return;
        int area = -1;
        CUIFProp* hit = HitTest(pt, &area);
        const BOOL selChanged = hit != m_pSel;
        SetCurSel(hit, TRUE);
        if (!hit)
            return;
        EnsureVisible(hit, FALSE);
        if (area == PropAreaName) {
            hit->OnRightClickName(pt);
        } else if (area == PropAreaValue) {
            hit->OnRightClickValue(pt, selChanged);
            if (hit->IsEnabled() && !selChanged && BeginItemEdit(hit, &pt) && hit->m_pWndInPlace
                && !hit->m_rectButton.contains(pt) && hit->AcceptsFirstClick())
                hit->OnClickValue(CUIFProp::MsgRButtonDown, pt);
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;

    if (IsNearSplitter(pt)) {
        m_bTrackingDescr = TRUE;
        TrackSplitter(pt.y());
        return;
    }
    if (m_bDescriptionArea && pt.y() >= RectBottom(m_rectList))
        return;
    if (IsNearDivider(pt)) {
        m_bTracking = TRUE;
        TrackDivider(pt.x() - m_rectList.left());
        return;
    }
    int area = -1;
    CUIFProp* hit = HitTest(pt, &area);
    const BOOL selChanged = hit != m_pSel;
    SetCurSel(hit, TRUE);
    if (!hit)
        return;
    EnsureVisible(hit, FALSE);
    switch (area) {
    case PropAreaExpandBox: hit->Expand(!hit->IsExpanded()); break;
    case PropAreaName: hit->OnClickName(pt); break;
    case PropAreaValue:
        if (!hit->IsEnabled())
            break;
        if (!BeginItemEdit(hit, &pt) || !hit->m_pWndInPlace)
            break;
        if (hit->m_rectButton.contains(pt)) {
            RunButtonAction(hit, pt);
        } else if (!selChanged || hit->AcceptsFirstClick()) {
            hit->OnClickValue(CUIFProp::MsgLButtonDown, pt);
        }
        break;
    default: break;
    }
}

void CUIFPropList::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pt = WidgetToClient(event->position().toPoint());
    if (m_bTracking) {
        TrackDivider(-1);
        m_bTracking = FALSE;
        SetLeftColumnWidth(pt.x() - m_rectList.left());
        return;
    }
    if (m_bTrackingDescr) {
        TrackSplitter(INT_MIN);
        m_bTrackingDescr = FALSE;
        const QRect client = ClientRect();
        m_nDescrHeight = std::max(m_nRowHeight, client.height() - std::max(pt.y(), m_nHeaderHeight + m_nRowHeight) + 2);
        AdjustLayout();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CUIFPropList::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pt = WidgetToClient(event->position().toPoint());
    if (IsNearDivider(pt) && pt.y() < RectBottom(m_rectList)) {
        SetLeftColumnWidth(ClientRect().width() / 2);
        return;
    }
    CUIFProp* sel = m_pSel;
    if (!sel)
        return;
    const int divider = m_rectList.left() + m_nLeftColumnWidth;
    if (sel->IsGroup() && (!sel->IsValueList() || pt.x() < divider)) {
        sel->Expand(!sel->IsExpanded());
        return;
    }
    if (!sel->IsEnabled())
        return;
    if (BeginItemEdit(sel, nullptr) && sel->m_pWndInPlace) {
        QLineEdit* edit = sel->m_pWndInPlace;
        const QPointF global = edit->mapToGlobal(QPointF(0, 0));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &release);
    }
    if (m_pSel == sel)
        sel->OnDblClick(pt);
}

void CUIFPropList::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pt = WidgetToClient(event->position().toPoint());
    if (m_bTracking) {
        TrackDivider(pt.x() - m_rectList.left());
        return;
    }
    if (m_bTrackingDescr) {
        TrackSplitter(pt.y());
        return;
    }
    UpdateCursor(pt);
    if (event->buttons() == Qt::NoButton)
        TrackInPlaceTip(pt);
    QWidget::mouseMoveEvent(event);
}

void CUIFPropList::UpdateCursor(QPoint pt)
{
    if (IsNearSplitter(pt)) {
        setCursor(theGlobalState.vertSizeCursor);
        return;
    }
    if (pt.y() < RectBottom(m_rectList) && IsNearDivider(pt)) {
        setCursor(theGlobalState.horzSizeCursor);
        return;
    }
    int area = -1;
    if (m_pSel && HitTest(pt, &area) == m_pSel && area == PropAreaValue && !m_pSel->m_rectButton.contains(pt)
        && m_pSel->OnSetCursor())
        return;
    unsetCursor();
}

void CUIFPropList::leaveEvent(QEvent* event)
{
    // Moving onto the in-place tooltip is not leaving the cell.
    if (m_pInplaceToolTip && m_pInplaceToolTip->isVisible()
        && !m_pInplaceToolTip->geometry().contains(QCursor::pos()))
        m_pInplaceToolTip->Deactivate();
    QWidget::leaveEvent(event);
}

void CUIFPropList::SetLeftColumnWidth(int width)
{
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int limit = ClientRect().width() - scroll - 5;
    m_nLeftColumnWidth = std::clamp(width, m_nRowHeight, std::max(m_nRowHeight, limit));
    SetHeaderItemWidths();
    RepositionItems();
    if (m_pSel && m_pSel->HasButton())
        m_pSel->AdjustButtonRect();
    InvalidateClient(ClientRect());
}

void CUIFPropList::TrackDivider(int x)
{
    // The divider follows the mouse (the grid's drag is always live).
    if (x < 0) {
        m_rectTrackHeader = QRect();
        return;
    }
    m_rectTrackHeader = RectLTRB(m_rectList.left() + x, m_rectList.top(), m_rectList.left() + x + 1,
                                 RectBottom(m_rectList));
    SetLeftColumnWidth(x);
}

void CUIFPropList::TrackSplitter(int y)
{
    const QRect client = ClientRect();
    InvalidateClient(m_rectTrackDescr);
    if (y == INT_MIN) {
        m_rectTrackDescr = QRect();
        return;
    }
    const int lo = client.top() + m_nHeaderHeight + m_nRowHeight;
    const int hi = RectBottom(client) - m_nRowHeight;
    y = std::clamp(y, lo, std::max(lo, hi));
    m_rectTrackDescr = RectLTRB(client.left(), y - 1, RectRight(client), y + 1);
    InvalidateClient(m_rectTrackDescr);
}

void CUIFPropList::EndDrags()
{
    if (m_bTracking) {
        TrackDivider(-1);
        m_bTracking = FALSE;
    }
    if (m_bTrackingDescr) {
        TrackSplitter(INT_MIN);
        m_bTrackingDescr = FALSE;
    }
}

void CUIFPropList::OnHeaderItemChanged(int item)
{
    if (item != 0 || !m_wndHeader)
        return;
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_nLeftColumnWidth = std::clamp(m_wndHeader->GetItemWidth(0) - 2, m_nRowHeight,
                                    std::max(m_nRowHeight, ClientRect().width() - scroll - 5));
    RepositionItems();
    InvalidateClient(m_rectList);
}

void CUIFPropList::OnHeaderTrack(int width)
{
    TrackDivider(std::min(width, m_rectList.width()));
}

// ---- in-place tooltip and tooltips -----------------------------------------

QRect CUIFPropList::NameCell(const CUIFProp* prop) const
{
    const QRect row = prop->m_Rect;
    const int left = row.left() + (prop->IsGroup() ? m_nRowHeight : 0);
    return RectLTRB(left, row.top(), m_rectList.left() + m_nLeftColumnWidth, RectBottom(row));
}

void CUIFPropList::TrackInPlaceTip(QPoint pt)
{
    if (m_bTracking || m_bTrackingDescr || !m_pInplaceToolTip)
        return;
    if (m_pInplaceToolTip->isVisible() && m_pInplaceToolTip->geometry().contains(mapToGlobal(ClientToWidget(pt))))
        return;
    int area = -1;
    CUIFProp* hit = HitTest(pt, &area);
    if (!hit || IsNearDivider(pt)) {
        m_pInplaceToolTip->Deactivate();
        return;
    }
    if (hit->IsInPlaceEditing())
        return;
    QString text;
    QRect cell;
    if (area == PropAreaExpandBox) {
        m_pInplaceToolTip->Deactivate();
        return;
    }
    if (area == PropAreaName) {
        if (hit->IsNameCut() && (!m_bAlwaysShowUserTT || hit->GetNameTooltip().isEmpty())) {
            text = hit->GetName();
            cell = NameCell(hit);
        }
    } else if (area == PropAreaValue) {
        if (hit->IsValueCut() && (!m_bAlwaysShowUserTT || hit->GetValueTooltip().isEmpty())) {
            text = hit->FormatProperty();
            cell = RectLTRB(m_rectList.left() + m_nLeftColumnWidth + 1, hit->m_Rect.top(), RectRight(hit->m_Rect),
                            RectBottom(hit->m_Rect));
        }
    }
    if (text.isEmpty()) {
        m_pInplaceToolTip->Deactivate();
        return;
    }
    const QRect global(mapToGlobal(ClientToWidget(cell.topLeft())), cell.size());
    if (m_pInplaceToolTip->GetCell().topLeft() != global.topLeft() || !m_pInplaceToolTip->isVisible()) {
        m_pInplaceToolTip->SetTextMargin(4);
        const bool bold = m_bMarkModifiedProperties && hit->IsModified() && area == PropAreaValue;
        m_pInplaceToolTip->setFont(bold ? m_fontBold : font());
        m_pInplaceToolTip->Track(global, text);
    }
}

bool CUIFPropList::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QPoint pt = WidgetToClient(help->pos());
        int area = -1;
        CUIFProp* hit = HitTest(pt, &area);
        QString text;
        if (hit && area == PropAreaName && (!hit->IsNameCut() || m_bAlwaysShowUserTT))
            text = hit->GetNameTooltip();
        else if (hit && area == PropAreaValue && (!hit->IsValueCut() || m_bAlwaysShowUserTT))
            text = hit->GetValueTooltip();
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}
