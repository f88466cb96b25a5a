#include "uiframework/colour/ColorPickerGeometry.h"

#include "uiframework/foundation/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// 1/sqrt(3) and sqrt(3)/2 in single precision, as the cell arithmetic uses them.
constexpr float kInvSqrt3 = 0.57735026f;
constexpr float kHalfSqrt3 = 0.8660254f;
constexpr double kDegreesPerRadian = 57.29577951308232;
} // namespace

QPolygon UIFHexOutline(int x, int y, int s)
{
    const int d = int(float(s) * kInvSqrt3) / 2;
    const int h = s / 2;
    QPolygon p;
    p << QPoint(x - h, y - d) << QPoint(x, y - h) << QPoint(x + h, y - d) << QPoint(x + h, y + d)
      << QPoint(x, y + h) << QPoint(x - h, y + d);
    return p;
}

int UIFSnapChannel(int v, int t)
{
    if (t == 0)
        return v;
    if (v < t)
        return 0;
    if (v > 255 - t)
        return 255;
    if (std::abs(v - 128) < t)
        return 128;
    if (std::abs(v - 192) < t)
        return 192;
    return v;
}

COLORREF UIFSnapColor(COLORREF c, int t)
{
    return RGB(UIFSnapChannel(GetRValue(c), t), UIFSnapChannel(GetGValue(c), t), UIFSnapChannel(GetBValue(c), t));
}

static CUIFColorHexCell MakeCell(int x, int y, int s, COLORREF color)
{
    CUIFColorHexCell cell;
    cell.x = x;
    cell.y = y;
    cell.size = s;
    cell.color = color;
    cell.fillColor = color;
    cell.outline = UIFHexOutline(x, y, s);
    return cell;
}

QList<CUIFColorHexCell> UIFBuildColorHexagon(QSize client)
{
    // The client made square by shrinking its longer side on both ends.
    QRect square(QPoint(0, 0), client);
    if (client.width() > client.height()) {
        const int cut = (client.width() - client.height()) / 2;
        square.adjust(cut, 0, -cut, 0);
    } else {
        const int cut = (client.height() - client.width()) / 2;
        square.adjust(0, cut, 0, -cut);
    }
    const int side = std::min(square.width(), square.height());
    const int s = side / 13 + 1;
    const int cx = square.left() + square.width() / 2;
    const int cy = square.top() + square.height() / 2;
    static constexpr float kX[6] = {-0.5f, -1.0f, -0.5f, 0.5f, 1.0f, 0.5f};
    static constexpr float kY[6] = {kHalfSqrt3, 0.0f, -kHalfSqrt3, -kHalfSqrt3, 0.0f, kHalfSqrt3};

    QList<CUIFColorHexCell> cells;
    cells.append(MakeCell(cx, cy, s, RGB(255, 255, 255)));
    for (int n = 1; n <= 6; ++n) {
        const double luminance = (7.0 - n) / 7.0 + 0.1;
        int x = cx + n * s, y = cy;
        for (int k = 0; k < 6; ++k) {
            const int dx = int(float(s) * kX[k]);
            const int dy = int(float(s) * kY[k]);
            for (int i = 0; i < n; ++i) {
                const int hue = int(std::atan2(double(y - cy), double(x - cx)) * kDegreesPerRadian);
                cells.append(MakeCell(x, y, s, UIFSnapColor(HlsToRgbDegrees(hue, luminance, 1.0), 16)));
                x += dx;
                y += dy;
            }
        }
    }
    return cells;
}

QList<CUIFColorHexCell> UIFBuildGreyHexagons(QSize client)
{
    int s = std::min(client.height() / 2 - 2, client.width() / 13);
    if (s % 2)
        ++s;
    const int cy = client.height() / 2;
    const int d = int(float(s) * kInvSqrt3 * 1.5f);
    const int upper = cy - d / 2;
    const int lower = upper + d;
    const int h = s / 2;
    const int x0 = (client.width() - 5 * s - 16 * h) / 2;

    QList<CUIFColorHexCell> cells;
    cells.append(MakeCell(x0 + s, cy, 2 * s, RGB(255, 255, 255)));
    for (int k = 0; k < 15; ++k) {
        const int grey = UIFSnapChannel(240 - 15 * k, 7);
        cells.append(MakeCell(x0 + 3 * s + k * h, k % 2 ? lower : upper, s, RGB(grey, grey, grey)));
    }
    cells.append(MakeCell(x0 + 4 * s + 16 * h - 1, cy, 2 * s, RGB(0, 0, 0)));
    return cells;
}

int UIFHexCellAt(const QList<CUIFColorHexCell>& cells, QPoint point)
{
    for (int i = 0; i < cells.size(); ++i)
        if (cells[i].outline.containsPoint(point, Qt::OddEvenFill))
            return i;
    return -1;
}

COLORREF UIFPaletteColor(const QList<COLORREF>& palette, int depth, COLORREF color)
{
    if (depth != 8 || palette.isEmpty())
        return color;
    COLORREF best = palette.first();
    long bestDistance = -1;
    for (COLORREF entry : palette) {
        const long dr = GetRValue(entry) - GetRValue(color);
        const long dg = GetGValue(entry) - GetGValue(color);
        const long db = GetBValue(entry) - GetBValue(color);
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = entry;
        }
    }
    return best;
}

double CUIFLuminanceRange::LuminanceAt(int y) const
{
    if (!IsValid())
        return 0.0;
    const int clamped = std::clamp(y, top, bottom);
    return double(bottom - clamped) / double(bottom - top);
}

int CUIFLuminanceRange::PointOf(double luminance) const
{
    return top + int(double(bottom - top) * (1.0 - luminance));
}

CUIFLuminanceRange UIFLuminanceRange(QSize client)
{
    CUIFLuminanceRange range;
    range.top = 5;
    range.bottom = client.height() - 5;
    return range;
}

QRect UIFLuminanceCursorRect(QSize client, int barWidth, double luminance)
{
    const QPoint at(barWidth + 6, UIFLuminanceRange(client).PointOf(luminance));
    return QRect(at.x() - 4, at.y() - 4, 9, 9);
}

QRect UIFFieldCursorRect(QSize client, double hue, double saturation)
{
    const QPoint at(int(client.width() * hue), int((1.0 - saturation) * client.height()));
    return QRect(at.x() - 9, at.y() - 9, 19, 19);
}
