#include "mediaplatform/effects/EffectPlayer.h"

#include "mediaplatform/pellary/PixelOps.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace effects {

namespace {

// The height effects are authored for: sizes scale with the real frame height.
constexpr double kDesignHeight = 576.0;

double ease(Ease e, double t)
{
    switch (e) {
    case Ease::Linear: return t;
    case Ease::In: return t * t;
    case Ease::Out: return 1.0 - (1.0 - t) * (1.0 - t);
    case Ease::InOut: return t * t * (3.0 - 2.0 * t);
    }
    return t;
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()), m(a.alpha(), b.alpha()));
}

// The layer's values at t seconds: each value follows the keys that set it.
LayerState stateAt(const Layer& layer, double t, double duration)
{
    LayerState s = layer.base;
    if (layer.keys.empty())
        return s;
    struct Timed {
        double at;
        const Key* key;
    };
    std::vector<Timed> keys;
    keys.reserve(layer.keys.size());
    for (const Key& k : layer.keys)
        keys.push_back({k.at.seconds(duration), &k});
    std::stable_sort(keys.begin(), keys.end(), [](const Timed& a, const Timed& b) { return a.at < b.at; });

    auto track = [&](bool Key::*has, auto getter, auto setter, auto lerp) {
        const Timed* prev = nullptr;
        const Timed* next = nullptr;
        for (const Timed& k : keys) {
            if (!(k.key->*has))
                continue;
            if (k.at <= t)
                prev = &k;
            else if (!next)
                next = &k;
        }
        if (!prev && !next)
            return;
        if (!prev) {
            setter(s, getter(next->key->values));
        } else if (!next || next->at <= prev->at) {
            setter(s, getter(prev->key->values));
        } else {
            const double f = ease(next->key->ease, (t - prev->at) / (next->at - prev->at));
            setter(s, lerp(getter(prev->key->values), getter(next->key->values), f));
        }
    };
    auto lerpD = [](double a, double b, double f) { return a + (b - a) * f; };
#define TRACK(field, flag)                                                                           \
    track(&Key::flag, [](const LayerState& v) { return v.field; },                                    \
          [](LayerState& d, double v) { d.field = v; }, lerpD)
    TRACK(x, hasX);
    TRACK(y, hasY);
    TRACK(scale, hasScale);
    TRACK(rotation, hasRotation);
    TRACK(opacity, hasOpacity);
    TRACK(reveal, hasReveal);
#undef TRACK
    track(&Key::hasColor, [](const LayerState& v) { return v.color; },
          [](LayerState& d, const QColor& c) { d.color = c; }, mix);
    return s;
}

double unit(uint32_t h)
{
    return (h & 0xffffff) / double(0x1000000);
}

