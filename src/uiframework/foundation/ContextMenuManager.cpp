#include "uiframework/foundation/ContextMenuManager.h"

#include "uiframework/foundation/MenuStateCache.h"
#include "uiframework/foundation/Registry.h"

namespace {
const QString kMenuButtonsKey = QStringLiteral("Buttons");
}

CUIFContextMenuManager::~CUIFContextMenuManager()
{
    for (const auto& [menuId, menu] : menusById)
        GetMenuStateCache().RemoveMenu(menu.get());
}

QString CUIFContextMenuManager::MenuKey(const QString& profile, UINT menuId)
{
    return BuildRegistryPath(QStringLiteral("VOVContextMenuManager"), profile)
        + QStringLiteral("VOVToolBar-0%1").arg(menuId, 0, 16);
}

const CUIFMenu* CUIFContextMenuManager::AddMenu(const QString& name, UINT menuId, const CUIFMenu& popup)
{
    auto& slot = menusById[menuId];
    if (slot) {
        GetMenuStateCache().RemoveMenu(slot.get());
        for (auto it = menusByName.begin(); it != menusByName.end();)
            it = it->second == slot.get() ? menusByName.erase(it) : std::next(it);
    }
    slot = std::make_unique<CUIFMenu>(popup);
    menusByName[name] = slot.get();
    return slot.get();
}

const CUIFMenu* CUIFContextMenuManager::GetMenuById(UINT menuId) const
{
    const auto it = menusById.find(menuId);
    return it == menusById.end() ? nullptr : it->second.get();
}

void CUIFContextMenuManager::GetMenuNames(QStringList& names) const
{
    names.clear();
    for (const auto& [name, menu] : menusByName)
        names << name;
}

const CUIFMenu* CUIFContextMenuManager::GetMenuByName(const QString& name, UINT* id) const
{
    const auto it = menusByName.find(name);
    const CUIFMenu* menu = it == menusByName.end() ? nullptr : it->second;
    if (id) {
        *id = 0;
        for (const auto& [menuId, owned] : menusById)
            if (menu && owned.get() == menu)
                *id = menuId;
    }
    return menu;
}

BOOL CUIFContextMenuManager::GetCustomizedMenu(UINT menuId, CUIFMenu& menu) const
{
    const CUIFMenu* registered = GetMenuById(menuId);
    if (!registered)
        return FALSE;
    if (!GetMenuStateCache().LoadMenuBar(registered, menu))
        menu = *registered;
    return TRUE;
}

BOOL CUIFContextMenuManager::LoadState(const QString& profile)
{
    for (const auto& [menuId, menu] : menusById) {
        CUIFRegistryHolder holder;
        CUIFRegistry* reg = holder.Create(FALSE, TRUE);
        CUIFMenu stored;
        if (reg->Open(MenuKey(profile, menuId)) && reg->ReadSerialized(kMenuButtonsKey, stored))
            GetMenuStateCache().SaveMenuBar(menu.get(), stored);
    }
    return TRUE;
}

BOOL CUIFContextMenuManager::SaveState(const QString& profile)
{
    for (const auto& [menuId, menu] : menusById) {
        CUIFMenu cached;
        if (!GetMenuStateCache().LoadMenuBar(menu.get(), cached))
            continue;
        CUIFRegistryHolder holder;
        CUIFRegistry* reg = holder.Create(FALSE, FALSE);
        if (!reg->CreateKey(MenuKey(profile, menuId)) || !reg->WriteSerialized(kMenuButtonsKey, cached))
            return FALSE;
    }
    return TRUE;
}
