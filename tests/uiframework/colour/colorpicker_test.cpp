// The colour picker's layout maths: the hexagon cells of the standard colours
// and the greys, the channel snapping, hit tests and the luminance bar's range.

#include "uiframework/colour/ColorPickerGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {
// The ring of a cell on a hexagonal grid of cell size s around (cx, cy): the
// number of steps from the centre (rows are s * sqrt(3) / 2 apart).
int RingOf(const CUIFColorHexCell& cell, int cx, int cy, int s)
{
    const double dy = double(cell.y - cy) / (s * 0.8660254);
    const double dx = double(cell.x - cx) / s;
    const int row = int(std::lround(std::abs(dy)));
    return std::max(row, int(std::lround(std::abs(dx) + row / 2.0)));
}
} // namespace

TEST(ColorPickerGeometry, TheColourHexagonHas127CellsCentreFirstThenRingByRing)
{
    const QSize client(222, 200);
    const QList<CUIFColorHexCell> cells = UIFBuildColorHexagon(client);
    ASSERT_EQ(cells.size(), 127);
    // The client made square: 200 x 200 from x = 11; cells 200 / 13 + 1 = 16 wide.
    const int s = 16, cx = 11 + 100, cy = 100;
    EXPECT_EQ(cells[0].x, cx);
    EXPECT_EQ(cells[0].y, cy);
    EXPECT_EQ(cells[0].color, RGB(255, 255, 255));
    // Each ring starts right of the centre, n cells away, and holds 6n cells.
    int index = 1;
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(cells[index].x, cx + n * s) << "ring " << n;
        EXPECT_EQ(cells[index].y, cy) << "ring " << n;
        for (int i = 0; i < 6 * n; ++i, ++index) {
            EXPECT_EQ(RingOf(cells[index], cx, cy, s), n) << "cell " << index;
            EXPECT_EQ(cells[index].size, s);
        }
    }
    // The first cell of a ring has hue 0: red, lighter towards the centre.
    EXPECT_EQ(GetRValue(cells[1].color), 255);
    EXPECT_EQ(GetGValue(cells[1].color), GetBValue(cells[1].color));
    EXPECT_GT(GetGValue(cells[1].color), GetGValue(cells[91].color)); // ring 1 lighter than ring 6
}

TEST(ColorPickerGeometry, TheGreyRowHasWhiteFifteenGreysAndBlack)
{
    const QList<CUIFColorHexCell> cells = UIFBuildGreyHexagons(QSize(222, 44));
    ASSERT_EQ(cells.size(), 17);
    const int levels[15] = {240, 225, 210, 192, 180, 165, 150, 135, 120, 105, 90, 75, 60, 45, 30};
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(cells[k + 1].color, RGB(levels[k], levels[k], levels[k])) << "grey " << k;
    EXPECT_EQ(cells.first().color, RGB(255, 255, 255));
    EXPECT_EQ(cells.last().color, RGB(0, 0, 0));
    // s = min(44 / 2 - 2, 222 / 13) = 17, made even: 18; the end cells are twice that.
    EXPECT_EQ(cells[1].size, 18);
    EXPECT_EQ(cells.first().size, 36);
    EXPECT_EQ(cells.last().size, 36);
    // The greys alternate between an upper and a lower row, half a cell apart.
    EXPECT_LT(cells[1].y, cells[2].y);
    EXPECT_EQ(cells[1].y, cells[3].y);
    EXPECT_EQ(cells[2].x - cells[1].x, 9);
}

TEST(ColorPickerGeometry, ChannelsNearRoundValuesSnapToThem)
{
    struct Row { int v, t, expected; };
    const Row rows[] = {{10, 0, 10}, {15, 16, 0}, {16, 16, 16}, {240, 16, 255}, {239, 16, 239},
                        {140, 16, 128}, {144, 16, 144}, {200, 16, 192}, {195, 7, 192}, {120, 7, 120}};
    for (const Row& r : rows)
        EXPECT_EQ(UIFSnapChannel(r.v, r.t), r.expected) << r.v << " with " << r.t;
}

TEST(ColorPickerGeometry, EveryCellHitsAtItsCentreAndNothingOutside)
{
    for (const QList<CUIFColorHexCell>& cells :
         {UIFBuildColorHexagon(QSize(222, 200)), UIFBuildGreyHexagons(QSize(222, 44))}) {
        for (int i = 0; i < cells.size(); ++i)
            EXPECT_EQ(UIFHexCellAt(cells, QPoint(cells[i].x, cells[i].y)), i);
        EXPECT_EQ(UIFHexCellAt(cells, QPoint(0, 0)), -1);
    }
}

TEST(ColorPickerGeometry, TheLuminanceBarMapsRowsToValuesAndBack)
{
    const CUIFLuminanceRange range = UIFLuminanceRange(QSize(30, 110));
    ASSERT_TRUE(range.IsValid());
    EXPECT_DOUBLE_EQ(range.LuminanceAt(5), 1.0);
    EXPECT_DOUBLE_EQ(range.LuminanceAt(105), 0.0);
    EXPECT_DOUBLE_EQ(range.LuminanceAt(55), 0.5);
    EXPECT_DOUBLE_EQ(range.LuminanceAt(-20), 1.0); // clamped into the range
    EXPECT_DOUBLE_EQ(range.LuminanceAt(500), 0.0);
    EXPECT_EQ(range.PointOf(0.5), 55);
    EXPECT_EQ(range.PointOf(1.0), 5);
    // A bar of 10 pixels or less has no range to read a value from.
    EXPECT_FALSE(UIFLuminanceRange(QSize(30, 10)).IsValid());
    EXPECT_DOUBLE_EQ(UIFLuminanceRange(QSize(30, 10)).LuminanceAt(5), 0.0);
}

TEST(ColorPickerGeometry, EightBitDisplaysFillWithThePalettesNearestEntry)
{
    const QList<COLORREF> palette{RGB(0, 0, 0), RGB(255, 0, 0), RGB(255, 255, 255)};
    EXPECT_EQ(UIFPaletteColor(palette, 8, RGB(200, 30, 20)), RGB(255, 0, 0));
    EXPECT_EQ(UIFPaletteColor(palette, 32, RGB(200, 30, 20)), RGB(200, 30, 20));
    EXPECT_EQ(UIFPaletteColor({}, 8, RGB(200, 30, 20)), RGB(200, 30, 20));
}
