// The property grid towards the user and its owner: selection and scrolling
// into view, mouse and keyboard, dragging the column divider and the
// description splitter, the in-place editing of the selected item, tooltips,
// and the change notification.
//
// Qt delivers mouse input to the widget under the cursor, so a press inside
// the in-place edit reaches the edit and a press elsewhere reaches the grid;
// the grid watches its in-place controls through an event filter for the
// keys, double clicks and focus changes it handles for them.

#include "uiframework/propgrid/PropList.h"

#include "platform/messages/Messages.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ControlIds.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/propgrid/ColorProp.h"
#include "uiframework/propgrid/GridHelpers.h"
#include "uiframework/propgrid/MaskEdit.h"
#include "uiframework/propgrid/Prop.h"
#include "uiframework/propgrid/RectUtil.h"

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

// Scroll codes.
enum { SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5,
       SB_TOP = 6, SB_BOTTOM = 7 };

// Within this distance of the divider or the splitter a press drags it.
constexpr int kNear = 2;

// The virtual-key code of a key (what a read-only item's option stepping
// receives): letters and digits are their upper-case characters.
UINT virtualKeyOf(const QKeyEvent* e)
{
    const int key = e->key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space)
        return UINT(key);
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Delete: return 0x2E;
    default: break;
    }
    const QString text = e->text();
    return text.isEmpty() ? 0 : UINT(text.at(0).toUpper().unicode());
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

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

// ---- keyboard --------------------------------------------------------------

void CUIFPropList::SelectFirst()
{
    const QList<CUIFProp*>& rows = m_bAlphabeticMode ? m_lstTerminalProps : m_lstProps;
    if (!rows.isEmpty())
        SetCurSel(rows.first(), TRUE);
}

void CUIFPropList::SelectLast()
{
    if (m_bAlphabeticMode) {
        if (!m_lstTerminalProps.isEmpty())
            SetCurSel(m_lstTerminalProps.last(), TRUE);
        return;
    }
    if (m_lstProps.isEmpty())
        return;
    CUIFProp* last = m_lstProps.last();
    while (last->IsExpanded() && last->GetSubItemsCount() > 0)
        last = last->GetSubItem(last->GetSubItemsCount() - 1);
    SetCurSel(last, TRUE);
}

