// Draws the disc-menu templates' pictures at build time.
//
//   qfu_menu_artgen <output content folder> <template source folder> <stamp file>
//   qfu_menu_artgen --motion <template folder name> <frames folder>
//
// For every template XML of the source folder it draws, into
// <output>/template/<folder>/: "background.png" (1024 x 576, so that a 16:9
// menu has its whole picture and a 4:3 menu the middle 768 columns),
// "preview.png" (the picture of the template list: the background with the
// template's slots sketched in) and, where the template names them, the
// page buttons "previous.png" and "next.png". Everything is drawn from fixed
// seeds, so every build draws the same pictures.
//
// --motion writes the frames of a template's looping motion background
// (25 per second, seamless), which scripts/make-menu-media.sh encodes.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int W = 1024;
constexpr int H = 576;
constexpr int kDesignLeft = (W - 768) / 2;
constexpr double kPi = 3.14159265358979323846;

// A small fixed random sequence (the same on every system).
class Rng {
public:
    explicit Rng(unsigned seed) : m_state(seed * 2654435761u + 1) {}
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return double(m_state >> 8) / double(1u << 24);
    }
    double range(double a, double b) { return a + (b - a) * next(); }

private:
    unsigned m_state;
};

struct Template {
    QString xml;
    QString folder;
    QList<QRect> slotRects;
    QRect title;
    bool previousImage = false;
    bool nextImage = false;
    QString rotation;
};

bool readTemplate(const QString& path, Template& t)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    t.xml = path;
    QXmlStreamReader x(&f);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto a = x.attributes();
        auto rect = [&a] {
            return QRect(a.value("x").toInt(), a.value("y").toInt(), a.value("width").toInt(),
                         a.value("height").toInt());
        };
        if (x.name() == QLatin1String("menu"))
            t.folder = a.value("folder").toString();
        else if (x.name() == QLatin1String("slot"))
            t.slotRects << rect();
        else if (x.name() == QLatin1String("title"))
            t.title = rect();
        else if (x.name() == QLatin1String("button") && !a.value("image").isEmpty()) {
            if (a.value("kind") == QLatin1String("previous"))
                t.previousImage = true;
            else
                t.nextImage = true;
        }
    }
    return !x.hasError() && !t.folder.isEmpty();
}

void vignette(QPainter& p, double strength)
{
    QRadialGradient g(W / 2.0, H / 2.0, W * 0.62);
    g.setColorAt(0.55, QColor(0, 0, 0, 0));
    g.setColorAt(1.0, QColor(0, 0, 0, int(255 * strength)));
    p.fillRect(0, 0, W, H, g);
}

void glow(QPainter& p, QPointF c, double r, QColor colour)
{
    QRadialGradient g(c, r);
    g.setColorAt(0, colour);
    QColor edge = colour;
    edge.setAlpha(0);
    g.setColorAt(1, edge);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// --- the backgrounds ----------------------------------------------------------------

void drawBasic(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor(0x1B, 0x4A, 0x86));
    sky.setColorAt(0.55, QColor(0x0E, 0x2B, 0x55));
    sky.setColorAt(1, QColor(0x05, 0x12, 0x26));
    p.fillRect(0, 0, W, H, sky);
    // Light beams from the top left.
    for (int i = 0; i < 6; ++i) {
        QPainterPath beam;
        const double x0 = -120 + i * 150, spread = 90 + i * 25;
        beam.moveTo(x0, -20);
        beam.lineTo(x0 + 60, -20);
        beam.lineTo(x0 + 520 + spread, H + 40);
        beam.lineTo(x0 + 380, H + 40);
        beam.closeSubpath();
        QLinearGradient g(0, 0, 0, H);
        g.setColorAt(0, QColor(255, 255, 255, 34 - i * 3));
        g.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillPath(beam, g);
    }
    Rng rng(19);
    for (int i = 0; i < 38; ++i) {
        const double r = rng.range(8, 46);
        glow(p, QPointF(rng.range(0, W), rng.range(0, H)), r,
             QColor(140 + int(rng.range(0, 100)), 190 + int(rng.range(0, 60)), 255, int(rng.range(14, 46))));
    }
    // A soft floor of light under the albums.
    glow(p, QPointF(W / 2.0, H * 1.05), W * 0.55, QColor(80, 150, 255, 60));
    vignette(p, 0.55);
}

