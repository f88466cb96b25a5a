// The AVX2 row blends: eight pixels a step, the same arithmetic as the SSE2
// kernels in 256-bit registers. What is left (under eight pixels) goes to the
// SSE2 kernel, so the pixels that take its scalar tail are the same ones at
// either width.
//
// The 256-bit unpack and pack instructions work on each 128-bit half alone:
// unpacking a register of pixels 0..7 gives pixels 0, 1, 4, 5 and 2, 3, 6, 7,
// packing puts them back in order, and the alphas are spread to match.

#include "mediaplatform/pellary/PixelOpsKernels.h"

#include <immintrin.h>

namespace pellary::detail {

namespace {

__attribute__((target("avx2"))) inline __m256i blend8(__m256i f, __m256i t, __m256i alo,
                                                      __m256i ahi)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i k256 = _mm256_set1_epi16(256);
    const __m256i flo = _mm256_unpacklo_epi8(f, zero);
    const __m256i fhi = _mm256_unpackhi_epi8(f, zero);
    const __m256i tlo = _mm256_unpacklo_epi8(t, zero);
    const __m256i thi = _mm256_unpackhi_epi8(t, zero);
    // As in SSE2: no sum passes 255 * 256, so unsigned 16-bit lanes hold it.
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(flo, _mm256_sub_epi16(k256, alo)),
                                  _mm256_mullo_epi16(tlo, alo));
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(fhi, _mm256_sub_epi16(k256, ahi)),
                                  _mm256_mullo_epi16(thi, ahi));
    lo = _mm256_srli_epi16(lo, 8);
    hi = _mm256_srli_epi16(hi, 8);
    return _mm256_packus_epi16(lo, hi);
}

__attribute__((target("avx2"))) inline __m256i load8(const uint32_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) inline void store8(uint32_t* p, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Byte shuffles that copy a 16-bit alpha over the four channels of its pixel,
// for the unpacked low (lo) and high (hi) pixels of each half. Alphas arrive
// one per 32-bit lane, pixel k of a half in lane k.
__attribute__((target("avx2"))) inline void spreadAlpha(__m256i a32, __m256i& lo, __m256i& hi)
{
    const __m256i toLo = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5, //
                                          0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
    const __m256i toHi = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13, //
                                          8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
    lo = _mm256_shuffle_epi8(a32, toLo);
    hi = _mm256_shuffle_epi8(a32, toHi);
}

// Eight 16-bit values as 32-bit lanes: 0..3 in the low half, 4..7 in the high.
__attribute__((target("avx2"))) inline __m256i widen8(const uint16_t* p)
{
    return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

} // namespace

__attribute__((target("avx2"))) void blendRowConstAvx2(const uint32_t* from, const uint32_t* to,
                                                       int a, uint32_t* out, int n)
{
    const __m256i av = _mm256_set1_epi16(short(a));
    int i = 0;
    for (; i + 8 <= n; i += 8)
        store8(out + i, blend8(load8(from + i), load8(to + i), av, av));
    blendRowConstSse2(from + i, to + i, a, out + i, n - i);
}

__attribute__((target("avx2"))) void blendRowAlphaAvx2(const uint32_t* from, const uint32_t* to,
                                                       const uint16_t* a, uint32_t* out, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i lo, hi;
        spreadAlpha(widen8(a + i), lo, hi);
        store8(out + i, blend8(load8(from + i), load8(to + i), lo, hi));
    }
    blendRowAlphaSse2(from + i, to + i, a + i, out + i, n - i);
}

__attribute__((target("avx2"))) void blendRowMapAvx2(const uint32_t* from, const uint32_t* to,
                                                     const uint16_t* v, int t, int shift,
                                                     uint32_t* out, int n)
{
    const __m256i tv = _mm256_set1_epi32(t);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i k256 = _mm256_set1_epi32(256);
    const __m128i sh = _mm_cvtsi32_si128(shift);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // Clamping the 32-bit value gives what SSE2's saturating pack to 16
        // bits and then clamping gives: 0..256 lies inside both ranges.
        __m256i d = _mm256_sra_epi32(_mm256_sub_epi32(tv, widen8(v + i)), sh);
        d = _mm256_min_epi32(_mm256_max_epi32(d, zero), k256);
        __m256i lo, hi;
        spreadAlpha(d, lo, hi);
        store8(out + i, blend8(load8(from + i), load8(to + i), lo, hi));
    }
    blendRowMapSse2(from + i, to + i, v + i, t, shift, out + i, n - i);
}

} // namespace pellary::detail
