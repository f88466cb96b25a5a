#include "uiframework/frames/DialogMenuHelper.h"

#include "uiframework/foundation/CommandUsageCounter.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/UserTools.h"
#include "uiframework/frames/FrameCore.h"
#include "uiframework/bars/PopupMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
QPointer<CUIFDialogMenuHelper> g_hooked;
} // namespace

CUIFDialogMenuHelper::CUIFDialogMenuHelper(QWidget* owner)
    : m_owner(owner)
{
    qApp->installEventFilter(this);
}

CUIFDialogMenuHelper::~CUIFDialogMenuHelper()
{
    qApp->removeEventFilter(this);
}

CUIFDialogMenuHelper* CUIFDialogMenuHelper::HookedHelper()
{
    return g_hooked;
}

void CUIFDialogMenuHelper::SetActiveMenu(CUIFPopupMenu* popup)
{
    m_active = popup;
    if (popup)
        g_hooked = this;
    else if (g_hooked == this)
        g_hooked = nullptr;
}

CUIFPopupMenu* CUIFDialogMenuHelper::GetActiveMenu() const
{
    return m_active && !m_active->IsClosing() ? m_active.data() : nullptr;
}

BOOL CUIFDialogMenuHelper::BelongsHere(const CUIFPopupMenu* popup) const
{
    if (!m_owner)
        return FALSE;
    // A sub-menu's window is its parent popup's; the chain's top popup is
    // the window it was shown for.
    const QWidget* up = popup->parentWidget();
    while (up && qobject_cast<const CUIFPopupMenu*>(up))
        up = up->parentWidget();
    return up && up->window() == m_owner->window();
}

void CUIFDialogMenuHelper::OnPopupShownOrHidden(CUIFPopupMenu* popup, BOOL shown)
{
    if (!BelongsHere(popup))
        return;
    if (shown) {
        SetActiveMenu(popup);
        return;
    }
    if (popup != m_active)
        return;
    // The deepest popup still open for the window takes over.
    CUIFPopupMenu* next = nullptr;
    for (CUIFPopupMenu* open : CUIFPopupMenu::GetOpenMenus())
        if (open != popup && !open->IsClosing() && BelongsHere(open))
            next = open;
    SetActiveMenu(next);
}

BOOL CUIFDialogMenuHelper::OnCommand(UINT id, BOOL fromShortcut)
{
    if (!fromShortcut)
        return FALSE;
    GetCommandUsageCounter().AddCommand(id);
    if (CUIFPopupMenu* popup = CUIFPopupMenu::GetActiveMenu()) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        popup->OnKeyDown(&escape);
        return TRUE;
    }
    CUIFUserToolsManager* tools = GetUserToolsManager();
    return tools && tools->RunToolByCommand(id);
}

bool CUIFDialogMenuHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        if (auto* popup = qobject_cast<CUIFPopupMenu*>(watched))
            OnPopupShownOrHidden(popup, event->type() == QEvent::Show);
        return false;
    }
    if (!m_owner || !watched->isWidgetType() || !CUIFPopupMenu::GetActiveMenu()
        || static_cast<QWidget*>(watched)->window() != m_owner->window())
        return false;
    switch (event->type()) {
    case QEvent::ContextMenu:
        CUIFPopupMenu::GetOpenMenus().first()->CloseChain();
        return true;
    case QEvent::MouseMove:
        return CUIFFrameCore::IsMoveOutsideMenus(static_cast<QMouseEvent*>(event)->globalPosition().toPoint(),
                                                 static_cast<QWidget*>(watched));
    default:
        return false;
    }
}

CUIFPropertyPage::CUIFPropertyPage(QWidget* parent)
    : QWidget(parent)
    , m_helper(this)
{
}