void drawParty(QPainter& p)
{
    QRadialGradient bg(W / 2.0, H * 0.45, W * 0.7);
    bg.setColorAt(0, QColor(0xA4, 0x32, 0xB8));
    bg.setColorAt(0.6, QColor(0x5C, 0x12, 0x72));
    bg.setColorAt(1, QColor(0x22, 0x04, 0x2E));
    p.fillRect(0, 0, W, H, bg);
    const QColor palette[] = {QColor(255, 225, 77), QColor(77, 240, 255), QColor(255, 105, 180),
                              QColor(150, 255, 90), QColor(255, 150, 50), QColor(255, 255, 255)};
    Rng rng(7);
    // Streamers.
    for (int i = 0; i < 9; ++i) {
        QPainterPath s;
        const double y = rng.range(-40, H + 40);
        s.moveTo(-40, y);
        s.cubicTo(W * 0.3, y + rng.range(-260, 260), W * 0.7, y + rng.range(-260, 260), W + 40,
                  y + rng.range(-200, 200));
        QColor c = palette[i % 6];
        c.setAlpha(70);
        p.setPen(QPen(c, rng.range(6, 14), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(s);
    }
    // Confetti.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 420; ++i) {
        QColor c = palette[int(rng.range(0, 5.99))];
        c.setAlpha(int(rng.range(120, 230)));
        p.save();
        p.translate(rng.range(0, W), rng.range(0, H));
        p.rotate(rng.range(0, 180));
        p.setBrush(c);
        if (i % 3 == 0)
            p.drawEllipse(QPointF(0, 0), 3.5, 3.5);
        else
            p.drawRect(QRectF(-5, -2.5, 10, 5));
        p.restore();
    }
    for (int i = 0; i < 10; ++i)
        glow(p, QPointF(rng.range(0, W), rng.range(0, H)), rng.range(60, 140), QColor(255, 200, 255, 30));
    vignette(p, 0.5);
}

void snowflake(QPainter& p, QPointF c, double r, double angle, QColor colour)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.setPen(QPen(colour, std::max(1.0, r / 9), Qt::SolidLine, Qt::RoundCap));
    for (int arm = 0; arm < 6; ++arm) {
        p.drawLine(QPointF(0, 0), QPointF(0, -r));
        p.drawLine(QPointF(0, -r * 0.55), QPointF(-r * 0.25, -r * 0.8));
        p.drawLine(QPointF(0, -r * 0.55), QPointF(r * 0.25, -r * 0.8));
        p.rotate(60);
    }
    p.restore();
}

void drawXmas(QPainter& p)
{
    QRadialGradient bg(W / 2.0, H * 0.4, W * 0.75);
    bg.setColorAt(0, QColor(0x1F, 0x66, 0x3C));
    bg.setColorAt(0.55, QColor(0x0E, 0x3B, 0x24));
    bg.setColorAt(1, QColor(0x3E, 0x06, 0x0C));
    p.fillRect(0, 0, W, H, bg);
    Rng rng(64);
    for (int i = 0; i < 70; ++i)
        snowflake(p, QPointF(rng.range(0, W), rng.range(0, H)), rng.range(6, 28), rng.range(0, 60),
                  QColor(255, 255, 255, int(rng.range(40, 150))));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 260; ++i) {
        p.setBrush(QColor(255, 255, 255, int(rng.range(60, 200))));
        const double r = rng.range(0.8, 2.6);
        p.drawEllipse(QPointF(rng.range(0, W), rng.range(0, H)), r, r);
    }
    // Snow along the bottom.
    QPainterPath drift;
    drift.moveTo(0, H);
    drift.lineTo(0, H - 40);
    drift.cubicTo(W * 0.25, H - 85, W * 0.45, H - 20, W * 0.62, H - 55);
    drift.cubicTo(W * 0.8, H - 90, W * 0.92, H - 35, W, H - 60);
    drift.lineTo(W, H);
    drift.closeSubpath();
    QLinearGradient snow(0, H - 90, 0, H);
    snow.setColorAt(0, QColor(235, 245, 255, 200));
    snow.setColorAt(1, QColor(190, 210, 235, 230));
    p.fillPath(drift, snow);
    // A golden glow behind the title.
    glow(p, QPointF(W / 2.0, 64), 300, QColor(255, 210, 120, 42));
    vignette(p, 0.45);
}

