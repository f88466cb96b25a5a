#include "AreaScaler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

typedef float AreaLanes __attribute__((vector_size(16)));
typedef unsigned char AreaBytes __attribute__((vector_size(4)));

// Four pixels of bytes to four pixels of floats, and back (rounded, with
// 0xFF in the fourth byte).
inline void widenFour(const unsigned char* in, AreaLanes* out)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i low = _mm_unpacklo_epi8(bytes, zero), high = _mm_unpackhi_epi8(bytes, zero);
    out[0] = AreaLanes(_mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero)));
    out[1] = AreaLanes(_mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero)));
    out[2] = AreaLanes(_mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero)));
    out[3] = AreaLanes(_mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero)));
#else
    for (int i = 0; i < 4; ++i) {
        AreaBytes b;
        std::memcpy(&b, in + 4 * i, sizeof b);
        out[i] = __builtin_convertvector(b, AreaLanes);
    }
#endif
}

inline void narrowFour(const AreaLanes* in, unsigned char* out)
{
#if defined(__SSE2__)
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128i a = _mm_cvttps_epi32(_mm_add_ps(__m128(in[0]), half));
    const __m128i b = _mm_cvttps_epi32(_mm_add_ps(__m128(in[1]), half));
    const __m128i c = _mm_cvttps_epi32(_mm_add_ps(__m128(in[2]), half));
    const __m128i d = _mm_cvttps_epi32(_mm_add_ps(__m128(in[3]), half));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(bytes, _mm_set1_epi32(int(0xFF000000u))));
#else
    for (int i = 0; i < 4; ++i) {
        for (int c = 0; c < 3; ++c)
            out[4 * i + c] = (unsigned char)std::clamp(int(in[i][c] + 0.5f), 0, 255);
        out[4 * i + 3] = 0xFF;
    }
#endif
}

// Lengths are measured in units of 1 / (sourceLength * targetLength) so that
// every boundary is an integer: source pixel i spans [i * T, (i + 1) * T) and
// target pixel x spans [x * S, (x + 1) * S).
template <typename Visit>
void forEachAreaOverlap(int targetIndex, int sourceLength, int targetLength, Visit visit)
{
    const int64_t s = sourceLength, t = targetLength;
    const int64_t begin = targetIndex * s, end = begin + s;
    for (int64_t i = begin / t; i < sourceLength && i * t < end; ++i) {
        const int64_t overlap = std::min((i + 1) * t, end) - std::max(i * t, begin);
        visit(double(overlap) / double(s));
    }
}

} // namespace

AreaScaler::Span AreaScaler::spanOf(int targetIndex, int sourceLength, int targetLength)
{
    Span span;
    span.first = int(int64_t(targetIndex) * sourceLength / targetLength);
    forEachAreaOverlap(targetIndex, sourceLength, targetLength, [&](double weight) { span.weights.push_back(weight); });
    return span;
}

AreaScaler::AreaScaler(QSize source, QSize target)
    : m_source(source), m_target(target)
{
    const int w = target.width();
    m_first.resize(size_t(w));
    m_weightStart.resize(size_t(w) + 1);
    for (int x = 0; x < w; ++x) {
        const Span span = spanOf(x, source.width(), w);
        m_first[size_t(x)] = span.first;
        m_weightStart[size_t(x)] = int(m_weights.size());
        m_weights.insert(m_weights.end(), span.weights.begin(), span.weights.end());
    }
    m_weightStart[size_t(w)] = int(m_weights.size());
    const size_t padded = (size_t(source.width()) + 3) / 4 * 4;
    m_current.assign(padded, Lanes{});
    m_next.assign(padded, Lanes{});
}

void AreaScaler::addRow(const unsigned char* row, unsigned char* target, qsizetype targetStride)
{
    if (finished() || m_sourceRow >= m_source.height())
        return;
    // This source row's share of the target row being made and, when it
    // straddles that row's end, of the next one.
    const int64_t s = m_source.height(), t = m_target.height();
    const int64_t begin = m_sourceRow * t, end = begin + t;
    const int64_t rowEnd = (m_nextTargetRow + 1) * s;
    const float here = float(double(std::min(end, rowEnd) - begin) / double(s));
    const float there = float(double(std::max<int64_t>(0, end - rowEnd)) / double(s));

    const int width = m_source.width();
    Lanes* current = m_current.data();
    Lanes* next = m_next.data();
    Lanes four[4];
    for (int x = 0; x < width; x += 4) {
        if (x + 4 <= width) {
            widenFour(row + size_t(x) * 4, four);
        } else {
            // The last pixels: no reading past the row's end.
            unsigned char tail[16] = {};
            std::memcpy(tail, row + size_t(x) * 4, size_t(width - x) * 4);
            widenFour(tail, four);
        }
        for (int i = 0; i < 4; ++i)
            current[x + i] += four[i] * here;
        if (there > 0.0f) {
            for (int i = 0; i < 4; ++i)
                next[x + i] += four[i] * there;
        }
    }
    ++m_sourceRow;
    if (end >= rowEnd)
        writeRow(target, targetStride);
}

void AreaScaler::writeRow(unsigned char* target, qsizetype targetStride)
{
    unsigned char* out = target + qsizetype(m_nextTargetRow) * targetStride;
    const int w = m_target.width();
    const Lanes* sums = m_current.data();
    const float* weights = m_weights.data();
    Lanes four[4];
    for (int x = 0; x < w; x += 4) {
        const int n = std::min(4, w - x);
        for (int i = 0; i < n; ++i) {
            const int column = x + i;
            const Lanes* p = sums + m_first[size_t(column)];
            Lanes sum = {0, 0, 0, 0};
            for (int k = m_weightStart[size_t(column)]; k < m_weightStart[size_t(column) + 1]; ++k, ++p)
                sum += *p * weights[k];
            four[i] = sum;
        }
        for (int i = n; i < 4; ++i)
            four[i] = Lanes{};
        if (n == 4) {
            narrowFour(four, out + size_t(x) * 4);
        } else {
            unsigned char tail[16];
            narrowFour(four, tail);
            std::memcpy(out + size_t(x) * 4, tail, size_t(n) * 4);
        }
    }
    m_current.swap(m_next);
    std::fill(m_next.begin(), m_next.end(), Lanes{});
    ++m_nextTargetRow;
}
