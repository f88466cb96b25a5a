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

// The rows test mode: shows window at the top-left and prints, once it is on
// screen, "EDGE x y h" (global: the middle of the edge between "Album pages"
// and "Tab options"; h the pages' height), "GRIP x y" (the Side bars
// toolbar's gripper) and "DROP x y" (the upper part of "Tab options");
// "RESIZED h" each time an edge drag sized the pages, and "ROW i" when a
// drag put the toolbar somewhere (its place in the left column, -1 when it
// left the column), then exits.
int RunGalleryDockRowsTest(QApplication& app, QWidget& window, GalleryDockBars* bars);
