#pragma once
// The row blends of PixelOps at each vector width, for PixelOps to choose
// from and for tests to hold side by side. Each gives the same bits as the
// scalar blendPixel below, whatever the length or alignment; the public
// functions in PixelOps.h clamp and shortcut before calling them.

#include <cstdint>

namespace pellary::detail {

// The scalar blend, also the tails of the vector kernels. Channels sit 16 bits
// from each other in each product and no sum passes 255 * 256, so none carries
// into the next and every byte comes out as (f * (256 - a) + t * a) >> 8.
inline uint32_t blendPixel(uint32_t f, uint32_t t, uint32_t a)
{
    const uint32_t ia = 256 - a;
    const uint32_t rb = (((f & 0x00ff00ffu) * ia + (t & 0x00ff00ffu) * a) >> 8) & 0x00ff00ffu;
    const uint32_t ag = ((((f >> 8) & 0x00ff00ffu) * ia + ((t >> 8) & 0x00ff00ffu) * a)) & 0xff00ff00u;
    return rb | ag;
}

// a in 0..256.
void blendRowConstSse2(const uint32_t* from, const uint32_t* to, int a, uint32_t* out, int n);
void blendRowConstAvx2(const uint32_t* from, const uint32_t* to, int a, uint32_t* out, int n);

// a[i] in 0..256.
void blendRowAlphaSse2(const uint32_t* from, const uint32_t* to, const uint16_t* a, uint32_t* out,
                       int n);
void blendRowAlphaAvx2(const uint32_t* from, const uint32_t* to, const uint16_t* a, uint32_t* out,
                       int n);

void blendRowMapSse2(const uint32_t* from, const uint32_t* to, const uint16_t* v, int t, int shift,
                     uint32_t* out, int n);
void blendRowMapAvx2(const uint32_t* from, const uint32_t* to, const uint16_t* v, int t, int shift,
                     uint32_t* out, int n);

} // namespace pellary::detail
