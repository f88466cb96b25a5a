#include "mediaplatform/pellary/PanZoomSource.h"

#include "mediaplatform/pellary/PanZoomPasses.h"
#include "mediaplatform/pellary/PixelOps.h"
#include "mediaplatform/pellary/SimdLevel.h"
#include "platform/media/AreaScaler.h"
#include "platform/media/LargeBuffers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace pellary {

namespace {

// Sampling stays on the finer level up to 2^0.6 (about 1.5) source pixels per
// output pixel: sharp, yet short of the 2:1 where bilinear sampling aliases.
constexpr double kLodBias = 0.6;
// Levels are never larger than this on a side (a 16k canvas is already more
// than any view of an HD frame needs).
constexpr int kMaxLevelSide = 8192;

// A level of inner size `inner` with its one-pixel border painted; the
// inside is left for the caller to write. Each pixel is written once
// (border or picture), into memory quick to touch the first time: every
// photo's levels are new.
QImage borderedLevel(QSize inner, QRgb border)
{
    QImage out = NewLargeImage(QSize(inner.width() + 2, inner.height() + 2), QImage::Format_RGB32);
    if (out.isNull())
        return out;
    std::fill_n(rowOf(out, 0), out.width(), border);
    for (int y = 1; y <= inner.height(); ++y) {
        rowOf(out, y)[0] = border;
        rowOf(out, y)[inner.width() + 1] = border;
    }
    std::fill_n(rowOf(out, out.height() - 1), out.width(), border);
    return out;
}

QImage withBorder(const QImage& src, QRgb border)
{
    QImage out = borderedLevel(src.size(), border);
    if (out.isNull())
        return out;
    for (int y = 0; y < src.height(); ++y)
        std::memcpy(rowOf(out, y + 1) + 1, rowOf(src, y), size_t(src.width()) * 4);
    return out;
}

// The picture inside src's border of one pixel (or all of src, unbordered)
// shrunk to size by area averaging, straight into a new bordered level.
// On this thread on purpose: the renderers already keep every core busy.
// Qt's smooth scaling spreads over its thread pool: a 1235 x 926 canvas to
// 1000 x 750 took 3.4-4 ms of processor time against 3 ms here once warm,
// but 46-49 ms the first time in a process (the pool's threads start) and
// 16-30 ms the second.
QImage shrunkWithBorder(const QImage& src, bool srcBordered, QSize size, QRgb border)
{
    QImage out = borderedLevel(size, border);
    if (out.isNull())
        return out;
    const int inset = srcBordered ? 1 : 0;
    const QSize from(src.width() - 2 * inset, src.height() - 2 * inset);
    AreaScaler scaler(from, size);
    unsigned char* topLeft = out.bits() + out.bytesPerLine() + 4;
    for (int y = 0; y < from.height(); ++y)
        scaler.addRow(src.constScanLine(y + inset) + inset * 4, topLeft, out.bytesPerLine());
    return out;
}

// Vertical [1 2 1] / 4 low-pass over the whole picture, in place.
void antiFlickerFilter(QImage& img)
{
    uint32_t* pixels = rowOf(img, 0);
    const ptrdiff_t stride = img.bytesPerLine() / 4;
    if (detail::simdLevel() == detail::SimdLevel::Avx2)
        detail::antiFlickerAvx2(pixels, stride, img.width(), img.height());
    else
        detail::antiFlickerSse2(pixels, stride, img.width(), img.height());
}

// One axis of an axis-aligned view: for each output index the first tap (in
// the bordered level) and the weight of the second tap; [first, last) is the
// range whose taps both lie inside the bordered level.
struct AxisMap {
    std::vector<int> tap;
    std::vector<uint16_t> weight;
    int first = 0;
    int last = 0;
};

void mapAxis(AxisMap& m, int outN, double centre, double size, int levelN)
{
    m.tap.resize(size_t(outN));
    m.weight.resize(size_t(outN));
    m.first = outN;
    m.last = 0;
    const double start = (centre - size * 0.5) * levelN;
    const double step = size * levelN / outN;
    for (int i = 0; i < outN; ++i) {
        // +1 for the border, -0.5 from pixel centre to pixel index.
        const double s = start + (i + 0.5) * step + 0.5;
        double fl = std::floor(s);
        int t = int(fl);
        int w = int(std::lround((s - fl) * 256.0));
        if (w == 256) {
            ++t;
            w = 0;
        }
        m.tap[size_t(i)] = t;
        m.weight[size_t(i)] = uint16_t(w);
        if (t >= 0 && t + 1 <= levelN + 1) {
            m.first = std::min(m.first, i);
            m.last = std::max(m.last, i + 1);
        }
    }
    if (m.first >= m.last)
        m.first = m.last = 0;
}

} // namespace

