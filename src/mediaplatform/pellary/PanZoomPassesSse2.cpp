// The SSE2 passes of pan and zoom.

#include "mediaplatform/pellary/PanZoomPasses.h"

#include <utility>
#include <vector>

namespace pellary::detail {

// Two pixels a step: their taps are loaded as pixel pairs, weighted, and each
// pair's halves added.
void horizontalPassSse2(const uint32_t* tmp, const int* tap, const HorizontalWeightSse2* weights,
                        uint32_t* out, int n)
{
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const __m128i p0 = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(tmp + tap[i])), zero);
        const __m128i p1 = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(tmp + tap[i + 1])), zero);
        const __m128i m0 = _mm_mullo_epi16(p0, weights[i].v);
        const __m128i m1 = _mm_mullo_epi16(p1, weights[i + 1].v);
        __m128i s = _mm_add_epi16(_mm_unpacklo_epi64(m0, m1), _mm_unpackhi_epi64(m0, m1));
        s = _mm_srli_epi16(s, 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(s, s));
    }
    for (; i < n; ++i) {
        const __m128i p = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(tmp + tap[i])), zero);
        __m128i m = _mm_mullo_epi16(p, weights[i].v);
        m = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);
        out[i] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(m, m)));
    }
}

// Row by row: each row is kept before it is overwritten, as the next row's
// upper neighbour.
void antiFlickerSse2(uint32_t* pixels, ptrdiff_t stride, int w, int h)
{
    if (h < 3)
        return;
    thread_local std::vector<uint32_t> prev, cur;
    prev.assign(pixels, pixels + w);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = pixels + y * stride;
        cur.assign(row, row + w);
        const uint32_t* below = y + 1 < h ? row + stride : cur.data();
        int x = 0;
        for (; x + 4 <= w; x += 4) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev.data() + x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cur.data() + x));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_avg_epu8(_mm_avg_epu8(a, c), b));
        }
        for (; x < w; ++x)
            row[x] = lerpPixel(lerpPixel(prev[size_t(x)], below[x], 128), cur[size_t(x)], 128);
        std::swap(prev, cur);
    }
}

} // namespace pellary::detail
