// Showing context menus through the context menu manager: modeless (the
// chosen command goes to the owner window) and in a modal loop that returns
// the chosen command. The manager's registry and stored state are in
// foundation/ContextMenuManager.cpp; showing needs the popup menus, which
// sit above it.
#include "uiframework/foundation/ContextMenuManager.h"

#include "uiframework/foundation/CommandEvent.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/TearOffIdPool.h"
#include "uiframework/bars/PopupMenu.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

BOOL CUIFContextMenuManager::ShowPopupMenu(UINT menuId, int x, int y, QWidget* owner, BOOL ownMessage,
                                           BOOL rightAlign)
{
    CUIFMenu menu;
    if (!GetCustomizedMenu(menuId, menu) || menu.items.isEmpty())
        return FALSE;
    return ShowPopupMenu(menu, x, y, owner, ownMessage, TRUE, rightAlign) != nullptr;
}

CUIFPopupMenu* CUIFContextMenuManager::ShowPopupMenu(const CUIFMenu& popup, int x, int y, QWidget* owner,
                                                     BOOL ownMessage, BOOL /*autoDestroy*/, BOOL rightAlign)
{
    // A framework dialog or property page takes the commands of its menus
    // itself; sending them on to its top-level window would lose them.
    if (owner && !ownMessage && (owner->inherits("CUIFDialog") || owner->inherits("CUIFPropertyPage")))
        return nullptr;
    // The popup shows a copy: its tear-off sub-menus are tagged there, and
    // the ids go back to the pool when the popup is gone.
    CUIFMenu menu = popup;
    if (CUIFTearOffIdPool* pool = GetTearOffIdPool())
        pool->SetupTearOffMenus(menu);
    QWidget* target = owner;
    if (tracking)
        ownMessage = TRUE;
    else if (!ownMessage && owner)
        target = owner->window(); // commands reach a top-level window

    auto* shown = new CUIFPopupMenu;
    shown->rightAligned = rightAlign;
    shown->router = QueryCommandRouter(target);
    if (tracking) {
        // The loop's caller gets the command; nothing is sent.
        shown->commandSink = [](UINT id) {
            if (CUIFContextMenuManager* manager = GetContextMenuManager())
                manager->lastCommand = id;
        };
    } else {
        shown->commandSink = [target = QPointer<QWidget>(target), router = shown->router](UINT id) {
            if (!SendCommandTo(target, id) && router)
                router->Execute(id);
        };
    }
    QObject::connect(shown, &QObject::destroyed, [menu] {
        if (CUIFTearOffIdPool* pool = GetTearOffIdPool())
            pool->Reset(&menu);
    });
    // One context menu at a time: an open framework popup closes first.
    if (const QList<CUIFPopupMenu*> open = CUIFPopupMenu::GetOpenMenus(); !open.isEmpty())
        open.first()->CloseChain();
    if (!shown->Create(owner, x, y, menu)) {
        delete shown;
        return nullptr;
    }
    return shown;
}

UINT CUIFContextMenuManager::RunPopupLoop(const CUIFMenu& popup, int x, int y, QWidget* owner, BOOL rightAlign)
{
    lastCommand = 0;
    if (!QCoreApplication::instance())
        return 0;
    tracking = TRUE;
    const QPointer<CUIFPopupMenu> shown = ShowPopupMenu(popup, x, y, owner, FALSE, TRUE, rightAlign);
    tracking = FALSE;
    if (!shown)
        return 0;
    // Every event of the application is dispatched meanwhile (a dialog that
    // owns the menu routes its keys and clicks to it through its menu
    // helper). The loop ends when the popup is gone, or when the application
    // is told to quit: that ends every running loop, the application's own
    // too, so the quit still takes effect once this returns.
    QEventLoop loop;
    QObject::connect(shown, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    if (shown && !shown->IsClosing()) {
        shown->CloseChain(); // the application is quitting
        return 0;
    }
    return lastCommand;
}
