// RGB32 rows to YUV 4:2:0 at both vector widths: every even width, both
// colour standards, rows and planes off any alignment, against the scalar
// formulas, and nothing written outside a plane's row. (Whole frames at both
// widths are checked with pan and zoom in pellary/pixel_kernels_test.cpp.)
// Last, a picture smaller than the frame, placed on the background row by row.

#include "mediaplatform/drevik/YuvConvert.h"
#include "mediaplatform/drevik/YuvRows.h"
#include "mediaplatform/pellary/SimdLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace drevik::detail;

// The planes of one row pair, each starting `offset` bytes into its buffer
// and with guard bytes around it.
struct RowPlanes {
    static constexpr uint8_t kGuard = 0xa5;
    static constexpr int kPad = 40;
    RowPlanes(int w, int offset)
        : bytes{std::vector<uint8_t>(size_t(offset + w + kPad), kGuard), {}, {}, {}}, offset(offset)
    {
        bytes[1] = bytes[0];
        bytes[2] = bytes[3] = std::vector<uint8_t>(size_t(offset + w / 2 + kPad), kGuard);
    }
    uint8_t* plane(int k) { return bytes[size_t(k)].data() + offset; }
    std::array<std::vector<uint8_t>, 4> bytes; // Y of row 0, Y of row 1, U, V
    int offset;
    bool operator==(const RowPlanes&) const = default;
};

RowPlanes scalarRowPair(const uint32_t* row0, const uint32_t* row1, int w, int offset, const Coeffs& c)
{
    RowPlanes p(w, offset);
    uint8_t *y0 = p.plane(0), *y1 = p.plane(1), *u = p.plane(2), *v = p.plane(3);
    const auto channels = [](uint32_t px, int& r, int& g, int& b) {
        r = (px >> 16) & 0xff;
        g = (px >> 8) & 0xff;
        b = px & 0xff;
    };
    for (int x = 0; x < w; ++x) {
        int r, g, b;
        channels(row0[x], r, g, b);
        y0[x] = lumaOf(c, r, g, b);
        channels(row1[x], r, g, b);
        y1[x] = lumaOf(c, r, g, b);
    }
    for (int x = 0; x + 1 < w; x += 2) {
        int rs = 0, gs = 0, bs = 0;
        for (const uint32_t px : {row0[x], row0[x + 1], row1[x], row1[x + 1]}) {
            int r, g, b;
            channels(px, r, g, b);
            rs += r;
            gs += g;
            bs += b;
        }
        rs = (rs + 2) >> 2;
        gs = (gs + 2) >> 2;
        bs = (bs + 2) >> 2;
        u[x / 2] = chromaOf(c.ur, c.ug, c.ub, rs, gs, bs);
        v[x / 2] = chromaOf(c.vr, c.vg, c.vb, rs, gs, bs);
    }
    return p;
}

} // namespace

TEST(YuvConvertSimd, RowPairsGiveTheScalarBytesAtBothWidths)
{
    const bool avx2 = pellary::detail::supportedSimdLevel() == pellary::detail::SimdLevel::Avx2;
    using RowPair = void (*)(const uint32_t*, const uint32_t*, int, uint8_t*, uint8_t*, uint8_t*, uint8_t*,
                             const Coeffs&);
    std::vector<RowPair> kernels{&convertRowPairSse2};
    if (avx2)
        kernels.push_back(&convertRowPairAvx2);
    std::vector<int> widths;
    for (int w = 0; w <= 70; w += 2)
        widths.push_back(w);
    for (int w : {126, 128, 130, 720, 1280, 1922})
        widths.push_back(w);
    std::mt19937 rng(4242);
    for (const Coeffs* c : {&kBt601, &kBt709})
        for (int w : widths)
            for (int offset = 0; offset < 8; ++offset) {
                std::vector<uint32_t> rows(size_t(2 * w) + 16);
                std::generate(rows.begin(), rows.end(), std::ref(rng));
                // Extremes too: black, white and full primaries reach the clamps.
                const uint32_t extremes[] = {0xff000000u, 0xffffffffu, 0xffff0000u, 0xff0000ffu};
                for (size_t i = 0; i < rows.size(); i += 7)
                    rows[i] = extremes[i % 4];
                const uint32_t* row0 = rows.data() + offset;
                const uint32_t* row1 = row0 + w + offset % 3;
                const RowPlanes want = scalarRowPair(row0, row1, w, offset, *c);
                for (const RowPair kernel : kernels) {
                    RowPlanes got(w, offset);
                    kernel(row0, row1, w, got.plane(0), got.plane(1), got.plane(2), got.plane(3), *c);
                    ASSERT_TRUE(got == want) << (kernel == kernels[0] ? "sse2" : "avx2") << " w=" << w
                                             << " offset=" << offset << (c == &kBt709 ? " bt709" : " bt601");
                }
            }
    if (!avx2)
        GTEST_SKIP() << "no AVX2 on this processor: only SSE2 was checked";
}

// A picture smaller than the frame is converted a pair of rows at a time,
// never composed into a whole frame first: the bytes are those of the frame
// composed by hand (the picture copied onto the background at the centred,
// even offset) and converted as it is - for odd heights and widths, a
// picture as wide or as high as the frame, one of a single pixel, and a
// picture that is not RGB32.
TEST(YuvConvertPlaced, ASmallerPictureGivesTheBytesOfTheComposedFrame)
{
    const int w = 720, h = 576;
    drevik::YuvFormat format;
    format.width = w;
    format.height = h;
    format.background = RGB(12, 200, 77);
    const QRgb bg = qRgb(12, 200, 77);
    std::mt19937 random(7);
    for (const QSize size : {QSize(684, 547), QSize(720, 501), QSize(643, 576), QSize(1, 1), QSize(2, 3)}) {
        for (const QImage::Format pixels : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " format " << int(pixels));
            QImage pic(size, pixels);
            for (int y = 0; y < pic.height(); ++y)
                for (int x = 0; x < pic.width(); ++x)
                    pic.setPixel(x, y, 0xff000000u | (random() & 0xffffffu));
            QImage composed(w, h, QImage::Format_RGB32);
            composed.fill(bg);
            const QImage rgb = pic.convertToFormat(QImage::Format_RGB32);
            const int ox = ((w - pic.width()) / 2) & ~1, oy = ((h - pic.height()) / 2) & ~1;
            for (int y = 0; y < rgb.height(); ++y)
                std::copy_n(reinterpret_cast<const uint32_t*>(rgb.constScanLine(y)), rgb.width(),
                            reinterpret_cast<uint32_t*>(composed.scanLine(oy + y)) + ox);
            drevik::YuvFrame placed, whole;
            drevik::convertToYuv420(pic, placed, format);
            drevik::convertToYuv420(composed, whole, format);
            ASSERT_EQ(placed.size(), whole.size());
            EXPECT_TRUE(std::equal(placed.data(), placed.data() + placed.size(), whole.data()));
        }
    }
}
