#include "Glyphs.h"

#include <QFont>
#include <QHash>
#include <QPainterPath>
#include <QtMath>

#include <functional>

namespace {

using Draw = std::function<void(QPainter&, const QColor&)>;

QPen pen(const QColor& c, qreal w = 2.0)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void stroke(QPainter& p, const QColor& c, const QPainterPath& path, qreal w = 2.0)
{
    p.setPen(pen(c, w));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void fill(QPainter& p, const QColor& c, const QPainterPath& path)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
}

QPainterPath poly(std::initializer_list<QPointF> pts, bool close = true)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : pts) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    if (close)
        path.closeSubpath();
    return path;
}

QPainterPath line(QPointF a, QPointF b)
{
    return poly({a, b}, false);
}

// An arc of a circle with an arrow head at its end, pointing the way the arc runs.
void arcArrow(QPainter& p, const QColor& c, QPointF centre, qreal r, qreal startDeg, qreal sweepDeg)
{
    QPainterPath arc;
    const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    arc.arcMoveTo(box, startDeg);
    arc.arcTo(box, startDeg, sweepDeg);
    stroke(p, c, arc);
    const qreal end = qDegreesToRadians(startDeg + sweepDeg);
    const QPointF tip(centre.x() + r * qCos(end), centre.y() - r * qSin(end));
    // Direction of travel at the end of the arc (y grows downwards).
    const qreal dir = sweepDeg > 0 ? 1.0 : -1.0;
    const QPointF tangent(-qSin(end) * dir, -qCos(end) * dir);
    const QPointF normal(-tangent.y(), tangent.x());
    const qreal head = 4.6;
    const QPointF base = tip - tangent * 1.2;
    fill(p, c, poly({tip + tangent * head, base - normal * head, base + normal * head}));
}

// Keeps the art drawn next away from shape and a margin around it, so that an
// overlay (a badge, a flame, a front card) stands clear of what lies behind
// it in any colour, white included.
void badge(QPainter& p, const QColor& c, bool plus = true);

void clipOut(QPainter& p, const QPainterPath& shape, qreal margin)
{
    QPainterPathStroker stroker;
    stroker.setWidth(2 * margin);
    QPainterPath all;
    all.addRect(QRectF(-4, -4, 32, 32));
    p.setClipPath(all.subtracted(shape.united(stroker.createStroke(shape))), Qt::IntersectClip);
}

QPainterPath badgeShape()
{
    QPainterPath circle;
    circle.addEllipse(QPointF(18, 18), 5.2, 5.2);
    return circle;
}

// Draws art with the badge's place kept free, then the badge.
template <class Art>
void withBadge(QPainter& p, const QColor& c, Art art)
{
    p.save();
    clipOut(p, badgeShape(), 1.3);
    art();
    p.restore();
    badge(p, c);
}

// Art drawn in white (on a coloured band) cannot cut white marks out of a
// filled shape: it draws the shape's outline instead.
bool isLight(const QColor& c)
{
    return c.lightness() > 230;
}

void badge(QPainter& p, const QColor& c, bool plus)
{
    QPainterPath mark = line(QPointF(15.5, 18), QPointF(20.5, 18));
    if (plus)
        mark.addPath(line(QPointF(18, 15.5), QPointF(18, 20.5)));
    if (isLight(c)) {
        stroke(p, c, badgeShape(), 1.5);
        stroke(p, c, mark, 1.8);
        return;
    }
    fill(p, c, badgeShape());
    stroke(p, Qt::white, mark, 1.8);
}

void photo(QPainter& p, const QColor& c, const QRectF& r)
{
    QPainterPath frame;
    frame.addRoundedRect(r, 2, 2);
    stroke(p, c, frame);
    const qreal x = r.left(), y = r.top(), w = r.width(), h = r.height();
    stroke(p, c,
           poly({{x + w * 0.12, y + h * 0.85}, {x + w * 0.42, y + h * 0.45}, {x + w * 0.6, y + h * 0.66},
                 {x + w * 0.74, y + h * 0.5}, {x + w * 0.9, y + h * 0.85}},
                false),
           1.7);
    QPainterPath sun;
    sun.addEllipse(QPointF(x + w * 0.72, y + h * 0.27), w * 0.08, w * 0.08);
    fill(p, c, sun);
}

