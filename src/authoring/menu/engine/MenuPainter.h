#pragma once
// Drawing a menu page with QPainter: the background, the overlay (thumbnails
// with their frames, texts with their shadows, page buttons) and the button
// highlights. The painter's transform maps render pixels to the target, so a
// page draws crisply at any output size (the canvas, a DVD frame, a VCD
// still).
//
// Highlights come in two forms: antialiased and translucent for previews, and
// as the masks of a DVD subpicture: one solid colour on transparency, no
// antialiasing, each button's marks inside its own area (what spumux needs).

#include "authoring/menu/engine/MenuPage.h"

#include <QImage>
#include <QSize>
#include <QTransform>

class QPainter;

namespace discmenu {

// Background (motionFrame, when given, stands in for the page's picture).
void PaintMenuBackground(QPainter& p, const MenuPage& page, const QImage* motionFrame = nullptr);
// Everything above the background.
void PaintMenuOverlay(QPainter& p, const MenuPage& page);
// The marks of one button: a frame around its thumbnail, a line under its
// title, a ring around a page button. solid: subpicture form.
void PaintButtonHighlight(QPainter& p, const MenuPage& page, const MenuButtonArea& button, COLORREF colour,
                          bool solid);

// The page at size: background, overlay and, when highlightButton is a
// button index, that button highlighted as a player shows it.
QImage RenderMenuPage(const MenuPage& page, QSize size, int highlightButton = -1, const QImage* motionFrame = nullptr);
// The overlay alone on transparency (for a motion background that the
// encoder lays it over).
QImage RenderMenuOverlay(const MenuPage& page, QSize size);
// A subpicture mask: every button's marks in colour on transparency, as an
// 8-bit indexed picture with exactly two entries (transparent, colour).
// after maps the output picture further (a 16:9 menu's letterboxed form).
QImage RenderHighlightMask(const MenuPage& page, QSize size, COLORREF colour, const QTransform& after = {});
// The buttons' areas at size, rounded outwards to whole pixels, kept inside
// the picture; each starts on an even line and covers an even number of
// lines (the two fields of an interlaced picture).
std::vector<QRect> ButtonRectsAt(const MenuPage& page, QSize size, const QTransform& after = {});
// How a 16:9 picture of size shows letterboxed on a 4:3 screen: squeezed to
// three quarters of its height, centred.
QTransform LetterboxTransform(QSize size);

} // namespace discmenu