void drawVacation(QPainter& p)
{
    const double horizon = 300;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(0x23, 0x3E, 0x78));
    sky.setColorAt(0.45, QColor(0xB0, 0x5A, 0x8C));
    sky.setColorAt(0.8, QColor(0xF0, 0x7C, 0x5A));
    sky.setColorAt(1, QColor(0xFF, 0xC0, 0x6A));
    p.fillRect(QRectF(0, 0, W, horizon), sky);
    glow(p, QPointF(W / 2.0, horizon - 10), 300, QColor(255, 200, 120, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 170));
    p.drawEllipse(QPointF(W / 2.0, horizon - 10), 62, 62);
    // Sea.
    QLinearGradient sea(0, horizon, 0, H);
    sea.setColorAt(0, QColor(0xF2, 0x96, 0x62));
    sea.setColorAt(0.25, QColor(0x8C, 0x5E, 0x7A));
    sea.setColorAt(1, QColor(0x13, 0x3A, 0x62));
    p.fillRect(QRectF(0, horizon, W, H - horizon), sea);
    // The sun's path on the water and the waves.
    Rng rng(69);
    for (int i = 0; i < 90; ++i) {
        const double y = horizon + 4 + std::pow(rng.next(), 1.6) * (H - horizon);
        const double spread = 30 + (y - horizon) * 0.9;
        const double x = W / 2.0 + rng.range(-spread, spread);
        const double len = rng.range(14, 60) * (0.4 + (y - horizon) / (H - horizon));
        p.setPen(QPen(QColor(255, 220, 160, int(rng.range(50, 150))), 2));
        p.drawLine(QPointF(x - len / 2, y), QPointF(x + len / 2, y));
    }
    for (int i = 0; i < 60; ++i) {
        const double y = horizon + 10 + rng.next() * (H - horizon);
        const double x = rng.range(0, W);
        p.setPen(QPen(QColor(255, 255, 255, int(rng.range(15, 45))), 1.5));
        p.drawLine(QPointF(x, y), QPointF(x + rng.range(20, 70), y));
    }
    // Light clouds.
    for (int i = 0; i < 7; ++i)
        glow(p, QPointF(rng.range(0, W), rng.range(30, 190)), rng.range(60, 120), QColor(255, 200, 210, 36));
    vignette(p, 0.35);
}

void drawElegant(QPainter& p)
{
    QRadialGradient bg(W / 2.0, H * 0.35, W * 0.7);
    bg.setColorAt(0, QColor(0x24, 0x22, 0x26));
    bg.setColorAt(1, QColor(0x05, 0x05, 0x07));
    p.fillRect(0, 0, W, H, bg);
    const QColor gold(0xC9, 0xA3, 0x4E);
    const QRectF frame(kDesignLeft + 44, 24, 768 - 88, H - 48);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 2));
    p.drawRect(frame);
    p.setPen(QPen(QColor(gold.red(), gold.green(), gold.blue(), 150), 1));
    p.drawRect(frame.adjusted(7, 7, -7, -7));
    // Fans in the corners.
    const QPointF corners[] = {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()};
    const double starts[] = {270, 180, 0, 90};
    for (int c = 0; c < 4; ++c) {
        for (int r = 1; r <= 4; ++r) {
            const double rad = 12.0 * r + 6;
            p.setPen(QPen(QColor(gold.red(), gold.green(), gold.blue(), 220 - r * 35), 1.4));
            p.drawArc(QRectF(corners[c].x() - rad, corners[c].y() - rad, 2 * rad, 2 * rad), int(starts[c] * 16),
                      90 * 16);
        }
    }
    // The rule under the title.
    QLinearGradient rule(kDesignLeft + 180, 0, kDesignLeft + 588, 0);
    rule.setColorAt(0, QColor(gold.red(), gold.green(), gold.blue(), 0));
    rule.setColorAt(0.5, gold);
    rule.setColorAt(1, QColor(gold.red(), gold.green(), gold.blue(), 0));
    p.fillRect(QRectF(kDesignLeft + 180, 104, 408, 2), rule);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.save();
    p.translate(W / 2.0, 105);
    p.rotate(45);
    p.drawRect(QRectF(-4, -4, 8, 8));
    p.restore();
    vignette(p, 0.4);
}

