#pragma once
// The screenshot of the context menus the context menu manager shows: the
// menus box's right-click menu (as the Menus page left it) over the window,
// and the dialog's paper-size menu over the dialog.

#include <QImage>

class GalleryWindow;
class QWidget;

QImage GalleryContextMenusScreenshot(GalleryWindow& window, QWidget* dialog);
