#pragma once
// The manager that shows context menus as framework popup menus and keeps the
// registry of context menus by id and name. One manager exists at a time; the
// workspace makes it (InitContextMenuManager) and deletes it. So far it holds
// its place in the process; its menus come with the popup menus.

#include "uiframework/foundation/ProcessWide.h"

class CUIFContextMenuManager : public CUIFProcessWide<CUIFContextMenuManager> {};

// The process's context menu manager, null when none exists.
inline CUIFContextMenuManager* GetContextMenuManager()
{
    return CUIFContextMenuManager::Instance();
}