void drawCinema(QPainter& p)
{
    // Curtain folds.
    for (int x = 0; x < W; ++x) {
        const double fold = 0.5 + 0.5 * std::sin(x / 34.0) * std::sin(x / 91.0 + 1.3);
        const int r = int(70 + 120 * fold), g = int(6 + 14 * fold), b = int(10 + 16 * fold);
        QLinearGradient v(0, 0, 0, H);
        v.setColorAt(0, QColor(r * 6 / 10, g, b));
        v.setColorAt(0.5, QColor(r, g, b));
        v.setColorAt(1, QColor(r * 5 / 10, g, b));
        p.fillRect(QRectF(x, 0, 1, H), v);
    }
    // The valance.
    QPainterPath valance;
    valance.moveTo(0, 0);
    valance.lineTo(W, 0);
    valance.lineTo(W, 26);
    for (int i = 16; i >= 0; --i) {
        const double x = i * W / 16.0;
        valance.quadTo(x + W / 32.0, 44, x, 26);
    }
    valance.closeSubpath();
    QLinearGradient vg(0, 0, 0, 44);
    vg.setColorAt(0, QColor(0x50, 0x04, 0x08));
    vg.setColorAt(1, QColor(0x90, 0x14, 0x18));
    p.fillPath(valance, vg);
    p.setPen(QPen(QColor(0xE7, 0xC3, 0x6B), 2));
    p.drawLine(QPointF(0, 3), QPointF(W, 3));
    // Spotlight.
    glow(p, QPointF(W / 2.0, H * 0.48), 420, QColor(255, 220, 160, 55));
    // The film strip across the middle.
    const double top = 196, bottom = 346;
    p.fillRect(QRectF(0, top, W, bottom - top), QColor(12, 12, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xEE, 0xE4, 0xCC));
    for (double x = 6; x < W; x += 24) {
        p.drawRoundedRect(QRectF(x, top + 5, 12, 8), 2, 2);
        p.drawRoundedRect(QRectF(x, bottom - 13, 12, 8), 2, 2);
    }
    p.setBrush(QColor(40, 40, 40));
    for (int i = -2; i < 5; ++i)
        p.drawRect(QRectF(kDesignLeft + 132 - 12 + i * 176, top + 18, 176, bottom - top - 36));
    p.setBrush(QColor(25, 25, 25));
    for (int i = -2; i < 5; ++i)
        p.drawRect(QRectF(kDesignLeft + 132 - 12 + i * 176 + 6, top + 22, 164, bottom - top - 44));
    vignette(p, 0.5);
}

// The aurora at time t (seconds) of a loop of `period` seconds.
void drawAurora(QPainter& p, double t, double period)
{
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor(0x03, 0x0A, 0x16));
    sky.setColorAt(0.6, QColor(0x07, 0x1A, 0x2C));
    sky.setColorAt(1, QColor(0x0C, 0x26, 0x30));
    p.fillRect(0, 0, W, H, sky);
    Rng rng(85);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 220; ++i) {
        const double twinkle = 0.6 + 0.4 * std::sin(2 * kPi * (t / period) * (1 + i % 3) + i);
        p.setBrush(QColor(255, 255, 255, int(rng.range(50, 200) * twinkle)));
        const double r = rng.range(0.6, 1.8);
        p.drawEllipse(QPointF(rng.range(0, W), rng.range(0, H * 0.8)), r, r);
    }
    const double phase = 2 * kPi * t / period;
    const QColor colours[] = {QColor(90, 255, 170), QColor(60, 200, 255), QColor(170, 110, 255)};
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int band = 0; band < 3; ++band) {
        const double base = 150 + band * 70;
        for (int x = 0; x < W; x += 3) {
            const double u = double(x) / W;
            const double y = base + 55 * std::sin(2 * kPi * u * (1.2 + band * 0.3) + phase + band * 1.7) +
                             22 * std::sin(2 * kPi * u * 3.1 - 2 * phase + band);
            const double height = 120 + 60 * std::sin(2 * kPi * u * 2 + phase * (band % 2 ? -1 : 1));
            const double strength = 0.5 + 0.5 * std::sin(2 * kPi * u * 1.5 + phase + band * 2.1);
            QLinearGradient curtain(0, y - height, 0, y);
            QColor c = colours[band];
            c.setAlpha(0);
            curtain.setColorAt(0, c);
            c.setAlpha(int(46 * strength + 6));
            curtain.setColorAt(0.85, c);
            c.setAlpha(0);
            curtain.setColorAt(1, c);
            p.fillRect(QRectF(x, y - height, 3, height), curtain);
        }
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Hills against the sky.
    QPainterPath hills;
    hills.moveTo(0, H);
    hills.lineTo(0, H - 70);
    hills.cubicTo(W * 0.2, H - 120, W * 0.35, H - 60, W * 0.5, H - 95);
    hills.cubicTo(W * 0.7, H - 135, W * 0.85, H - 70, W, H - 100);
    hills.lineTo(W, H);
    hills.closeSubpath();
    p.fillPath(hills, QColor(2, 8, 12));
    vignette(p, 0.35);
}

using Painter = std::function<void(QPainter&)>;

