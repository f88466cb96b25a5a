#include "mediaplatform/drevik/YuvConvert.h"

#include "mediaplatform/drevik/YuvRows.h"
#include "mediaplatform/pellary/SimdLevel.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace drevik {

namespace {

using detail::Coeffs;
using detail::kBt601;
using detail::kBt709;

using RowPairConverter = void (*)(const uint32_t*, const uint32_t*, int, uint8_t*, uint8_t*, uint8_t*, uint8_t*,
                                  const Coeffs&);

RowPairConverter rowPairConverter()
{
    return pellary::detail::simdLevel() == pellary::detail::SimdLevel::Avx2 ? detail::convertRowPairAvx2
                                                                             : detail::convertRowPairSse2;
}

void convertExact(const QImage& src, YuvFrame& frame, const Coeffs& c)
{
    const int w = frame.width(), h = frame.height();
    const RowPairConverter convertRowPair = rowPairConverter();
    for (int y = 0; y + 1 < h; y += 2) {
        convertRowPair(reinterpret_cast<const uint32_t*>(src.constScanLine(y)),
                       reinterpret_cast<const uint32_t*>(src.constScanLine(y + 1)), w,
                       frame.y() + size_t(y) * w, frame.y() + size_t(y + 1) * w,
                       frame.u() + size_t(y / 2) * (w / 2), frame.v() + size_t(y / 2) * (w / 2), c);
    }
}

// The frame of pic (RGB32, at most the frame's size) placed at (ox, oy) on the
// background, converted a pair of rows at a time. Composing the whole frame
// first cost a frame's worth of fill and copy per frame, more than the
// conversion's own reads; two rows stay in the cache. The rows converted are
// the same as those of the composed frame, so are the bytes.
void convertPlaced(const QImage& pic, int ox, int oy, uint32_t background, YuvFrame& frame, const Coeffs& c)
{
    const int w = frame.width(), h = frame.height();
    thread_local std::vector<uint32_t> backgroundRow, rows[2];
    backgroundRow.assign(size_t(w), background);
    const int pw = pic.isNull() ? 0 : pic.width(), ph = pic.isNull() ? 0 : pic.height();
    auto rowAt = [&](int y, std::vector<uint32_t>& scratch) -> const uint32_t* {
        if (y < oy || y >= oy + ph)
            return backgroundRow.data();
        const auto* src = reinterpret_cast<const uint32_t*>(pic.constScanLine(y - oy));
        if (ox == 0 && pw == w)
            return src;
        scratch.resize(size_t(w));
        std::fill(scratch.begin(), scratch.begin() + ox, background);
        std::memcpy(scratch.data() + ox, src, size_t(pw) * 4);
        std::fill(scratch.begin() + ox + pw, scratch.end(), background);
        return scratch.data();
    };
    const RowPairConverter convertRowPair = rowPairConverter();
    for (int y = 0; y + 1 < h; y += 2)
        convertRowPair(rowAt(y, rows[0]), rowAt(y + 1, rows[1]), w, frame.y() + size_t(y) * w,
                       frame.y() + size_t(y + 1) * w, frame.u() + size_t(y / 2) * (w / 2),
                       frame.v() + size_t(y / 2) * (w / 2), c);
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
    // The picture (scaled down when too large) centred on the background, at
    // an even offset so that chroma blocks stay aligned with the picture.
    const COLORREF bg = format.background;
    QImage pic = picture.format() == QImage::Format_RGB32 ? picture
                                                           : picture.convertToFormat(QImage::Format_RGB32);
    if (pic.width() > w || pic.height() > h)
        pic = pic.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const int ox = pic.isNull() ? 0 : ((w - pic.width()) / 2) & ~1;
    const int oy = pic.isNull() ? 0 : ((h - pic.height()) / 2) & ~1;
    convertPlaced(pic, ox, oy, qRgb(GetRValue(bg), GetGValue(bg), GetBValue(bg)), frame, c);
}

} // namespace drevik
