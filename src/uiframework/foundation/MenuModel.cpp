#include "uiframework/foundation/MenuModel.h"

#include "uiframework/foundation/Archive.h"

namespace {
// Deeper menus than this in stored data are refused (no real menu nests so far).
constexpr int kMaxDepth = 32;

void CloneSubMenus(QList<CUIFMenuItem>& items)
{
    for (CUIFMenuItem& item : items)
        if (item.subMenu)
            item.subMenu = std::make_shared<CUIFMenu>(*item.subMenu);
}

void Store(const CUIFMenu& menu, CUIFArchive& ar)
{
    ar.WriteCount(DWORD(menu.items.size()));
    for (const CUIFMenuItem& item : menu.items) {
        ar.WriteDword(item.flags);
        ar.WriteDword(item.id);
        ar.WriteString(item.text);
        ar.WriteString(item.accelText);
        ar.WriteByte(item.subMenu ? 1 : 0);
        if (item.subMenu)
            Store(*item.subMenu, ar);
    }
}

void Load(CUIFMenu& menu, CUIFArchive& ar, int depth)
{
    if (depth > kMaxDepth)
        throw CUIFArchiveException("menu nested too deeply");
    menu.items.clear();
    const DWORD n = ar.ReadCount(13); // the smallest item: 4 + 4 + 2 + 2 + 1 bytes
    for (DWORD i = 0; i < n; ++i) {
        CUIFMenuItem item;
        item.flags = ar.ReadDword();
        item.id = ar.ReadDword();
        item.text = ar.ReadString();
        item.accelText = ar.ReadString();
        if (ar.ReadByte()) {
            item.subMenu = std::make_shared<CUIFMenu>();
            Load(*item.subMenu, ar, depth + 1);
        }
        menu.items.append(std::move(item));
    }
}
} // namespace

CUIFMenu::CUIFMenu(const CUIFMenu& other) : CUIFObject(other), items(other.items)
{
    CloneSubMenus(items);
}

CUIFMenu& CUIFMenu::operator=(const CUIFMenu& other)
{
    if (this != &other) {
        items = other.items;
        CloneSubMenus(items);
    }
    return *this;
}

CUIFMenuItem& CUIFMenu::AddCommand(UINT id, const QString& text, const QString& accelText)
{
    CUIFMenuItem item;
    item.id = id;
    item.text = text;
    item.accelText = accelText;
    items.append(item);
    return items.last();
}

void CUIFMenu::AddSeparator()
{
    CUIFMenuItem item;
    item.flags = CUIFMenuItem::Separator;
    items.append(item);
}

CUIFMenu& CUIFMenu::AddSubMenu(const QString& text, CUIFMenu sub)
{
    CUIFMenuItem item;
    item.id = CUIFMenuItem::kSubMenuId;
    item.text = text;
    item.subMenu = std::make_shared<CUIFMenu>(std::move(sub));
    items.append(item);
    return *items.last().subMenu;
}

CUIFMenuItem* CUIFMenu::FindCommand(UINT id)
{
    for (CUIFMenuItem& item : items) {
        if (item.subMenu) {
            if (CUIFMenuItem* found = item.subMenu->FindCommand(id))
                return found;
        } else if (!item.IsSeparator() && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

CUIFMenu* CUIFMenu::SubMenu(int position) const
{
    return position >= 0 && position < items.size() ? items[position].subMenu.get() : nullptr;
}

QList<UINT> CUIFMenu::Commands() const
{
    QList<UINT> out;
    for (const CUIFMenuItem& item : items) {
        if (item.subMenu)
            out += item.subMenu->Commands();
        else if (!item.IsSeparator())
            out << item.id;
    }
    return out;
}

void CUIFMenu::Serialize(CUIFArchive& ar)
{
    if (ar.IsStoring())
        Store(*this, ar);
    else
        Load(*this, ar, 0);
}

bool CUIFMenu::operator==(const CUIFMenu& other) const
{
    if (items.size() != other.items.size())
        return false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const CUIFMenuItem &a = items[i], &b = other.items[i];
        if (a.id != b.id || a.text != b.text || a.accelText != b.accelText || a.flags != b.flags
            || bool(a.subMenu) != bool(b.subMenu) || (a.subMenu && !(*a.subMenu == *b.subMenu)))
            return false;
    }
    return true;
}
