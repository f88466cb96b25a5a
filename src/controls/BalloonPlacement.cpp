#include "controls/BalloonPlacement.h"

QPoint BalloonPlacement::Tip() const
{
    const int x = OnRight(pointer) ? window.width() - kTipInset : kTipInset;
    const int y = BelowBox(pointer) ? window.height() - kTipLift : kTipLift;
    return QPoint(x, y);
}

BalloonPlacement BalloonPlacement::For(const QPoint& anchor, const QSize& box, int pointer, const QRect& screen)
{
    BalloonPlacement p;
    p.window.setSize(QSize(box.width(), box.height() + pointer));
    auto placeAt = [&p, &anchor](Corner corner) {
        p.pointer = corner;
        p.window.moveTopLeft(anchor - p.Tip());
    };
    placeAt(Corner::BottomRight);
    if (screen.isEmpty())
        return p;
    // Mirrored only when the mirror fits better: a balloon wider than the
    // screen keeps its place.
    const bool right = p.window.left() < screen.left() && anchor.x() - kTipInset + box.width() - 1 <= screen.right();
    const bool below = p.window.top() < screen.top();
    placeAt(below ? (right ? Corner::TopLeft : Corner::TopRight) : (right ? Corner::BottomLeft : Corner::BottomRight));
    return p;
}
