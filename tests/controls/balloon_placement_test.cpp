#include "controls/BalloonPlacement.h"

#include <gtest/gtest.h>

namespace {

using Corner = BalloonPlacement::Corner;

struct PlacementCase {
    const char* name;
    QPoint anchor;
    Corner corner;
    QPoint topLeft;
};

// A box of 200 x 60 with a pointer of 25 on a screen of 1000 x 800 that
// starts at (100, 50): above and to the left where it fits, mirrored at the
// left and the top edges.
TEST(BalloonPlacement, ThePointerTipIsOnTheAnchorAndTheBalloonOnTheScreen)
{
    const QRect screen(100, 50, 1000, 800);
    const QSize box(200, 60);
    const PlacementCase cases[] = {
        {"middle", {600, 400}, Corner::BottomRight, {600 - 188, 400 - 75}},
        {"left edge", {150, 400}, Corner::BottomLeft, {150 - 12, 400 - 75}},
        {"top edge", {600, 90}, Corner::TopRight, {600 - 188, 90 - 10}},
        {"top left corner", {120, 60}, Corner::TopLeft, {120 - 12, 60 - 10}},
        {"just fits on the left", {100 + 188, 400}, Corner::BottomRight, {100, 400 - 75}},
        {"just fits at the top", {600, 50 + 75}, Corner::BottomRight, {600 - 188, 50}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BalloonPlacement p = BalloonPlacement::For(c.anchor, box, 25, screen);
        EXPECT_EQ(p.pointer, c.corner);
        EXPECT_EQ(p.window, QRect(c.topLeft, QSize(200, 85)));
        EXPECT_EQ(p.window.topLeft() + p.Tip(), c.anchor);
        EXPECT_TRUE(screen.contains(p.window));
    }
}

// A balloon wider than the screen, or with no screen known, keeps the
// default corner.
TEST(BalloonPlacement, KeepsItsCornerWhereMirroringDoesNotHelp)
{
    EXPECT_EQ(BalloonPlacement::For({150, 400}, {2000, 60}, 25, QRect(100, 50, 1000, 800)).pointer,
              Corner::BottomRight);
    EXPECT_EQ(BalloonPlacement::For({5, 5}, {200, 60}, 25, QRect()).pointer, Corner::BottomRight);
}

} // namespace
