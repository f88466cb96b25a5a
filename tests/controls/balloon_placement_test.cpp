#include "controls/BalloonPlacement.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* name;
    QPoint anchor;
    QSize box;
    QPoint topLeft;
    int tipX;
    bool pointerBelow;
};

// On a screen of 1000 x 800 that starts at (100, 50), with a pointer of 25:
// above the anchor and to its left where it fits, slid along at the left
// and right edges, below the anchor at the top edge; the tip always on the
// anchor.
TEST(BalloonPlacement, ThePointerTipIsOnTheAnchorAndTheBalloonOnTheScreen)
{
    const QRect screen(100, 50, 1000, 800);
    const PlacementCase cases[] = {
        {"middle", {600, 400}, {200, 60}, {412, 325}, 188, true},
        {"just fits on the left", {288, 400}, {200, 60}, {100, 325}, 188, true},
        {"left edge: slides right", {150, 400}, {200, 60}, {100, 325}, 50, true},
        {"at the left edge itself", {105, 400}, {200, 60}, {93, 325}, 12, true},
        {"wide box slides both ways", {400, 400}, {900, 60}, {100, 325}, 300, true},
        {"near the right edge: the default fits", {1080, 400}, {200, 60}, {892, 325}, 188, true},
        {"at the right edge itself", {1095, 400}, {200, 60}, {907, 325}, 188, true},
        {"top edge: opens below", {600, 90}, {200, 60}, {412, 80}, 188, false},
        {"just fits at the top", {600, 125}, {200, 60}, {412, 50}, 188, true},
        {"top left corner", {120, 60}, {200, 60}, {100, 50}, 20, false},
        {"wider than the screen", {600, 400}, {1200, 60}, {-588, 325}, 1188, true},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BalloonPlacement p = BalloonPlacement::For(c.anchor, c.box, 25, screen);
        EXPECT_EQ(p.window, QRect(c.topLeft, QSize(c.box.width(), c.box.height() + 25)));
        EXPECT_EQ(p.tipX, c.tipX);
        EXPECT_EQ(p.pointerBelow, c.pointerBelow);
        EXPECT_EQ(p.window.topLeft() + p.Tip(), c.anchor);
        // Whole on the screen, unless wider than it or pointing within the
        // tip's inset of its side.
        const bool roomForTheTip = c.anchor.x() >= screen.left() + 12 && c.anchor.x() <= screen.right() - 12;
        if (c.box.width() <= screen.width() && roomForTheTip) {
            EXPECT_TRUE(screen.contains(p.window));
        }
    }
}

// Without a screen the balloon takes its default place; the pointer slants
// towards the box's middle.
TEST(BalloonPlacement, DefaultPlaceAndTheSlantOfThePointer)
{
    const BalloonPlacement p = BalloonPlacement::For({5, 5}, {200, 60}, 25, QRect());
    EXPECT_EQ(p.window, QRect(5 - 188, 5 - 75, 200, 85));
    EXPECT_TRUE(p.pointerBelow);
    EXPECT_TRUE(p.SlantsLeft());
    EXPECT_FALSE(BalloonPlacement::For({150, 400}, {200, 60}, 25, QRect(100, 50, 1000, 800)).SlantsLeft());
}

} // namespace
