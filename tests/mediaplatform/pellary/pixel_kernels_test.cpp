// The pixel kernels at both vector widths: the AVX2 kernels must give the
// bits of the SSE2 ones and of the scalar formulas for every length, tail and
// alignment, and write nothing past the row; and whole frames, pan and zoom
// through to YUV, must not change with the width the processor offers.

#include "mediaplatform/drevik/YuvConvert.h"
#include "mediaplatform/pellary/PanZoomPasses.h"
#include "mediaplatform/pellary/PanZoomSource.h"
#include "mediaplatform/pellary/PixelOpsKernels.h"
#include "mediaplatform/pellary/SimdLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace pellary::detail;

bool haveAvx2()
{
    return supportedSimdLevel() == SimdLevel::Avx2;
}

// Every length up to 70 (each tail of every step size, several steps over)
// and a few long ones.
std::vector<int> lengths()
{
    std::vector<int> n;
    for (int i = 0; i <= 70; ++i)
        n.push_back(i);
    for (int i : {127, 128, 129, 720, 1023, 1921})
        n.push_back(i);
    return n;
}

std::string where(const char* what, int n, int offset)
{
    return std::string(what) + " n=" + std::to_string(n) + " offset=" + std::to_string(offset);
}

// n pixels starting `offset` pixels past a 64-byte boundary, then guard words
// that no kernel may touch.
class Pixels {
public:
    static constexpr uint32_t kGuard = 0xdeadbeefu;
    Pixels(int n, int offset) : m_buf(size_t(n) + 48, kGuard), m_n(n)
    {
        const auto misalign = reinterpret_cast<uintptr_t>(m_buf.data()) % 64 / 4;
        m_start = (16 - misalign) % 16 + size_t(offset);
    }
    uint32_t* data() { return m_buf.data() + m_start; }
    const uint32_t* data() const { return m_buf.data() + m_start; }
    // Random past the ends too, so that a kernel that overruns its input
    // writes something other than the guards.
    void randomize(std::mt19937& rng) { std::generate(m_buf.begin(), m_buf.end(), std::ref(rng)); }
    std::vector<uint32_t> values() const { return {data(), data() + m_n}; }
    bool guardsIntact() const
    {
        return std::all_of(data() + m_n, data() + m_n + 16, [](uint32_t g) { return g == kGuard; });
    }

private:
    std::vector<uint32_t> m_buf;
    size_t m_start;
    int m_n;
};

Pixels randomPixels(int n, int offset, std::mt19937& rng)
{
    Pixels p(n, offset);
    p.randomize(rng);
    return p;
}

// What one row of a blend reads.
struct BlendInputs {
    const uint32_t* from;
    const uint32_t* to;
    const uint16_t* alpha;  // 0..256
    const uint16_t* values; // 0..65535
    int a;                  // 0..256
    int t;
    int shift;
};
using BlendKernel = void (*)(const BlendInputs&, uint32_t* out, int n);

struct BlendFamily {
    const char* name;
    BlendKernel scalar, sse2, avx2;
};

const BlendFamily kBlends[] = {
    {"const",
     [](const BlendInputs& in, uint32_t* out, int n) {
         for (int i = 0; i < n; ++i)
             out[i] = blendPixel(in.from[i], in.to[i], uint32_t(in.a));
     },
     [](const BlendInputs& in, uint32_t* out, int n) { blendRowConstSse2(in.from, in.to, in.a, out, n); },
     [](const BlendInputs& in, uint32_t* out, int n) { blendRowConstAvx2(in.from, in.to, in.a, out, n); }},
    {"alpha",
     [](const BlendInputs& in, uint32_t* out, int n) {
         for (int i = 0; i < n; ++i)
             out[i] = blendPixel(in.from[i], in.to[i], in.alpha[i]);
     },
     [](const BlendInputs& in, uint32_t* out, int n) {
         blendRowAlphaSse2(in.from, in.to, in.alpha, out, n);
     },
     [](const BlendInputs& in, uint32_t* out, int n) {
         blendRowAlphaAvx2(in.from, in.to, in.alpha, out, n);
     }},
    {"map",
     [](const BlendInputs& in, uint32_t* out, int n) {
         for (int i = 0; i < n; ++i) {
             const int a = std::clamp((in.t - int(in.values[i])) >> in.shift, 0, 256);
             out[i] = blendPixel(in.from[i], in.to[i], uint32_t(a));
         }
     },
     [](const BlendInputs& in, uint32_t* out, int n) {
         blendRowMapSse2(in.from, in.to, in.values, in.t, in.shift, out, n);
     },
     [](const BlendInputs& in, uint32_t* out, int n) {
         blendRowMapAvx2(in.from, in.to, in.values, in.t, in.shift, out, n);
     }},
};

