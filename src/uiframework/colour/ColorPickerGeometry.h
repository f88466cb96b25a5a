#pragma once
// The layout maths of the colour picker control (ColorPickerCtrl.h), apart
// from its widget so tests can check it alone: the hexagon cells of the
// standard-colour and grey looks, the channel snapping that gives them round
// values, the luminance bar's point-to-value mapping, the cursor rectangles,
// and the nearest colour of a host palette (8-bit displays).

#include "platform/core/WinTypes.h"

#include <QList>
#include <QPolygon>
#include <QRect>
#include <QSize>

// One hexagon cell: its centre, size (width and height), colour, the colour
// it is filled with (the host palette's nearest entry on 8-bit displays) and
// its outline.
struct CUIFColorHexCell {
    int x = 0, y = 0, size = 0;
    COLORREF color = 0;
    COLORREF fillColor = 0;
    QPolygon outline;
};

// The six points of a hexagon centred at (x, y), s wide and s high, pointed
// at the top and the bottom.
QPolygon UIFHexOutline(int x, int y, int s);
// A channel near 0, 128, 192 or 255 (closer than t) becomes that value.
int UIFSnapChannel(int v, int t);
COLORREF UIFSnapColor(COLORREF c, int t);
// The standard colours: 127 cells, white in the centre, then six rings.
QList<CUIFColorHexCell> UIFBuildColorHexagon(QSize client);
// The greys: a big white cell, 15 greys from 240 down to 30 on two rows,
// a big black cell.
QList<CUIFColorHexCell> UIFBuildGreyHexagons(QSize client);
// The index of the first cell whose outline holds the point, or -1.
int UIFHexCellAt(const QList<CUIFColorHexCell>& cells, QPoint point);
// The colour a cell is filled with: on a display of exactly 8 bits with a
// host palette, the palette's nearest entry; else the colour itself.
COLORREF UIFPaletteColor(const QList<COLORREF>& palette, int depth, COLORREF color);

// The luminance bar's value range: rows top to bottom, both included (the
// client less 5 pixels at the top and the bottom).
struct CUIFLuminanceRange {
    int top = 0, bottom = 0;
    // FALSE for a bar too low to hold a range (no value can be read from it).
    bool IsValid() const { return bottom > top; }
    // The luminance of a row (clamped into the range); 0 to 1.
    double LuminanceAt(int y) const;
    // The row that shows a luminance.
    int PointOf(double luminance) const;
};
CUIFLuminanceRange UIFLuminanceRange(QSize client);

// The cursor's rectangle of the luminance bar (look 1) and the hue and
// saturation field (look 2).
QRect UIFLuminanceCursorRect(QSize client, int barWidth, double luminance);
QRect UIFFieldCursorRect(QSize client, double hue, double saturation);
