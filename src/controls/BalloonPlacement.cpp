#include "controls/BalloonPlacement.h"

#include <algorithm>

QPoint BalloonPlacement::Tip() const
{
    return QPoint(tipX, pointerBelow ? window.height() - kTipLift : kTipLift);
}

BalloonPlacement BalloonPlacement::For(const QPoint& anchor, const QSize& box, int pointer, const QRect& screen)
{
    BalloonPlacement p;
    const int w = box.width(), h = box.height() + pointer;
    int left = anchor.x() - (w - kTipInset);
    int top = anchor.y() - (h - kTipLift);
    if (!screen.isEmpty()) {
        // Slid onto the screen where it is narrower than the screen; the tip
        // stays on the anchor, at least the inset from the box's sides (the
        // box leaves the screen by a few pixels only for an anchor that
        // close to the edge).
        if (w <= screen.width())
            left = std::clamp(left, screen.left(), screen.right() + 1 - w);
        left = anchor.x() - std::clamp(anchor.x() - left, kTipInset, std::max(kTipInset, w - kTipInset));
        if (top < screen.top()) {
            p.pointerBelow = false;
            top = anchor.y() - kTipLift;
        }
    }
    p.window = QRect(left, top, w, h);
    p.tipX = anchor.x() - left;
    return p;
}
