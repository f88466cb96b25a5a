#pragma once
// The manager of the program's context menus: it keeps them by id and by
// name (for the customisation pages) and stores the user's changes to them.
// One manager exists at a time; the workspace makes it
// (InitContextMenuManager) and deletes it. Showing a context menu as a
// framework popup comes with the popup menus.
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
    std::map<UINT, std::unique_ptr<CUIFMenu>> menusById;
    std::map<QString, const CUIFMenu*> menusByName;
};

// The process's context menu manager, null when none exists.
inline CUIFContextMenuManager* GetContextMenuManager()
{
    return CUIFContextMenuManager::Instance();
}
