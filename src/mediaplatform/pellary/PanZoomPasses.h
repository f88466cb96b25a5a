#pragma once
// The per-pixel passes of PanZoomSource at each vector width, for it to
// choose from and for tests to hold side by side. Both widths give the same
// bits for every length, stride and alignment.

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace pellary::detail {

// Horizontal half of the separable bilinear sample: output pixel i is
// tmp[tap[i]] and tmp[tap[i] + 1], the second weighted w / 256 with w in
// 0..255, the first (256 - w) / 256. Each width reads the weights laid out
// for its own instructions, made from w once per frame.

// Lanes 256 - w (four) then w (four): one pixel pair after widening to 16 bits.
struct HorizontalWeightSse2 {
    __m128i v;
};
inline HorizontalWeightSse2 horizontalWeightSse2(int w)
{
    const short iw = short(256 - w);
    return {_mm_set_epi16(short(w), short(w), short(w), short(w), iw, iw, iw, iw)};
}

// Bytes 255 - w, w four times: the unsigned operand of a multiply-add of the
// pair's channels interleaved (see PanZoomPassesAvx2.cpp). 255 - w, not 256,
// because a byte holds no more.
inline uint64_t horizontalWeightAvx2(int w)
{
    return (uint64_t(255 - w) | uint64_t(w) << 8) * 0x0001000100010001ull;
}

void horizontalPassSse2(const uint32_t* tmp, const int* tap, const HorizontalWeightSse2* weights,
                        uint32_t* out, int n);
void horizontalPassAvx2(const uint32_t* tmp, const int* tap, const uint64_t* weights, uint32_t* out,
                        int n);

// Vertical [1 2 1] / 4 low-pass for interlaced displays, in place over w x h
// pixels whose rows start stride pixels after each other; under three rows
// nothing is done. Pixels take the rounding average (x + y + 1) >> 1 twice,
// except the last w % 4 columns, which take the truncating (x + y) >> 1: that
// is how the filter has always drawn them and frames must not change.
void antiFlickerSse2(uint32_t* pixels, ptrdiff_t stride, int w, int h);
void antiFlickerAvx2(uint32_t* pixels, ptrdiff_t stride, int w, int h);

// The scalar bilinear step; also the tails of the vector passes, since no
// channel's sum passes 255 * 256 and none carries into the next.
inline uint32_t lerpPixel(uint32_t a, uint32_t b, uint32_t w)
{
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((a & 0x00ff00ffu) * iw + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    const uint32_t ag = (((a >> 8) & 0x00ff00ffu) * iw + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

} // namespace pellary::detail
