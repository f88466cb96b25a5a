#include "Pictures.h"

#include "Glyphs.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

QImage canvas(int w, int h, const QColor& fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

QFont font(int px, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

void roundedCard(QPainter& p, const QRectF& r, qreal radius, const QColor& fillColour, const QColor& border,
                 qreal borderWidth = 1.0)
{
    QPainterPath path;
    const qreal inset = borderWidth / 2;
    path.addRoundedRect(r.adjusted(inset, inset, -inset, -inset), radius, radius);
    p.setPen(border.isValid() ? QPen(border, borderWidth) : QPen(Qt::NoPen));
    p.setBrush(fillColour);
    p.drawPath(path);
}

// A picture of horizontal lines, one colour per row.
QImage rows(int width, std::initializer_list<QColor> colours)
{
    QImage image = canvas(width, int(colours.size()));
    int y = 0;
    for (const QColor& c : colours) {
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, c);
        ++y;
    }
    return image;
}

// A little landscape photograph, used as illustration.
void landscape(QPainter& p, const QRectF& r, const QColor& sky, const QColor& hill, const QColor& sun)
{
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(r, 3, 3);
    p.setClipPath(clip);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, sky.lighter(115));
    g.setColorAt(1, sky);
    p.fillRect(r, g);
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.3), r.height() * 0.12,
                  r.height() * 0.12);
    QPainterPath hills;
    hills.moveTo(r.left(), r.bottom());
    hills.lineTo(r.left(), r.top() + r.height() * 0.7);
    hills.cubicTo(r.left() + r.width() * 0.25, r.top() + r.height() * 0.45, r.left() + r.width() * 0.45,
                  r.top() + r.height() * 0.6, r.left() + r.width() * 0.6, r.top() + r.height() * 0.62);
    hills.cubicTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.64, r.right(), r.top() + r.height() * 0.55,
                  r.right(), r.top() + r.height() * 0.55);
    hills.lineTo(r.right(), r.bottom());
    hills.closeSubpath();
    p.setBrush(hill);
    p.drawPath(hills);
    p.restore();
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 3, 3);
}

} // namespace

QImage tabPiece(const QString& piece)
{
    if (piece == QLatin1String("background")) {
        QImage image = canvas(64, 29, palette::page);
        QPainter p(&image);
        p.setPen(palette::line);
        p.drawLine(0, 28, 63, 28);
        return image;
    }
    if (piece == QLatin1String("separator")) {
        QImage image = canvas(1, 14, palette::line);
        return image;
    }
    // The selected tab: 25 high from the strip's top + 4, covering its bottom line.
    // The caps are 12 wide: a tab's text starts 10 pixels after its left cap
    // and the separator after it comes right cap + 2 pixels after the text's
    // start, so narrower caps would put the separator into the text.
    const bool left = piece == QLatin1String("left");
    const bool right = piece == QLatin1String("right");
    const int w = left || right ? 12 : 4;
    QImage image = canvas(w, 25, palette::page);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    if (left)
        body.addRoundedRect(QRectF(0.5, 0.5, 24, 30), 5, 5);
    else if (right)
        body.addRoundedRect(QRectF(-12.5, 0.5, 24, 30), 5, 5);
    else
        body.addRect(QRectF(-2, 0.5, 8, 30));
    p.setPen(QPen(palette::line, 1));
    p.setBrush(palette::tabPage);
    p.drawPath(body);
    // An accent line along the top of the selected tab.
    p.setClipPath(body);
    p.fillRect(QRectF(-14, 0, 40, 2.5), palette::accent);
    return image;
}

QImage albumTile(const QString& state, bool video)
{
    QImage image = canvas(230, 70, palette::page);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fillColour = Qt::white, border = QColor(0xD5, 0xDD, 0xE7), plate = QColor(0xEA, 0xF1, 0xF9);
    qreal borderWidth = 1;
    if (state == QLatin1String("selected")) {
        fillColour = palette::accentLight;
        border = palette::accent;
        plate = QColor(0xCC, 0xDF, 0xF3);
        borderWidth = 2;
    } else if (state == QLatin1String("grayed")) {
        fillColour = QColor(0xEE, 0xF1, 0xF5);
        border = QColor(0xB8, 0xC3, 0xD0);
        plate = QColor(0xE1, 0xE6, 0xEC);
    }
    roundedCard(p, QRectF(1, 1, 228, 68), 7, fillColour, border, borderWidth);
    // The album list draws onto the tile at fixed places: the album's number
    // at (5, 29)-(31, 49), its picture into (28, 11)-(66, 55) and its texts
    // from x = 87. The tile gives the number a plate and the picture a frame
    // with a stand-in picture for albums that have none yet.
    roundedCard(p, QRectF(4, 27, 25, 20), 4, plate, QColor());
    roundedCard(p, QRectF(25, 8, 45, 50), 5, plate, QColor());
    const QRectF picture(28, 11, 38, 44);
    if (video) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3A, 0x45, 0x54));
        p.drawRoundedRect(picture, 3, 3);
        landscape(p, picture.adjusted(3, 8, -3, -8), QColor(0x8C, 0xC2, 0xEA), QColor(0x5B, 0x9E, 0x6E),
                  QColor(0xFF, 0xD2, 0x6E));
        p.setBrush(QColor(0xF5, 0xF7, 0xFA));
        for (int i = 0; i < 4; ++i) {
            p.drawRect(QRectF(31 + i * 9, 13, 4, 3));
            p.drawRect(QRectF(31 + i * 9, 50, 4, 3));
        }
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 30));
        p.drawRoundedRect(picture.translated(2, 2), 3, 3);
        landscape(p, picture, QColor(0x8C, 0xC2, 0xEA), QColor(0x5B, 0x9E, 0x6E), QColor(0xFF, 0xD2, 0x6E));
    }
    return image;
}

