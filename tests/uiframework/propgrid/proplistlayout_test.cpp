// The property grid's layout without a grid: header, list, description
// area and scroll bar in the client rectangle, the scroll range, the rows'
// places and indents, and the divider and splitter under the mouse.

#include "uiframework/propgrid/PropListLayout.h"

#include <gtest/gtest.h>

namespace {

using GridLayout = CUIFPropListLayout;

// A grid 200 x 150 with a 16-pixel font (rows 20 high, a header 24) and a
// 15-pixel scroll bar.
GridLayout Grid(BOOL header, BOOL description, int rows, int descriptionHeight = -1, int offset = 0)
{
    GridLayout layout;
    layout.client = QRect(0, 0, 200, 150);
    layout.fontHeight = 16;
    layout.scrollBarExtent = 15;
    layout.header = header;
    layout.description = description;
    layout.rowCount = rows;
    layout.descriptionHeight = descriptionHeight;
    layout.scrollOffset = offset;
    layout.Compute();
    return layout;
}

} // namespace

TEST(PropListLayout, PartsOfTheClientRectangle)
{
    struct Row {
        const char* what;
        GridLayout layout;
        int headerHeight;
        QRect header, list, scrollBar;
        int page, total, offset, descriptionHeight;
    };
    const Row rows[] = {
        {"a header, rows that fit", Grid(TRUE, FALSE, 3), 24, QRect(0, 0, 200, 24), QRect(0, 24, 200, 126), QRect(),
         0, 0, 0, -1},
        {"no header", Grid(FALSE, FALSE, 3), 0, QRect(), QRect(0, 0, 200, 150), QRect(), 0, 0, 0, -1},
        {"more rows than a page: the scroll bar takes its width", Grid(TRUE, FALSE, 10), 24, QRect(0, 0, 200, 24),
         QRect(0, 24, 185, 126), QRect(185, 24, 15, 126), 5, 10, 0, -1},
        {"the offset kept up to the total", Grid(TRUE, FALSE, 10, -1, 12), 24, QRect(0, 0, 200, 24),
         QRect(0, 24, 185, 126), QRect(185, 24, 15, 126), 5, 10, 10, -1},
        {"back to the top when every row fits", Grid(TRUE, FALSE, 3, -1, 2), 24, QRect(0, 0, 200, 24),
         QRect(0, 24, 200, 126), QRect(), 0, 0, 0, -1},
        {"the description area starts three rows and a half high", Grid(TRUE, TRUE, 3), 24, QRect(0, 0, 200, 24),
         QRect(0, 24, 185, 56), QRect(185, 24, 15, 56), 1, 3, 0, 70},
        {"and is at least a row", Grid(TRUE, TRUE, 3, 5), 24, QRect(0, 0, 200, 24), QRect(0, 24, 200, 106), QRect(),
         0, 0, 0, 20},
        {"leaving the list a row", Grid(FALSE, TRUE, 0, 200), 0, QRect(), QRect(0, 0, 200, 20), QRect(), 0, 0, 0, 130},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.layout.rowHeight, 20) << row.what;
        EXPECT_EQ(row.layout.headerHeight, row.headerHeight) << row.what;
        EXPECT_EQ(row.layout.headerRect, row.header) << row.what;
        EXPECT_EQ(row.layout.listRect, row.list) << row.what;
        EXPECT_EQ(row.layout.scrollBarRect, row.scrollBar) << row.what;
        EXPECT_EQ(row.layout.scrollPage, row.page) << row.what;
        EXPECT_EQ(row.layout.scrollTotal, row.total) << row.what;
        EXPECT_EQ(row.layout.scrollOffset, row.offset) << row.what;
        EXPECT_EQ(row.layout.descriptionHeight, row.descriptionHeight) << row.what;
    }
}

TEST(PropListLayout, RowsTheirIndentsAndTheDescriptionArea)
{
    const GridLayout layout = Grid(TRUE, TRUE, 3, -1, 2);
    EXPECT_EQ(layout.FirstRowTop(), 24 - 2 * 20 - 1);
    EXPECT_EQ(layout.RowRect(23, 20), QRect(20, 23, 165, 20));
    EXPECT_EQ(layout.DescriptionRect(), QRect(0, 80, 200, 70));

    struct Indent {
        BOOL alphabetic, valueList;
        int depth, expected;
    };
    const Indent indents[] = {
        {FALSE, FALSE, 0, 0}, {FALSE, FALSE, 2, 40}, {FALSE, TRUE, 1, 20}, {TRUE, FALSE, 2, 20}, {TRUE, TRUE, 2, 0},
    };
    for (const Indent& i : indents)
        EXPECT_EQ(GridLayout::Indent(i.alphabetic, i.valueList, i.depth, 20), i.expected)
            << i.alphabetic << i.valueList << i.depth;
}

TEST(PropListLayout, DividerAndSplitter)
{
    const GridLayout layout = Grid(TRUE, TRUE, 3);
    const GridLayout plain = Grid(TRUE, FALSE, 3);
    struct Near {
        const char* what;
        BOOL divider, splitter;
        QPoint point;
    };
    // The divider at x 100 (a left column of 100); the splitter 4 under the list (y 84).
    const Near points[] = {
        {"on the divider", TRUE, FALSE, QPoint(100, 40)},
        {"two left of it", TRUE, FALSE, QPoint(98, 40)},
        {"two right of it", TRUE, FALSE, QPoint(102, 40)},
        {"three right of it", FALSE, FALSE, QPoint(103, 40)},
        {"on the splitter", FALSE, TRUE, QPoint(50, 84)},
        {"two above it", FALSE, TRUE, QPoint(50, 82)},
        {"three under it", FALSE, FALSE, QPoint(50, 87)},
    };
    for (const Near& n : points) {
        EXPECT_EQ(layout.IsNearDivider(n.point, 100), n.divider) << n.what;
        EXPECT_EQ(layout.IsNearSplitter(n.point), n.splitter) << n.what;
        EXPECT_FALSE(plain.IsNearSplitter(n.point)) << n.what << " without a description area";
    }

    struct Clamp {
        int wish, column, splitter, description;
    };
    // A column from a row (20) to the width less the scroll bar and 5 (180);
    // the splitter from under the header and a row (44) to a row above the
    // bottom (130); the area is what the splitter leaves, and at least a row.
    const Clamp clamps[] = {
        {5, 20, 44, 108}, {100, 100, 100, 52}, {140, 140, 130, 20}, {190, 180, 130, 20},
    };
    for (const Clamp& c : clamps) {
        EXPECT_EQ(layout.ClampLeftColumn(c.wish), c.column) << c.wish;
        EXPECT_EQ(layout.ClampSplitter(c.wish), c.splitter) << c.wish;
        EXPECT_EQ(layout.DescriptionHeightAt(c.wish), c.description) << c.wish;
    }
}
