#include "controls/menu/MenuResource.h"

#include <QHash>

namespace {

QHash<UINT, MenuTemplate>& menus()
{
    static QHash<UINT, MenuTemplate> table;
    return table;
}

QHash<UINT, ToolbarResource>& toolbars()
{
    static QHash<UINT, ToolbarResource> table;
    return table;
}

} // namespace

void RegisterMenuResource(UINT id, const MenuTemplate& menu)
{
    menus().insert(id, menu);
}

void RegisterToolbarResource(UINT id, const ToolbarResource& toolbar)
{
    toolbars().insert(id, toolbar);
}

const MenuTemplate* FindMenuResource(UINT id)
{
    auto it = menus().constFind(id);
    return it == menus().constEnd() ? nullptr : &it.value();
}

const ToolbarResource* FindToolbarResource(UINT id)
{
    auto it = toolbars().constFind(id);
    return it == toolbars().constEnd() ? nullptr : &it.value();
}
