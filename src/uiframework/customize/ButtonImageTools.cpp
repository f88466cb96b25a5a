#include "uiframework/customize/ButtonImageTools.h"

#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/ImageStrip.h"

#include <QList>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr COLORREF kLightGrey = RGB(192, 192, 192);

QRgb Stored(COLORREF color)
{
    const COLORREF c = CUIFImageStrip::MapToSysColor(color);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF Raw(QRgb p)
{
    return RGB(qRed(p), qGreen(p), qBlue(p));
}
} // namespace

QPoint CUIFButtonImageTools::CellAt(QPoint point, QSize cell, QSize image)
{
    if (cell.width() <= 0 || cell.height() <= 0 || image.isEmpty())
        return {0, 0};
    // Integer division rounds towards zero; points left of the grid clamp.
    const int x = point.x() - 1 < 0 ? 0 : (point.x() - 1) / cell.width();
    const int y = point.y() - 1 < 0 ? 0 : (point.y() - 1) / cell.height();
    return {std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1)};
}

COLORREF CUIFButtonImageTools::ColorAt(const QImage& image, QPoint p)
{
    if (!image.valid(p))
        return COLORREF(-1);
    return CUIFImageStrip::MapFromSysColor(Raw(image.pixel(p)));
}

void CUIFButtonImageTools::Put(QImage& image, int x, int y, QRgb stored)
{
    if (image.valid(x, y))
        image.setPixel(x, y, stored);
}

BOOL CUIFButtonImageTools::SetPixel(QImage& image, QPoint p, COLORREF color)
{
    if (!image.valid(p))
        return FALSE;
    image.setPixel(p, Stored(color));
    return TRUE;
}

void CUIFButtonImageTools::DrawLine(QImage& image, QPoint a, QPoint b, COLORREF color)
{
    const QRgb c = Stored(color);
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Put(image, x, y, c);
        if (x == b.x() && y == b.y())
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void CUIFButtonImageTools::DrawRectangle(QImage& image, QPoint a, QPoint b, COLORREF color)
{
    const int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
    const int t = std::min(a.y(), b.y()), btm = std::max(a.y(), b.y());
    const QRgb c = Stored(color);
    for (int x = l; x <= r; ++x) {
        Put(image, x, t, c);
        Put(image, x, btm, c);
    }
    for (int y = t; y <= btm; ++y) {
        Put(image, l, y, c);
        Put(image, r, y, c);
    }
}

void CUIFButtonImageTools::DrawEllipse(QImage& image, QPoint p0, QPoint p1, COLORREF color)
{
    // Midpoint ellipse inside a rectangle of any parity (both diameters in
    // whole pixels), four quadrants at a time.
    const QRgb c = Stored(color);
    long long x0 = std::min(p0.x(), p1.x()), x1 = std::max(p0.x(), p1.x());
    long long y0 = std::min(p0.y(), p1.y()), y1 = std::max(p0.y(), p1.y());
    long long a = x1 - x0, b = y1 - y0, b1 = b & 1;
    long long dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
    long long err = dx + dy + b1 * a * a;
    y0 += (b + 1) / 2;
    y1 = y0 - b1;
    a *= 8 * a;
    b1 = 8 * b * b;
    auto put = [&](long long x, long long y) { Put(image, int(x), int(y), c); };
    do {
        put(x1, y0);
        put(x0, y0);
        put(x0, y1);
        put(x1, y1);
        const long long e2 = 2 * err;
        if (e2 <= dy) {
            ++y0;
            --y1;
            err += dy += a;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++x0;
            --x1;
            err += dx += b1;
        }
    } while (x0 <= x1);
    // Flat ellipses end early: finish their tips.
    while (y0 - y1 <= b) {
        put(x0 - 1, y0);
        put(x1 + 1, y0++);
        put(x0 - 1, y1);
        put(x1 + 1, y1--);
    }
}

void CUIFButtonImageTools::FloodFill(QImage& image, QPoint p, COLORREF color)
{
    if (!image.valid(p))
        return;
    const QRgb surface = image.pixel(p) | 0xff000000u;
    const QRgb c = Stored(color);
    if (surface == c)
        return;
    QList<QPoint> stack{p};
    while (!stack.isEmpty()) {
        const QPoint q = stack.takeLast();
        if (!image.valid(q) || (image.pixel(q) | 0xff000000u) != surface)
            continue;
        image.setPixel(q, c);
        stack << QPoint(q.x() + 1, q.y()) << QPoint(q.x() - 1, q.y()) << QPoint(q.x(), q.y() + 1)
              << QPoint(q.x(), q.y() - 1);
    }
}

void CUIFButtonImageTools::Clear(QImage& image)
{
    theGlobalState.EnsureInitialised();
    const COLORREF face = theGlobalState.faceColor;
    image.fill(qRgb(GetRValue(face), GetGValue(face), GetBValue(face)));
}

BOOL CUIFButtonImageTools::Paste(QImage& image, const QImage& pasted)
{
    if (image.isNull() || pasted.isNull())
        return FALSE;
    Clear(image);
    const int ox = std::max(0, (image.width() - pasted.width()) / 2);
    const int oy = std::max(0, (image.height() - pasted.height()) / 2);
    const int w = std::min(pasted.width(), image.width() - ox);
    const int h = std::min(pasted.height(), image.height() - oy);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = Raw(pasted.pixel(x, y));
            if (c != kLightGrey)
                image.setPixel(ox + x, oy + y, Stored(c));
        }
    return TRUE;
}