void film(QPainter& p, const QColor& c, const QRectF& r)
{
    QPainterPath frame;
    frame.addRoundedRect(r, 2, 2);
    stroke(p, c, frame);
    QPainterPath holes;
    const int n = 4;
    for (int i = 0; i < n; ++i) {
        const qreal hx = r.left() + r.width() * (i + 0.5) / n - 1.1;
        holes.addRect(QRectF(hx, r.top() + 1.6, 2.2, 2.0));
        holes.addRect(QRectF(hx, r.bottom() - 3.6, 2.2, 2.0));
    }
    fill(p, c, holes);
    QPainterPath bands = line(QPointF(r.left(), r.top() + 4.6), QPointF(r.right(), r.top() + 4.6));
    bands.addPath(line(QPointF(r.left(), r.bottom() - 4.6), QPointF(r.right(), r.bottom() - 4.6)));
    stroke(p, c, bands, 1.3);
}

void disc(QPainter& p, const QColor& c, QPointF centre, qreal r)
{
    QPainterPath outer;
    outer.addEllipse(centre, r, r);
    stroke(p, c, outer);
    QPainterPath hole;
    hole.addEllipse(centre, r * 0.28, r * 0.28);
    stroke(p, c, hole, 1.6);
    QPainterPath shine;
    const QRectF box(centre.x() - r * 0.65, centre.y() - r * 0.65, r * 1.3, r * 1.3);
    shine.arcMoveTo(box, 100);
    shine.arcTo(box, 100, 60);
    stroke(p, c, shine, 1.3);
}

void note(QPainter& p, const QColor& c, qreal dx = 0, qreal dy = 0, qreal s = 1.0)
{
    p.save();
    p.translate(dx, dy);
    p.scale(s, s);
    QPainterPath heads;
    heads.addEllipse(QPointF(7.5, 17.5), 3.0, 2.4);
    heads.addEllipse(QPointF(16.5, 15.5), 3.0, 2.4);
    fill(p, c, heads);
    QPainterPath stems = line(QPointF(10.3, 17.2), QPointF(10.3, 5.8));
    stems.addPath(line(QPointF(19.3, 15.2), QPointF(19.3, 3.8)));
    stroke(p, c, stems, 1.8);
    fill(p, c, poly({{10.3, 5.0}, {19.3, 3.0}, {19.3, 6.4}, {10.3, 8.4}}));
    p.restore();
}

// Two items stacked (the back one outlined, the front one drawn by front)
// with a plus badge: "add all".
void stackWithBadge(QPainter& p, const QColor& c, const QRectF& frontRect, const QRectF& backRect,
                    void (*front)(QPainter&, const QColor&, const QRectF&))
{
    withBadge(p, c, [&] {
        QPainterPath frontShape;
        frontShape.addRoundedRect(frontRect, 2, 2);
        p.save();
        clipOut(p, frontShape, 1.3);
        QPainterPath back;
        back.addRoundedRect(backRect, 2, 2);
        stroke(p, c, back, 1.5);
        p.restore();
        front(p, c, frontRect);
    });
}

void triangle(QPainter& p, const QColor& c, bool right, qreal x0, qreal x1)
{
    if (right)
        fill(p, c, poly({{x0, 5.5}, {x1, 12}, {x0, 18.5}}));
    else
        fill(p, c, poly({{x1, 5.5}, {x0, 12}, {x1, 18.5}}));
}

void bar(QPainter& p, const QColor& c, qreal x)
{
    QPainterPath b;
    b.addRoundedRect(QRectF(x - 1.4, 5.5, 2.8, 13), 1, 1);
    fill(p, c, b);
}

void smallText(QPainter& p, const QColor& c, const QString& text)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, text);
}

