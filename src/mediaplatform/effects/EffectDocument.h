#pragma once
// One title, credit or theme effect, read from its XML file (the format is
// described in docs/effect-format.md): a background and layers of text,
// rectangles, pictures and sparkles whose position, scale, turn, opacity,
// colour and reveal follow keyframes over the effect's duration.
//
// Variables ("mytitle", "font_size", "backgroundColor", "font_color", ...) are
// given when the file is read and replace "{name}" in attribute values; the
// file declares a default for each. A document is immutable once read, so any
// number of threads may draw frames of it at once.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace effects {

enum class Ease { Linear, In, Out, InOut };

// A keyframe time: a fraction of the duration, or seconds from the start or
// from the end.
struct KeyTime {
    enum Kind { Fraction, FromStart, FromEnd } kind = Fraction;
    double value = 0.0;
    double seconds(double duration) const;
};

// Values a layer animates. Unset values of a key keep the previous key's.
struct LayerState {
    double x = 0.5, y = 0.5;  // anchor position, fractions of the frame
    double scale = 1.0;
    double rotation = 0.0;    // degrees, clockwise
    double opacity = 1.0;
    double reveal = 1.0;      // share of the text's characters shown
    QColor color;             // text or rectangle colour
};

struct Key {
    KeyTime at;
    Ease ease = Ease::Linear;
    // Which fields this key sets.
    bool hasX = false, hasY = false, hasScale = false, hasRotation = false, hasOpacity = false,
         hasReveal = false, hasColor = false;
    LayerState values;
};

enum class LayerType { Text, Rect, Image, Sparkles };

struct Layer {
    LayerType type = LayerType::Text;
    LayerState base;
    std::vector<Key> keys;
    // Text.
    QString text;
    QString font = QStringLiteral("DejaVu Sans");
    double size = 48.0;       // points on a 576-line frame; scales with the frame height
    bool bold = false, italic = false;
    int align = 0;            // -1 left, 0 centre, 1 right (of the lines, around x)
    bool anchorTop = false;   // y is the block's top edge instead of its centre
    bool shadow = false;
    QColor shadowColor = QColor(0, 0, 0, 160);
    double lineSpacing = 1.25;
    bool scrollUp = false;    // crawls from below the frame to above it over the layer's time
    // Rectangle: size in frame fractions, corner radius in fractions of the height.
    double w = 0.0, h = 0.0, radius = 0.0;
    QColor color2;            // gradient end (top to bottom) when valid
    // Image.
    QImage image;
    // Sparkles.
    int count = 40;
    double particleSize = 0.012; // fraction of the frame height
    unsigned seed = 1;
    // Time window of the layer (seconds from start / from end, as keys).
    KeyTime from{KeyTime::Fraction, 0.0};
    KeyTime to{KeyTime::Fraction, 1.0};
};

class EffectDocument {
public:
    // Reads path with the given variables. Null (and *error set) when the file
    // is missing or not an effect.
    static std::shared_ptr<const EffectDocument> load(const QString& path,
                                                      const QHash<QString, QString>& variables,
                                                      QString* error = nullptr);
    static std::shared_ptr<const EffectDocument> parse(const QByteArray& xml, const QString& baseDir,
                                                       const QHash<QString, QString>& variables,
                                                       QString* error = nullptr);

    QString name() const { return m_name; }
    double duration() const { return m_duration; }   // seconds; the record's duration overrides
    bool hasBackground() const { return m_background.isValid(); }
    QColor background() const { return m_background; }
    QColor background2() const { return m_background2; }
    const std::vector<Layer>& layers() const { return m_layers; }

private:
    QString m_name;
    double m_duration = 5.0;
    QColor m_background;
    QColor m_background2;
    std::vector<Layer> m_layers;
};

// Parses "#rrggbb", "0xrrggbb", "#aarrggbb" or a colour name, optionally
// followed by "*f" that multiplies red, green and blue by f. Invalid on error.
QColor parseColour(const QString& text);

// The "0xRRGGBB" form the effect variables use for a 0x00BBGGRR colour.
QString colourVariable(unsigned colorref);

} // namespace effects
