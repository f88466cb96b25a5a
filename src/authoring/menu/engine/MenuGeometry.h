#pragma once
// The three coordinate systems of a disc menu and the conversions between
// them.
//
// - Design coordinates: what a template names, in the 768 x 576 design
//   frame (square pixels, 4:3).
// - Render pixels: the square-pixel frame a page is drawn on, 768 x 576 for
//   a 4:3 menu and 1024 x 576 for a 16:9 menu. The design frame sits centred
//   in it (x + 128 on a 16:9 frame), so the layout keeps its proportions and
//   the background fills the wider picture.
// - Menu coordinates: the whole picture as 768 x 576, whatever its aspect;
//   what the canvas, the preview's hit tests and the font records of the
//   project use (a 16:9 picture is 1024 render pixels over 768 menu units).
//
// Any output size (the canvas, 720 x 576 PAL, 720 x 480 NTSC, a VCD still)
// is the render frame scaled to it.

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QTransform>

namespace discmenu {

constexpr int kMenuWidth = 768;
constexpr int kMenuHeight = 576;

struct MenuGeometry {
    bool wide = false; // 16:9

    int renderWidth() const { return wide ? 1024 : kMenuWidth; }
    int renderHeight() const { return kMenuHeight; }
    QSize renderSize() const { return QSize(renderWidth(), renderHeight()); }
    // How far the design frame is moved right in render pixels.
    int designOffset() const { return (renderWidth() - kMenuWidth) / 2; }

    QRect designToRender(const QRect& r) const { return r.translated(designOffset(), 0); }
    QPointF designToRender(const QPointF& p) const { return p + QPointF(designOffset(), 0); }

    double menuToRenderX(double x) const { return x * renderWidth() / kMenuWidth; }
    double renderToMenuX(double x) const { return x * kMenuWidth / renderWidth(); }
    QPointF menuToRender(const QPointF& p) const { return QPointF(menuToRenderX(p.x()), p.y()); }
    QPointF renderToMenu(const QPointF& p) const { return QPointF(renderToMenuX(p.x()), p.y()); }
    // A render rectangle in menu coordinates: left and top rounded down,
    // right and bottom rounded up, so the result covers the whole area.
    QRect renderToMenu(const QRectF& r) const;

    // Render pixels to an output picture of size.
    QTransform toOutput(const QSize& size) const
    {
        return QTransform::fromScale(double(size.width()) / renderWidth(), double(size.height()) / renderHeight());
    }
};

} // namespace discmenu
