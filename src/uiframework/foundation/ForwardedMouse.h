#pragma once
// Mouse events a control makes itself and hands to another widget: a press
// the grid passes on to its in-place edit, a click on a tooltip given to the
// cell below, a press on a hosted control given to its toolbar.
//
// Such events come from a pointing device of their own. Qt keeps, per
// device, where and how the last press happened, and builds double clicks
// from it; an event made on the system's mouse would overwrite that record,
// and the user's next click would no longer count as the second of a double
// click.

#include <QEvent>
#include <QPointF>

class QObject;

namespace qfu {

// Sends a mouse event of type (press, release, double click, move) to target:
// local in target's coordinates, global on the screen. Returns whether it was
// accepted.
bool SendForwardedMouse(QObject* target, QEvent::Type type, QPointF local, QPointF global, Qt::MouseButton button,
                        Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace qfu
