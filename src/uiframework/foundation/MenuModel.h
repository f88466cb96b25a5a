#pragma once
// A menu as data, in place of a desktop menu handle: items in order, each a
// command, a separator or a sub-menu, with its text (an "&" marks the access
// key), its shortcut text and its states. Bars, popups and the context menu
// manager build from it and store its customised form; it is serialisable
// (an item at a time: flags, command, text, shortcut text, then its sub-menu's
// items). A menu is a value: copies are deep.

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/RuntimeClass.h"

#include <QList>
#include <QString>

#include <memory>

class CUIFMenu;

struct CUIFMenuItem {
    enum Flags : UINT {
        Separator = 0x0800,
        Checked = 0x0008,
        Disabled = 0x0002,
        Radio = 0x0200,
        // Starts a new column; on an item with a sub-menu it marks a sub-menu
        // the user may tear off.
        MenuBarBreak = 0x0020,
    };
    // The command id of an item that opens a sub-menu.
    static constexpr UINT kSubMenuId = UINT(-1);

    UINT id = 0;         // 0 for a separator, kSubMenuId for a sub-menu
    QString text;        // may carry a tear-off tag (TearOffIdPool.h)
    QString accelText;   // shown right-aligned; empty for none
    UINT flags = 0;
    std::shared_ptr<CUIFMenu> subMenu; // shared only within a copy (see CUIFMenu)

    bool IsSeparator() const { return flags & Separator; }
    bool IsChecked() const { return flags & Checked; }
    bool IsDisabled() const { return flags & Disabled; }
    void SetFlag(UINT flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }
};

class CUIFMenu : public CUIFObject {
public:
    CUIFMenu() = default;
    CUIFMenu(const CUIFMenu& other);
    CUIFMenu& operator=(const CUIFMenu& other);
    CUIFMenu(CUIFMenu&&) = default;
    CUIFMenu& operator=(CUIFMenu&&) = default;

    CUIFMenuItem& AddCommand(UINT id, const QString& text, const QString& accelText = QString());
    void AddSeparator();
    // Appends an item that opens the sub-menu and returns the sub-menu.
    CUIFMenu& AddSubMenu(const QString& text, CUIFMenu sub = CUIFMenu());

    QList<CUIFMenuItem> items;

    // The item with the command, searching sub-menus too; null when none.
    CUIFMenuItem* FindCommand(UINT id);
    // Sub-menu at the position; null when that item opens none.
    CUIFMenu* SubMenu(int position) const;
    // Every command id in the tree, depth first.
    QList<UINT> Commands() const;

    void Serialize(CUIFArchive& ar) override;
    bool operator==(const CUIFMenu& other) const;
};
