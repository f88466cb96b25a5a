#pragma once
// Colour arithmetic of the framework's looks: scaling by a percentage or by
// per-channel factors, blending, and the HLS conversions with which the office
// look derives its tints from the desktop colours. Integer results truncate
// exactly as the looks' colour rules expect (tests pin the values).

#include "platform/core/WinTypes.h"

#include <QRect>

// Each channel c becomes c x percent / 100 (integer division), at most 255.
COLORREF ScaleColorByPercent(COLORREF color, int percent);
// Channel k (lowest byte first) becomes trunc(c x fk + 0.5); a zero channel
// with a factor above 1 becomes trunc((fk - 1) x 255 + 0.5); capped at 255.
COLORREF ScaleColorByFactors(COLORREF pixel, double f0, double f1, double f2);
// Hue, saturation and lightness between 0 and 1 (note the order).
void RgbToHls(COLORREF color, double* hue, double* saturation, double* lightness);
COLORREF HlsToRgb(double hue, double lightness, double saturation);
// The same with the hue in degrees.
COLORREF HlsToRgbDegrees(double hue, double lightness, double saturation);
double HueToRgb(double m1, double m2, double hue);
int HueToRgbDegrees(float m1, float m2, float hue);

class QImage;
class QPainter;

// Pixel effects on what a painter has drawn so far: lightening, greying,
// mirroring, gradients and the drop shadow of popup menus. An effect reads
// the area from the painter's device, changes the pixels in a 32-bit buffer
// and writes the buffer back in one draw. The device must be a QImage (the
// framework's controls paint into an image buffer, CUIFMemDC); on any other
// device the pixel effects answer FALSE and draw nothing. Rectangles are in
// the painter's coordinates (its translation is honoured).
class CUIFPainter {
public:
    explicit CUIFPainter(QPainter& dc);

    // Lightens (percent above 100) or darkens the pixels that are not the
    // transparent colour: percent -1 moves each channel a third of the way to
    // the highlight colour; with a blend colour each channel moves percent %
    // of the way to it (a blend with percent above 100 is refused).
    BOOL HighlightRect(QRect rect, int percent = -1, COLORREF transparent = COLORREF(-1), int tolerance = 0,
                       COLORREF blend = COLORREF(-1));
    // Greys the pixels that are not the transparent colour (their HLS
    // lightness); percent -1 then moves each half-way to the blend colour
    // (-1: the highlight colour), other percentages scale the grey.
    BOOL DesaturateRect(QRect rect, int percent = -1, COLORREF transparent = COLORREF(-1), COLORREF blend = COLORREF(-1));
    // Mirrors the area left to right (horizontal) or top to bottom.
    void MirrorRect(QRect rect, BOOL horizontal = TRUE);
    // 64 bands from startColor to endColor (bottom to top with horizontal
    // bands, left to right otherwise), after optional flat parts.
    void FillGradient(QRect rect, COLORREF startColor, COLORREF endColor, BOOL horizontalBands = TRUE,
                      int firstFlatPercent = 0, int lastFlatPercent = 0);
    // The shaded band right of and below rect (left of and below without
    // rightShadow), darkening from innerBrightness to outerBrightness percent.
    // With both saved images given and filled, they are drawn back instead;
    // given empty, they receive the drawn strips for the next call.
    BOOL DrawShadow(QRect rect, int depth, int outerBrightness = 100, int innerBrightness = 50,
                    QImage* savedBottom = nullptr, QImage* savedSide = nullptr, BOOL rightShadow = TRUE,
                    COLORREF base = COLORREF(-1));

    // Each channel (first x percent + second x (100 - percent)) / 100.
    static COLORREF BlendColors(COLORREF first, COLORREF second, int percent);

private:
    // The device area under rect (device coordinates out), or FALSE.
    BOOL Grab(const QRect& rect, QImage* area, QRect* deviceRect) const;
    // Writes area back at deviceRect, replacing the pixels.
    void Put(const QRect& deviceRect, const QImage& area) const;

    QPainter* m_dc;
};