QImage hintPicture(int id)
{
    static const char* const glyphOf[13] = {"album_add", "settings", "photo",   "transition", "dice",
                                            "disc_music", "record",  "note",    "",           "",
                                            "burn",       "warning", "film"};
    QImage image = canvas(360, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The processing-error dialog gets the band in a warm warning tone.
    const bool warning = id == 11;
    QLinearGradient g(0, 0, 360, 0);
    g.setColorAt(0, warning ? QColor(0xB9, 0x4A, 0x2C) : QColor(0x2A, 0x6F, 0xB0));
    g.setColorAt(1, warning ? QColor(0xE4, 0x8E, 0x5A) : QColor(0x6A, 0xAB, 0xE0));
    p.fillRect(image.rect(), g);
    // Soft rings on the right give the band some depth.
    p.setPen(QPen(QColor(255, 255, 255, 40), 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(330, 10), 46, 46);
    p.setPen(QPen(QColor(255, 255, 255, 25), 6));
    p.drawEllipse(QPointF(270, 52), 30, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 38));
    p.drawEllipse(QPointF(30, 24), 20, 20);
    drawGlyph(p, QString::fromLatin1(glyphOf[id % 13]), QRectF(14, 8, 32, 32), Qt::white);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(0, 47, 359, 47);
    return image;
}

QImage outputFormatPicture(int index)
{
    QImage image = canvas(46, 30, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    struct Disc {
        const char* label;
        QColor colour;
    };
    const Disc discs[4] = {{"DVD", QColor(0x2F, 0x7B, 0xBF)},
                           {"VCD", QColor(0x3B, 0x9C, 0x7A)},
                           {"SVCD", QColor(0x7A, 0x5C, 0xB8)},
                           {"BD", QColor(0x1D, 0x4F, 0x91)}};
    if (index < 4) {
        const Disc& d = discs[index];
        QRadialGradient g(QPointF(12, 13), 13);
        g.setColorAt(0, d.colour.lighter(160));
        g.setColorAt(1, d.colour);
        p.setPen(QPen(d.colour.darker(130), 1));
        p.setBrush(g);
        p.drawEllipse(QPointF(13, 15), 11.5, 11.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(13, 15), 3, 3);
        p.setPen(QPen(QColor(255, 255, 255, 120), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(5, 7, 16, 16), 100 * 16, 60 * 16);
        p.setPen(d.colour.darker(120));
        p.setFont(font(index == 2 ? 7 : 9, true));
        p.drawText(QRectF(25, 8, 21, 14), Qt::AlignCenter, QString::fromLatin1(d.label));
        return image;
    }
    if (index == 4) {
        drawGlyph(p, QStringLiteral("globe"), QRectF(3, 2, 26, 26), QColor(0x2F, 0x7B, 0xBF));
        p.setPen(QColor(0x2F, 0x7B, 0xBF));
        p.setFont(font(9, true));
        p.drawText(QRectF(26, 8, 20, 14), Qt::AlignCenter, QStringLiteral("Web"));
        return image;
    }
    // The video-file groups' pictures: MP4, AVI, the DVD, VCD and SVCD
    // files (MPEG), a plain video, then formats no group uses yet.
    static const char* const videoLabels[11] = {"MP4", "AVI", "DVD", "VCD", "SVCD", "Video",
                                                "FLV", "HD",  "iPod", "PSP", "Phone"};
    const QString label = QString::fromLatin1(videoLabels[(index - 5) % 11]);
    const QRectF frame(2, 3, 42, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x45, 0x54));
    p.drawRoundedRect(frame, 3, 3);
    p.setBrush(QColor(0xF5, 0xF7, 0xFA));
    for (int i = 0; i < 7; ++i) {
        p.drawRect(QRectF(5 + i * 5.6, 4.5, 2.6, 2));
        p.drawRect(QRectF(5 + i * 5.6, 23.5, 2.6, 2));
    }
    QLinearGradient g(0, 8, 0, 22);
    g.setColorAt(0, QColor(0x4D, 0x9A, 0xDA));
    g.setColorAt(1, QColor(0x2F, 0x6F, 0xAE));
    p.setBrush(g);
    p.drawRect(QRectF(4, 8, 38, 14));
    p.setPen(Qt::white);
    p.setFont(font(label.size() > 3 ? 8 : 9, true));
    p.drawText(QRectF(4, 8, 38, 14), Qt::AlignCenter, label);
    return image;
}

QImage miscBitmap(int id)
{
    switch (id) {
    case 0:
    case 1: {
        // Header sort arrows in the face, shadow and light greys, which the
        // program maps onto the palette's 3-D colours.
        QImage image = canvas(9, 8, QColor(192, 192, 192));
        QPainter p(&image);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(128, 128, 128));
        if (id == 0)
            p.drawPolygon(QPolygonF({QPointF(0.5, 6.5), QPointF(4.5, 1), QPointF(8.5, 6.5)}));
        else
            p.drawPolygon(QPolygonF({QPointF(0.5, 1.5), QPointF(4.5, 7), QPointF(8.5, 1.5)}));
        return image;
    }
    case 2:
    case 3:
    case 4:
    case 10:
    case 11:
    case 12: {
        const bool big = id < 10;
        const int w = big ? 112 : 78, h = big ? 86 : 78;
        const int state = big ? id - 2 : id - 10;
        QImage image = canvas(w, h);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor fills[3] = {Qt::white, palette::accentLight, QColor(0xEE, 0xF1, 0xF5)};
        const QColor borders[3] = {QColor(0xD5, 0xDD, 0xE7), palette::accent, QColor(0x9A, 0xA9, 0xBB)};
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 18));
        p.drawRoundedRect(QRectF(2, 3, w - 3, h - 3), 6, 6);
        roundedCard(p, QRectF(1, 1, w - 3, h - 3), 6, fills[state], borders[state], state == 1 ? 2 : 1);
        return image;
    }
    case 5: {
        QImage image = canvas(32, 32);
        QPainter p(&image);
        drawGlyph(p, QStringLiteral("photo"), QRectF(0, 0, 32, 32), QColor(0xA7, 0xB3, 0xC2));
        return image;
    }
    case 6:
    case 7:
    case 8:
    case 9: {
        static const char* const glyph[4] = {"sun", "magnifier", "letter_t", "caption"};
        static const QColor colours[4] = {QColor(0xE8, 0x8B, 0x1E), QColor(0x3B, 0x9C, 0x7A),
                                          QColor(0x7A, 0x5C, 0xB8), QColor(0x2F, 0x7B, 0xBF)};
        QImage image = canvas(14, 14);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        roundedCard(p, QRectF(0, 0, 14, 14), 3.5, colours[id - 6], QColor());
        drawGlyph(p, QString::fromLatin1(glyph[id - 6]), QRectF(1.5, 1.5, 11, 11), Qt::white);
        return image;
    }
    case 13: {
        // White is the transparent colour of the timeline's sound mark.
        QImage image = canvas(13, 13, Qt::white);
        QPainter p(&image);
        drawGlyph(p, QStringLiteral("speaker"), QRectF(0, 0, 13, 13), palette::accent);
        return image;
    }
    case 14:
    case 15: {
        // Pure red (0x0000FF as a colour reference) is the transparent colour.
        const int cells = id == 14 ? 1 : 2;
        QImage image = canvas(16 * cells, 16, QColor(255, 0, 0));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        if (id == 14) {
            drawGlyph(p, QStringLiteral("note"), QRectF(0, 0, 16, 16), palette::accent);
        } else {
            drawGlyph(p, QStringLiteral("photo"), QRectF(0, 0, 16, 16), palette::slate);
            drawGlyph(p, QStringLiteral("film"), QRectF(16, 0, 16, 16), palette::slate);
        }
        return image;
    }
    case 16:
        // The slide bar's track and selected range: stretched sideways, so
        // only their rows matter.
        return rows(8, {QColor(0xA9, 0xB6, 0xC5), QColor(0xDD, 0xE3, 0xEA), QColor(0xE6, 0xEB, 0xF0),
                        QColor(0xE6, 0xEB, 0xF0), QColor(0xEE, 0xF2, 0xF6), QColor(0xFF, 0xFF, 0xFF)});
    case 17:
        return rows(8, {QColor(0x23, 0x5F, 0x98), QColor(0x3C, 0x86, 0xC9), QColor(0x4A, 0x93, 0xD3),
                        QColor(0x4A, 0x93, 0xD3), QColor(0x5F, 0xA3, 0xDC), QColor(0x8F, 0xC0, 0xE8)});
    case 18: {
        QImage image = canvas(11, 20);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 11, 0);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, QColor(0xE4, 0xEC, 0xF5));
        p.setPen(QPen(palette::accent, 1.2));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(0.6, 0.6, 9.8, 18.8), 3, 3);
        p.setPen(QPen(palette::accent, 1));
        p.drawLine(QPointF(5.5, 5), QPointF(5.5, 15));
        return image;
    }
    default:
        return QImage();
    }
}

