#pragma once
// The manager of the program's context menus: it shows them as framework
// popup menus, either modelessly (the chosen command goes to the owner
// window) or in a modal loop that returns the chosen command to the caller
// (RunPopupLoop), keeps them by id and by name (for the customisation
// pages) and stores the user's changes to them. One manager exists at a
// time; the workspace makes it (InitContextMenuManager) and deletes it.
//
// Showing (menus/ContextMenuPopup.cpp): a menu shown by id is the registered
// menu as the user customised it. Without own-message mode the chosen
// command goes to the owner's window (a frame runs it through OnCommand);
// with it, to the owner itself (CUIFCommandEvent). A framework dialog or
// property page owner takes its commands itself, so it is refused without
// own-message mode. A menu opened while another framework popup is open
// closes that one first. While a modal loop creates its popup the manager is
// tracking: the popup's chosen command (in its sub-menus too) is recorded in
// lastCommand instead of being sent.
//
// Stored form: for each registered menu whose customised content is in the
// menu-state cache, that content (a menu model's archive image) as "Buttons"
// under P + "VOVToolBar-0" + the menu id in lower-case hexadecimal, where P is
// the "VOVContextMenuManager" section's path. A load puts what it reads into
// the cache, where popups find it.
//
// UI thread only.

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/MenuModel.h"
#include "uiframework/foundation/ProcessWide.h"

#include <QString>
#include <QStringList>

class CUIFPopupMenu;
class QWidget;

#include <map>
#include <memory>

class CUIFContextMenuManager : public CUIFProcessWide<CUIFContextMenuManager> {
public:
    CUIFContextMenuManager() = default;
    // Drops the menus' entries from the menu-state cache.
    ~CUIFContextMenuManager();

    // Registers a popup menu under an id and a name (both replace earlier ones).
    // The manager keeps its own copy, whose address the cache uses.
    const CUIFMenu* AddMenu(const QString& name, UINT menuId, const CUIFMenu& popup);
    const CUIFMenu* GetMenuById(UINT menuId) const;
    // Empties the list, then adds every registered name.
    void GetMenuNames(QStringList& names) const;
    // The menu registered under the exact name, null when unknown; id (when
    // given) receives its id, 0 when it has none.
    const CUIFMenu* GetMenuByName(const QString& name, UINT* id = nullptr) const;

    // The registered menu as the user customised it (its content in the
    // menu-state cache, which the Menus page edits), else as registered;
    // false (menu untouched) for an unknown id.
    BOOL GetCustomizedMenu(UINT menuId, CUIFMenu& menu) const;

    // Shows the registered menu (as customised) at (x, y), global; (-1, -1)
    // with an owner: 5 pixels inside the owner's top-left. rightAlign: the
    // menu's right edge is at x. FALSE for an unknown id, an empty menu or a
    // popup that was not shown.
    BOOL ShowPopupMenu(UINT menuId, int x, int y, QWidget* owner, BOOL ownMessage = FALSE, BOOL rightAlign = FALSE);
    // Shows the menu as a framework popup; null when refused or not shown.
    // The popup keeps a copy of the menu, so autoDestroy (the popup destroys
    // the menu it shows) has nothing to destroy here; it is kept for callers
    // that pass it.
    CUIFPopupMenu* ShowPopupMenu(const CUIFMenu& popup, int x, int y, QWidget* owner, BOOL ownMessage = FALSE,
                                 BOOL autoDestroy = TRUE, BOOL rightAlign = FALSE);
    // Shows the menu and waits (dispatching the application's events) until
    // it closes; the chosen command, 0 when none was chosen (Escape, a click
    // outside) or when the application quits meanwhile (the quit still takes
    // effect).
    UINT RunPopupLoop(const CUIFMenu& popup, int x, int y, QWidget* owner, BOOL rightAlign = FALSE);
    // A modal loop is creating its popup.
    BOOL IsTracking() const { return tracking; }

    // The command chosen in the last tracking popup; 0 when none.
    UINT lastCommand = 0;

    // Puts each registered menu's stored content into the menu-state cache;
    // true with nothing registered.
    BOOL LoadState(const QString& profile = QString());
    // Stores each registered menu's cached content; menus without a cache
    // entry are skipped; false at the first write that fails.
    BOOL SaveState(const QString& profile = QString());

    // The key of a registered menu's stored content.
    static QString MenuKey(const QString& profile, UINT menuId);

private:
    BOOL tracking = FALSE;
    std::map<UINT, std::unique_ptr<CUIFMenu>> menusById;
    std::map<QString, const CUIFMenu*> menusByName;
};

// The process's context menu manager, null when none exists.
inline CUIFContextMenuManager* GetContextMenuManager()
{
    return CUIFContextMenuManager::Instance();
}
