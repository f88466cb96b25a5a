#pragma once
// The pixel work of the button image editor, on a plain image so each tool
// can be checked pixel by pixel without a window. Points and corners are image
// pixels; shapes take both corners inclusive, in either order.
//
// Every tool stores a colour the same way: through
// CUIFImageStrip::MapToSysColor (the standard greys become the current 3-D
// colours, as a loaded strip holds them), and CUIFButtonImageTools::ColorAt
// maps back. So a pixel drawn with any tool reads back as the colour it was
// drawn with, whatever the desktop's button colours are.

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QPoint>
#include <QSize>

class CUIFButtonImageTools {
public:
    enum Tool { Pen = 0, Fill = 1, Line = 2, Rectangle = 3, Ellipse = 4, ColorPick = 5 };

    // The image pixel under a point of the magnified grid (cells of cell
    // size, starting one pixel in), clamped into the image.
    static QPoint CellAt(QPoint point, QSize cell, QSize image);

    // The colour drawn at p (mapped back from the 3-D colours); -1 outside.
    static COLORREF ColorAt(const QImage& image, QPoint p);
    static BOOL SetPixel(QImage& image, QPoint p, COLORREF color);
    // A straight line from a to b, both ends included.
    static void DrawLine(QImage& image, QPoint a, QPoint b, COLORREF color);
    // The outline of the rectangle with corners a and b.
    static void DrawRectangle(QImage& image, QPoint a, QPoint b, COLORREF color);
    // The outline of the ellipse inside the rectangle with corners a and b.
    static void DrawEllipse(QImage& image, QPoint a, QPoint b, COLORREF color);
    // Replaces the 4-connected area of the colour found at p.
    static void FloodFill(QImage& image, QPoint p, COLORREF color);
    // Fills the image with the button face colour.
    static void Clear(QImage& image);
    // Clears the image and copies pasted in: centred when smaller, cropped at
    // its top-left when larger; light grey pixels of pasted are transparent.
    // FALSE (image unchanged) for a null image or paste.
    static BOOL Paste(QImage& image, const QImage& pasted);

private:
    static void Put(QImage& image, int x, int y, QRgb stored);
};
