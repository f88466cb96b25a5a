#pragma once
// The gallery's floating bars: the dock test mode a desktop test drives with
// real input; the "Side bars" toolbar docked in the left column beside the
// sizing bars.

#include <QString>

#include <functional>

class GalleryDockBars;
class QApplication;
class QImage;
class QWidget;

// The "Side bars" toolbar at the end of the left side's column: one button
// expands (or restores) the album pages, one shows or hides the tab options;
// dragged by its margin it moves to another row or side. report tells the
// status line.
void AddGalleryDockToolbar(GalleryDockBars& bars, std::function<void(const QString&)> report);

// Two floating frames side by side for the screenshots, with the titles of
// the gallery's bars: one open with its pin button (pinned open), one rolled
// up to its caption.
QImage GalleryMiniFramesPicture(GalleryDockBars* bars);

// Shows window at the top-left and prints "BAR x y" (global: a point on the
// options bar's caption) once the window is on screen; "FLOATED x y" (a point
// on the floating frame's caption) when a drag floated the bar and the drag
// ended; "DOCKED" when it docked again, then exits.
int RunGalleryDockTest(QApplication& app, QWidget& window, GalleryDockBars* bars);
