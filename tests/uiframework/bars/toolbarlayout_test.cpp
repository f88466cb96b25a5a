// A toolbar's layout without a bar: where rows break, the size the buttons
// need, the width that makes a bar a given length, and the buttons' places
// with separators, rows, centred rows and the chevron taking what does not
// fit.

#include "uiframework/bars/ToolBarLayout.h"

#include <gtest/gtest.h>

namespace {

using Layout = CUIFToolBarLayout;
using Item = CUIFToolBarLayout::Item;

// A button 23 x 22, a separator 8 x 22, a button that does not show, the chevron.
Item B(BOOL wrap = FALSE)
{
    Item item;
    item.size = QSize(23, 22);
    item.wrap = wrap;
    return item;
}

Item S()
{
    Item item;
    item.size = QSize(8, 22);
    item.separator = TRUE;
    return item;
}

Item Hidden()
{
    Item item;
    item.size = QSize(0, 0); // as a hidden button measures
    item.visible = FALSE;
    return item;
}

Item C()
{
    Item item;
    item.chevron = TRUE;
    return item;
}

Layout ToolBarOf(QList<Item> items, BOOL horizontal = TRUE)
{
    Layout layout;
    layout.items = items;
    layout.horizontal = horizontal;
    return layout;
}

QList<bool> Wraps(const Layout& layout)
{
    QList<bool> wraps;
    for (const Item& item : layout.items)
        wraps.append(item.wrap != FALSE);
    return wraps;
}

} // namespace

TEST(ToolBarLayout, RowsBreakAtAWidth)
{
    struct Row {
        const char* what;
        QList<Item> items;
        int width, height, chevronWidth;
        int rows;
        QList<bool> wraps;
    };
    const QList<Item> five = {B(), B(), S(), B(), B()};
    const Row rows[] = {
        {"one row when it never breaks", five, Layout::kOneRow, Layout::kOneRow, 0, 1, {false, false, false, false, false}},
        {"a row ends after the separator, not before it", five, 60, Layout::kOneRow, 0, 2,
         {false, false, true, false, false}},
        {"a row of one button each, the separator kept with its left", five, 30, Layout::kOneRow, 0, 4,
         {true, false, true, true, false}},
        {"no row starts below the height", five, 30, 30, 0, 2, {true, false, false, false, false}},
        {"the chevron's room comes off the width", five, 80, Layout::kOneRow, 20, 2, {false, false, true, false, false}},
        {"a hidden button takes no part", {Hidden(), B(), B()}, 30, Layout::kOneRow, 0, 2, {false, true, false}},
        {"rows stop at the chevron", {B(TRUE), B(), C(), B(TRUE)}, Layout::kOneRow, Layout::kOneRow, 0, 1,
         {false, false, false, true}},
    };
    for (const Row& row : rows) {
        Layout layout = ToolBarOf(row.items);
        EXPECT_EQ(layout.BreakRows(row.width, row.height, row.chevronWidth), row.rows) << row.what;
        EXPECT_EQ(Wraps(layout), row.wraps) << row.what;
    }
}

