// The SSE2 row blends: four pixels a step, then the scalar blend for the last
// n % 4. The AVX2 kernels hand their last few pixels to these, so a pixel goes
// to the scalar tail at either width exactly when it would here.

#include "mediaplatform/pellary/PixelOpsKernels.h"

#include <emmintrin.h>

#include <algorithm>

namespace pellary::detail {

namespace {

// Blends four pixels with the 16-bit weights of their eight lanes (two pixels
// per 128-bit half).
inline __m128i blend4(__m128i f, __m128i t, __m128i alo, __m128i ahi)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i k256 = _mm_set1_epi16(256);
    const __m128i flo = _mm_unpacklo_epi8(f, zero);
    const __m128i fhi = _mm_unpackhi_epi8(f, zero);
    const __m128i tlo = _mm_unpacklo_epi8(t, zero);
    const __m128i thi = _mm_unpackhi_epi8(t, zero);
    // Each product is at most 255 * 256 and the sum of the two is too, so the
    // 16-bit lanes never overflow (unsigned).
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(flo, _mm_sub_epi16(k256, alo)),
                               _mm_mullo_epi16(tlo, alo));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(fhi, _mm_sub_epi16(k256, ahi)),
                               _mm_mullo_epi16(thi, ahi));
    lo = _mm_srli_epi16(lo, 8);
    hi = _mm_srli_epi16(hi, 8);
    return _mm_packus_epi16(lo, hi);
}

// Spreads four 16-bit alphas (lanes 0..3 of a) over the four channels of
// their pixels: lo gets pixels 0 and 1, hi pixels 2 and 3.
inline void spreadAlpha(__m128i a, __m128i& lo, __m128i& hi)
{
    const __m128i a2 = _mm_unpacklo_epi16(a, a); // a0 a0 a1 a1 a2 a2 a3 a3
    lo = _mm_unpacklo_epi32(a2, a2);
    hi = _mm_unpackhi_epi32(a2, a2);
}

} // namespace

void blendRowConstSse2(const uint32_t* from, const uint32_t* to, int a, uint32_t* out, int n)
{
    const __m128i av = _mm_set1_epi16(short(a));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), blend4(f, t, av, av));
    }
    for (; i < n; ++i)
        out[i] = blendPixel(from[i], to[i], uint32_t(a));
}

void blendRowAlphaSse2(const uint32_t* from, const uint32_t* to, const uint16_t* a, uint32_t* out,
                       int n)
{
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        __m128i lo, hi;
        spreadAlpha(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + i)), lo, hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), blend4(f, t, lo, hi));
    }
    for (; i < n; ++i)
        out[i] = blendPixel(from[i], to[i], std::min<uint32_t>(a[i], 256));
}

void blendRowMapSse2(const uint32_t* from, const uint32_t* to, const uint16_t* v, int t, int shift,
                     uint32_t* out, int n)
{
    const __m128i tv = _mm_set1_epi32(t);
    const __m128i zero = _mm_setzero_si128();
    const __m128i k256 = _mm_set1_epi16(256);
    const __m128i sh = _mm_cvtsi32_si128(shift);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i v16 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + i));
        const __m128i v32 = _mm_unpacklo_epi16(v16, zero);
        __m128i d = _mm_sra_epi32(_mm_sub_epi32(tv, v32), sh);
        d = _mm_packs_epi32(d, d); // saturates to int16
        d = _mm_min_epi16(_mm_max_epi16(d, zero), k256);
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i tt = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        __m128i lo, hi;
        spreadAlpha(d, lo, hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), blend4(f, tt, lo, hi));
    }
    for (; i < n; ++i) {
        const int a = std::clamp((t - int(v[i])) >> shift, 0, 256);
        out[i] = blendPixel(from[i], to[i], uint32_t(a));
    }
}

} // namespace pellary::detail
