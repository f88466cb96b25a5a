#pragma once
// RGB32 pictures to planar YUV 4:2:0 frames, the form encoders read cheaply.
// Studio range (Y 16..235); BT.601 coefficients for standard-definition
// frames and BT.709 for larger ones, as players assume for each. Chroma is
// the average of each 2 x 2 block (centred siting).

#include "platform/core/WinTypes.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace drevik {

struct YuvFormat {
    int width = 0;   // even
    int height = 0;  // even
    bool bt709 = false;
    COLORREF background = 0; // fills what a smaller picture leaves uncovered
};

// One 4:2:0 frame: Y (w x h), then U and V (w/2 x h/2), packed without padding.
class YuvFrame {
public:
    void allocate(int width, int height);
    int width() const { return m_w; }
    int height() const { return m_h; }
    uint8_t* y() { return m_data.data(); }
    uint8_t* u() { return m_data.data() + size_t(m_w) * m_h; }
    uint8_t* v() { return u() + size_t(m_w / 2) * (m_h / 2); }
    const uint8_t* data() const { return m_data.data(); }
    size_t size() const { return m_data.size(); }

private:
    int m_w = 0, m_h = 0;
    std::vector<uint8_t> m_data;
};

// The frame size a format needs: the height is rounded down to even rows and
// the width to even columns (4:2:0 has one chroma sample per 2 x 2 block).
// Converts picture into frame. A picture of the frame's size is converted as
// it is; a smaller one is centred on the background colour; a larger one is
// scaled down to fit first. Safe to call from several threads at once.
void convertToYuv420(const QImage& picture, YuvFrame& frame, const YuvFormat& format);

// The Y, U and V values of an RGB colour in a format.
void rgbToYuv(int r, int g, int b, bool bt709, uint8_t& y, uint8_t& u, uint8_t& v);

} // namespace drevik
