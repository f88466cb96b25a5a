#include "TimelinePictures.h"

#include "Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstring>

namespace {

// One item cell: a rounded card on a transparent (black) ground.
void card(QPainter& p, const QRectF& r, int state, qreal radius)
{
    const bool hot = state & 1;
    const bool selected = state & 2;
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    QColor top = selected ? palette::accentLight : QColor(0xFB, 0xFC, 0xFD);
    QColor bottom = selected ? QColor(0xC9, 0xDD, 0xF2) : QColor(0xE4, 0xE9, 0xEF);
    if (hot) {
        top = top.lighter(104);
        bottom = bottom.lighter(106);
    }
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setBrush(fill);
    p.setPen(QPen(selected ? palette::accent : (hot ? palette::accentDark.lighter(150) : palette::line),
                  selected || hot ? 2.0 : 1.0));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
}

void titleGlyph(QPainter& p, const QRectF& r, bool credit)
{
    p.setPen(QPen(palette::slate, 2, Qt::SolidLine, Qt::RoundCap));
    const qreal x0 = r.left() + 16;
    const qreal x1 = r.right() - 16;
    if (!credit) {
        // A title card: a bold bar over two thin lines.
        p.setPen(QPen(palette::accentDark, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x0, r.top() + 22), QPointF(x1, r.top() + 22));
        p.setPen(QPen(palette::slate, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x0 + 6, r.top() + 32), QPointF(x1 - 6, r.top() + 32));
    } else {
        // Rolling credits: centred lines of different lengths and an arrow up.
        const qreal widths[] = {0.8, 0.55, 0.7};
        for (int i = 0; i < 3; ++i) {
            const qreal w = (x1 - x0) * widths[i];
            const qreal cx = (x0 + x1) / 2;
            p.drawLine(QPointF(cx - w / 2, r.top() + 16 + i * 7), QPointF(cx + w / 2, r.top() + 16 + i * 7));
        }
    }
}

} // namespace

QImage timelineStrip(const char* kind)
{
    if (std::strcmp(kind, "music") == 0) {
        QImage strip(9 * 6, 30, QImage::Format_RGB32);
        strip.fill(Qt::black);
        QPainter p(&strip);
        p.setRenderHint(QPainter::Antialiasing);
        for (int cell = 0; cell < 6; ++cell) {
            const bool selected = cell < 3;
            const int piece = cell % 3; // 0 left cap, 1 middle, 2 right cap
            const QColor top = selected ? palette::accent : QColor(0xB9, 0xD6, 0xF2);
            const QColor bottom = selected ? palette::accentDark : QColor(0x8F, 0xBA, 0xE3);
            QLinearGradient g(0, 2, 0, 16);
            g.setColorAt(0, top);
            g.setColorAt(1, bottom);
            p.save();
            p.setClipRect(cell * 9, 0, 9, 30);
            QRectF band(cell * 9 - (piece == 0 ? 0 : 12), 2, 9 + (piece == 1 ? 24 : 12), 16);
            if (piece == 2)
                band.moveLeft(cell * 9 - 12);
            p.setPen(QPen(bottom.darker(115), 1));
            p.setBrush(g);
            p.drawRoundedRect(band.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
            p.restore();
        }
        return strip;
    }
    int size = 100;
    if (std::strcmp(kind, "transition") == 0)
        size = 50;
    else if (std::strcmp(kind, "title") == 0 || std::strcmp(kind, "credit") == 0)
        size = 70;
    QImage strip(size * 4, size, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int state = 0; state < 4; ++state) {
        const QRectF r(state * size, 0, size, size);
        card(p, r, state, size == 50 ? 8 : 6);
        if (size == 100) {
            // The thumbnail well and the two hot-spot boxes.
            p.setPen(QPen(palette::line, 1));
            p.setBrush(QColor(0xF7, 0xF9, 0xFB));
            p.drawRect(QRectF(r.left() + 9.5, 14.5, 81, 61));
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(r.left() + 10.5, 76.5, 29, 14), 3, 3);
            p.drawRoundedRect(QRectF(r.left() + 60.5, 76.5, 29, 14), 3, 3);
            // A small speaker in the sound box.
            p.setPen(Qt::NoPen);
            p.setBrush(palette::muted);
            QPainterPath speaker;
            speaker.moveTo(r.left() + 64, 81);
            speaker.lineTo(r.left() + 67, 81);
            speaker.lineTo(r.left() + 71, 78);
            speaker.lineTo(r.left() + 71, 89);
            speaker.lineTo(r.left() + 67, 86);
            speaker.lineTo(r.left() + 64, 86);
            speaker.closeSubpath();
            p.drawPath(speaker);
        } else if (size == 50) {
            p.setPen(QPen(palette::line, 1));
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(r.left() + 5.5, 34.5, 39, 11), 3, 3);
        } else {
            titleGlyph(p, r, std::strcmp(kind, "credit") == 0);
        }
    }
    return strip;
}

QImage transitionSample(int n)
{
    QImage image(384, 288, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (n == 1) {
        // Morning hills under a blue sky.
        QLinearGradient sky(0, 0, 0, 288);
        sky.setColorAt(0, QColor(0x4A, 0x90, 0xD9));
        sky.setColorAt(0.6, QColor(0xBF, 0xDD, 0xF5));
        p.fillRect(image.rect(), sky);
        QRadialGradient sun(QPointF(300, 70), 40);
        sun.setColorAt(0, QColor(0xFF, 0xF6, 0xC8));
        sun.setColorAt(1, QColor(0xFF, 0xF6, 0xC8, 0));
        p.setBrush(sun);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(300, 70), 40, 40);
        QPainterPath hills;
        hills.moveTo(0, 200);
        hills.cubicTo(90, 150, 170, 230, 260, 180);
        hills.cubicTo(320, 150, 360, 170, 384, 165);
        hills.lineTo(384, 288);
        hills.lineTo(0, 288);
        p.setBrush(QColor(0x4E, 0x9A, 0x4B));
        p.drawPath(hills);
        QPainterPath near;
        near.moveTo(0, 250);
        near.cubicTo(120, 215, 220, 270, 384, 230);
        near.lineTo(384, 288);
        near.lineTo(0, 288);
        p.setBrush(QColor(0x35, 0x7A, 0x38));
        p.drawPath(near);
    } else {
        // An evening sea.
        QLinearGradient sky(0, 0, 0, 170);
        sky.setColorAt(0, QColor(0x3B, 0x2F, 0x6B));
        sky.setColorAt(1, QColor(0xF2, 0x9B, 0x5C));
        p.fillRect(QRect(0, 0, 384, 170), sky);
        QLinearGradient sea(0, 170, 0, 288);
        sea.setColorAt(0, QColor(0x2D, 0x5D, 0x8A));
        sea.setColorAt(1, QColor(0x15, 0x2E, 0x4D));
        p.fillRect(QRect(0, 170, 384, 118), sea);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xC8, 0x70));
        p.drawEllipse(QPointF(130, 170), 34, 34);
        p.fillRect(QRect(0, 170, 384, 118), sea);
        p.setBrush(QColor(0xFF, 0xC8, 0x70, 120));
        for (int i = 0; i < 6; ++i)
            p.drawRect(QRectF(104 + i * 3, 180 + i * 14, 52 - i * 6, 3));
    }
    return image;
}
