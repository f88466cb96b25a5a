#pragma once
// The main window on the screen it opens on: its least size is 790 x 590
// logical pixels, but never more than the screen's free area (a scale factor
// of 2 on a 1600 x 1000 screen leaves 800 x 500 of them), and the size and
// place the settings remember are moved and cut to lie on that area.

#include <QMargins>
#include <QRect>
#include <QSize>

// The least size on a screen whose free area is available.
QSize FitMinimumSize(const QSize& wanted, const QRect& available);
// wanted moved (and cut when too big) to lie inside available; an empty
// available leaves wanted as it is. A size below least (the window's least
// size, which the window will take anyway) is raised to it first, so the
// window that opens is the one that lies on the screen.
QRect FitOnScreen(const QRect& wanted, const QRect& available, const QSize& least = QSize());
// The client rectangle for wanted whose window, frame included (frame: the
// margins the window manager adds around the client, its title bar above),
// lies on available: the least size leaves room for the frame, and the
// client is moved and cut so that the title bar and borders stay on it.
QRect FitFrameOnScreen(const QRect& wanted, const QMargins& frame, const QRect& available, const QSize& least);
