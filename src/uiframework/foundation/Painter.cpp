#include "uiframework/foundation/Painter.h"

#include <algorithm>

namespace {

constexpr double kByte = 0.00392156862745098; // 1 / 255

int channel(COLORREF c, int k)
{
    return int((c >> (8 * k)) & 0xff);
}

} // namespace

COLORREF ScaleColorByPercent(COLORREF color, int percent)
{
    auto scale = [percent](int c) { return std::min(255, c * percent / 100); };
    return RGB(scale(GetRValue(color)), scale(GetGValue(color)), scale(GetBValue(color)));
}

COLORREF ScaleColorByFactors(COLORREF pixel, double f0, double f1, double f2)
{
    const double f[3] = {f0, f1, f2};
    COLORREF out = pixel & 0xff000000u;
    for (int k = 0; k < 3; ++k) {
        const int c = channel(pixel, k);
        int v = (c == 0 && f[k] > 1.0) ? int((f[k] - 1.0) * 255.0 + 0.5) : int(c * f[k] + 0.5);
        v = std::clamp(v, 0, 255);
        out |= COLORREF(v) << (8 * k);
    }
    return out;
}

void RgbToHls(COLORREF color, double* hue, double* saturation, double* lightness)
{
    const double r = GetRValue(color) * kByte;
    const double g = GetGValue(color) * kByte;
    const double b = GetBValue(color) * kByte;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double l = (mx + mn) * 0.5;
    double h = 0.0, s = 0.0;
    if (mx != mn) {
        const double d = mx - mn;
        s = l < 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
        if (r == mx)
            h = (g - b) / d;
        else if (g == mx)
            h = (b - r) / d + 2.0;
        else
            h = (r - g) / d + 4.0;
        h *= 0.16666666666666666;
        if (h < 0.0)
            h += 1.0;
    }
    if (hue)
        *hue = h;
    if (saturation)
        *saturation = s;
    if (lightness)
        *lightness = l;
}

double HueToRgb(double m1, double m2, double h)
{
    if (h < 0.0)
        h += 1.0;
    if (h > 1.0)
        h -= 1.0;
    if (6.0 * h < 1.0)
        return m1 + (m2 - m1) * h * 6.0;
    if (2.0 * h < 1.0)
        return m2;
    if (3.0 * h < 2.0)
        return m1 + (m2 - m1) * (0.6666666666666666 - h) * 6.0;
    return m1;
}

COLORREF HlsToRgb(double hue, double lightness, double saturation)
{
    if (saturation == 0.0) {
        const int v = int(lightness * 255.0);
        return RGB(v, v, v);
    }
    const double m2 = lightness <= 0.5 ? lightness * (1.0 + saturation)
                                        : lightness + saturation - lightness * saturation;
    const double m1 = 2.0 * lightness - m2;
    return RGB(int(HueToRgb(m1, m2, hue + 0.3333333333333333) * 255.0), int(HueToRgb(m1, m2, hue) * 255.0),
               int(HueToRgb(m1, m2, hue - 0.3333333333333333) * 255.0));
}

int HueToRgbDegrees(float m1, float m2, float h)
{
    if (h > 360.0f)
        h -= 360.0f;
    else if (h < 0.0f)
        h += 360.0f;
    float v;
    if (h < 60.0f)
        v = m1 + (m2 - m1) * h * 0.016666668f;
    else if (h < 180.0f)
        v = m2;
    else if (h < 240.0f)
        v = m1 + (m2 - m1) * (240.0f - h) * 0.016666668f;
    else
        v = m1;
    return int(v * 255.0f);
}

COLORREF HlsToRgbDegrees(double hue, double lightness, double saturation)
{
    if (saturation == 0.0) {
        const int v = int(lightness * 255.0) & 0xff;
        return RGB(v, v, v);
    }
    const float l = float(lightness), s = float(saturation);
    const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    const float h = float(hue);
    return RGB(HueToRgbDegrees(m1, m2, h + 120.0f) & 0xff, HueToRgbDegrees(m1, m2, h) & 0xff,
               HueToRgbDegrees(m1, m2, h - 120.0f) & 0xff);
}

COLORREF CUIFPainter::BlendColors(COLORREF first, COLORREF second, int percent)
{
    auto mix = [percent](int a, int b) { return (a * percent + b * (100 - percent)) / 100; };
    return RGB(mix(GetRValue(first), GetRValue(second)), mix(GetGValue(first), GetGValue(second)),
               mix(GetBValue(first), GetBValue(second)));
}
