#pragma once
// Draws the frames of one effect at one frame size and rate. The title and
// credit sequences, the theme overlay, the previews and the encoders all draw
// through this one class, so what a preview shows is what the disc gets.
//
// A player is immutable once opened: renderFrame and overlay may be called
// from several threads at once.

#include "mediaplatform/effects/EffectDocument.h"

#include <QImage>
#include <QSize>

#include <memory>
#include <vector>

namespace effects {

class EffectPlayer {
public:
    // Prepares document for frames of size at fps. duration (seconds) > 0
    // overrides the document's own.
    EffectPlayer(std::shared_ptr<const EffectDocument> document, QSize size, int fps, double duration = 0);
    ~EffectPlayer();

    // Number of frames: duration x fps, rounded.
    int frameCount() const { return m_frames; }
    double duration() const { return m_duration; }
    QSize size() const { return m_size; }
    const EffectDocument& document() const { return *m_doc; }

    // Frame k (0-based) of a title or credit sequence: the background, then
    // the layers. out becomes size-sized RGB32.
    void renderFrame(int k, QImage& out) const;

    // Draws the layers of frame k onto an existing frame (a theme over a
    // photo); k wraps around the effect's frame count.
    void overlay(int k, QImage& frame) const;

    // Draws the layers at t seconds onto painter (for widgets).
    void paintAt(double t, class QPainter& painter) const;

private:
    struct TextBlock;
    void prepareText();

    std::shared_ptr<const EffectDocument> m_doc;
    QSize m_size;
    int m_fps;
    double m_duration;
    int m_frames;
    // One pre-drawn text block per layer (null for other layers and for
    // texts drawn live, such as those revealed letter by letter).
    std::vector<std::shared_ptr<TextBlock>> m_text;
};

// The built-in effect used when an effect file is missing: the text on the
// background colour, fading in and out.
std::shared_ptr<const EffectDocument> fallbackEffect(const QHash<QString, QString>& variables);

} // namespace effects
