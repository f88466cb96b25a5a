#pragma once
// The main window on the screen it opens on: its least size is 790 x 590
// logical pixels, but never more than the screen's free area (a scale factor
// of 2 on a 1600 x 1000 screen leaves 800 x 500 of them), and the size and
// place the settings remember are moved and cut to lie on that area.

#include <QRect>
#include <QSize>

// The least size on a screen whose free area is available.
QSize FitMinimumSize(const QSize& wanted, const QRect& available);
// wanted moved (and cut when too big) to lie inside available; an empty
// available leaves wanted as it is. A size below least (the window's least
// size, which the window will take anyway) is raised to it first, so the
// window that opens is the one that lies on the screen.
QRect FitOnScreen(const QRect& wanted, const QRect& available, const QSize& least = QSize());
