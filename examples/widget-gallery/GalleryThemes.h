#pragma once
// The gallery's theme pieces: the choice of the application style the
// Windows XP look draws its themed parts with, the logo strip of the menu
// bar's menus, and the property sheet in its outlook look.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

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
// The name the logo strip shows, and the font it is written in up a strip of
// that size (from base, made smaller until the whole name fits between the
// strip's margins); none when even the smallest size would cut it.
QString GalleryLogoText();
std::optional<QFont> GalleryLogoFont(const QFont& base, QSize strip);
// The property sheet with the outlook bar as its page selector.
QDialog* MakeGalleryOutlookSheet(QWidget* parent, const std::function<void(const QString&)>& report);
// The outlook sheet and the File menu with its logo, in the current look.
QImage GalleryThemesScreenshot(QWidget* window, class GalleryMenus* menus);
