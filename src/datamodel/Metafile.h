#pragma once
// Clip-art pictures in vector form: Windows metafiles (".wmf", ".emf") and
// SVG drawings (".svg", the form the installation's clip art ships in, see
// docs/clip-art.md). A loaded picture is immutable, so one may be drawn by
// several threads at once. Metafiles are read by a small reader of our own
// that understands the records clip art is made of: pens, solid brushes,
// polygons, polylines, poly-polygons, Bezier curves, rectangles and ellipses.

#include "platform/core/WinTypes.h"

#include <QByteArray>
#include <QBrush>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

class CEMF {
public:
    // TRUE when path names a vector picture this class reads (by extension).
    static bool IsMetafilePath(const QString& path);

    // Reads the picture. FALSE when the file is missing or not a picture of
    // its kind (the object is then empty).
    BOOL Load(const QString& path);
    // The same from bytes; kind is "emf", "wmf" or "svg".
    BOOL LoadData(const QByteArray& data, const QString& kind);
    BOOL IsValid() const { return m_valid; }
    // The picture's natural size in pixels. FALSE when empty.
    BOOL GetWidthHeight(int& width, int& height) const;
    // Draws the picture stretched into target.
    void Draw(QPainter& dc, const QRectF& target) const;

    // One filled or stroked shape of a metafile, in its own coordinates.
    struct Shape {
        QPainterPath path;
        QPen pen;
        QBrush brush;
    };
    const QList<Shape>& Shapes() const { return m_shapes; }
    // The metafile's coordinate window (what Draw maps onto the target).
    QRectF Window() const { return m_window; }

private:
    bool readEmf(const QByteArray& data);
    bool readWmf(const QByteArray& data);

    bool m_valid = false;
    QByteArray m_svg;        // an SVG drawing, parsed at each draw
    QList<Shape> m_shapes;   // a metafile's shapes in drawing order
    QRectF m_window;
    QSize m_size;
};
