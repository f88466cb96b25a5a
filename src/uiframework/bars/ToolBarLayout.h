#pragma once
// A toolbar's layout maths, apart from the widget: where its rows break
// (wrapping at a width), the size the buttons need, the width that makes
// the bar a given length, and the buttons' places with the chevron taking
// what does not fit. Every bar that derives from the toolbar lays its
// buttons out through it; the bar measures each button (its font, its kind)
// and applies the places, this places. Rows are rowHeight apart plus kRowGap.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <functional>

struct CUIFToolBarLayout {
    struct Item {
        // Inputs.
        QSize size;              // measured in the bar's cell and orientation
        BOOL visible = TRUE;
        BOOL separator = FALSE;
        BOOL chevron = FALSE;    // the chevron: rows stop before it; placed by Arrange on its own
        // In and out (BreakRows): a row ends after this item.
        BOOL wrap = FALSE;
        // Outputs of Arrange.
        BOOL shown = FALSE;
        QRect rect;
    };

    QList<Item> items;
    BOOL horizontal = TRUE;
    static constexpr int kRowGap = 5;
    static constexpr int kOneRow = 32767; // a width or height that never breaks a row

    // Sets where the rows break so each row is at most width wide (less
    // chevronWidth, the room a docked horizontal bar keeps for its chevron),
    // while a next row still starts above height. A row never breaks before
    // a separator or before its first button. Answers the rows.
    int BreakRows(int width, int height, int chevronWidth = 0);

    // The size of the buttons in their rows (horizontal, the rows' wraps) or
    // in one column (vertical), at least one cell (columnWidth x rowHeight).
    // A separator that starts a row takes no room.
    QSize Extent(BOOL vertical, int columnWidth, int rowHeight) const;

    // The width that makes a bar length long: with lengthIsHeight the
    // narrowest width in steps of step (from one row) whose extent is at most
    // length high; else the fewest rows a width of length gives, at the
    // narrowest width that keeps them. breakRows(width) breaks the rows and
    // answers their count; extent() answers the bar's size as it breaks.
    // Answers the rows of the width found, broken at its extent's width.
    static int FitLength(int length, BOOL lengthIsHeight, int step, const std::function<int(int)>& breakRows,
                         const std::function<QSize()>& extent);

    // Places the items in client, in rows rowHeight apart (horizontal) or one
    // column. A separator that would start a row (or follow a separator)
    // does not show. With overflow, the items from the first that does not
    // fit before the chevron (chevronSize) on are hidden and listed in
    // overflowItems (the last button needs no room for a chevron that would
    // list nothing, unless the chevron has a command of its own,
    // chevronCommand); centreRows centres each row in the width.
    struct Chevron {
        BOOL overflow = FALSE;
        QSize size;
        BOOL command = FALSE;
        // Outputs.
        BOOL shown = FALSE;
        QRect rect;
        QList<int> overflowItems;
    };
    void Arrange(const QRect& client, int rowHeight, BOOL centreRows, Chevron& chevron);
};