// The anti-flicker filter as the frames have always had it: rounding
// averages, truncating ones in the last w % 4 columns, edge rows repeated.
std::vector<uint32_t> antiFlickerReference(const std::vector<uint32_t>& img, int stride, int w, int h)
{
    if (h < 3)
        return img;
    const auto avg = [](uint32_t x, uint32_t y, int round) {
        uint32_t r = 0;
        for (int s = 0; s < 32; s += 8)
            r |= ((((x >> s) & 0xffu) + ((y >> s) & 0xffu) + uint32_t(round)) >> 1) << s;
        return r;
    };
    std::vector<uint32_t> out = img;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int round = x < (w & ~3) ? 1 : 0;
            const uint32_t up = img[size_t(std::max(y - 1, 0) * stride + x)];
            const uint32_t at = img[size_t(y * stride + x)];
            const uint32_t down = img[size_t(std::min(y + 1, h - 1) * stride + x)];
            out[size_t(y * stride + x)] = avg(avg(up, down, round), at, round);
        }
    return out;
}

// Sets the width for the scope, then gives back the processor's own.
class WidthForScope {
public:
    explicit WidthForScope(SimdLevel level) { setSimdLevelForTests(level); }
    ~WidthForScope() { setSimdLevelForTests(supportedSimdLevel()); }
};

// A photo-like picture: smooth colour with fine detail and noise, so that
// every weight and rounding case turns up.
QImage photoLike(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    std::mt19937 rng(7);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int r = (x * 255 / w + int(rng() % 24)) & 0xff;
            const int g = (y * 255 / h + int(rng() % 24)) & 0xff;
            const int b = ((x ^ y) & 8) ? 230 : 20;
            row[x] = qRgb(r, g, b);
        }
    }
    return img;
}

} // namespace

TEST(PixelOpsSimd, RowBlendsGiveTheScalarBitsAtBothWidths)
{
    std::mt19937 rng(20240611);
    for (const BlendFamily& family : kBlends)
        for (int n : lengths())
            for (int offset = 0; offset < 8; ++offset) {
                Pixels from = randomPixels(n, offset, rng), to = randomPixels(n, 7 - offset, rng);
                std::vector<uint16_t> alpha(size_t(n) + 1), values(size_t(n) + 1);
                for (size_t i = 0; i < alpha.size(); ++i) {
                    alpha[i] = uint16_t(rng() % 257);
                    values[i] = uint16_t(rng());
                }
                // Odd offsets read the 16-bit rows off their natural alignment.
                const BlendInputs in{from.data(), to.data(),
                                     alpha.data() + offset % 2, values.data() + offset % 2,
                                     offset == 0 ? 0 : offset == 1 ? 256 : int(rng() % 257),
                                     int(rng() % (1 << 20)) - (1 << 18), int(rng() % 13)};
                Pixels want(n, 0), sse2(n, offset), avx2(n, (offset + 3) % 8);
                family.scalar(in, want.data(), n);
                family.sse2(in, sse2.data(), n);
                ASSERT_EQ(sse2.values(), want.values()) << where(family.name, n, offset);
                ASSERT_TRUE(sse2.guardsIntact()) << where(family.name, n, offset);
                if (!haveAvx2())
                    continue;
                family.avx2(in, avx2.data(), n);
                ASSERT_EQ(avx2.values(), want.values()) << where(family.name, n, offset);
                ASSERT_TRUE(avx2.guardsIntact()) << where(family.name, n, offset);
            }
    if (!haveAvx2())
        GTEST_SKIP() << "no AVX2 on this processor: only SSE2 was checked";
}

TEST(PanZoomSimd, HorizontalPassGivesTheScalarBitsAtBothWidths)
{
    std::mt19937 rng(99);
    for (int n : lengths())
        for (int offset = 0; offset < 8; ++offset) {
            // Taps anywhere in the row, as a zoom-out, a zoom-in or a pan makes them.
            const int srcN = n + 2 + int(rng() % 64);
            Pixels src = randomPixels(srcN, offset, rng);
            std::vector<int> tap(size_t(n) + 1);
            std::vector<HorizontalWeightSse2> sse2Weights(size_t(n) + 1);
            std::vector<uint64_t> avx2Weights(size_t(n) + 1);
            Pixels want(n, 0), sse2(n, (offset + 5) % 8), avx2(n, 7 - offset);
            for (int i = 0; i < n; ++i) {
                tap[size_t(i)] = int(rng() % uint32_t(srcN - 1));
                const int w = int(rng() % 256);
                sse2Weights[size_t(i)] = horizontalWeightSse2(w);
                avx2Weights[size_t(i)] = horizontalWeightAvx2(w);
                const uint32_t* pair = src.data() + tap[size_t(i)];
                want.data()[i] = lerpPixel(pair[0], pair[1], uint32_t(w));
            }
            horizontalPassSse2(src.data(), tap.data(), sse2Weights.data(), sse2.data(), n);
            ASSERT_EQ(sse2.values(), want.values()) << where("horizontal", n, offset);
            ASSERT_TRUE(sse2.guardsIntact()) << where("horizontal", n, offset);
            if (!haveAvx2())
                continue;
            horizontalPassAvx2(src.data(), tap.data(), avx2Weights.data(), avx2.data(), n);
            ASSERT_EQ(avx2.values(), want.values()) << where("horizontal", n, offset);
            ASSERT_TRUE(avx2.guardsIntact()) << where("horizontal", n, offset);
        }
    if (!haveAvx2())
        GTEST_SKIP() << "no AVX2 on this processor: only SSE2 was checked";
}

