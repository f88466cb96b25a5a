// The SSE2 row-pair conversion: sixteen pixels of each row a step, then the
// scalar formulas two columns at a time. The AVX2 conversion hands its last
// columns to this one, so the same columns take the scalar path at either
// width.

#include "mediaplatform/drevik/YuvRows.h"

#include <emmintrin.h>

namespace drevik::detail {

namespace {

// Splits four RGB32 pixels of p into their channels, as 32-bit lanes.
inline void split4(__m128i p, __m128i& r, __m128i& g, __m128i& b)
{
    const __m128i m = _mm_set1_epi32(0xff);
    b = _mm_and_si128(p, m);
    g = _mm_and_si128(_mm_srli_epi32(p, 8), m);
    r = _mm_and_si128(_mm_srli_epi32(p, 16), m);
}

// Channels of eight pixels as 16-bit lanes.
inline void split8(const uint32_t* px, __m128i& r, __m128i& g, __m128i& b)
{
    __m128i r0, g0, b0, r1, g1, b1;
    split4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(px)), r0, g0, b0);
    split4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(px + 4)), r1, g1, b1);
    r = _mm_packs_epi32(r0, r1);
    g = _mm_packs_epi32(g0, g1);
    b = _mm_packs_epi32(b0, b1);
}

// Luma of eight pixels (16-bit lanes). The weighted sum stays below 65536, so
// unsigned 16-bit arithmetic is exact even where a coefficient times 255
// exceeds the signed range.
inline __m128i luma8(__m128i r, __m128i g, __m128i b, const Coeffs& c)
{
    __m128i s = _mm_add_epi16(_mm_mullo_epi16(r, _mm_set1_epi16(short(c.yr))),
                              _mm_mullo_epi16(g, _mm_set1_epi16(short(c.yg))));
    s = _mm_add_epi16(s, _mm_mullo_epi16(b, _mm_set1_epi16(short(c.yb))));
    s = _mm_add_epi16(s, _mm_set1_epi16(128));
    return _mm_add_epi16(_mm_srli_epi16(s, 8), _mm_set1_epi16(16));
}

// Chroma of eight averaged samples (16-bit lanes, values 0..255).
inline __m128i chroma8(__m128i r, __m128i g, __m128i b, int cr, int cg, int cb)
{
    __m128i s = _mm_add_epi16(_mm_mullo_epi16(r, _mm_set1_epi16(short(cr))),
                              _mm_mullo_epi16(g, _mm_set1_epi16(short(cg))));
    s = _mm_add_epi16(s, _mm_mullo_epi16(b, _mm_set1_epi16(short(cb))));
    s = _mm_add_epi16(s, _mm_set1_epi16(128));
    return _mm_add_epi16(_mm_srai_epi16(s, 8), _mm_set1_epi16(128));
}

// Sums adjacent pairs of 16-bit lanes of a and b into eight 16-bit lanes.
inline __m128i pairSums(__m128i a, __m128i b)
{
    const __m128i ones = _mm_set1_epi16(1);
    return _mm_packs_epi32(_mm_madd_epi16(a, ones), _mm_madd_epi16(b, ones));
}

} // namespace

void convertRowPairSse2(const uint32_t* row0, const uint32_t* row1, int w, uint8_t* y0, uint8_t* y1,
                        uint8_t* u, uint8_t* v, const Coeffs& c)
{
    int x = 0;
    for (; x + 16 <= w; x += 16) {
        __m128i ra, ga, ba, rb, gb, bb; // first and second eight pixels of row 0
        __m128i rc, gc, bc, rd, gd, bd; // ... of row 1
        split8(row0 + x, ra, ga, ba);
        split8(row0 + x + 8, rb, gb, bb);
        split8(row1 + x, rc, gc, bc);
        split8(row1 + x + 8, rd, gd, bd);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(y0 + x),
                         _mm_packus_epi16(luma8(ra, ga, ba, c), luma8(rb, gb, bb, c)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(y1 + x),
                         _mm_packus_epi16(luma8(rc, gc, bc, c), luma8(rd, gd, bd, c)));
        // 2 x 2 sums (at most 1020), then rounded averages.
        const __m128i two = _mm_set1_epi16(2);
        const __m128i r = _mm_srli_epi16(
            _mm_add_epi16(pairSums(_mm_add_epi16(ra, rc), _mm_add_epi16(rb, rd)), two), 2);
        const __m128i g = _mm_srli_epi16(
            _mm_add_epi16(pairSums(_mm_add_epi16(ga, gc), _mm_add_epi16(gb, gd)), two), 2);
        const __m128i b = _mm_srli_epi16(
            _mm_add_epi16(pairSums(_mm_add_epi16(ba, bc), _mm_add_epi16(bb, bd)), two), 2);
        const __m128i uu = chroma8(r, g, b, c.ur, c.ug, c.ub);
        const __m128i vv = chroma8(r, g, b, c.vr, c.vg, c.vb);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(u + x / 2), _mm_packus_epi16(uu, uu));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(v + x / 2), _mm_packus_epi16(vv, vv));
    }
    for (; x + 2 <= w; x += 2) {
        int rs = 0, gs = 0, bs = 0;
        const uint32_t px[4] = {row0[x], row0[x + 1], row1[x], row1[x + 1]};
        uint8_t* ys[4] = {y0 + x, y0 + x + 1, y1 + x, y1 + x + 1};
        for (int k = 0; k < 4; ++k) {
            const int r = (px[k] >> 16) & 0xff, g = (px[k] >> 8) & 0xff, b = px[k] & 0xff;
            *ys[k] = lumaOf(c, r, g, b);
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
}

} // namespace drevik::detail