void CUIFPropList::keyPressEvent(QKeyEvent* event)
{
    if (m_lstProps.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier;
    CUIFProp* sel = m_pSel;
    auto selectAt = [this](QPoint point) {
        if (CUIFProp* hit = HitTest(point, nullptr, TRUE)) {
            SetCurSel(hit, TRUE);
            EnsureVisible(hit, FALSE);
            return true;
        }
        return false;
    };
    auto home = [this] {
        SelectFirst();
        OnVScroll(SB_TOP, 0);
    };
    auto end = [this] {
        SelectLast();
        OnVScroll(SB_BOTTOM, 0);
    };
    auto up = [&] {
        if (!sel)
            home();
        else
            selectAt(QPoint(RectRight(sel->m_Rect) - 1, sel->m_Rect.top() - 2));
    };
    auto down = [&] {
        if (!sel)
            home();
        else
            selectAt(QPoint(RectRight(sel->m_Rect) - 1, RectBottom(sel->m_Rect) + 2));
    };
    bool handled = true;
    switch (event->key()) {
    case Qt::Key_Home: home(); break;
    case Qt::Key_End: end(); break;
    case Qt::Key_PageUp:
        if (sel && m_nVertScrollPage > 0) {
            EnsureVisible(sel, FALSE);
            if (selectAt(QPoint(RectRight(sel->m_Rect) - 1, sel->m_Rect.top() - m_nRowHeight * m_nVertScrollPage)))
                OnVScroll(SB_PAGEUP, 0);
            else
                home();
        }
        break;
    case Qt::Key_PageDown:
        if (!sel) {
            home();
        } else if (m_nVertScrollPage > 0) {
            EnsureVisible(sel, FALSE);
            if (selectAt(QPoint(RectRight(sel->m_Rect) - 1, sel->m_Rect.top() + m_nRowHeight * m_nVertScrollPage)))
                OnVScroll(SB_PAGEDOWN, 0);
            else
                end();
        }
        break;
    case Qt::Key_Left:
        if (ctrl)
            TrackDivider(m_nLeftColumnWidth - 5);
        else if (sel && sel->IsGroup() && sel->IsExpanded() && sel->GetSubItemsCount() > 0)
            sel->Expand(FALSE);
        else
            up();
        break;
    case Qt::Key_Right:
        if (alt && sel && sel->IsEnabled() && (sel->GetFlags() & PROP_HAS_BUTTON) && BeginItemEdit(sel, nullptr))
            RunButtonAction(sel, QPoint(-1, -1));
        else if (ctrl)
            TrackDivider(m_nLeftColumnWidth + 5);
        else if (sel && sel->IsGroup() && !sel->IsExpanded() && sel->GetSubItemsCount() > 0)
            sel->Expand(TRUE);
        else
            down();
        break;
    case Qt::Key_Up: up(); break;
    case Qt::Key_Down:
        if (alt) {
            if (sel && sel->IsEnabled() && (sel->GetFlags() & PROP_HAS_BUTTON) && BeginItemEdit(sel, nullptr))
                RunButtonAction(sel, QPoint(-1, -1));
        } else {
            down();
        }
        break;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        handled = false;
        if ((mods & Qt::KeypadModifier) && sel && sel->IsGroup() && !sel->IsInPlaceEditing()
            && sel->GetSubItemsCount() > 0)
            sel->Expand(event->key() == Qt::Key_Plus);
        break;
    case Qt::Key_F4:
        if (sel && sel->IsEnabled()) {
            BeginItemEdit(sel, nullptr);
            if (m_pSel == sel && (sel->GetFlags() & PROP_HAS_BUTTON))
                RunButtonAction(sel, QPoint(-1, -1));
        } else {
            handled = false;
        }
        break;
    default: handled = false; break;
    }
    if (handled)
        return;

    // A character typed on the grid starts an edit of the selection with it.
    const QString text = event->text();
    if (!ctrl && !alt && text.size() == 1 && text.at(0).isPrint()) {
        sel = m_pSel;
        if (sel && sel->IsEnabled() && BeginItemEdit(sel, nullptr) && m_pSel == sel && sel->IsInPlaceEditing())
            sel->PushChar(text.at(0).unicode());
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- focus and the in-place controls ---------------------------------------

void CUIFPropList::focusInEvent(QFocusEvent* event)
{
    m_bFocused = TRUE;
    if (m_pSel)
        m_pSel->Redraw();
    QWidget::focusInEvent(event);
}

void CUIFPropList::focusOutEvent(QFocusEvent* event)
{
    QWidget* newFocus = QApplication::focusWidget();
    if (event->reason() != Qt::PopupFocusReason && !IsOwnChild(newFocus) && newFocus != this) {
        if (!m_pSel || m_pSel->OnListKillFocus(newFocus)) {
            EndItemEdit(TRUE);
            m_bFocused = FALSE;
            if (m_pSel)
                m_pSel->Redraw();
        }
    }
    QWidget::focusOutEvent(event);
}

void CUIFPropList::hideEvent(QHideEvent* event)
{
    EndDrags();
    if (m_pInplaceToolTip)
        m_pInplaceToolTip->Deactivate();
    EndItemEdit(TRUE);
    QWidget::hideEvent(event);
}

void CUIFPropList::WatchInPlaceControls(CUIFProp* prop)
{
    if (QLineEdit* edit = prop->m_pWndInPlace)
        edit->installEventFilter(this);
    if (auto* combo = qobject_cast<CUIFInplaceCombo*>(prop->m_pWndCombo)) {
        combo->installEventFilter(this);
        connect(combo, &QComboBox::activated, this, [this, prop](int) {
            if (m_pSel == prop && prop->IsInPlaceEditing())
                prop->OnSelectCombo();
        });
        connect(combo, &CUIFInplaceCombo::closeUp, this, [this, prop] {
            if (m_pSel == prop && prop->IsInPlaceEditing())
                prop->OnCloseCombo();
        });
    }
}

bool CUIFPropList::FilterInPlaceKey(CUIFProp* sel, QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::AltModifier) && (key == Qt::Key_Down || key == Qt::Key_Right)) {
        if ((sel->GetFlags() & PROP_HAS_BUTTON) && BeginItemEdit(sel, nullptr)) {
            RunButtonAction(sel, QPoint(-1, -1));
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto* combo = qobject_cast<CUIFInplaceCombo*>(sel->m_pWndCombo);
        if (combo && combo->IsDroppedDown()) {
            sel->OnSelectCombo();
            if (sel->m_pWndInPlace)
                sel->m_pWndInPlace->setFocus(Qt::OtherFocusReason);
        } else if (EndItemEdit(TRUE)) {
            setFocus(Qt::OtherFocusReason);
        } else {
            // The item refused the text: the edit stays, with the focus, for
            // the user to mend it.
            MessageBeep(0xFFFFFFFFu);
        }
        return true;
    }
    if (key == Qt::Key_Escape) {
        EndItemEdit(FALSE);
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (isModifierKey(key) || key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    if (sel->IsAllowEdit())
        return ProcessClipboardKeys(key, mods) != FALSE;
    sel->PushChar(virtualKeyOf(event));
    return true;
}

bool CUIFPropList::FilterInPlaceMouse(CUIFProp* sel, QObject* watched, QMouseEvent* event)
{
    if (watched != sel->m_pWndInPlace)
        return false;
    const QPoint pt = WidgetToClient(mapFromGlobal(event->globalPosition().toPoint()));
    if (event->type() == QEvent::MouseButtonDblClick && event->button() == Qt::LeftButton)
        return sel->OnDblClick(pt) != FALSE;
    if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::RightButton && !sel->IsAllowEdit())
        return true;
    return false;
}

void CUIFPropList::OnInPlaceKillFocus(CUIFProp* sel, QWidget* control, QWidget* newFocus)
{
    if (newFocus == this || IsOwnChild(newFocus))
        return;
    if (control == sel->m_pWndInPlace && !sel->OnEditKillFocus())
        return;
    if (EndItemEdit(TRUE)) {
        if (!m_pSel || m_pSel->OnListKillFocus(newFocus)) {
            m_bFocused = FALSE;
            if (m_pSel)
                m_pSel->Redraw();
        }
        return;
    }
    // The item refused its text: the edit keeps the focus.
    QPointer<QWidget> back = control;
    QTimer::singleShot(0, this, [back] {
        if (back)
            back->setFocus(Qt::OtherFocusReason);
    });
}

bool CUIFPropList::eventFilter(QObject* watched, QEvent* event)
{
    CUIFProp* sel = m_pSel;
    if (!sel || !sel->IsInPlaceEditing() || !sel->IsEnabled())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == sel->m_pWndInPlace && FilterInPlaceKey(sel, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (FilterInPlaceMouse(sel, watched, static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::FocusIn:
        // While its edit has the keyboard the grid counts as focused (the
        // edit may get the focus first when the window is activated late).
        if (!m_bFocused) {
            m_bFocused = TRUE;
            sel->Redraw();
        }
        break;
    case QEvent::FocusOut: {
        auto* focus = static_cast<QFocusEvent*>(event);
        auto* control = qobject_cast<QWidget*>(watched);
        if (focus->reason() != Qt::PopupFocusReason && control)
            OnInPlaceKillFocus(sel, control, QApplication::focusWidget());
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