TEST(PanZoomSimd, AntiFlickerGivesTheScalarBitsAtBothWidths)
{
    std::mt19937 rng(5);
    for (int w : lengths())
        for (int h : {0, 1, 2, 3, 4, 9}) {
            // Rows with padding after them (which must stay as it is), and
            // the picture starting off any alignment.
            const int offset = int(rng() % 8), stride = w + int(rng() % 5);
            const size_t size = size_t(stride * h + offset + 8);
            std::vector<uint32_t> whole(size);
            std::generate(whole.begin(), whole.end(), std::ref(rng));
            const std::vector<uint32_t> before(whole.begin() + offset, whole.end());
            const auto want = antiFlickerReference(before, stride, w, h);
            for (const auto filter : {&antiFlickerSse2, &antiFlickerAvx2}) {
                if (filter == &antiFlickerAvx2 && !haveAvx2())
                    continue;
                std::vector<uint32_t> got = whole;
                filter(got.data() + offset, stride, w, h);
                ASSERT_EQ(std::vector<uint32_t>(got.begin() + offset, got.end()), want)
                    << where(filter == &antiFlickerSse2 ? "sse2" : "avx2", w, offset) << " h=" << h;
                ASSERT_TRUE(std::equal(got.begin(), got.begin() + offset, whole.begin()));
            }
        }
    if (!haveAvx2())
        GTEST_SKIP() << "no AVX2 on this processor: only SSE2 was checked";
}

// Whole frames through the public entry points: views that sample one level
// and blend two, a view that leaves background around the picture, a turned
// view, anti-flicker on and off, sizes with every kind of tail; and each frame
// turned into YUV at the same width.
TEST(PanZoomSimd, FramesAndTheirYuvAreTheSameAtBothWidths)
{
    if (!haveAvx2())
        GTEST_SKIP() << "no AVX2 on this processor: one width only";
    const QImage canvas = photoLike(1501, 1003);
    const pellary::PanZoomView views[] = {
        {0.5, 0.5, 1.0, 1.0, 0.0},   {0.4, 0.55, 0.7, 0.7, 0.0}, {0.3, 0.6, 0.23, 0.31, 0.0},
        {0.5, 0.5, 1.6, 1.3, 0.0},   {0.1, 0.9, 0.5, 0.5, 0.0},  {0.5, 0.5, 0.8, 0.8, 12.0},
    };
    for (const QSize output : {QSize(720, 576), QSize(723, 411), QSize(98, 62)}) {
        const auto source = pellary::PanZoomSource::build(canvas, output, 0.2, 1.6, RGB(10, 40, 200));
        ASSERT_TRUE(source);
        ASSERT_GT(source->levelCount(), 1) << "the views must also blend two levels";
        for (const auto& view : views)
            for (const bool antiFlicker : {false, true}) {
                QImage frames[2];
                drevik::YuvFrame yuv[2];
                // 723 x 411 goes to a 722 x 410 frame: scaled and centred first.
                const drevik::YuvFormat format{output.width(), output.height(), output.width() > 720,
                                               RGB(0, 0, 0)};
                for (const SimdLevel level : {SimdLevel::Sse2, SimdLevel::Avx2}) {
                    const WidthForScope width(level);
                    const int k = level == SimdLevel::Avx2;
                    source->render(view, frames[k], antiFlicker);
                    drevik::convertToYuv420(frames[k], yuv[k], format);
                }
                const std::string what = std::to_string(output.width()) + "x"
                                         + std::to_string(output.height()) + " view w="
                                         + std::to_string(view.w) + " angle=" + std::to_string(view.angle)
                                         + " antiFlicker=" + std::to_string(antiFlicker);
                ASSERT_TRUE(frames[0] == frames[1]) << what;
                ASSERT_EQ(yuv[0].size(), yuv[1].size());
                ASSERT_EQ(0, std::memcmp(yuv[0].data(), yuv[1].data(), yuv[0].size())) << what;
            }
    }
}
