#include "mediaplatform/pellary/PixelOps.h"

#include "mediaplatform/pellary/PixelOpsKernels.h"
#include "mediaplatform/pellary/SimdLevel.h"

#include <algorithm>
#include <cstring>

namespace pellary {

using detail::SimdLevel;

void blendRowConst(const uint32_t* from, const uint32_t* to, int a, uint32_t* out, int n)
{
    a = std::clamp(a, 0, 256);
    if (a == 0) {
        if (out != from)
            std::memmove(out, from, size_t(n) * 4);
        return;
    }
    if (a == 256) {
        if (out != to)
            std::memmove(out, to, size_t(n) * 4);
        return;
    }
    if (detail::simdLevel() == SimdLevel::Avx2)
        detail::blendRowConstAvx2(from, to, a, out, n);
    else
        detail::blendRowConstSse2(from, to, a, out, n);
}

void blendRowAlpha(const uint32_t* from, const uint32_t* to, const uint16_t* a, uint32_t* out,
                   int n)
{
    if (detail::simdLevel() == SimdLevel::Avx2)
        detail::blendRowAlphaAvx2(from, to, a, out, n);
    else
        detail::blendRowAlphaSse2(from, to, a, out, n);
}

void blendRowMap(const uint32_t* from, const uint32_t* to, const uint16_t* v, int t, int shift,
                 uint32_t* out, int n)
{
    if (detail::simdLevel() == SimdLevel::Avx2)
        detail::blendRowMapAvx2(from, to, v, t, shift, out, n);
    else
        detail::blendRowMapSse2(from, to, v, t, shift, out, n);
}

void fillRow(uint32_t* out, uint32_t pixel, int n)
{
    std::fill(out, out + n, pixel);
}

QImage asRgb32(const QImage& image)
{
    if (image.format() == QImage::Format_RGB32)
        return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace pellary
