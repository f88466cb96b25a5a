#include "mediaplatform/effects/EffectDocument.h"
#include "platform/media/PhotoLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

namespace effects {

namespace {

// "{name}" replaced by the variable's value (given, or the file's default).
QString substitute(const QString& text, const QHash<QString, QString>& vars)
{
    if (!text.contains(QLatin1Char('{')))
        return text;
    static const QRegularExpression re(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QString out;
    int last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        out += vars.value(m.captured(1));
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

class Reader {
public:
    Reader(const QHash<QString, QString>& vars) : m_vars(vars) {}

    QString str(const pugi::xml_node& n, const char* name, const QString& def = QString()) const
    {
        const pugi::xml_attribute a = n.attribute(name);
        if (!a)
            return def;
        return substitute(QString::fromUtf8(a.value()), m_vars);
    }
    bool has(const pugi::xml_node& n, const char* name) const { return bool(n.attribute(name)); }
    double num(const pugi::xml_node& n, const char* name, double def) const
    {
        bool ok = false;
        const double v = str(n, name).trimmed().toDouble(&ok);
        return ok && std::isfinite(v) ? v : def;
    }
    bool flag(const pugi::xml_node& n, const char* name, bool def) const
    {
        const QString v = str(n, name).trimmed();
        if (v.isEmpty())
            return def;
        return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    QColor colour(const pugi::xml_node& n, const char* name, const QColor& def = QColor()) const
    {
        if (!has(n, name))
            return def;
        const QColor c = parseColour(str(n, name));
        return c.isValid() ? c : def;
    }

    QHash<QString, QString> m_vars;
};

KeyTime parseTime(const QString& textIn, KeyTime def)
{
    QString text = textIn.trimmed();
    if (text.isEmpty())
        return def;
    KeyTime t;
    bool ok = false;
    if (text.endsWith(QLatin1Char('%'))) {
        t.kind = KeyTime::Fraction;
        t.value = text.chopped(1).toDouble(&ok) / 100.0;
    } else {
        if (text.endsWith(QLatin1Char('s')))
            text.chop(1);
        const double v = text.toDouble(&ok);
        t.kind = (v < 0 || text.startsWith(QLatin1Char('-'))) ? KeyTime::FromEnd : KeyTime::FromStart;
        t.value = std::abs(v);
    }
    return ok ? t : def;
}

Ease parseEase(const QString& s)
{
    if (s == QLatin1String("in"))
        return Ease::In;
    if (s == QLatin1String("out"))
        return Ease::Out;
    if (s == QLatin1String("inout"))
        return Ease::InOut;
    return Ease::Linear;
}

// Reads the animatable values present on node into state, noting which.
void readState(const Reader& r, const pugi::xml_node& n, LayerState& s, Key* key)
{
    auto take = [&](const char* name, double& field, bool Key::*hasField) {
        if (r.has(n, name)) {
            field = r.num(n, name, field);
            if (key)
                key->*hasField = true;
        }
    };
    take("x", s.x, &Key::hasX);
    take("y", s.y, &Key::hasY);
    take("scale", s.scale, &Key::hasScale);
    take("rotation", s.rotation, &Key::hasRotation);
    take("opacity", s.opacity, &Key::hasOpacity);
    take("reveal", s.reveal, &Key::hasReveal);
    if (r.has(n, "color")) {
        const QColor c = r.colour(n, "color");
        if (c.isValid()) {
            s.color = c;
            if (key)
                key->hasColor = true;
        }
    }
}

} // namespace

double KeyTime::seconds(double duration) const
{
    switch (kind) {
    case Fraction: return value * duration;
    case FromStart: return value;
    case FromEnd: return duration - value;
    }
    return 0.0;
}

QColor parseColour(const QString& textIn)
{
    QString text = textIn.trimmed();
    double factor = 1.0;
    const int star = text.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        bool ok = false;
        factor = text.mid(star + 1).trimmed().toDouble(&ok);
        if (!ok)
            return QColor();
        text = text.left(star).trimmed();
    }
    QColor c;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        bool ok = false;
        const uint v = text.mid(2).toUInt(&ok, 16);
        if (!ok)
            return QColor();
        c = text.size() > 8 ? QColor::fromRgba(v) : QColor::fromRgb(v & 0xffffff);
    } else {
        c = QColor::fromString(text);
    }
    if (!c.isValid())
        return c;
    if (factor != 1.0) {
        auto f = [&](int v) { return std::clamp(int(std::lround(v * factor)), 0, 255); };
        c = QColor(f(c.red()), f(c.green()), f(c.blue()), c.alpha());
    }
    return c;
}

QString colourVariable(unsigned colorref)
{
    return QString::asprintf("0x%02x%02x%02x", colorref & 0xff, (colorref >> 8) & 0xff, (colorref >> 16) & 0xff);
}

std::shared_ptr<const EffectDocument> EffectDocument::load(const QString& path,
                                                           const QHash<QString, QString>& variables,
                                                           QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1").arg(path);
        return nullptr;
    }
    return parse(f.readAll(), QFileInfo(path).absolutePath(), variables, error);
}

std::shared_ptr<const EffectDocument> EffectDocument::parse(const QByteArray& xml, const QString& baseDir,
                                                            const QHash<QString, QString>& given,
                                                            QString* error)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result res = doc.load_buffer(xml.constData(), size_t(xml.size()));
    const pugi::xml_node root = doc.child("effect");
    if (!res || !root) {
        if (error)
            *error = res ? QStringLiteral("no <effect> element") : QString::fromUtf8(res.description());
        return nullptr;
    }
    // Defaults declared by the file, then the given values over them.
    QHash<QString, QString> vars;
    for (pugi::xml_node v : root.children("var"))
        vars.insert(QString::fromUtf8(v.attribute("name").value()), QString::fromUtf8(v.attribute("default").value()));
    for (auto it = given.begin(); it != given.end(); ++it)
        vars.insert(it.key(), it.value());
    const Reader r(vars);