// A soft shadow: the block's alpha, blurred by scaling down and up.
QImage softShadow(const QImage& block, const QColor& colour, double radius)
{
    QImage shape(block.size(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.drawImage(0, 0, block);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shape.rect(), colour);
    }
    const double f = std::clamp(1.0 / std::max(radius, 1.0), 0.05, 1.0);
    const QSize small(std::max(1, int(block.width() * f)), std::max(1, int(block.height() * f)));
    return shape.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(block.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

struct EffectPlayer::TextBlock {
    QImage image;      // the lines (with shadow) at `scale`, premultiplied ARGB
    double scale = 1;  // the layer scale the image was drawn for
    QPointF anchor;    // the point of the image that sits at the layer's anchor, in image pixels
};

namespace {

struct TextLayout {
    QFont font;
    QStringList lines;
    double lineHeight = 0;
    double width = 0;
    double height = 0;
    double ascent = 0;
};

TextLayout layoutText(const Layer& layer, QSize frame, double scale)
{
    TextLayout l;
    l.font = QFont(layer.font);
    l.font.setBold(layer.bold);
    l.font.setItalic(layer.italic);
    l.font.setStyleStrategy(QFont::PreferAntialias);
    double px = std::max(1.0, layer.size * frame.height() / kDesignHeight * scale);
    l.lines = layer.text.split(QLatin1Char('\n'));
    for (int attempt = 0; attempt < 2; ++attempt) {
        l.font.setPixelSize(std::max(1, int(std::lround(px))));
        const QFontMetricsF fm(l.font);
        l.width = 0;
        for (const QString& line : l.lines)
            l.width = std::max(l.width, fm.horizontalAdvance(line));
        l.lineHeight = fm.height() * layer.lineSpacing;
        l.ascent = fm.ascent();
        l.height = l.lineHeight * (l.lines.size() - 1) + fm.height();
        // Lines wider than the frame's safe width, or more lines than its
        // safe height holds (a text that stands, not one rolling through),
        // shrink the whole text.
        const double limit = frame.width() * 0.9 * scale;
        const double heightLimit = frame.height() * 0.9 * scale;
        double shrink = 1;
        if (l.width > limit && l.width > 0)
            shrink = limit / l.width;
        if (!layer.scrollUp && l.height > heightLimit && l.height > 0)
            shrink = std::min(shrink, heightLimit / l.height);
        if (shrink >= 1)
            break;
        px *= shrink;
    }
    l.height = l.lineHeight * (l.lines.size() - 1) + QFontMetricsF(l.font).height();
    return l;
}

void drawLines(QPainter& p, const TextLayout& l, const Layer& layer, QPointF origin, const QColor& colour,
               int visibleChars)
{
    p.setFont(l.font);
    p.setPen(colour);
    const QFontMetricsF fm(l.font);
    int remaining = visibleChars;
    for (int i = 0; i < l.lines.size(); ++i) {
        QString line = l.lines[i];
        if (remaining >= 0) {
            if (remaining < line.size())
                line = line.left(remaining);
            remaining = std::max(0, remaining - int(l.lines[i].size()));
        }
        const double full = fm.horizontalAdvance(l.lines[i]);
        double x = origin.x();
        if (layer.align == 0)
            x += (l.width - full) / 2;
        else if (layer.align > 0)
            x += l.width - full;
        p.drawText(QPointF(x, origin.y() + l.ascent + i * l.lineHeight), line);
    }
}

// The top-left corner of the text block for a layer state.
QPointF blockTopLeft(const Layer& layer, const LayerState& s, const TextLayout& l, QSize frame, double progress)
{
    const double ax = s.x * frame.width();
    double ay = s.y * frame.height();
    double top;
    if (layer.scrollUp)
        top = frame.height() - progress * (frame.height() + l.height);
    else if (layer.anchorTop)
        top = ay;
    else
        top = ay - l.height / 2;
    double left = ax - l.width / 2;
    if (layer.align < 0)
        left = ax;
    else if (layer.align > 0)
        left = ax - l.width;
    return QPointF(left, top);
}

} // namespace

EffectPlayer::EffectPlayer(std::shared_ptr<const EffectDocument> document, QSize size, int fps, double duration)
    : m_doc(std::move(document)), m_size(size), m_fps(std::max(1, fps))
{
    m_duration = duration > 0 ? duration : m_doc->duration();
    m_frames = std::max(0, int(std::lround(m_duration * m_fps)));
    prepareText();
}

EffectPlayer::~EffectPlayer() = default;

void EffectPlayer::prepareText()
{
    const auto& layers = m_doc->layers();
    m_text.assign(layers.size(), nullptr);
    for (size_t i = 0; i < layers.size(); ++i) {
        const Layer& layer = layers[i];
        if (layer.type != LayerType::Text || layer.text.isEmpty())
            continue;
        // Letter-by-letter texts are drawn live; so are texts whose colour changes.
        bool live = layer.base.reveal < 1.0;
        double maxScale = std::max(1.0, layer.base.scale);
        for (const Key& k : layer.keys) {
            live = live || (k.hasReveal && k.values.reveal < 1.0) || k.hasColor;
            if (k.hasScale)
                maxScale = std::max(maxScale, k.values.scale);
        }
        if (live)
            continue;
        maxScale = std::min(maxScale, 4.0);
        const TextLayout l = layoutText(layer, m_size, maxScale);
        const double pad = layer.shadow ? l.font.pixelSize() * 0.25 : 2.0;
        auto block = std::make_shared<TextBlock>();
        block->scale = maxScale;
        block->image = QImage(int(std::ceil(l.width + 2 * pad)), int(std::ceil(l.height + 2 * pad)),
                              QImage::Format_ARGB32_Premultiplied);
        block->image.fill(Qt::transparent);
        {
            QPainter p(&block->image);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setRenderHint(QPainter::Antialiasing);
            drawLines(p, l, layer, QPointF(pad, pad), layer.base.color, -1);
        }
        if (layer.shadow) {
            QImage withShadow(block->image.size(), QImage::Format_ARGB32_Premultiplied);
            withShadow.fill(Qt::transparent);
            QPainter p(&withShadow);
            const double off = l.font.pixelSize() * 0.05;
            p.drawImage(QPointF(off, off), softShadow(block->image, layer.shadowColor, l.font.pixelSize() * 0.08));
            p.drawImage(0, 0, block->image);
            p.end();
            block->image = withShadow;
        }
        block->anchor = QPointF(pad, pad);
        m_text[i] = block;
    }
}

void EffectPlayer::renderFrame(int k, QImage& out) const
{
    if (out.size() != m_size || out.format() != QImage::Format_RGB32)
        out = QImage(m_size, QImage::Format_RGB32);
    QPainter p(&out);
    const QColor bg = m_doc->hasBackground() ? m_doc->background() : QColor(Qt::black);
    if (m_doc->background2().isValid()) {
        QLinearGradient g(0, 0, 0, m_size.height());
        g.setColorAt(0, bg);
        g.setColorAt(1, m_doc->background2());
        p.fillRect(out.rect(), g);
    } else {
        p.fillRect(out.rect(), bg);
    }
    paintAt(double(k) / m_fps, p);
}

void EffectPlayer::overlay(int k, QImage& frame) const
{
    if (m_frames <= 0)
        return;
    QPainter p(&frame);
    const QSize frameSize = frame.size();
    if (frameSize != m_size)
        p.scale(double(frameSize.width()) / m_size.width(), double(frameSize.height()) / m_size.height());
    paintAt(double(((k % m_frames) + m_frames) % m_frames) / m_fps, p);
}

void EffectPlayer::paintAt(double t, QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double W = m_size.width(), H = m_size.height();
    const auto& layers = m_doc->layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        const Layer& layer = layers[i];
        const double from = layer.from.seconds(m_duration), to = layer.to.seconds(m_duration);
        if (t < from || t > to)
            continue;
        const double local = t - from;
        const double span = std::max(1e-6, to - from);
        const LayerState s = stateAt(layer, local, span);
        if (s.opacity <= 0.0)
            continue;
        p.save();
        p.setOpacity(std::clamp(s.opacity, 0.0, 1.0));
        switch (layer.type) {
        case LayerType::Text: {
            if (layer.text.isEmpty())
                break;
            const double progress = std::clamp(local / span, 0.0, 1.0);
            if (const auto& block = m_text[i]) {
                // The pre-drawn block, scaled and turned around the anchor.
                const TextLayout l = layoutText(layer, m_size, 1.0);
                const QPointF tl = blockTopLeft(layer, s, l, m_size, progress);
                const QPointF centre = tl + QPointF(l.width / 2, l.height / 2);
                p.translate(centre);
                p.rotate(s.rotation);
                const double f = s.scale / block->scale;
                p.scale(f, f);
                const QSizeF blockSize(l.width * block->scale, l.height * block->scale);
                p.drawImage(QPointF(-blockSize.width() / 2 - block->anchor.x(),
                                    -blockSize.height() / 2 - block->anchor.y()),
                            block->image);
            } else {
                const TextLayout l = layoutText(layer, m_size, 1.0);
                const QPointF tl = blockTopLeft(layer, s, l, m_size, progress);
                const QPointF centre = tl + QPointF(l.width / 2, l.height / 2);
                p.translate(centre);
                p.rotate(s.rotation);
                p.scale(s.scale, s.scale);
                const int total = int(layer.text.size());
                const int visible = s.reveal >= 1.0 ? -1 : int(std::floor(std::max(0.0, s.reveal) * total));
                if (layer.shadow) {
                    const double off = l.font.pixelSize() * 0.05;
                    drawLines(p, l, layer, QPointF(-l.width / 2 + off, -l.height / 2 + off), layer.shadowColor,
                              visible);
                }
                drawLines(p, l, layer, QPointF(-l.width / 2, -l.height / 2), s.color, visible);
            }
            break;
        }
        case LayerType::Rect: {
            const QRectF r(-layer.w * W / 2, -layer.h * H / 2, layer.w * W, layer.h * H);
            p.translate(s.x * W, s.y * H);
            p.rotate(s.rotation);
            p.scale(s.scale, s.scale);
            QBrush brush(s.color);
            if (layer.color2.isValid()) {
                QLinearGradient g(r.topLeft(), r.bottomLeft());
                g.setColorAt(0, s.color);
                g.setColorAt(1, layer.color2);
                brush = QBrush(g);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(brush);
            if (layer.radius > 0)
                p.drawRoundedRect(r, layer.radius * H, layer.radius * H);
            else
                p.drawRect(r);
            break;
        }
        case LayerType::Image: {
            const QSizeF natural = layer.image.size();
            double w = layer.w * W, h = layer.h * H;
            if (w <= 0 && h <= 0) {
                w = natural.width() * H / kDesignHeight;
                h = natural.height() * H / kDesignHeight;
            } else if (w <= 0) {
                w = h * natural.width() / natural.height();
            } else if (h <= 0) {
                h = w * natural.height() / natural.width();
            }
            p.translate(s.x * W, s.y * H);
            p.rotate(s.rotation);
            p.scale(s.scale, s.scale);
            p.drawImage(QRectF(-w / 2, -h / 2, w, h), layer.image);
            break;
        }
        case LayerType::Sparkles: {
            // Each sparkle sits at a fixed place and twinkles with its own period.
            p.setPen(Qt::NoPen);
            const double baseR = layer.particleSize * H * s.scale;
            for (int n = 0; n < layer.count; ++n) {
                const uint32_t h0 = pellary::hash32(layer.seed * 7919u + uint32_t(n) * 2654435761u);
                const double px = (s.x - layer.w / 2 + unit(h0) * layer.w) * W;
                double py = (s.y - layer.h / 2 + unit(pellary::hash32(h0 + 1)) * layer.h) * H;
                const double period = 0.8 + 1.6 * unit(pellary::hash32(h0 + 2));
                const double phase = unit(pellary::hash32(h0 + 3));
                py -= local * H * 0.01 * (0.5 + unit(pellary::hash32(h0 + 4)));
                const double wave = std::sin(2 * std::numbers::pi * (local / period + phase));
                const double b = std::pow(std::max(0.0, wave), 3.0);
                if (b < 0.02)
                    continue;
                const double r = baseR * (0.5 + b);
                QColor c = s.color;
                c.setAlphaF(std::clamp(b, 0.0, 1.0));
                QRadialGradient g(QPointF(px, py), r);
                g.setColorAt(0, c);
                QColor edge = c;
                edge.setAlpha(0);
                g.setColorAt(1, edge);
                p.setBrush(g);
                p.drawEllipse(QPointF(px, py), r, r);
                // Four-pointed glint.
                p.drawEllipse(QPointF(px, py), r * 2.2, r * 0.18);
                p.drawEllipse(QPointF(px, py), r * 0.18, r * 2.2);
            }
            break;
        }
        }
        p.restore();
    }
}

std::shared_ptr<const EffectDocument> fallbackEffect(const QHash<QString, QString>& variables)
{
    static const QByteArray kXml = R"(<effect name="Plain" duration="5">
  <var name="mytitle" default=""/>
  <var name="font_size" default="48"/>
  <var name="backgroundColor" default="0x000000"/>
  <var name="font_color" default="0xffffff"/>
  <background color="{backgroundColor}"/>
  <text text="{mytitle}" size="{font_size}" color="{font_color}" shadow="1">
    <key at="0" opacity="0"/>
    <key at="1s" opacity="1" ease="out"/>
    <key at="-1s" opacity="1"/>
    <key at="100%" opacity="0" ease="in"/>
  </text>
</effect>)";
    return EffectDocument::parse(kXml, QString(), variables);
}

} // namespace effects
