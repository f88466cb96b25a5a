#pragma once
// The screen under a popup menu, for its shadow and its animation. A menu
// that just closed there (the menu bar's previous menu) stays on the screen
// until the windows under it repaint, which they do only when the window
// system asks: so the screen's pixels are taken and this program's own
// windows drawn over them from the windows themselves.

#include <QImage>
#include <QRect>

class QWidget;

// The pixels of the global rectangle; popup (the menu that asks) is left out.
QImage UIFScreenUnder(const QRect& global, const QWidget* popup);