    auto out = std::make_shared<EffectDocument>();
    out->m_name = r.str(root, "name");
    out->m_duration = std::max(0.04, r.num(root, "duration", 5.0));
    if (pugi::xml_node bg = root.child("background")) {
        out->m_background = r.colour(bg, "color", QColor(Qt::black));
        out->m_background2 = r.colour(bg, "color2");
    }
    for (pugi::xml_node n : root.children()) {
        const std::string tag = n.name();
        Layer layer;
        if (tag == "text")
            layer.type = LayerType::Text;
        else if (tag == "rect")
            layer.type = LayerType::Rect;
        else if (tag == "image")
            layer.type = LayerType::Image;
        else if (tag == "sparkles")
            layer.type = LayerType::Sparkles;
        else
            continue;
        layer.base.color = QColor(Qt::white);
        readState(r, n, layer.base, nullptr);
        layer.from = parseTime(r.str(n, "from"), layer.from);
        layer.to = parseTime(r.str(n, "to"), layer.to);
        switch (layer.type) {
        case LayerType::Text: {
            // Line feeds in the text (and the two-character "\n" in attributes) break lines.
            layer.text = r.str(n, "text").replace(QLatin1String("\\n"), QLatin1String("\n"));
            layer.text.remove(QLatin1Char('\r'));
            layer.font = r.str(n, "font", layer.font);
            layer.size = r.num(n, "size", layer.size);
            layer.bold = r.flag(n, "bold", false);
            layer.italic = r.flag(n, "italic", false);
            const QString align = r.str(n, "align", QStringLiteral("center"));
            layer.align = align == QLatin1String("left") ? -1 : align == QLatin1String("right") ? 1 : 0;
            layer.anchorTop = r.str(n, "valign") == QLatin1String("top");
            layer.shadow = r.flag(n, "shadow", false);
            layer.shadowColor = r.colour(n, "shadowColor", layer.shadowColor);
            layer.lineSpacing = r.num(n, "lineSpacing", layer.lineSpacing);
            layer.scrollUp = r.str(n, "scroll") == QLatin1String("up");
            break;
        }
        case LayerType::Rect:
            layer.w = r.num(n, "w", 1.0);
            layer.h = r.num(n, "h", 1.0);
            layer.radius = r.num(n, "radius", 0.0);
            layer.color2 = r.colour(n, "color2");
            break;
        case LayerType::Image: {
            layer.w = r.num(n, "w", 0.0);
            layer.h = r.num(n, "h", 0.0);
            const QString src = r.str(n, "src");
            // Through the photos' guarded loader (size and allocation limits):
            // no layer is drawn larger than a full HD frame.
            layer.image = LoadPhotoScaled(QFileInfo(src).isAbsolute() ? src : baseDir + QLatin1Char('/') + src,
                                          QSize(1920, 1920))
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (layer.image.isNull())
                continue; // a missing picture draws nothing
            break;
        }
        case LayerType::Sparkles:
            // Clamped before the conversion: a number outside the integer's
            // range does not convert (seed="-7" once did, undefined).
            layer.count = int(std::clamp(r.num(n, "count", 40), 0.0, 2000.0));
            layer.particleSize = r.num(n, "size", layer.particleSize);
            layer.seed = unsigned(std::clamp(r.num(n, "seed", 1), 0.0, 4294967295.0));
            layer.w = r.num(n, "w", 1.0);
            layer.h = r.num(n, "h", 1.0);
            break;
        }
        for (pugi::xml_node k : n.children("key")) {
            Key key;
            key.at = parseTime(r.str(k, "at"), KeyTime{});
            key.ease = parseEase(r.str(k, "ease"));
            key.values = layer.base;
            readState(r, k, key.values, &key);
            layer.keys.push_back(key);
        }
        out->m_layers.push_back(std::move(layer));
    }
    return out;
}

} // namespace effects
