#pragma once
// The property grid's layout maths, apart from the widget: the header, the
// list of rows, the description area and the scroll bar in the grid's client
// rectangle, the scroll range in rows, each row's place, and where the
// column divider and the description splitter are. The grid measures (its
// font, the style's scroll bar) and counts its rows; this places. Edges are
// counted as RectUtil.h counts them (right and bottom outside).
//
// A row is the font's height and 4 pixels; the header one row and 4 pixels.
// The description area starts descriptionRows rows and a half high, is at
// least a row and leaves the list at least a row. The scroll bar shows (and
// takes its width from the list) only while the rows are more than a page.

#include "platform/core/WinTypes.h"

#include <QPoint>
#include <QRect>

struct CUIFPropListLayout {
    // Inputs.
    QRect client;
    int fontHeight = 0;          // the grid font's line height
    BOOL header = FALSE;         // the header control shows
    BOOL description = FALSE;    // the description area shows
    int descriptionRows = 3;     // its first height in rows
    int scrollBarExtent = 0;     // the style's scroll bar width
    int rowCount = 0;            // the rows there are (expanded items, or the alphabetic list)
    // Kept by the grid between layouts: in, and out of Compute.
    int descriptionHeight = -1;  // -1: not set yet (made from descriptionRows)
    int scrollOffset = 0;        // rows scrolled away

    // Outputs of Compute.
    int rowHeight = 0;
    int headerHeight = 0;        // 0: no header
    QRect headerRect, listRect, scrollBarRect; // scrollBarRect empty: no scroll bar
    int scrollPage = 0;          // rows a page less one; 0 with scrollTotal 0: nothing scrolls
    int scrollTotal = 0;

    void Compute();

    // The top of the first row (rows overlap their neighbours' edge lines).
    int FirstRowTop() const;
    // The row at y, indented from the list's left.
    QRect RowRect(int y, int indent) const;
    // A row's indent: by depth when grouped; in the alphabetic list one row,
    // none for a value list.
    static int Indent(BOOL alphabetic, BOOL valueList, int depth, int rowHeight);
    // The area under the list (the description area's, with its splitter).
    QRect DescriptionRect() const;

    // The column divider at leftColumnWidth, and a point near it.
    int DividerX(int leftColumnWidth) const { return listRect.left() + leftColumnWidth; }
    BOOL IsNearDivider(QPoint point, int leftColumnWidth) const;
    // A point near the description splitter (only with the area).
    BOOL IsNearSplitter(QPoint point) const;
    // The left column's width for a wish: at least a row, leaving the scroll
    // bar and 5 pixels.
    int ClampLeftColumn(int width) const;
    // The splitter's y while dragged to y: under the header and a row, above
    // the last row of the client.
    int ClampSplitter(int y) const;
    // The description area's height once the splitter is dropped at y.
    int DescriptionHeightAt(int y) const;

    static constexpr int kNear = 2; // pixels either side of the divider or the splitter
};