const QHash<QString, Draw>& glyphs()
{
    static const QHash<QString, Draw> table = {
        {"plus", [](QPainter& p, const QColor& c) {
             QPainterPath m = line({12, 5}, {12, 19});
             m.addPath(line({5, 12}, {19, 12}));
             stroke(p, c, m, 2.4);
         }},
        {"cross", [](QPainter& p, const QColor& c) {
             QPainterPath m = line({6.5, 6.5}, {17.5, 17.5});
             m.addPath(line({17.5, 6.5}, {6.5, 17.5}));
             stroke(p, c, m, 2.4);
         }},
        {"photo", [](QPainter& p, const QColor& c) { photo(p, c, QRectF(3, 5, 18, 14)); }},
        {"photos", [](QPainter& p, const QColor& c) {
             QPainterPath front;
             front.addRoundedRect(QRectF(6, 8, 16, 12.5), 2, 2);
             p.save();
             clipOut(p, front, 1.4);
             p.translate(12, 12);
             p.rotate(-9);
             p.translate(-12, -12);
             QPainterPath back;
             back.addRoundedRect(QRectF(2.5, 3, 16, 12.5), 2, 2);
             QColor light = c;
             light.setAlphaF(0.45);
             fill(p, light, back);
             p.restore();
             photo(p, c, QRectF(6, 8, 16, 12.5));
         }},
        {"photo_add", [](QPainter& p, const QColor& c) {
             withBadge(p, c, [&] { photo(p, c, QRectF(2.5, 4, 16, 12.5)); });
         }},
        {"photos_add", [](QPainter& p, const QColor& c) {
             stackWithBadge(p, c, QRectF(5, 6, 15, 11.5), QRectF(1.5, 2.5, 14, 11), photo);
         }},
        {"album_add", [](QPainter& p, const QColor& c) {
             withBadge(p, c, [&] {
                 QPainterPath book;
                 book.addRoundedRect(QRectF(3.5, 3, 13, 17), 1.5, 1.5);
                 stroke(p, c, book);
                 stroke(p, c, line({7, 3}, {7, 20}), 1.6);
             });
         }},
        {"trash", [](QPainter& p, const QColor& c) {
             QPainterPath m = line({4.5, 7}, {19.5, 7});
             m.addPath(poly({{9.5, 7}, {9.5, 4.5}, {14.5, 4.5}, {14.5, 7}}, false));
             m.addPath(poly({{6.5, 7}, {7.7, 20}, {16.3, 20}, {17.5, 7}}, false));
             stroke(p, c, m);
             QPainterPath ribs = line({10.3, 10.5}, {10.6, 16.8});
             ribs.addPath(line({13.7, 10.5}, {13.4, 16.8}));
             stroke(p, c, ribs, 1.5);
         }},
        {"rotate_ccw", [](QPainter& p, const QColor& c) { arcArrow(p, c, {12, 13}, 7, -30, 230); }},
        {"rotate_cw", [](QPainter& p, const QColor& c) { arcArrow(p, c, {12, 13}, 7, 210, -230); }},
        {"reset", [](QPainter& p, const QColor& c) { arcArrow(p, c, {12, 12.5}, 7, 80, 260); }},
        {"undo", [](QPainter& p, const QColor& c) {
             QPainterPath m;
             m.moveTo(19, 18);
             m.cubicTo(19, 10, 15, 8.5, 7.5, 8.5);
             stroke(p, c, m);
             fill(p, c, poly({{4, 8.5}, {8.5, 4.8}, {8.5, 12.2}}));
         }},
        {"pencil", [](QPainter& p, const QColor& c) {
             stroke(p, c, poly({{4, 20}, {5, 15.5}, {15.8, 4.7}, {19.3, 8.2}, {8.5, 19}}));
             stroke(p, c, line({13.5, 7}, {17, 10.5}), 1.6);
         }},
        {"sun", [](QPainter& p, const QColor& c) {
             QPainterPath core;
             core.addEllipse(QPointF(12, 12), 4, 4);
             fill(p, c, core);
             QPainterPath rays;
             for (int i = 0; i < 8; ++i) {
                 const qreal a = i * M_PI / 4;
                 rays.addPath(line({12 + 6.5 * qCos(a), 12 + 6.5 * qSin(a)}, {12 + 9.3 * qCos(a), 12 + 9.3 * qSin(a)}));
             }
             stroke(p, c, rays, 1.8);
         }},
        {"note", [](QPainter& p, const QColor& c) { note(p, c); }},
        {"note_add", [](QPainter& p, const QColor& c) {
             withBadge(p, c, [&] { note(p, c, -1, -1, 0.85); });
         }},
        {"dots", [](QPainter& p, const QColor& c) {
             QPainterPath d;
             for (qreal x : {6.0, 12.0, 18.0})
                 d.addEllipse(QPointF(x, 12), 1.9, 1.9);
             fill(p, c, d);
         }},
        {"chevron_down", [](QPainter& p, const QColor& c) { stroke(p, c, poly({{7, 10}, {12, 15}, {17, 10}}, false)); }},
        {"arrow_up", [](QPainter& p, const QColor& c) {
             QPainterPath m = line({12, 19}, {12, 6});
             m.addPath(poly({{6.5, 11.5}, {12, 6}, {17.5, 11.5}}, false));
             stroke(p, c, m, 2.2);
         }},
        {"arrow_down", [](QPainter& p, const QColor& c) {
             QPainterPath m = line({12, 5}, {12, 18});
             m.addPath(poly({{6.5, 12.5}, {12, 18}, {17.5, 12.5}}, false));
             stroke(p, c, m, 2.2);
         }},
        {"scissors", [](QPainter& p, const QColor& c) {
             QPainterPath rings;
             rings.addEllipse(QPointF(7, 17.5), 2.8, 2.8);
             rings.addEllipse(QPointF(17, 17.5), 2.8, 2.8);
             stroke(p, c, rings, 1.7);
             QPainterPath blades = line({8.9, 15.3}, {16.5, 3.5});
             blades.addPath(line({15.1, 15.3}, {7.5, 3.5}));
             stroke(p, c, blades, 1.9);
         }},
        {"play", [](QPainter& p, const QColor& c) { triangle(p, c, true, 8, 19); }},
        {"pause", [](QPainter& p, const QColor& c) {
             QPainterPath m;
             m.addRoundedRect(QRectF(6.5, 5.5, 4, 13), 1, 1);
             m.addRoundedRect(QRectF(13.5, 5.5, 4, 13), 1, 1);
             fill(p, c, m);
         }},
        {"stop", [](QPainter& p, const QColor& c) {
             QPainterPath m;
             m.addRoundedRect(QRectF(6.5, 6.5, 11, 11), 1.5, 1.5);
             fill(p, c, m);
         }},
        {"play_begin", [](QPainter& p, const QColor& c) {
             bar(p, c, 6.5);
             triangle(p, c, true, 10, 19.5);
         }},
        {"first", [](QPainter& p, const QColor& c) {
             bar(p, c, 6);
             triangle(p, c, false, 8.5, 18.5);
         }},
        {"prev", [](QPainter& p, const QColor& c) { triangle(p, c, false, 6.5, 17); }},
        {"next", [](QPainter& p, const QColor& c) { triangle(p, c, true, 7, 17.5); }},
        {"last", [](QPainter& p, const QColor& c) {
             triangle(p, c, true, 5.5, 15.5);
             bar(p, c, 18);
         }},
        {"mark_start", [](QPainter& p, const QColor& c) {
             stroke(p, c, poly({{11, 4.5}, {7.5, 4.5}, {7.5, 19.5}, {11, 19.5}}, false), 2.2);
             triangle(p, c, true, 12, 19);
         }},
        {"mark_end", [](QPainter& p, const QColor& c) {
             stroke(p, c, poly({{13, 4.5}, {16.5, 4.5}, {16.5, 19.5}, {13, 19.5}}, false), 2.2);
             triangle(p, c, false, 5, 12);
         }},
        {"earlier", [](QPainter& p, const QColor& c) { smallText(p, c, QStringLiteral("-1s")); }},
        {"later", [](QPainter& p, const QColor& c) { smallText(p, c, QStringLiteral("+1s")); }},
        {"disc", [](QPainter& p, const QColor& c) { disc(p, c, {12, 12}, 9); }},
        {"disc_music", [](QPainter& p, const QColor& c) {
             QPainterPath plate;
             plate.addEllipse(QPointF(17.5, 17.5), 5.8, 5.8);
             p.save();
             clipOut(p, plate, 1.3);
             disc(p, c, {10.5, 10.5}, 8);
             p.restore();
             if (isLight(c)) {
                 stroke(p, c, plate, 1.5);
                 note(p, c, 12.6, 12.8, 0.42);
             } else {
                 fill(p, c, plate);
                 note(p, Qt::white, 12.6, 12.8, 0.42);
             }
         }},
        {"record", [](QPainter& p, const QColor& c) {
             QPainterPath ring;
             ring.addEllipse(QPointF(12, 12), 8, 8);
             stroke(p, c, ring, 1.8);
             QPainterPath dot;
             dot.addEllipse(QPointF(12, 12), 4.6, 4.6);
             const bool grey = c.saturation() < 40;
             fill(p, grey ? c : QColor(0xD9, 0x45, 0x3B), dot);
         }},
        {"match", [](QPainter& p, const QColor& c) {
             QPainterPath m = line({6, 12}, {18, 12});
             m.addPath(line({3, 6}, {3, 18}));
             m.addPath(line({21, 6}, {21, 18}));
             stroke(p, c, m, 2.0);
             fill(p, c, poly({{5, 12}, {9, 8.5}, {9, 15.5}}));
             fill(p, c, poly({{19, 12}, {15, 8.5}, {15, 15.5}}));
         }},
        {"dice", [](QPainter& p, const QColor& c) {
             QPainterPath box;
             box.addRoundedRect(QRectF(4, 4, 16, 16), 3.5, 3.5);
             stroke(p, c, box, 1.8);
             QPainterPath pips;
             for (QPointF pt : {QPointF(8.5, 8.5), QPointF(15.5, 8.5), QPointF(12, 12), QPointF(8.5, 15.5), QPointF(15.5, 15.5)})
                 pips.addEllipse(pt, 1.5, 1.5);
             fill(p, c, pips);
         }},
        {"dice_subset", [](QPainter& p, const QColor& c) {
             QPainterPath box;
             box.addRoundedRect(QRectF(2.5, 2.5, 13, 13), 3, 3);
             stroke(p, c, box, 1.7);
             QPainterPath pips;
             for (QPointF pt : {QPointF(6.3, 6.3), QPointF(11.7, 11.7), QPointF(9, 9)})
                 pips.addEllipse(pt, 1.3, 1.3);
             fill(p, c, pips);
             stroke(p, c, poly({{14, 19}, {16.5, 21.5}, {21.5, 15.5}}, false), 2.0);
         }},
        {"none", [](QPainter& p, const QColor& c) {
             QPainterPath ring;
             ring.addEllipse(QPointF(12, 12), 7.5, 7.5);
             ring.addPath(line({6.7, 17.3}, {17.3, 6.7}));
             stroke(p, c, ring, 2.0);
         }},
        {"folder", [](QPainter& p, const QColor& c) {
             stroke(p, c, poly({{3, 6.5}, {9, 6.5}, {11, 8.5}, {21, 8.5}, {21, 18.5}, {3, 18.5}}));
         }},
        {"tray_load", [](QPainter& p, const QColor& c) {
             QPainterPath m = line({12, 3.5}, {12, 13});
             m.addPath(poly({{8, 9.5}, {12, 13.5}, {16, 9.5}}, false));
             m.addPath(poly({{4, 14}, {4, 19.5}, {20, 19.5}, {20, 14}}, false));
             stroke(p, c, m, 2.0);
         }},
        {"eject", [](QPainter& p, const QColor& c) {
             fill(p, c, poly({{12, 5}, {19.5, 13.5}, {4.5, 13.5}}));
             QPainterPath b;
             b.addRoundedRect(QRectF(4.5, 16, 15, 3), 1, 1);
             fill(p, c, b);
         }},
        {"template", [](QPainter& p, const QColor& c) {
             QPainterPath grid;
             for (QPointF pt : {QPointF(3.5, 3.5), QPointF(13, 3.5), QPointF(3.5, 13), QPointF(13, 13)})
                 grid.addRoundedRect(QRectF(pt, QSizeF(7.5, 7.5)), 1.5, 1.5);
             stroke(p, c, grid, 1.7);
         }},
        {"film", [](QPainter& p, const QColor& c) { film(p, c, QRectF(3, 5, 18, 14)); }},
        {"film_add", [](QPainter& p, const QColor& c) {
             withBadge(p, c, [&] { film(p, c, QRectF(2, 3.5, 16, 13)); });
         }},
        {"films_add", [](QPainter& p, const QColor& c) {
             stackWithBadge(p, c, QRectF(5, 5.5, 14.5, 11.5), QRectF(1.5, 1.5, 13, 10), film);
         }},
        {"menu", [](QPainter& p, const QColor& c) {
             QPainterPath screen;
             screen.addRoundedRect(QRectF(2.5, 3.5, 19, 13.5), 2, 2);
             stroke(p, c, screen);
             QPainterPath stand = line({8.5, 20.5}, {15.5, 20.5});
             stand.addPath(line({12, 17}, {12, 20.5}));
             stroke(p, c, stand, 1.8);
             QPainterPath items;
             for (qreal y : {7.0, 10.2, 13.4})
                 items.addRoundedRect(QRectF(5.5, y - 0.9, 7, 1.8), 0.9, 0.9);
             fill(p, c, items);
             fill(p, c, poly({{15, 7.5}, {19, 10.25}, {15, 13}}));
         }},
        {"burn", [](QPainter& p, const QColor& c) {
             const bool grey = c.saturation() < 40 || c == QColor(Qt::white);
             QPainterPath flame;
             flame.moveTo(18, 22);
             flame.cubicTo(13.2, 22, 13.5, 17, 16.5, 13.5);
             flame.cubicTo(16.5, 15.8, 17.5, 16.5, 18.2, 16.8);
             flame.cubicTo(18.5, 14.5, 19.5, 12.8, 20.8, 12);
             flame.cubicTo(20.5, 14.5, 23, 16.5, 22.5, 18.8);
             flame.cubicTo(22.2, 21, 20.3, 22, 18, 22);
             p.save();
             clipOut(p, flame, 1.4);
             disc(p, c, {10.5, 11.5}, 8.3);
             p.restore();
             fill(p, grey ? c : QColor(0xF0, 0x8A, 0x24), flame);
         }},
        {"globe", [](QPainter& p, const QColor& c) {
             QPainterPath g;
             g.addEllipse(QPointF(12, 12), 8.5, 8.5);
             g.addEllipse(QPointF(12, 12), 3.8, 8.5);
             g.addPath(line({3.5, 12}, {20.5, 12}));
             g.addPath(line({5, 7.5}, {19, 7.5}));
             g.addPath(line({5, 16.5}, {19, 16.5}));
             stroke(p, c, g, 1.5);
         }},
        {"transition", [](QPainter& p, const QColor& c) {
             QPainterPath a;
             a.addRoundedRect(QRectF(3, 4, 12, 10), 1.5, 1.5);
             stroke(p, c, a, 1.8);
             QPainterPath b;
             b.addRoundedRect(QRectF(9, 10, 12, 10), 1.5, 1.5);
             QColor light = c;
             light.setAlphaF(0.45);
             fill(p, light, b);
             stroke(p, c, b, 1.8);
         }},
        {"warning", [](QPainter& p, const QColor& c) {
             stroke(p, c, poly({{12, 3.5}, {21, 19.5}, {3, 19.5}}), 2.0);
             stroke(p, c, line({12, 9}, {12, 14}), 2.2);
             QPainterPath dot;
             dot.addEllipse(QPointF(12, 16.8), 1.2, 1.2);
             fill(p, c, dot);
         }},
        {"settings", [](QPainter& p, const QColor& c) {
             QPainterPath m;
             for (qreal y : {6.0, 12.0, 18.0})
                 m.addPath(line({4, y}, {20, y}));
             stroke(p, c, m, 1.8);
             QPainterPath knobs;
             knobs.addEllipse(QPointF(15, 6), 2.3, 2.3);
             knobs.addEllipse(QPointF(8, 12), 2.3, 2.3);
             knobs.addEllipse(QPointF(13, 18), 2.3, 2.3);
             fill(p, c, knobs);
         }},
        {"magnifier", [](QPainter& p, const QColor& c) {
             QPainterPath lens;
             lens.addEllipse(QPointF(10, 10), 5.5, 5.5);
             lens.addPath(line({14, 14}, {19.5, 19.5}));
             stroke(p, c, lens, 2.2);
         }},
        {"letter_t", [](QPainter& p, const QColor& c) {
             QPainterPath t = line({6, 6}, {18, 6});
             t.addPath(line({12, 6}, {12, 19}));
             stroke(p, c, t, 2.6);
         }},
        {"caption", [](QPainter& p, const QColor& c) {
             QPainterPath box;
             box.addRoundedRect(QRectF(3, 6, 18, 12), 2, 2);
             stroke(p, c, box, 1.6);
             QPainterPath lines = line({6.5, 11}, {17.5, 11});
             lines.addPath(line({6.5, 14.5}, {14, 14.5}));
             stroke(p, c, lines, 1.6);
         }},
        {"speaker", [](QPainter& p, const QColor& c) {
             fill(p, c, poly({{4, 9}, {8, 9}, {13, 4.5}, {13, 19.5}, {8, 15}, {4, 15}}));
             QPainterPath waves;
             const QRectF r1(10, 8, 8, 8), r2(8.5, 4.5, 13, 15);
             waves.arcMoveTo(r1, -50);
             waves.arcTo(r1, -50, 100);
             waves.arcMoveTo(r2, -50);
             waves.arcTo(r2, -50, 100);
             stroke(p, c, waves, 1.7);
         }},
    };
    return table;
}

} // namespace

bool drawGlyph(QPainter& p, const QString& name, const QRectF& box, const QColor& colour)
{
    const auto it = glyphs().constFind(name);
    if (it == glyphs().constEnd())
        return false;
    const qreal side = qMin(box.width(), box.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    p.scale(side / 24.0, side / 24.0);
    it.value()(p, colour);
    p.restore();
    return true;
}
