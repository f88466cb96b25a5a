#pragma once
// The picture that follows the mouse while items are dragged between the
// program's own lists: one at a time for the whole program, like the cursor.
// It is a small frameless window that takes no input; the parts of the
// picture that are transparent are cut out of it, so only the dragged items
// show.

#include <QPixmap>
#include <QPoint>

class QWidget;

namespace dragimage {

// Takes the picture; hotSpot is the point of the picture that stays under
// the mouse. Replaces a previous picture.
void Begin(const QPixmap& picture, const QPoint& hotSpot);
// Shows the picture with its hot spot at pos, given in window's coordinates
// (null window: screen coordinates).
void Enter(QWidget* window, const QPoint& pos);
// Moves the hot spot to a screen point.
void Move(const QPoint& globalPos);
// Hides or shows the picture without ending the drag (the window under the
// mouse is looked up while it is hidden).
void Show(bool show);
void Leave();
// Ends the drag and forgets the picture.
void End();

bool IsActive();
bool IsShown();
// The window showing the picture (null when there is none), for lookups that
// must look past it.
QWidget* Window();

} // namespace dragimage

// Shows the current drag picture over window at (x, y) of its coordinates;
// null window: the screen.
void DragEnterAt(QWidget* window, int x, int y);
