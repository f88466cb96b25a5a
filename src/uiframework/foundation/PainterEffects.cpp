// The painter's pixel effects (the colour arithmetic is in Painter.cpp).

#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/Painter.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// A COLORREF (0x00BBGGRR) as a buffer pixel's colour bytes (0x00RRGGBB).
QRgb toPixel(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)) & 0xFFFFFFu;
}

COLORREF fromPixel(QRgb p)
{
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

QRgb withAlphaOf(QRgb colour, QRgb original)
{
    return (colour & 0xFFFFFFu) | (original & 0xFF000000u);
}

// n x num / den rounded half away from zero, as the blend arithmetic expects.
int mulDiv(int n, int num, int den)
{
    const long long p = static_cast<long long>(n) * num;
    const long long q = (std::llabs(p) * 2 + den) / (2LL * den);
    return int(p < 0 ? -q : q);
}

bool lowColour()
{
    return theGlobalState.bitsPerPixel <= 8;
}

} // namespace

CUIFPainter::CUIFPainter(QPainter& dc)
    : m_dc(&dc)
{
}

BOOL CUIFPainter::Grab(const QRect& rect, QImage* area, QRect* deviceRect) const
{
    auto* image = m_dc->device() && m_dc->device()->devType() == QInternal::Image
                      ? static_cast<QImage*>(m_dc->device())
                      : nullptr;
    if (!image || image->isNull())
        return FALSE;
    *deviceRect = m_dc->transform().mapRect(QRectF(rect)).toRect();
    // Pixels outside the device do not exist; the area starts transparent
    // black there, as a blit from outside a bitmap reads nothing.
    *area = QImage(deviceRect->size(), QImage::Format_ARGB32);
    if (area->isNull())
        return FALSE;
    area->fill(0);
    QPainter copy(area);
    copy.setCompositionMode(QPainter::CompositionMode_Source);
    copy.drawImage(QPoint(0, 0), *image, *deviceRect);
    return TRUE;
}

void CUIFPainter::Put(const QRect& deviceRect, const QImage& area) const
{
    m_dc->save();
    m_dc->resetTransform();
    m_dc->setClipping(false);
    m_dc->setCompositionMode(QPainter::CompositionMode_Source);
    m_dc->drawImage(deviceRect.topLeft(), area);
    m_dc->restore();
}

BOOL CUIFPainter::HighlightRect(QRect rect, int percent, COLORREF transparent, int tolerance, COLORREF blend)
{
    if (percent == 100 || rect.height() <= 0 || rect.width() <= 0)
        return TRUE;
    if (lowColour()) {
        m_dc->fillRect(rect, theGlobalState.halftoneBrush);
        return TRUE;
    }
    if (blend != COLORREF(-1) && percent > 100)
        return FALSE;
    QImage area;
    QRect at;
    if (!Grab(rect, &area, &at))
        return FALSE;

    const bool keyed = transparent != COLORREF(-1);
    const QRgb key = keyed ? toPixel(transparent) : 0xFFFFFFu;
    const COLORREF light = theGlobalState.highlightColor;
    const double f = percent * 0.01;
    for (int y = 0; y < area.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(area.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const QRgb p = row[x];
            bool process;
            if (tolerance <= 0)
                process = !keyed || (p & 0xFFFFFFu) != key;
            else
                process = std::abs(qRed(p) - qRed(key)) >= tolerance || std::abs(qGreen(p) - qGreen(key)) >= tolerance ||
                          std::abs(qBlue(p) - qBlue(key)) >= tolerance;
            if (!process)
                continue;
            const COLORREF c = fromPixel(p);
            COLORREF out;
            if (percent == -1) {
                auto third = [](int h, int v) { return std::min(255, (h + 2 * v) / 3); };
                out = RGB(third(GetRValue(light), GetRValue(c)), third(GetGValue(light), GetGValue(c)),
                          third(GetBValue(light), GetBValue(c)));
            } else if (blend == COLORREF(-1)) {
                out = ScaleColorByFactors(c, f, f, f);
            } else {
                auto toward = [percent](int v, int b) { return std::min(255, v + mulDiv(b - v, percent, 100)); };
                out = RGB(toward(GetRValue(c), GetRValue(blend)), toward(GetGValue(c), GetGValue(blend)),
                          toward(GetBValue(c), GetBValue(blend)));
            }
            row[x] = withAlphaOf(toPixel(out), p);
        }
    }
    Put(at, area);
    return TRUE;
}

