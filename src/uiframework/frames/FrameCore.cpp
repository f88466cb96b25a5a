// The frame core's menu binding and input routing.
#include "uiframework/frames/FrameCore.h"

#include "uiframework/foundation/ForwardedMouse.h"
#include "uiframework/foundation/KeyboardManager.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/bars/MenuBar.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/ToolbarMenuButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

CUIFFrameCore::CUIFFrameCore(CUIFFrameWnd* frame)
    : m_frame(frame)
{
}

CUIFFrameCore::~CUIFFrameCore()
{
    // Taken from the lists first: a bar going may look at them.
    const QList<CUIFToolBar*> user = std::exchange(m_userToolbars, {});
    const QList<CUIFToolBar*> tornOff = std::exchange(m_tornOff, {});
    qDeleteAll(user);
    qDeleteAll(tornOff);
}

void CUIFFrameCore::SetMenuBar(CUIFMenuBar* bar, const CUIFMenu& frameMenu, UINT resetMenuId)
{
    m_menuBar = bar;
    if (!bar)
        return;
    CUIFMenu* menu = bar->SetDefaultMenu(frameMenu, resetMenuId);
    bar->CreateFromMenu(menu, TRUE, FALSE);
}

namespace {
// A control inside a toolbar (an edit or combo box a button hosts) has the focus.
BOOL FocusInsideToolbarControl()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return FALSE;
    for (QWidget* w = focus->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<CUIFToolBar*>(w))
            return TRUE;
    return FALSE;
}

BOOL InsidePopup(QWidget* widget)
{
    if (!widget)
        return FALSE;
    QWidget* window = widget->window();
    for (CUIFPopupMenu* popup : CUIFPopupMenu::GetOpenMenus())
        if (popup == window)
            return TRUE;
    return FALSE;
}
} // namespace

BOOL CUIFFrameCore::AcceleratorsAllowed()
{
    return !FocusInsideToolbarControl();
}

BOOL CUIFFrameCore::ProcessKeyboard(int key, int modifiers, const QString& text, BOOL* allowAccelerators)
{
    if (allowAccelerators)
        *allowAccelerators = TRUE;
    if (CUIFPopupMenu* popup = CUIFPopupMenu::GetActiveMenu()) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        popup->OnKeyDown(&press);
        return TRUE;
    }
    if (m_frame->isMinimized())
        return TRUE;
    if (GetToolbarOptions().customizeMode)
        return FALSE;
    const BOOL inControl = FocusInsideToolbarControl();
    const int mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // A key the user's shortcuts hold is left to the frame's accelerators.
    if (const CUIFKeyboardManager* keys = GetKeyboardManager(); keys && !inControl) {
        const UIFAccel pressed = UIFAccelOfKeyPress(key, mods);
        if (CUIFKeyboardManager::IsKeyHandled(pressed.key, pressed.fVirt, keys->Table(0), true))
            return FALSE;
    }
    if (!inControl && mods == Qt::AltModifier) {
        // The typed character, or the letter of the key when Alt typed none.
        QChar c = text.size() == 1 && text[0].isPrint() ? text[0].toUpper() : QChar();
        if (c.isNull() && key >= Qt::Key_0 && key <= Qt::Key_Z)
            c = QChar(key);
        if (!c.isNull() && ProcessMnemonic(c))
            return TRUE;
    }
    if (inControl && allowAccelerators)
        *allowAccelerators = FALSE;
    return FALSE;
}

BOOL CUIFFrameCore::ProcessMnemonic(QChar upper)
{
    if (m_menuBar && m_menuBar->isVisible() && m_menuBar->HandleMnemonicKey(upper))
        return TRUE;
    for (CUIFToolBar* bar : CUIFToolBar::GetAllToolbars()) {
        if (bar == m_menuBar || !bar->isVisible() || bar->window() != m_frame)
            continue;
        if (CUIFToolbarButton* b = bar->FindMnemonic(upper); b && !(b->nStyle & TBBS_DISABLED)) {
            if (auto* menuButton = dynamic_cast<CUIFToolbarMenuButton*>(b); menuButton && menuButton->HasSubMenu())
                menuButton->OpenPopupMenu();
            else
                bar->ProcessCommand(b);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CUIFFrameCore::ProcessMouseClick(int button, QPoint global, QWidget* target)
{
    // A press on a control a toolbar button hosts, in customise mode or with
    // Alt down, goes to the bar, so the button can be dragged.
    const BOOL altDown = (QApplication::queryKeyboardModifiers() & Qt::AltModifier) != 0;
    if (button == Qt::LeftButton && target && (GetToolbarOptions().customizeMode || altDown)) {
        for (QWidget* w = target->parentWidget(); w; w = w->parentWidget()) {
            auto* bar = qobject_cast<CUIFToolBar*>(w);
            if (!bar)
                continue;
            const QPoint local = bar->mapFromGlobal(global);
            if (bar->HitTest(local) >= 0) {
                qfu::SendForwardedMouse(bar, QEvent::MouseButtonPress, QPointF(local), QPointF(global),
                                        Qt::LeftButton, Qt::LeftButton);
                return TRUE;
            }
            break;
        }
    }
    CUIFPopupMenu* popup = CUIFPopupMenu::GetActiveMenu();
    if (GetToolbarOptions().customizeMode || !popup)
        return FALSE;
    switch (popup->MenuHitTest(global)) {
    case 1:
    case 2:
        popup->CloseChain();
        m_frame->setFocus(Qt::OtherFocusReason);
        return TRUE;
    case 4: {
        CUIFToolbarMenuButton* owner = popup->GetOwnerButton();
        CUIFToolBar* ownerBar = owner ? owner->GetParentBar() : nullptr;
        if (ownerBar && owner->rect.contains(ownerBar->mapFromGlobal(global))) {
            // A press on the button that dropped the menu closes it and is used up.
            popup->CloseChain();
            return TRUE;
        }
        if (InsidePopup(target ? target : QApplication::widgetAt(global)))
            return FALSE; // on a parent popup of the chain
        popup->CloseChain();
        if (qobject_cast<CUIFToolBar*>(QApplication::focusWidget()))
            m_frame->setFocus(Qt::OtherFocusReason);
        return FALSE;
    }
    default:
        return FALSE;
    }
}

BOOL CUIFFrameCore::ProcessMouseMove(QPoint global, QWidget* target)
{
    return IsMoveOutsideMenus(global, target);
}

BOOL CUIFFrameCore::IsMoveOutsideMenus(QPoint global, QWidget* target)
{
    CUIFPopupMenu* popup = CUIFPopupMenu::GetActiveMenu();
    if (GetToolbarOptions().customizeMode || !popup || popup->frameGeometry().contains(global))
        return FALSE;
    // Moves over the chain or over the bar that dropped it stay; others are
    // swallowed, so nothing else of the frame lights up under an open menu.
    QWidget* under = target ? target : QApplication::widgetAt(global);
    if (InsidePopup(under))
        return FALSE;
    CUIFPopupMenu* top = CUIFPopupMenu::GetOpenMenus().isEmpty() ? popup : CUIFPopupMenu::GetOpenMenus().first();
    CUIFToolBar* ownerBar = top->GetParentToolBar();
    return !(ownerBar && under == ownerBar);
}

void CUIFFrameCore::DeactivateMenu()
{
    if (!GetToolbarOptions().customizeMode && CUIFPopupMenu::GetActiveMenu() && m_menuBar)
        m_menuBar->Deactivate();
}
