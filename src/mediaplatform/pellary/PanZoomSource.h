#pragma once
// The picture side of pan and zoom: a photo prepared once for a movement and
// then sampled for every frame of it.
//
// Why it looks good: frames are never sampled straight from a large photo
// (that aliases and shimmers as the view moves). The photo is first scaled
// with area filtering to the density the most zoomed-in view needs (about one
// source pixel per output pixel there), and further halved levels are made
// only when the movement zooms out far enough to need them. Each frame then
// samples bilinearly from the level whose density is at most about 1.5 source
// pixels per output pixel, blending two levels in between (trilinear), so the
// sharpness changes smoothly and nothing pops. Edges against the background
// colour are antialiased by a one-pixel border of that colour around each level.
//
// A prepared source is immutable: any number of threads may render frames from
// it at once.

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QSize>

#include <memory>
#include <vector>

namespace pellary {

// A view of the canvas, in canvas fractions: centre (0..1), size (1 = the
// whole canvas), turn in degrees.
struct PanZoomView {
    double cx = 0.5;
    double cy = 0.5;
    double w = 1.0;
    double h = 1.0;
    double angle = 0.0;
};

class PanZoomSource {
public:
    // canvas: the picture (any format; its aspect is the frame's display
    // aspect). output: the frame size. smallestView: the smallest view size
    // (fraction of the canvas) the movement reaches, largestView the largest;
    // they decide the density of the levels. background: 0x00BBGGRR.
    static std::shared_ptr<const PanZoomSource> build(const QImage& canvas, QSize output,
                                                      double smallestView, double largestView,
                                                      COLORREF background);

    // Draws the view into out (RGB32, resized to the output size when it
    // differs). antiFlicker softens vertically for interlaced displays.
    void render(const PanZoomView& view, QImage& out, bool antiFlicker) const;

    QSize outputSize() const { return m_output; }
    int levelCount() const { return int(m_levels.size()); }
    // Size of level k without its border.
    QSize levelSize(int k) const;
    size_t memoryBytes() const;

private:
    PanZoomSource() = default;
    void renderLevel(int level, const PanZoomView& view, QImage& out) const;
    void renderAxisAligned(const QImage& lv, const PanZoomView& view, QImage& out) const;
    void renderRotated(const QImage& lv, const PanZoomView& view, QImage& out) const;

    QSize m_output;
    QRgb m_background = 0xff000000u;
    // Level k: the canvas at 1/2^k of level 0's size, with a one-pixel border
    // of the background colour on every side.
    std::vector<QImage> m_levels;
    // Level 0's size divided by the canvas size (both sides scale alike).
    double m_baseScale = 1.0;
    int m_canvasW = 0;
    int m_canvasH = 0;
};

} // namespace pellary