BOOL CUIFPainter::DesaturateRect(QRect rect, int percent, COLORREF transparent, COLORREF blend)
{
    if (rect.height() <= 0 || rect.width() <= 0)
        return TRUE;
    if (lowColour()) {
        m_dc->fillRect(rect, theGlobalState.halftoneBrush);
        return TRUE;
    }
    QImage area;
    QRect at;
    if (!Grab(rect, &area, &at))
        return FALSE;
    const bool keyed = transparent != COLORREF(-1);
    const QRgb key = keyed ? toPixel(transparent) : 0;
    if (blend == COLORREF(-1))
        blend = theGlobalState.highlightColor;
    const double f = percent * 0.01;
    for (int y = 0; y < area.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(area.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const QRgb p = row[x];
            if (keyed && (p & 0xFFFFFFu) == key)
                continue;
            double hue, saturation, lightness;
            RgbToHls(fromPixel(p), &hue, &saturation, &lightness);
            const COLORREF grey = HlsToRgb(hue, lightness, 0.0);
            COLORREF out;
            if (percent == -1) {
                auto half = [](int g, int b) { return std::min(255, g + (b - g) / 2); };
                out = RGB(half(GetRValue(grey), GetRValue(blend)), half(GetGValue(grey), GetGValue(blend)),
                          half(GetBValue(grey), GetBValue(blend)));
            } else {
                out = ScaleColorByFactors(grey, f, f, f);
            }
            row[x] = withAlphaOf(toPixel(out), p);
        }
    }
    Put(at, area);
    return TRUE;
}

void CUIFPainter::MirrorRect(QRect rect, BOOL horizontal)
{
    if (rect.isEmpty())
        return;
    // Only an area wholly inside the clip (or the device) is mirrored.
    QRect clip = m_dc->hasClipping() ? m_dc->clipBoundingRect().toAlignedRect() : m_dc->window();
    if (!m_dc->hasClipping() && m_dc->device())
        clip = m_dc->transform().inverted().mapRect(QRect(0, 0, m_dc->device()->width(), m_dc->device()->height()));
    if (clip.united(rect) != clip)
        return;
    QImage area;
    QRect at;
    if (!Grab(rect, &area, &at))
        return;
    Put(at, area.mirrored(horizontal, !horizontal));
}

void CUIFPainter::FillGradient(QRect rect, COLORREF startColor, COLORREF endColor, BOOL horizontalBands,
                               int firstFlatPercent, int lastFlatPercent)
{
    if (startColor == endColor) {
        m_dc->fillRect(rect, UIFColor(startColor));
        return;
    }
    // Edges as exclusive coordinates, as the band arithmetic is written.
    int left = rect.left(), top = rect.top(), right = rect.left() + rect.width(), bottom = rect.top() + rect.height();
    auto fill = [this](int l, int t, int r, int b, COLORREF c) {
        if (r > l && b > t)
            m_dc->fillRect(QRect(l, t, r - l, b - t), UIFColor(c));
    };
    if (firstFlatPercent > 0) {
        if (horizontalBands) {
            const int h = (bottom - top) * firstFlatPercent / 100;
            fill(left, top, right, top + h, endColor);
            top += h;
        } else {
            const int w = (right - left) * firstFlatPercent / 100;
            fill(left, top, left + w, bottom, startColor);
            left += w;
        }
    }
    if (lastFlatPercent > 0) {
        if (horizontalBands) {
            const int h = (bottom - top) * lastFlatPercent / 100;
            fill(left, bottom - h, right, bottom, startColor);
            bottom -= h;
        } else {
            const int w = (right - left) * lastFlatPercent / 100;
            fill(right - w, top, right, bottom, endColor);
            right -= w;
        }
    }
    if (firstFlatPercent + lastFlatPercent > 100)
        return;
    const int w = right - left, h = bottom - top;
    auto step = [](int s, int e, int i) { return ((s << 6) + i * (e - s)) >> 6; };
    for (int i = 0; i < 64; ++i) {
        const COLORREF c = RGB(step(GetRValue(startColor), GetRValue(endColor), i),
                               step(GetGValue(startColor), GetGValue(endColor), i),
                               step(GetBValue(startColor), GetBValue(endColor), i));
        if (horizontalBands)
            fill(left, bottom - ((h * (i + 1)) >> 6), right, bottom - ((h * i) >> 6), c);
        else
            fill(left + ((w * i) >> 6), top, left + ((w * (i + 1)) >> 6), bottom, c);
    }
}