Painter painterFor(const QString& folder)
{
    if (folder == QLatin1String("19basic"))
        return drawBasic;
    if (folder == QLatin1String("00party"))
        return drawParty;
    if (folder == QLatin1String("64xmas"))
        return drawXmas;
    if (folder == QLatin1String("69vacation"))
        return drawVacation;
    if (folder == QLatin1String("72elegant"))
        return drawElegant;
    if (folder == QLatin1String("80cinema"))
        return drawCinema;
    if (folder == QLatin1String("85aurora"))
        return [](QPainter& p) { drawAurora(p, 0, 8); };
    return nullptr;
}

// The page buttons of a template: a disc with a chevron.
QImage pageButton(const QString& folder, bool next)
{
    QImage img(96, 96, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill(255, 255, 255, 40), ring(255, 255, 255), arrow(255, 255, 255);
    if (folder == QLatin1String("64xmas") || folder == QLatin1String("72elegant")) {
        fill = QColor(0, 0, 0, 90);
        ring = QColor(0xE8, 0xC8, 0x73);
        arrow = ring;
    } else if (folder == QLatin1String("69vacation")) {
        fill = QColor(20, 50, 90, 110);
    } else if (folder == QLatin1String("19basic")) {
        fill = QColor(20, 60, 120, 150);
        ring = QColor(0xBF, 0xD4, 0xF2);
    }
    p.setBrush(QColor(0, 0, 0, 70));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(50, 51), 42, 42);
    p.setBrush(fill);
    p.setPen(QPen(ring, 5));
    p.drawEllipse(QPointF(48, 48), 40, 40);
    QPainterPath chevron;
    const double d = next ? 1 : -1;
    chevron.moveTo(48 - d * 10, 26);
    chevron.lineTo(48 + d * 14, 48);
    chevron.lineTo(48 - d * 10, 70);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(arrow, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(chevron);
    return img;
}

// The list picture: the 4:3 part of the background with the layout sketched.
QImage preview(const QImage& background, const Template& t)
{
    QImage crop = background.copy(kDesignLeft, 0, 768, H);
    QPainter p(&crop);
    p.setRenderHint(QPainter::Antialiasing);
    if (!t.title.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        const QRectF bar(t.title.center().x() - 170, t.title.center().y() - 12, 340, 24);
        p.drawRoundedRect(bar, 12, 12);
    }
    for (const QRect& s : t.slotRects) {
        p.fillRect(s.adjusted(-5, -5, 5, 5), QColor(255, 255, 255, 230));
        QLinearGradient g(s.topLeft(), s.bottomRight());
        g.setColorAt(0, QColor(110, 160, 200));
        g.setColorAt(1, QColor(60, 110, 70));
        p.fillRect(s, g);
    }
    p.end();
    return crop.scaled(120, 90, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool save(const QImage& img, const QString& path)
{
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

int writeMotionFrames(const QString& folder, const QString& out)
{
    if (folder != QLatin1String("85aurora")) {
        std::fprintf(stderr, "no motion background for %s\n", qPrintable(folder));
        return 1;
    }
    QDir().mkpath(out);
    const double period = 8;
    const int frames = int(period * 25);
    for (int i = 0; i < frames; ++i) {
        QImage img(W, H, QImage::Format_RGB32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        drawAurora(p, i / 25.0, period);
        p.end();
        if (!save(img, QStringLiteral("%1/f%2.png").arg(out).arg(i, 4, 10, QLatin1Char('0'))))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--motion"))
        return writeMotionFrames(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT-CONTENT TEMPLATE-SOURCES STAMP\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QDir sources(QString::fromLocal8Bit(argv[2]));
    int drawn = 0;
    for (const QString& name : sources.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        Template t;
        if (!readTemplate(sources.filePath(name), t)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        const Painter draw = painterFor(t.folder);
        if (!draw) {
            std::fprintf(stderr, "no pictures known for %s\n", qPrintable(t.folder));
            return 1;
        }
        const QString dir = output + QStringLiteral("/template/") + t.folder;
        QDir().mkpath(dir);
        QImage bg(W, H, QImage::Format_RGB32);
        {
            QPainter p(&bg);
            p.setRenderHint(QPainter::Antialiasing);
            draw(p);
        }
        if (!save(bg, dir + QStringLiteral("/background.png")) ||
            !save(preview(bg, t), dir + QStringLiteral("/preview.png")))
            return 1;
        if (t.previousImage && !save(pageButton(t.folder, false), dir + QStringLiteral("/previous.png")))
            return 1;
        if (t.nextImage && !save(pageButton(t.folder, true), dir + QStringLiteral("/next.png")))
            return 1;
        ++drawn;
    }
    QFile stamp(QString::fromLocal8Bit(argv[3]));
    if (!stamp.open(QIODevice::WriteOnly))
        return 1;
    stamp.write(QByteArray::number(drawn) + " templates\n");
    return 0;
}
