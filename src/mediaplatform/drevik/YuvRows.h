#pragma once
// One pair of RGB32 rows to Y, U and V at each vector width, for
// YuvConvert to choose from and for tests to hold side by side. Both widths
// give the same bytes as the scalar formulas below for every width.

#include <algorithm>
#include <cstdint>

namespace drevik::detail {

// Fixed-point (x 256) studio-range coefficients.
struct Coeffs {
    int yr, yg, yb;
    int ur, ug, ub;
    int vr, vg, vb;
};
inline constexpr Coeffs kBt601{66, 129, 25, -38, -74, 112, 112, -94, -18};
inline constexpr Coeffs kBt709{47, 157, 16, -26, -87, 112, 112, -102, -10};

inline uint8_t clamp8(int v)
{
    return uint8_t(std::clamp(v, 0, 255));
}

inline uint8_t lumaOf(const Coeffs& c, int r, int g, int b)
{
    return clamp8(((c.yr * r + c.yg * g + c.yb * b + 128) >> 8) + 16);
}

inline uint8_t chromaOf(int cr, int cg, int cb, int r, int g, int b)
{
    return clamp8(((cr * r + cg * g + cb * b + 128) >> 8) + 128);
}

// Converts two rows of w pixels (w even): Y of each into y0 and y1, U and V
// of each 2 x 2 block (the rounded average of its four pixels) into u and v.
void convertRowPairSse2(const uint32_t* row0, const uint32_t* row1, int w, uint8_t* y0, uint8_t* y1,
                        uint8_t* u, uint8_t* v, const Coeffs& c);
void convertRowPairAvx2(const uint32_t* row0, const uint32_t* row1, int w, uint8_t* y0, uint8_t* y1,
                        uint8_t* u, uint8_t* v, const Coeffs& c);

} // namespace drevik::detail