std::shared_ptr<const PanZoomSource> PanZoomSource::build(const QImage& canvasIn, QSize output,
                                                          double smallestView, double largestView,
                                                          COLORREF background)
{
    if (canvasIn.isNull() || output.isEmpty())
        return nullptr;
    std::shared_ptr<PanZoomSource> src(new PanZoomSource());
    src->m_output = output;
    src->m_background = qRgb(GetRValue(background), GetGValue(background), GetBValue(background));
    const QImage canvas = asRgb32(canvasIn);
    src->m_canvasW = canvas.width();
    src->m_canvasH = canvas.height();
    smallestView = std::clamp(smallestView, 1e-3, 1e3);
    largestView = std::max(largestView, smallestView);

    // Level 0: about one source pixel per output pixel in the most zoomed-in
    // view, on both axes; never larger than the canvas itself.
    double scale = std::max(output.width() / (smallestView * canvas.width()),
                            output.height() / (smallestView * canvas.height()));
    scale = std::min(scale, 1.0);
    scale = std::min(scale, double(kMaxLevelSide) / std::max(canvas.width(), canvas.height()));
    int w0 = std::max(1, int(std::lround(canvas.width() * scale)));
    int h0 = std::max(1, int(std::lround(canvas.height() * scale)));
    src->m_baseScale = double(w0) / canvas.width();

    // Further levels for the most zoomed-out view.
    const double rMax = std::max(largestView * w0 / output.width(), largestView * h0 / output.height());
    const double lodMax = std::log2(std::max(rMax, 1e-9)) - kLodBias;
    // A movement that only just passes the bias samples level 0 a little
    // coarser rather than carrying a whole extra level.
    const int extra = lodMax > 0.1 ? int(std::ceil(lodMax)) : 0;
    src->m_levels.push_back((w0 == canvas.width() && h0 == canvas.height())
                                ? withBorder(canvas, src->m_background)
                                : shrunkWithBorder(canvas, false, QSize(w0, h0), src->m_background));
    if (src->m_levels.back().isNull())
        return nullptr;
    for (int k = 0; k < extra; ++k) {
        const QImage& prev = src->m_levels.back();
        const QSize inner(prev.width() - 2, prev.height() - 2);
        if (inner.width() <= 1 || inner.height() <= 1)
            break;
        QImage next = shrunkWithBorder(prev, true, QSize(inner.width() / 2, inner.height() / 2),
                                       src->m_background);
        if (next.isNull())
            return nullptr;
        src->m_levels.push_back(std::move(next));
    }
    return src;
}

QSize PanZoomSource::levelSize(int k) const
{
    const QImage& lv = m_levels.at(size_t(k));
    return QSize(lv.width() - 2, lv.height() - 2);
}

size_t PanZoomSource::memoryBytes() const
{
    size_t n = 0;
    for (const QImage& lv : m_levels)
        n += size_t(lv.sizeInBytes());
    return n;
}

void PanZoomSource::render(const PanZoomView& view, QImage& out, bool antiFlicker) const
{
    // Output pictures are made once per thread and reused; in large blocks,
    // a transition's first frame (two of them fresh) takes two page faults
    // instead of some 800.
    if (out.size() != m_output || out.format() != QImage::Format_RGB32)
        out = NewLargeImage(m_output, QImage::Format_RGB32);
    const QSize l0 = levelSize(0);
    const double r = std::max(view.w * l0.width() / m_output.width(),
                              view.h * l0.height() / m_output.height());
    const double lod = std::log2(std::max(r, 1e-9)) - kLodBias;
    const int last = levelCount() - 1;
    if (lod <= 0.0 || last == 0) {
        renderLevel(0, view, out);
    } else {
        const int k = std::min(int(std::floor(lod)), last);
        const int a = k >= last ? 0 : int(std::lround((lod - k) * 256.0));
        renderLevel(k, view, out);
        if (a > 0) {
            thread_local QImage coarse;
            if (coarse.size() != m_output || coarse.format() != QImage::Format_RGB32)
                coarse = NewLargeImage(m_output, QImage::Format_RGB32);
            renderLevel(k + 1, view, coarse);
            for (int y = 0; y < m_output.height(); ++y)
                blendRowConst(rowOf(out, y), rowOf(coarse, y), a, rowOf(out, y), m_output.width());
        }
    }
    if (antiFlicker)
        antiFlickerFilter(out);
}

void PanZoomSource::renderLevel(int level, const PanZoomView& view, QImage& out) const
{
    const QImage& lv = m_levels[size_t(level)];
    if (std::abs(std::remainder(view.angle, 360.0)) < 1e-6)
        renderAxisAligned(lv, view, out);
    else
        renderRotated(lv, view, out);
}

