#pragma once
// Menus and toolbars as resources: the application registers each menu
// (a tree of items with texts, command ids and options) and each toolbar (a
// strip of 16 x 15 button images with the command of every button) under its
// resource id, and the owner-drawn menu loads them by that id. Menu items are
// QActions that carry their command id (qfu::setCommandId, qfu::commandId).

#include "platform/core/WinTypes.h"
#include "platform/ui/ControlIds.h"

#include <QImage>
#include <QList>
#include <QString>

// Menu item flags, with the values the menu code stores and compares.
constexpr UINT MF_BYCOMMAND = 0x0;
constexpr UINT MF_STRING = 0x0;
constexpr UINT MF_ENABLED = 0x0;
constexpr UINT MF_UNCHECKED = 0x0;
constexpr UINT MF_GRAYED = 0x1;
constexpr UINT MF_DISABLED = 0x2;
constexpr UINT MF_CHECKED = 0x8;
constexpr UINT MF_POPUP = 0x10;
constexpr UINT MF_END = 0x80;
constexpr UINT MF_OWNERDRAW = 0x100;
constexpr UINT MF_BYPOSITION = 0x400;
constexpr UINT MF_SEPARATOR = 0x800;

// One item of a menu resource. A separator has command 0 and no text; a popup
// has MF_POPUP in its options and its own items (it may have none).
struct MenuTemplateItem {
    QString text;
    UINT command = 0;
    UINT options = 0;
    QList<MenuTemplateItem> items;

    static MenuTemplateItem Item(const QString& text, UINT command, UINT options = 0)
    {
        return MenuTemplateItem{text, command, options, {}};
    }
    static MenuTemplateItem Separator() { return MenuTemplateItem{QString(), 0, 0, {}}; }
    static MenuTemplateItem Popup(const QString& text, QList<MenuTemplateItem> items, UINT options = 0)
    {
        return MenuTemplateItem{text, 0, options | MF_POPUP, std::move(items)};
    }
};

// A menu resource: its top-level items.
using MenuTemplate = QList<MenuTemplateItem>;

// A toolbar resource: the image strip (imageWidth x imageHeight cells, left to
// right) and its buttons in order, 0 standing for a separator. The n-th
// button that is not a separator shows cell n.
struct ToolbarResource {
    QImage bitmap;
    QList<UINT> buttons;
    int imageWidth = 16;
    int imageHeight = 15;
};

// Registers (or replaces) the resource of an id; the registry lives for the process.
void RegisterMenuResource(UINT id, const MenuTemplate& menu);
void RegisterToolbarResource(UINT id, const ToolbarResource& toolbar);
// null when no resource has that id.
const MenuTemplate* FindMenuResource(UINT id);
const ToolbarResource* FindToolbarResource(UINT id);
