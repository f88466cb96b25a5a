#pragma once
// How far a drag on the menu canvas may move the selected texts: the way
// the mouse asks, cut so that the texts' rectangles, taken together, stay on
// the menu picture. Dragged off it, a text could not be clicked again and
// was missing from the disc's menu.

#include <QPoint>
#include <QRect>

// picture: the menu picture; texts: the united rectangles of the selected
// texts where the drag began (both in menu coordinates); moved: the way
// asked. On an axis where the texts are larger than the picture, they may
// move as far as still covers it, no farther.
QPoint LimitMenuDrag(const QRect& picture, const QRect& texts, QPoint moved);