void PanZoomSource::renderAxisAligned(const QImage& lv, const PanZoomView& view, QImage& out) const
{
    const int outW = m_output.width(), outH = m_output.height();
    const int lw = lv.width() - 2, lh = lv.height() - 2;
    thread_local AxisMap cols, rows;
    thread_local std::vector<int> relTap;
    thread_local std::vector<detail::HorizontalWeightSse2> weightsSse2;
    thread_local std::vector<uint64_t> weightsAvx2;
    thread_local std::vector<uint32_t> tmp;
    mapAxis(cols, outW, view.cx, view.w, lw);
    mapAxis(rows, outH, view.cy, view.h, lh);
    const uint32_t bg = m_background;
    if (cols.first >= cols.last) {
        for (int y = 0; y < outH; ++y)
            fillRow(rowOf(out, y), bg, outW);
        return;
    }
    // The source columns a row needs, and each output column's tap relative
    // to the first of them, with its weights laid out for the width in use.
    const bool avx2 = detail::simdLevel() == detail::SimdLevel::Avx2;
    const int j0 = cols.tap[size_t(cols.first)];
    const int j1 = cols.tap[size_t(cols.last - 1)] + 2;
    relTap.resize(size_t(outW));
    if (avx2)
        weightsAvx2.resize(size_t(outW));
    else
        weightsSse2.resize(size_t(outW));
    for (int x = cols.first; x < cols.last; ++x) {
        relTap[size_t(x)] = cols.tap[size_t(x)] - j0;
        const int w = cols.weight[size_t(x)];
        if (avx2)
            weightsAvx2[size_t(x)] = detail::horizontalWeightAvx2(w);
        else
            weightsSse2[size_t(x)] = detail::horizontalWeightSse2(w);
    }
    tmp.resize(size_t(j1 - j0) + 4);
    for (int y = 0; y < outH; ++y) {
        uint32_t* o = rowOf(out, y);
        if (y < rows.first || y >= rows.last) {
            fillRow(o, bg, outW);
            continue;
        }
        const int ty = rows.tap[size_t(y)];
        const uint32_t* r0 = rowOf(lv, ty) + j0;
        const uint32_t* r1 = rowOf(lv, ty + 1) + j0;
        blendRowConst(r0, r1, rows.weight[size_t(y)], tmp.data(), j1 - j0);
        fillRow(o, bg, cols.first);
        const int n = cols.last - cols.first;
        const int* taps = relTap.data() + cols.first;
        if (avx2)
            detail::horizontalPassAvx2(tmp.data(), taps, weightsAvx2.data() + cols.first, o + cols.first, n);
        else
            detail::horizontalPassSse2(tmp.data(), taps, weightsSse2.data() + cols.first, o + cols.first, n);
        fillRow(o + cols.last, bg, outW - cols.last);
    }
}

void PanZoomSource::renderRotated(const QImage& lv, const PanZoomView& view, QImage& out) const
{
    const int outW = m_output.width(), outH = m_output.height();
    const int lw = lv.width() - 2, lh = lv.height() - 2;
    // The picture turns clockwise on screen for a positive angle, so the
    // sampling grid turns the other way.
    const double th = -view.angle * std::numbers::pi / 180.0;
    const double c = std::cos(th), s = std::sin(th);
    // Level pixels per output pixel along each output axis.
    const double ux = view.w * lw / outW, uy = view.h * lh / outH;
    // Source position (bordered level pixels, tap origin) of output pixel (x, y):
    //   sx = cxl + (x + .5 - outW/2) * ux * c - (y + .5 - outH/2) * uy * s + 0.5
    //   sy = cyl + (x + .5 - outW/2) * ux * s + (y + .5 - outH/2) * uy * c + 0.5
    const double cxl = view.cx * lw, cyl = view.cy * lh;
    constexpr double kOne = 65536.0;
    const int64_t dxx = std::llround(ux * c * kOne), dyx = std::llround(ux * s * kOne);
    const uint32_t bg = m_background;
    const int stride = int(lv.bytesPerLine() / 4);
    const uint32_t* base = rowOf(lv, 0);
    for (int y = 0; y < outH; ++y) {
        const double oy = y + 0.5 - outH * 0.5;
        const double ox0 = 0.5 - outW * 0.5;
        int64_t sx = std::llround((cxl + ox0 * ux * c - oy * uy * s + 0.5) * kOne);
        int64_t sy = std::llround((cyl + ox0 * ux * s + oy * uy * c + 0.5) * kOne);
        uint32_t* o = rowOf(out, y);
        for (int x = 0; x < outW; ++x, sx += dxx, sy += dyx) {
            const int64_t ix = sx >> 16, iy = sy >> 16;
            if (ix < 0 || iy < 0 || ix + 1 > lw + 1 || iy + 1 > lh + 1) {
                o[x] = bg;
                continue;
            }
            const uint32_t wx = uint32_t((sx & 0xffff) >> 8), wy = uint32_t((sy & 0xffff) >> 8);
            const uint32_t* p = base + iy * stride + ix;
            o[x] = detail::lerpPixel(detail::lerpPixel(p[0], p[1], wx),
                                    detail::lerpPixel(p[stride], p[stride + 1], wx), wy);
        }
    }
}

} // namespace pellary
