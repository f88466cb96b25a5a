#pragma once
// Colour arithmetic of the framework's looks: scaling by a percentage or by
// per-channel factors, blending, and the HLS conversions with which the office
// look derives its tints from the desktop colours. Integer results truncate
// exactly as the looks' colour rules expect (tests pin the values).

#include "platform/core/WinTypes.h"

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

class CUIFPainter {
public:
    // Each channel (first x percent + second x (100 - percent)) / 100.
    static COLORREF BlendColors(COLORREF first, COLORREF second, int percent);
};
