// One row of a dock side laid out without a widget: whether it fits, what
// the bars of other kinds give up, how the sizing bars share the rest, and
// the bar that has the row.

#include "uiframework/docking/DockRowLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bar = CUIFDockRowLayout::Bar;

Bar Sizing(int length, int minimum, BOOL shown = FALSE, BOOL expanded = FALSE)
{
    return Bar{TRUE, length, minimum, shown, expanded};
}

Bar Other(int extent, int minimum)
{
    return Bar{FALSE, extent, minimum, FALSE, FALSE};
}

} // namespace

TEST(DockRowLayout, RowsLaidOutInALength)
{
    struct Row {
        const char* what;
        QList<Bar> bars;
        int length;
        BOOL fits;
        QList<int> extents;
    };
    const Row rows[] = {
        {"one sizing bar takes the length", {Sizing(100, 20)}, 300, TRUE, {300}},
        {"two sizing bars grow a pixel each in turn", {Sizing(100, 20), Sizing(100, 20)}, 301, TRUE, {151, 150}},
        {"and shrink the same way, the first giving first", {Sizing(200, 20), Sizing(200, 20)}, 301, TRUE, {150, 151}},
        {"none below its minimum", {Sizing(100, 20), Sizing(300, 250)}, 300, TRUE, {50, 250}},
        {"a bar just shown keeps its length", {Sizing(100, 20), Sizing(120, 20, TRUE)}, 300, TRUE, {180, 120}},
        {"unless the others cannot give", {Sizing(100, 90), Sizing(250, 20, TRUE)}, 300, TRUE, {90, 210}},
        {"another kind keeps its extent", {Other(80, 40), Sizing(100, 20)}, 300, TRUE, {80, 220}},
        {"others give from the last back", {Other(100, 40), Other(100, 40), Sizing(100, 50)}, 200, TRUE, {100, 48, 52}},
        {"down to their least", {Other(100, 40), Other(100, 40), Sizing(100, 50)}, 132, TRUE, {40, 40, 52}},
        {"too short for every minimum: no fit", {Other(100, 40), Other(100, 40), Sizing(100, 50)}, 131, FALSE, {}},
        {"others alone need no margin", {Other(100, 40), Other(100, 40)}, 80, TRUE, {40, 40}},
        {"a bar alone always fits, at its least", {Other(100, 40)}, 10, TRUE, {40}},
        {"the expanded bar takes what the others leave", {Sizing(100, 20), Sizing(100, 30, FALSE, TRUE), Sizing(100, 25)}, 300, TRUE, {20, 255, 25}},
        {"beside a bar of another kind", {Other(60, 30), Sizing(100, 20, FALSE, TRUE), Sizing(100, 25)}, 300, TRUE, {60, 215, 25}},
        {"an expanded bar alone is fitted as usual", {Other(60, 30), Sizing(100, 20, FALSE, TRUE)}, 300, TRUE, {60, 240}},
    };
    for (const Row& row : rows) {
        CUIFDockRowLayout layout;
        layout.bars = row.bars;
        layout.length = row.length;
        layout.Compute();
        EXPECT_EQ(layout.fits, row.fits) << row.what;
        // As vectors: Qt 6.4 compares two empty lists with memcmp on null
        // pointers, which the sanitizer build reports.
        EXPECT_EQ(std::vector<int>(layout.extents.begin(), layout.extents.end()),
                  std::vector<int>(row.extents.begin(), row.extents.end()))
            << row.what;
    }
}
