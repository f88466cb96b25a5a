#pragma once
// What an owner-drawn item's owner is given to measure and to draw one item:
// the painter and rectangle, the drawing action and the item's state bits, and
// the owner's own record of the item. The state and action numbers are those
// the drawing code tests.

#include "platform/core/WinTypes.h"

#include <QFont>
#include <QRect>

class QAction;
class QPainter;

constexpr UINT ODA_DRAWENTIRE = 0x1;
constexpr UINT ODA_SELECT = 0x2;
constexpr UINT ODA_FOCUS = 0x4;

constexpr UINT ODS_SELECTED = 0x1;
constexpr UINT ODS_GRAYED = 0x2;
constexpr UINT ODS_DISABLED = 0x4;
constexpr UINT ODS_CHECKED = 0x8;

struct MEASUREITEMSTRUCT {
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    const void* itemData = nullptr;
    QFont font; // the font the item's text is drawn in
};

struct DRAWITEMSTRUCT {
    UINT itemID = 0;
    UINT itemAction = ODA_DRAWENTIRE;
    UINT itemState = 0;
    QPainter* dc = nullptr;
    QRect rcItem;
    const void* itemData = nullptr;
    QAction* action = nullptr; // the menu item drawn (menus only)
};
