#pragma once
// Row kernels shared by the transitions, the pan-and-zoom engine and the frame
// writer. Pixels are 32-bit 0xAARRGGBB words (QImage::Format_RGB32). The
// blends run on AVX2 where the processor has it and on SSE2 (every x86-64
// processor has that) elsewhere, with scalar tails; results are bit-identical
// whatever the processor, row length or alignment.

#include <QImage>

#include <cstdint>

namespace pellary {

// out = from * (256 - a) + to * a, a in 0..256 for the whole row.
void blendRowConst(const uint32_t* from, const uint32_t* to, int a, uint32_t* out, int n);

// Per-pixel version: a[i] in 0..256.
void blendRowAlpha(const uint32_t* from, const uint32_t* to, const uint16_t* a, uint32_t* out,
                   int n);

// Alpha from a value map: a = clamp((t - v[i]) >> shift, 0, 256), then blended
// as blendRowAlpha. v holds 0..65535, t may be anything in int range.
void blendRowMap(const uint32_t* from, const uint32_t* to, const uint16_t* v, int t, int shift,
                 uint32_t* out, int n);

// Fills n pixels with one value.
void fillRow(uint32_t* out, uint32_t pixel, int n);

// The row pointer of an RGB32 picture.
inline uint32_t* rowOf(QImage& image, int y)
{
    return reinterpret_cast<uint32_t*>(image.scanLine(y));
}
inline const uint32_t* rowOf(const QImage& image, int y)
{
    return reinterpret_cast<const uint32_t*>(image.constScanLine(y));
}

// A fixed, seedless integer hash: the source of the pseudo-random patterns
// (dissolves, sparkles) that must come out the same in every run.
inline uint32_t hash32(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// A picture as RGB32, converted only when it is not already.
QImage asRgb32(const QImage& image);

} // namespace pellary
