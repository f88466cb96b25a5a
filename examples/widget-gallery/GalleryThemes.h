#pragma once
// The gallery's theme pieces: the choice of the application style the
// Windows XP look draws its themed parts with, the logo strip of the menu
// bar's menus, and the property sheet in its outlook look.

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

class CUIFPopupMenu;
class QPainter;
class QWidget;
class QDialog;

// A "Style:" row with every installed style, the current one chosen; a
// choice makes it the application's style (report says so).
QWidget* MakeGalleryStyleRow(QWidget* parent, const std::function<void(const QString&)>& report);
// The menu bar's menus get a logo strip down their left side.
void GalleryPopupShowing(CUIFPopupMenu* popup);
void DrawGalleryPopupLogo(QPainter* dc, CUIFPopupMenu* popup, const QRect& strip);
// The property sheet with the outlook bar as its page selector.
QDialog* MakeGalleryOutlookSheet(QWidget* parent, const std::function<void(const QString&)>& report);
// The outlook sheet and the File menu with its logo, in the current look.
QImage GalleryThemesScreenshot(QWidget* window, class GalleryMenus* menus);
