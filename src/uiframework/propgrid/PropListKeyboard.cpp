// The property grid's keyboard: moving the selection, scrolling by pages,
// stepping a read-only item's options, the clipboard keys; and the focus of
// the grid and of its in-place controls, which the grid watches through an
// event filter for the keys, double clicks and focus changes it handles for
// them (Qt delivers those to the control, not the grid).

#include "uiframework/propgrid/PropList.h"
#include "uiframework/propgrid/PropListScroll.h"

#include "platform/messages/Messages.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ControlIds.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/GridHelpers.h"
#include "uiframework/propgrid/MaskEdit.h"
#include "uiframework/propgrid/Prop.h"
#include "uiframework/foundation/RectUtil.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace {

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

} // namespace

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
        if (sel && m_layout.scrollPage > 0) {
            EnsureVisible(sel, FALSE);
            if (selectAt(QPoint(RectRight(sel->m_Rect) - 1, sel->m_Rect.top() - m_layout.rowHeight * m_layout.scrollPage)))
                OnVScroll(SB_PAGEUP, 0);
            else
                home();
        }
        break;
    case Qt::Key_PageDown:
        if (!sel) {
            home();
        } else if (m_layout.scrollPage > 0) {
            EnsureVisible(sel, FALSE);
            if (selectAt(QPoint(RectRight(sel->m_Rect) - 1, sel->m_Rect.top() + m_layout.rowHeight * m_layout.scrollPage)))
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
            if (sel && sel->IsEnabled() && sel->HasButton() && BeginItemEdit(sel, nullptr))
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
            if (m_pSel == sel && sel->HasButton())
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
    // F4 and Alt+Down drop a list item's options or run a "..." button, as
    // on the grid; Alt+Right runs a "..." button only.
    const bool alt = mods & Qt::AltModifier;
    const bool drop = (alt && key == Qt::Key_Down)
                      || (key == Qt::Key_F4 && !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)));
    if (drop || (alt && key == Qt::Key_Right)) {
        const bool runs = drop ? sel->HasButton() : (sel->GetFlags() & PROP_HAS_BUTTON) != 0;
        if (runs && BeginItemEdit(sel, nullptr)) {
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
