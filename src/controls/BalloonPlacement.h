#pragma once
// Where a balloon tip goes on the screen: the tip of its pointer on the
// anchor, the box above the anchor and to its left (the pointer at the box's
// lower right) where it fits. Near the screen's left or right edge the box
// slides along so that it stays whole on the screen, the pointer moving
// along the box's edge to keep its tip on the anchor; near the top edge the
// balloon opens below the anchor, the pointer on top.
//
// The window holds the box and the pointer: box width by box height plus
// the pointer's height.

#include <QPoint>
#include <QRect>
#include <QSize>

struct BalloonPlacement {
    static constexpr int kTipInset = 12; // the least distance from the box's side to the tip
    static constexpr int kTipLift = 10;  // from the window's edge to the tip

    QRect window;
    int tipX = 0;             // the tip's x in the window
    bool pointerBelow = true; // the pointer under the box, the balloon above the anchor

    // The tip in the window's coordinates.
    QPoint Tip() const;
    // The pointer's slanted side runs from the tip to the left (the tip in
    // the box's right half, as by default) or to the right.
    bool SlantsLeft() const { return 2 * tipX >= window.width(); }

    // box: the text box; pointer: the pointer's height; screen: where the
    // balloon must stay (an empty screen: the default place).
    static BalloonPlacement For(const QPoint& anchor, const QSize& box, int pointer, const QRect& screen);
};