BOOL CUIFPainter::DrawShadow(QRect rect, int depth, int outerBrightness, int innerBrightness, QImage* savedBottom,
                             QImage* savedSide, BOOL rightShadow, COLORREF base)
{
    if (depth == 0 || rect.isEmpty())
        return TRUE;
    const int w = rect.width(), h = rect.height();
    const int W = w + depth, H = h + depth;
    const int right = rect.left() + w, bottom = rect.top() + h;
    const int originX = rightShadow ? rect.left() : rect.left() - depth;

    if (savedBottom && savedSide && !savedBottom->isNull() && !savedSide->isNull()) {
        m_dc->drawImage(QRect(rightShadow ? right : rect.left() - depth, rect.top(), depth, H), *savedSide,
                        QRect(0, 0, depth, H));
        m_dc->drawImage(QRect(rightShadow ? rect.left() : rect.left() - depth, bottom, W, depth), *savedBottom,
                        QRect(0, 0, W, depth));
        return TRUE;
    }

    QImage area;
    QRect at;
    if (!Grab(QRect(originX, rect.top(), W, H), &area, &at))
        return FALSE;
    // Loop coordinates address a bottom-up buffer: element x + W x (H - y)
    // is row H - 1 - (H - y) + ... ; expressed top-down this is row y - 1
    // counted from the top (element index e maps to row H - 1 - e / W).
    auto pixelAt = [&](int x, int y) -> QRgb* {
        const long e = rightShadow ? long(x) + long(W) * (H - y) : long(W) * (H - y + 1) - x;
        if (e < 0 || e >= long(W) * H)
            return nullptr;
        const int rowFromBottom = int(e / W), col = int(e % W);
        return reinterpret_cast<QRgb*>(area.scanLine(H - 1 - rowFromBottom)) + col;
    };
    auto shade = [&](int x, int y, int percent) {
        QRgb* p = pixelAt(x, y);
        if (!p)
            return;
        COLORREF c = ScaleColorByPercent(fromPixel(*p), percent);
        if (base != COLORREF(-1)) {
            auto mix = [](int b, int v) { return (b + 3 * v) >> 2; };
            c = RGB(mix(GetRValue(base), GetRValue(c)), mix(GetGValue(base), GetGValue(c)),
                    mix(GetBValue(base), GetBValue(c)));
        }
        *p = withAlphaOf(toPixel(c), *p);
    };
    const int step = (innerBrightness - outerBrightness) / depth;
    for (int c = 0; c < depth; ++c) {
        const int nearP = innerBrightness - c * step;
        const int farP = innerBrightness - (depth - c) * step;
        for (int y = h; y <= h + depth - c - 1; ++y)
            shade(depth + c, y, farP);
        for (int x = 2 * depth - c; x <= w + c - 1; ++x)
            shade(x, h + c, nearP);
        for (int y = 2 * depth - c; y <= h + c; ++y)
            shade(w + c, y, nearP);
        for (int x = w; x <= w + depth - c - 1; ++x)
            shade(x, depth + c, farP);
    }
    Put(at, area);

    if (savedSide) {
        QImage side(depth + 1, H, QImage::Format_ARGB32);
        side.fill(0);
        QPainter p(&side);
        p.drawImage(QPoint(0, 0), area, QRect(rightShadow ? w : 0, 0, depth, H));
        *savedSide = side;
    }
    if (savedBottom) {
        QImage strip(W, depth + 1, QImage::Format_ARGB32);
        strip.fill(0);
        QPainter p(&strip);
        p.drawImage(QPoint(0, 0), area, QRect(0, h, W, depth));
        *savedBottom = strip;
    }
    return TRUE;
}
