// The menu bar's contents in the settings store, and the reset to the menus
// the program built.
#include "uiframework/bars/MenuBar.h"

#include "uiframework/foundation/MenuStateCache.h"
#include "uiframework/foundation/Registry.h"
#include "uiframework/foundation/TearOffIdPool.h"

BOOL CUIFMenuBar::SaveState(const QString& profile, int index, UINT)
{
    const QString path = BuildRegistryPath(RegistrySection(), profile);
    const int bar = index == -1 ? int(m_barId) : index;
    CacheCurrent();
    const BOOL hadChild = RemoveChildButtons();
    CUIFMenu* current = m_current;
    BOOL ok = TRUE;
    for (const TemplateMenu& t : m_templates) {
        if (!LoadFromCache(t.shared.get()))
            continue; // never shown: nothing customised to keep
        ok = CUIFToolBar::SaveState(path, bar, t.resourceId) && ok;
    }
    if (m_defaultMenu) {
        if (!LoadFromCache(m_defaultMenu.get()))
            BuildFrom(*m_defaultMenu);
        ok = CUIFToolBar::SaveState(path, bar, 0) && ok;
    }
    ShowAgain(current, hadChild);
    return ok;
}

BOOL CUIFMenuBar::LoadState(const QString& profile, int index, UINT)
{
    const QString path = BuildRegistryPath(RegistrySection(), profile);
    const int bar = index == -1 ? int(m_barId) : index;
    const BOOL hadChild = RemoveChildButtons();
    CUIFMenu* current = m_current;
    // Each menu: its stored content, or (none, or bytes that do not read)
    // the menu the program built, and the program is told.
    auto loadOne = [&](CUIFMenu* menu, UINT storedId, UINT resetId) {
        m_resourceChanged = FALSE;
        if (CUIFToolBar::LoadState(path, bar, storedId) && !IsResourceChanged() && GetCount() > 0) {
            GetMenuStateCache().SaveMenuBar(menu, ContentAsMenu());
            return;
        }
        GetMenuStateCache().RemoveMenu(menu);
        BuildFrom(*menu);
        if (onResetMenu)
            onResetMenu(resetId);
        GetMenuStateCache().SaveMenuBar(menu, ContentAsMenu());
    };
    for (const TemplateMenu& t : m_templates)
        loadOne(t.shared.get(), t.resourceId, t.resourceId);
    if (m_defaultMenu)
        loadOne(m_defaultMenu.get(), 0, m_resetMenuId);
    ShowAgain(current, hadChild);
    return TRUE;
}

QList<UINT> CUIFMenuBar::GetTemplateIds() const
{
    QList<UINT> ids;
    for (const TemplateMenu& t : m_templates)
        ids.append(t.resourceId);
    return ids;
}

BOOL CUIFMenuBar::ResetMenu(CUIFMenu* menu)
{
    const CUIFMenu* original = nullptr;
    UINT id = 0;
    if (menu && menu == m_defaultMenu.get()) {
        original = &m_defaultOriginal;
        id = m_resetMenuId;
    }
    for (const TemplateMenu& t : m_templates)
        if (menu && menu == t.shared.get()) {
            original = &t.original;
            id = t.resourceId;
        }
    if (!original)
        return FALSE;
    CacheCurrent();
    const BOOL hadChild = RemoveChildButtons();
    // The menu object stays (document windows and the cache know it by
    // address); its content goes back to what the program built.
    ResetContent(menu, *original, id);
    ShowAgain(m_current, hadChild);
    return TRUE;
}

BOOL CUIFMenuBar::ResetMenus()
{
    CacheCurrent();
    if (CUIFTearOffIdPool* pool = GetTearOffIdPool())
        pool->Reset(nullptr);
    const BOOL hadChild = RemoveChildButtons();
    // The menu objects stay (document windows and the cache know them by
    // address); their content goes back to what the program built.
    for (TemplateMenu& t : m_templates)
        ResetContent(t.shared.get(), t.original, t.resourceId);
    if (m_defaultMenu)
        ResetContent(m_defaultMenu.get(), m_defaultOriginal, m_resetMenuId);
    if (!m_current)
        m_current = m_defaultMenu.get();
    ShowAgain(m_current, hadChild);
    return TRUE;
}

void CUIFMenuBar::ShowAgain(CUIFMenu* current, BOOL hadChild)
{
    if (current && !LoadFromCache(current))
        BuildFrom(*current);
    if (hadChild)
        RestoreChildButtons();
    Relayout();
}

void CUIFMenuBar::ResetContent(CUIFMenu* menu, const CUIFMenu& original, UINT id)
{
    GetMenuStateCache().RemoveMenu(menu);
    *menu = original;
    BuildFrom(*menu);
    GetMenuStateCache().SaveMenuBar(menu, ContentAsMenu());
    if (onResetMenu)
        onResetMenu(id);
}
