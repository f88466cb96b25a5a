// The AVX2 row-pair conversion: thirty-two pixels of each row a step, the
// arithmetic of the SSE2 conversion in 256-bit registers; the SSE2 conversion
// does the last columns.
//
// 256-bit packs work on each 128-bit half alone, so the pixels are loaded
// with the halves already where the packs will want them: a register of
// channels holds pixels 0..7 and 16..23 (or 8..15 and 24..31), and packing
// the two luma registers gives bytes 0..31 in order.

#include "mediaplatform/drevik/YuvRows.h"

#include <immintrin.h>

namespace drevik::detail {

namespace {

// Pixels px[0..3] in the low half and px[16..19] in the high.
__attribute__((target("avx2"))) inline __m256i loadSplit(const uint32_t* px)
{
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(px))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + 16)), 1);
}

// Channels as 16-bit lanes of pixels px[0..7] (low half) and px[16..23] (high).
__attribute__((target("avx2"))) inline void split16(const uint32_t* px, __m256i& r, __m256i& g,
                                                    __m256i& b)
{
    const __m256i m = _mm256_set1_epi32(0xff);
    const __m256i p0 = loadSplit(px), p1 = loadSplit(px + 4);
    b = _mm256_packs_epi32(_mm256_and_si256(p0, m), _mm256_and_si256(p1, m));
    g = _mm256_packs_epi32(_mm256_and_si256(_mm256_srli_epi32(p0, 8), m),
                           _mm256_and_si256(_mm256_srli_epi32(p1, 8), m));
    r = _mm256_packs_epi32(_mm256_and_si256(_mm256_srli_epi32(p0, 16), m),
                           _mm256_and_si256(_mm256_srli_epi32(p1, 16), m));
}

// As in SSE2: the luma sum stays below 65536, so unsigned 16-bit lanes are exact.
__attribute__((target("avx2"))) inline __m256i luma16(__m256i r, __m256i g, __m256i b,
                                                      const Coeffs& c)
{
    __m256i s = _mm256_add_epi16(_mm256_mullo_epi16(r, _mm256_set1_epi16(short(c.yr))),
                                 _mm256_mullo_epi16(g, _mm256_set1_epi16(short(c.yg))));
    s = _mm256_add_epi16(s, _mm256_mullo_epi16(b, _mm256_set1_epi16(short(c.yb))));
    s = _mm256_add_epi16(s, _mm256_set1_epi16(128));
    return _mm256_add_epi16(_mm256_srli_epi16(s, 8), _mm256_set1_epi16(16));
}

__attribute__((target("avx2"))) inline __m256i chroma16(__m256i r, __m256i g, __m256i b, int cr,
                                                        int cg, int cb)
{
    __m256i s = _mm256_add_epi16(_mm256_mullo_epi16(r, _mm256_set1_epi16(short(cr))),
                                 _mm256_mullo_epi16(g, _mm256_set1_epi16(short(cg))));
    s = _mm256_add_epi16(s, _mm256_mullo_epi16(b, _mm256_set1_epi16(short(cb))));
    s = _mm256_add_epi16(s, _mm256_set1_epi16(128));
    return _mm256_add_epi16(_mm256_srai_epi16(s, 8), _mm256_set1_epi16(128));
}

// Rounded averages of the 2 x 2 blocks of one channel, sixteen blocks in
// order, from the sums of both rows over columns 0..7 + 16..23 (lo) and
// 8..15 + 24..31 (hi).
__attribute__((target("avx2"))) inline __m256i blockAverages(__m256i lo, __m256i hi)
{
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i sums = _mm256_packs_epi32(_mm256_madd_epi16(lo, ones), _mm256_madd_epi16(hi, ones));
    return _mm256_srli_epi16(_mm256_add_epi16(sums, _mm256_set1_epi16(2)), 2);
}

} // namespace

__attribute__((target("avx2"))) void convertRowPairAvx2(const uint32_t* row0, const uint32_t* row1,
                                                        int w, uint8_t* y0, uint8_t* y1, uint8_t* u,
                                                        uint8_t* v, const Coeffs& c)
{
    int x = 0;
    for (; x + 32 <= w; x += 32) {
        __m256i ra, ga, ba, rb, gb, bb; // row 0: columns 0..7 + 16..23, 8..15 + 24..31
        __m256i rc, gc, bc, rd, gd, bd; // row 1: the same
        split16(row0 + x, ra, ga, ba);
        split16(row0 + x + 8, rb, gb, bb);
        split16(row1 + x, rc, gc, bc);
        split16(row1 + x + 8, rd, gd, bd);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(y0 + x),
                            _mm256_packus_epi16(luma16(ra, ga, ba, c), luma16(rb, gb, bb, c)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(y1 + x),
                            _mm256_packus_epi16(luma16(rc, gc, bc, c), luma16(rd, gd, bd, c)));
        const __m256i r = blockAverages(_mm256_add_epi16(ra, rc), _mm256_add_epi16(rb, rd));
        const __m256i g = blockAverages(_mm256_add_epi16(ga, gc), _mm256_add_epi16(gb, gd));
        const __m256i b = blockAverages(_mm256_add_epi16(ba, bc), _mm256_add_epi16(bb, bd));
        const __m256i uu = chroma16(r, g, b, c.ur, c.ug, c.ub);
        const __m256i vv = chroma16(r, g, b, c.vr, c.vg, c.vb);
        // The pack gives U 0..7, V 0..7 | U 8..15, V 8..15; the permute makes
        // it all U, then all V.
        const __m256i uv = _mm256_permute4x64_epi64(_mm256_packus_epi16(uu, vv), _MM_SHUFFLE(3, 1, 2, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(u + x / 2), _mm256_castsi256_si128(uv));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(v + x / 2), _mm256_extracti128_si256(uv, 1));
    }
    convertRowPairSse2(row0 + x, row1 + x, w - x, y0 + x, y1 + x, u + x / 2, v + x / 2, c);
}

} // namespace drevik::detail
