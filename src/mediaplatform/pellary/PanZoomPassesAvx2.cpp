// The AVX2 passes of pan and zoom.

#include "mediaplatform/pellary/PanZoomPasses.h"

#include <immintrin.h>

namespace pellary::detail {

namespace {

// Two tap pairs (the pixels at tmp + t and tmp + t + 1) in one register.
__attribute__((target("avx2"))) inline __m128i tapPairs2(const uint32_t* tmp, int t0, int t1)
{
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(tmp + t0)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(tmp + t1)));
}

__attribute__((target("avx2"))) inline __m256i tapPairs4(const uint32_t* tmp, const int* tap)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(tapPairs2(tmp, tap[0], tap[1])),
                                   tapPairs2(tmp, tap[2], tap[3]), 1);
}

// Four output pixels from four tap pairs, as 16-bit channels. One
// multiply-add of bytes does the weighting, but it wants one operand unsigned
// and the other signed and weights fit a byte only up to 255. So the weights
// are 255 - w and w (unsigned) and the channels c - 128 (signed):
//   (a - 128)(255 - w) + (b - 128) w = a (256 - w) + b w - a - 128 * 255,
// which lies in -32640..32385 (no saturation); adding a and 128 * 255 back
// gives the exact a (256 - w) + b w, at most 255 * 256, as SSE2 has it.
__attribute__((target("avx2"))) inline __m256i weighPairs4(__m256i pairs, __m256i weights)
{
    // a0 a1 a2 a3 b0 b1 b2 b3 -> a0 b0 a1 b1 a2 b2 a3 b3 in each pair.
    const __m256i interleave = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, //
                                                0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m256i ab = _mm256_shuffle_epi8(pairs, interleave);
    const __m256i a = _mm256_and_si256(ab, _mm256_set1_epi16(0x00ff));
    const __m256i s = _mm256_maddubs_epi16(weights, _mm256_xor_si256(ab, _mm256_set1_epi8(char(0x80))));
    const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(s, a), _mm256_set1_epi16(128 * 255));
    return _mm256_srli_epi16(sum, 8);
}

// Vertical [1 2 1] / 4 down one strip of columns. Walking down a strip keeps
// the unfiltered rows above and at y in registers, so nothing is copied; the
// strips do not touch each other's columns.
template <class Strip>
__attribute__((target("avx2"))) inline void filterStrip(uint32_t* top, ptrdiff_t stride, int h)
{
    typename Strip::Value prev = Strip::load(top);
    typename Strip::Value cur = prev;
    uint32_t* row = top;
    for (int y = 0; y + 1 < h; ++y, row += stride) {
        const typename Strip::Value below = Strip::load(row + stride);
        Strip::store(row, Strip::filter(prev, cur, below));
        prev = cur;
        cur = below;
    }
    Strip::store(row, Strip::filter(prev, cur, cur));
}

// Sixteen columns: two registers, a cache line's worth of each row.
struct Strip16 {
    struct Value {
        __m256i a, b;
    };
    __attribute__((target("avx2"))) static Value load(const uint32_t* p)
    {
        return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 8))};
    }
    __attribute__((target("avx2"))) static void store(uint32_t* p, const Value& v)
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v.a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 8), v.b);
    }
    __attribute__((target("avx2"))) static Value filter(const Value& up, const Value& at,
                                                        const Value& down)
    {
        return {_mm256_avg_epu8(_mm256_avg_epu8(up.a, down.a), at.a),
                _mm256_avg_epu8(_mm256_avg_epu8(up.b, down.b), at.b)};
    }
};

struct Strip8 {
    using Value = __m256i;
    __attribute__((target("avx2"))) static Value load(const uint32_t* p)
    {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    __attribute__((target("avx2"))) static void store(uint32_t* p, Value v)
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    }
    __attribute__((target("avx2"))) static Value filter(Value up, Value at, Value down)
    {
        return _mm256_avg_epu8(_mm256_avg_epu8(up, down), at);
    }
};

struct Strip4 {
    using Value = __m128i;
    __attribute__((target("avx2"))) static Value load(const uint32_t* p)
    {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    __attribute__((target("avx2"))) static void store(uint32_t* p, Value v)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    }
    __attribute__((target("avx2"))) static Value filter(Value up, Value at, Value down)
    {
        return _mm_avg_epu8(_mm_avg_epu8(up, down), at);
    }
};

// One of the last w % 4 columns, with the truncating average they have
// always had.
struct Strip1 {
    using Value = uint32_t;
    static Value load(const uint32_t* p) { return *p; }
    static void store(uint32_t* p, Value v) { *p = v; }
    static Value filter(Value up, Value at, Value down)
    {
        return lerpPixel(lerpPixel(up, down, 128), at, 128);
    }
};

} // namespace

__attribute__((target("avx2"))) void horizontalPassAvx2(const uint32_t* tmp, const int* tap,
                                                        const uint64_t* weights, uint32_t* out,
                                                        int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i lo = weighPairs4(tapPairs4(tmp, tap + i),
                                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + i)));
        const __m256i hi = weighPairs4(tapPairs4(tmp, tap + i + 4),
                                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + i + 4)));
        // The pack works on each 128-bit half: pixels i, i+1, i+4, i+5 then
        // i+2, i+3, i+6, i+7; the permute puts them in order.
        const __m256i px = _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), _MM_SHUFFLE(3, 1, 2, 0));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), px);
    }
    for (; i < n; ++i)
        out[i] = lerpPixel(tmp[tap[i]], tmp[tap[i] + 1], uint32_t(weights[i] >> 8) & 0xffu);
}

__attribute__((target("avx2"))) void antiFlickerAvx2(uint32_t* pixels, ptrdiff_t stride, int w, int h)
{
    if (h < 3)
        return;
    const int rounded = w & ~3; // columns that take the rounding average
    int x = 0;
    for (; x + 16 <= rounded; x += 16)
        filterStrip<Strip16>(pixels + x, stride, h);
    for (; x + 8 <= rounded; x += 8)
        filterStrip<Strip8>(pixels + x, stride, h);
    for (; x + 4 <= rounded; x += 4)
        filterStrip<Strip4>(pixels + x, stride, h);
    for (; x < w; ++x)
        filterStrip<Strip1>(pixels + x, stride, h);
}

} // namespace pellary::detail