QImage resourceBitmap(int id)
{
    if (id == 101) {
        QImage image = canvas(480, 280);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 480, 280);
        g.setColorAt(0, QColor(0x1B, 0x45, 0x72));
        g.setColorAt(1, QColor(0x3D, 0x86, 0xC6));
        p.fillRect(image.rect(), g);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 18));
        p.drawEllipse(QPointF(420, 40), 140, 140);
        p.drawEllipse(QPointF(60, 300), 120, 120);
        // A small fan of photographs.
        const struct { qreal angle; QColor sky, hill, sun; } cards[3] = {
            {-14, QColor(0xF4, 0xC2, 0x8F), QColor(0xC0, 0x7A, 0x52), QColor(0xFF, 0xF1, 0xC4)},
            {-2, QColor(0x9F, 0xD3, 0xF2), QColor(0x4E, 0x95, 0x64), QColor(0xFF, 0xE0, 0x80)},
            {11, QColor(0xC9, 0xB8, 0xF0), QColor(0x6A, 0x58, 0xA8), QColor(0xFF, 0xF4, 0xD8)},
        };
        for (int i = 0; i < 3; ++i) {
            p.save();
            p.translate(352 + i * 24, 150 - i * 6);
            p.rotate(cards[i].angle);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 60));
            p.drawRoundedRect(QRectF(-56, -38, 112, 80), 5, 5);
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(-60, -42, 112, 80), 5, 5);
            landscape(p, QRectF(-54, -36, 100, 68), cards[i].sky, cards[i].hill, cards[i].sun);
            p.restore();
        }
        p.setPen(Qt::white);
        p.setFont(font(30, true));
        p.drawText(QRectF(32, 70, 300, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Glennary"));
        p.setFont(font(18));
        p.drawText(QRectF(32, 108, 300, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vivoduvevevo"));
        // No words but the name and the version: one picture serves every
        // language (an English line stood untranslated in German).
        p.setPen(QColor(255, 255, 255, 150));
        p.setFont(font(11));
        p.drawText(QRectF(32, 240, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Version 8.05 (Build 1805)"));
        return image;
    }
    if (id == 102) {
        // The TV frame around the disc-menu canvas: 20-pixel top and left
        // edges, a 30-pixel right edge with a shadow, and a 45-pixel bottom
        // with a centre piece at x 100..240.
        const int w = 340, h = 200;
        QImage image = canvas(w, h, palette::page);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 35));
        p.drawRoundedRect(QRectF(8, 8, w - 14, h - 40), 14, 14);
        QLinearGradient bezel(0, 0, 0, h - 45);
        bezel.setColorAt(0, QColor(0x4A, 0x55, 0x64));
        bezel.setColorAt(1, QColor(0x2B, 0x33, 0x40));
        p.setBrush(bezel);
        p.drawRoundedRect(QRectF(1, 1, w - 12, h - 44), 12, 12);
        p.setBrush(QColor(0x1B, 0x21, 0x2B));
        p.drawRect(QRectF(19, 19, w - 49, h - 64));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(20, 20, w - 51, h - 66));
        // Bottom band: a stand under the centre piece, with a power light.
        QLinearGradient stand(0, h - 45, 0, h);
        stand.setColorAt(0, QColor(0x3A, 0x44, 0x52));
        stand.setColorAt(1, QColor(0x5A, 0x66, 0x76));
        p.setBrush(stand);
        p.drawRoundedRect(QRectF(130, h - 30, 80, 10), 3, 3);
        p.drawRoundedRect(QRectF(105, h - 20, 130, 12), 6, 6);
        p.setBrush(QColor(0x6F, 0xD3, 0x8C));
        p.drawEllipse(QPointF(170, h - 37), 2.5, 2.5);
        return image;
    }
    // The audio CD dialog's 16 x 16 icons: stop, eject, play.
    const struct {
        int id;
        const char* glyph;
    } icons[] = {{234, "stop"}, {235, "eject"}, {236, "play"}};
    for (const auto& icon : icons) {
        if (id != icon.id)
            continue;
        QImage image = canvas(16, 16);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        drawGlyph(p, QString::fromLatin1(icon.glyph), QRectF(0, 0, 16, 16), palette::accentDark);
        return image;
    }
    return QImage();
}