TEST(ToolBarLayout, ExtentOfTheRowsOrTheColumn)
{
    struct Row {
        const char* what;
        QList<Item> items;
        BOOL vertical;
        QSize extent;
    };
    const Row rows[] = {
        {"no buttons: a cell", {}, FALSE, QSize(23, 22)},
        {"one row", {B(), B(), S(), B()}, FALSE, QSize(1 + 23 + 23 + 8 + 23, 22)},
        {"a separator that ends a row takes no room; the next row under the gap",
         {B(), B(), [] { Item s = S(); s.wrap = TRUE; return s; }(), B(), B()}, FALSE, QSize(47, 27 + 22)},
        {"a separator that starts a row takes none either", {S(), B()}, FALSE, QSize(24, 22)},
        {"a column", {B(), B()}, TRUE, QSize(23, 1 + 22 + 22)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ToolBarOf(row.items).Extent(row.vertical, 23, 22), row.extent) << row.what;
}

TEST(ToolBarLayout, WidthForALength)
{
    struct Row {
        const char* what;
        int buttons, length;
        BOOL lengthIsHeight;
        int rows;
        QSize extent;
    };
    const Row rows[] = {
        {"a height: the narrowest width in cells whose rows fit it", 6, 100, TRUE, 3, QSize(47, 76)},
        {"a height under one row: one row", 6, 10, TRUE, 1, QSize(139, 22)},
        {"a width: its rows at the narrowest width that keeps them", 6, 100, FALSE, 2, QSize(70, 49)},
        {"a width for every button: one row", 6, 200, FALSE, 1, QSize(139, 22)},
        {"one button: one row", 1, 10, FALSE, 1, QSize(24, 22)},
    };
    for (const Row& row : rows) {
        Layout layout = ToolBarOf(QList<Item>(row.buttons, B()));
        const int rowsFound = Layout::FitLength(
            row.length, row.lengthIsHeight, 23, [&](int width) { return layout.BreakRows(width, Layout::kOneRow); },
            [&] { return layout.Extent(FALSE, 23, 22); });
        EXPECT_EQ(rowsFound, row.rows) << row.what;
        EXPECT_EQ(layout.Extent(FALSE, 23, 22), row.extent) << row.what;
    }
}

TEST(ToolBarLayout, PlacesOfTheButtonsAndTheChevron)
{
    struct Row {
        const char* what;
        QList<Item> items;
        BOOL horizontal;
        QRect client;
        BOOL overflow, chevronCommand, centreRows;
        QSize chevronSize;
        QList<QRect> rects;  // each item's, the chevron's left out
        QList<bool> shown;
        BOOL chevronShown;
        QRect chevronRect;
        QList<int> overflowItems;
    };
    const QSize noChevron;
    const QList<Item> five = {B(), B(), S(), B(), B(), C()};
    const Row rows[] = {
        {"a row from one pixel in", {B(), B(), S(), B()}, TRUE, QRect(0, 0, 200, 22), FALSE, FALSE, FALSE, noChevron,
         {QRect(1, 0, 23, 22), QRect(24, 0, 23, 22), QRect(47, 0, 8, 22), QRect(55, 0, 23, 22)},
         {true, true, true, true}, FALSE, QRect(), {}},
        {"a separator that would start the bar or follow one does not show", {S(), B(), S(), S(), B()}, TRUE,
         QRect(0, 0, 200, 22), FALSE, FALSE, FALSE, noChevron,
         {QRect(1, 0, 0, 0), QRect(1, 0, 23, 22), QRect(24, 0, 8, 22), QRect(32, 0, 0, 0), QRect(32, 0, 23, 22)},
         {false, true, true, false, true}, FALSE, QRect(), {}},
        {"a hidden button takes no room", {B(), Hidden(), B()}, TRUE, QRect(0, 0, 200, 22), FALSE, FALSE, FALSE,
         noChevron, {QRect(1, 0, 23, 22), QRect(24, 0, 0, 0), QRect(24, 0, 23, 22)}, {true, false, true}, FALSE, QRect(), {}},
        {"the next row under the gap", {B(), B(TRUE), B()}, TRUE, QRect(0, 0, 200, 49), FALSE, FALSE, FALSE, noChevron,
         {QRect(1, 0, 23, 22), QRect(24, 0, 23, 22), QRect(1, 27, 23, 22)}, {true, true, true}, FALSE, QRect(), {}},
        {"rows centred", {B(), B(TRUE), B()}, TRUE, QRect(0, 0, 100, 49), FALSE, FALSE, TRUE, noChevron,
         {QRect(27, 0, 23, 22), QRect(50, 0, 23, 22), QRect(39, 27, 23, 22)}, {true, true, true}, FALSE, QRect(), {}},
        {"a column", {B(), B()}, FALSE, QRect(0, 0, 23, 100), FALSE, FALSE, FALSE, noChevron,
         {QRect(0, 1, 23, 22), QRect(0, 23, 23, 22)}, {true, true}, FALSE, QRect(), {}},
        {"what does not fit goes to the chevron", five, TRUE, QRect(0, 0, 100, 22), TRUE, FALSE, FALSE, QSize(12, 22),
         {QRect(1, 0, 23, 22), QRect(24, 0, 23, 22), QRect(47, 0, 8, 22), QRect(55, 0, 23, 22), QRect()},
         {true, true, true, true, false}, TRUE, QRect(88, 0, 11, 22), {4}},
        {"and everything after it", five, TRUE, QRect(0, 0, 60, 22), TRUE, FALSE, FALSE, QSize(12, 22),
         {QRect(1, 0, 23, 22), QRect(24, 0, 23, 22), QRect(), QRect(), QRect()}, {true, true, false, false, false},
         TRUE, QRect(48, 0, 11, 22), {2, 3, 4}},
        {"all fit: the last needs no room for a chevron listing nothing", five, TRUE, QRect(0, 0, 101, 22), TRUE, FALSE,
         FALSE, QSize(12, 22),
         {QRect(1, 0, 23, 22), QRect(24, 0, 23, 22), QRect(47, 0, 8, 22), QRect(55, 0, 23, 22), QRect(78, 0, 23, 22)},
         {true, true, true, true, true}, FALSE, QRect(), {}},
        {"a chevron with a command of its own always shows", five, TRUE, QRect(0, 0, 120, 22), TRUE, TRUE, FALSE,
         QSize(12, 22),
         {QRect(1, 0, 23, 22), QRect(24, 0, 23, 22), QRect(47, 0, 8, 22), QRect(55, 0, 23, 22), QRect(78, 0, 23, 22)},
         {true, true, true, true, true}, TRUE, QRect(108, 0, 11, 22), {}},
        {"a column's chevron at the bottom", {B(), B(), B(), C()}, FALSE, QRect(0, 0, 23, 50), TRUE, FALSE, FALSE,
         QSize(23, 12), {QRect(0, 1, 23, 22), QRect(), QRect()}, {true, false, false}, TRUE, QRect(0, 37, 23, 12), {1, 2}},
    };
    for (const Row& row : rows) {
        Layout layout = ToolBarOf(row.items, row.horizontal);
        Layout::Chevron chevron;
        chevron.overflow = row.overflow;
        chevron.command = row.chevronCommand;
        chevron.size = row.chevronSize;
        layout.Arrange(row.client, 22, row.centreRows, chevron);
        for (int i = 0; i < row.rects.size(); ++i) {
            EXPECT_EQ(layout.items[i].rect, row.rects[i]) << row.what << " item " << i;
            EXPECT_EQ(layout.items[i].shown != FALSE, row.shown[i]) << row.what << " item " << i;
        }
        EXPECT_EQ(chevron.shown, row.chevronShown) << row.what;
        EXPECT_EQ(chevron.rect, row.chevronRect) << row.what;
        EXPECT_EQ(chevron.overflowItems, row.overflowItems) << row.what;
    }
}
