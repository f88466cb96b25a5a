#pragma once
// Where the gallery's areas are for a real-input test that drives the whole
// window (the --customize-test mode's "WHERE" and "STATUS" questions): the
// tear-off strip of the open menu, its entries by place, the frame
// toolbar's "Menu" button, the buttons of torn-off bars, the
// "Tab options" bar's caption and the corner of its floating frame, the tab
// style box, the album tabs, the left dock side, the open menu's scroll-down
// button, the MDI gallery's album windows' close buttons, and what a restart
// keeps: the colour button's arrow, the outlook
// bar's page splitter, the content bars' buttons and customise box, the
// "Text labels" box. See GalleryCustomize.h.

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

class CUIFFrameWnd;

// The global point of a named place; nothing when it is not showing or the
// name is not one of these.
std::optional<QPoint> GalleryDriveWhere(CUIFFrameWnd& frame, const QString& name);
// The gallery's line at the bottom ("Last action: ...").
QString GalleryStatusLine(const CUIFFrameWnd& frame);
// What the drive checks beside the customised state: the album tabs' labels
// in order ("TABS ..."), the torn-off bars ("TORNOFF n"), the tab style, the
// "Text labels" box, the outlook bar's page buttons, the content bars'
// buttons and the open menu's scrolling ("POPUPSCROLL offset=n top=y").
QStringList GalleryDriveState(CUIFFrameWnd& frame);
// The open menu's rectangle with its shadow and a digest of the screen's
// pixels there ("x y w h md5"); "-" when no menu shows.
QString GalleryPopupPixels();
