#include "platform/drevik/YuvConvert.h"

#include "platform/drevik/YuvRows.h"
#include "platform/pellary/SimdLevel.h"

#include <algorithm>
#include <cstring>

namespace drevik {

namespace {

using detail::Coeffs;
using detail::kBt601;
using detail::kBt709;

void convertExact(const QImage& src, YuvFrame& frame, const Coeffs& c)
{
    const int w = frame.width(), h = frame.height();
    const auto convertRowPair = pellary::detail::simdLevel() == pellary::detail::SimdLevel::Avx2
                                    ? detail::convertRowPairAvx2
                                    : detail::convertRowPairSse2;
    for (int y = 0; y + 1 < h; y += 2) {
        convertRowPair(reinterpret_cast<const uint32_t*>(src.constScanLine(y)),
                       reinterpret_cast<const uint32_t*>(src.constScanLine(y + 1)), w,
                       frame.y() + size_t(y) * w, frame.y() + size_t(y + 1) * w,
                       frame.u() + size_t(y / 2) * (w / 2), frame.v() + size_t(y / 2) * (w / 2), c);
    }
}

} // namespace

void YuvFrame::allocate(int width, int height)
{
    if (width == m_w && height == m_h && !m_data.empty())
        return;
    m_w = width;
    m_h = height;
    m_data.assign(size_t(width) * height + 2 * size_t(width / 2) * (height / 2), 0);
}

void rgbToYuv(int r, int g, int b, bool bt709, uint8_t& y, uint8_t& u, uint8_t& v)
{
    const Coeffs& c = bt709 ? kBt709 : kBt601;
    y = detail::lumaOf(c, r, g, b);
    u = detail::chromaOf(c.ur, c.ug, c.ub, r, g, b);
    v = detail::chromaOf(c.vr, c.vg, c.vb, r, g, b);
}

void convertToYuv420(const QImage& picture, YuvFrame& frame, const YuvFormat& format)
{
    const int w = format.width & ~1, h = format.height & ~1;
    frame.allocate(w, h);
    if (w <= 0 || h <= 0)
        return;
    const Coeffs& c = format.bt709 ? kBt709 : kBt601;
    if (picture.width() == w && picture.height() == h && picture.format() == QImage::Format_RGB32) {
        convertExact(picture, frame, c);
        return;
    }
    // Compose the frame first: the picture (scaled down when too large)
    // centred on the background, at an even offset so that chroma blocks
    // stay aligned with the picture.
    thread_local QImage composed;
    if (composed.width() != w || composed.height() != h || composed.format() != QImage::Format_RGB32)
        composed = QImage(w, h, QImage::Format_RGB32);
    const COLORREF bg = format.background;
    composed.fill(qRgb(GetRValue(bg), GetGValue(bg), GetBValue(bg)));
    QImage pic = picture.format() == QImage::Format_RGB32 ? picture
                                                           : picture.convertToFormat(QImage::Format_RGB32);
    if (pic.width() > w || pic.height() > h)
        pic = pic.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!pic.isNull()) {
        const int ox = ((w - pic.width()) / 2) & ~1, oy = ((h - pic.height()) / 2) & ~1;
        for (int y = 0; y < pic.height(); ++y)
            std::memcpy(composed.scanLine(oy + y) + size_t(ox) * 4, pic.constScanLine(y),
                        size_t(pic.width()) * 4);
    }
    convertExact(composed, frame, c);
}

} // namespace drevik
