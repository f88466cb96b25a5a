#pragma once
// Where a balloon tip goes on the screen: the tip of its pointer on the
// anchor, the balloon above the anchor and to its left (the pointer at the
// box's lower right) where it fits, otherwise to the right of the anchor
// (the pointer at the lower left) or below it (the pointer on top), so that
// a balloon over a control near the screen's left or top edge is whole.
//
// The window holds the box and the pointer: box width by box height plus
// the pointer's height. In the window's own coordinates the default tip is
// at (width - kTipInset, boxHeight + pointer - kTipLift); the other corners
// mirror it.

#include <QPoint>
#include <QRect>
#include <QSize>

struct BalloonPlacement {
    // Where the pointer leaves the box.
    enum class Corner { BottomRight, BottomLeft, TopRight, TopLeft };
    static constexpr int kTipInset = 12; // from the box's side to the pointer's tip
    static constexpr int kTipLift = 10;  // from the window's edge to the tip

    QRect window;
    Corner pointer = Corner::BottomRight;

    static bool BelowBox(Corner c) { return c == Corner::BottomRight || c == Corner::BottomLeft; }
    static bool OnRight(Corner c) { return c == Corner::BottomRight || c == Corner::TopRight; }
    // The tip in the window's coordinates.
    QPoint Tip() const;

    // box: the text box; pointer: the pointer's height; screen: where the
    // balloon must stay (an empty screen takes the default corner).
    static BalloonPlacement For(const QPoint& anchor, const QSize& box, int pointer, const QRect& screen);
};
