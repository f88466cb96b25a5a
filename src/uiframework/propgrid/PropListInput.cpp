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
#include "uiframework/foundation/ForwardedMouse.h"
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
    if (redraw && m_bDescriptionArea)
        InvalidateClient(m_layout.DescriptionRect());
}

CUIFProp* CUIFPropList::HitTest(QPoint point, int* area, BOOL anywhere) const
{
    if (m_layout.listRect.contains(point) || anywhere) {
        const QList<CUIFProp*>& rows = m_bAlphabeticMode ? m_lstTerminalProps : m_lstProps;
        for (CUIFProp* prop : rows)
            if (CUIFProp* hit = prop->HitTest(point, area))
                return hit;
        return nullptr;
    }
    const QRect client = ClientRect();
    if (area && client.contains(point) && point.y() >= RectBottom(m_layout.listRect))
        *area = PropAreaDescription;
    return nullptr;
}

void CUIFPropList::EnsureVisible(CUIFProp* prop, BOOL expandParents)
{
    if (m_layout.rowHeight == 0 || !prop)
        return;
    if (expandParents)
        for (CUIFProp* p = prop->m_pParent; p; p = p->m_pParent)
            p->Expand(TRUE);
    const QRect row = prop->m_Rect;
    if (RectIsEmpty(row))
        return;
    const int top = m_layout.listRect.top() - 1, bottom = RectBottom(m_layout.listRect);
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
        OnVScroll(SB_THUMBPOSITION, (row.top() - top) / m_layout.rowHeight + m_layout.scrollOffset);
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
    int pos = m_layout.scrollOffset;
    switch (code) {
    case SB_LINEUP: --pos; break;
    case SB_LINEDOWN: ++pos; break;
    case SB_PAGEUP: pos -= m_layout.scrollPage; break;
    case SB_PAGEDOWN: pos += m_layout.scrollPage; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = m_layout.scrollTotal; break;
    default: pos = position; break;
    }
    const int last = m_layout.scrollTotal > 0 ? m_layout.scrollTotal - m_layout.scrollPage + 1 : 0;
    pos = std::clamp(pos, 0, std::max(0, last));
    if (pos == m_layout.scrollOffset)
        return;
    m_layout.scrollOffset = pos;
    if (m_wndScrollVert) {
        const QSignalBlocker block(m_wndScrollVert);
        m_wndScrollVert->setValue(pos);
    }
    RepositionItems();
    InvalidateClient(m_layout.listRect);
    if (m_pSel)
        InvalidateClient(m_pSel->m_rectButton);
}

void CUIFPropList::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (m_pInplaceToolTip)
        m_pInplaceToolTip->Deactivate();
    if (m_layout.scrollTotal <= 0)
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
    return m_layout.IsNearDivider(point, m_nLeftColumnWidth);
}

BOOL CUIFPropList::IsNearSplitter(QPoint point) const
{
    return m_layout.IsNearSplitter(point);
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
        if (IsNearSplitter(pt) || pt.y() >= RectBottom(m_layout.listRect) || IsNearDivider(pt))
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
    if (m_bDescriptionArea && pt.y() >= RectBottom(m_layout.listRect))
        return;
    if (IsNearDivider(pt)) {
        m_bTracking = TRUE;
        TrackDivider(pt.x() - m_layout.listRect.left());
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
        SetLeftColumnWidth(pt.x() - m_layout.listRect.left());
        return;
    }
    if (m_bTrackingDescr) {
        TrackSplitter(INT_MIN);
        m_bTrackingDescr = FALSE;
        m_layout.descriptionHeight = MeasuredLayout().DescriptionHeightAt(pt.y());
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
    if (IsNearDivider(pt) && pt.y() < RectBottom(m_layout.listRect)) {
        SetLeftColumnWidth(ClientRect().width() / 2);
        return;
    }
    CUIFProp* sel = m_pSel;
    if (!sel)
        return;
    const int divider = m_layout.listRect.left() + m_nLeftColumnWidth;
    if (sel->IsGroup() && (!sel->IsValueList() || pt.x() < divider)) {
        sel->Expand(!sel->IsExpanded());
        return;
    }
    if (!sel->IsEnabled())
        return;
    if (BeginItemEdit(sel, nullptr) && sel->m_pWndInPlace) {
        QLineEdit* edit = sel->m_pWndInPlace;
        const QPointF global = edit->mapToGlobal(QPointF(0, 0));
        qfu::SendForwardedMouse(edit, QEvent::MouseButtonPress, QPointF(0, 0), global, Qt::LeftButton, Qt::LeftButton);
        qfu::SendForwardedMouse(edit, QEvent::MouseButtonRelease, QPointF(0, 0), global, Qt::LeftButton, Qt::NoButton);
    }
    if (m_pSel == sel)
        sel->OnDblClick(pt);
}

void CUIFPropList::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pt = WidgetToClient(event->position().toPoint());
    if (m_bTracking) {
        TrackDivider(pt.x() - m_layout.listRect.left());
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
    if (pt.y() < RectBottom(m_layout.listRect) && IsNearDivider(pt)) {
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
    m_nLeftColumnWidth = MeasuredLayout().ClampLeftColumn(width);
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
    m_rectTrackHeader = RectLTRB(m_layout.listRect.left() + x, m_layout.listRect.top(), m_layout.listRect.left() + x + 1,
                                 RectBottom(m_layout.listRect));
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
    y = MeasuredLayout().ClampSplitter(y);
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
    m_nLeftColumnWidth = MeasuredLayout().ClampLeftColumn(m_wndHeader->GetItemWidth(0) - 2);
    RepositionItems();
    InvalidateClient(m_layout.listRect);
}

void CUIFPropList::OnHeaderTrack(int width)
{
    TrackDivider(std::min(width, m_layout.listRect.width()));
}

// ---- in-place tooltip and tooltips -----------------------------------------

QRect CUIFPropList::NameCell(const CUIFProp* prop) const
{
    const QRect row = prop->m_Rect;
    const int left = row.left() + (prop->IsGroup() ? m_layout.rowHeight : 0);
    return RectLTRB(left, row.top(), m_layout.listRect.left() + m_nLeftColumnWidth, RectBottom(row));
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
            cell = RectLTRB(m_layout.listRect.left() + m_nLeftColumnWidth + 1, hit->m_Rect.top(), RectRight(hit->m_Rect),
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
