#include "mediaplatform/video/ClipPlayer.h"

#include "platform/media/ClipEnd.h"
#include "platform/media/FrameConversion.h"
#include "platform/media/SoundOutput.h"
#include "platform/media/VideoFrameHandOff.h"
#include "platform/log/Log.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace video {

namespace {
// Half a picture at 25 a second: the picture at the in point itself counts.
constexpr qint64 kInPointToleranceMs = 20;
} // namespace

CClipPlayer::CClipPlayer(QObject* parent) : QObject(parent) {}

void CClipPlayer::makePlayer()
{
    if (m_player)
        return;
    m_player = std::make_unique<QMediaPlayer>();
    m_sink = std::make_unique<QVideoSink>();
    m_player->setVideoSink(m_sink.get());
    m_handOff = std::make_unique<CVideoFrameHandOff>(*m_sink, [this](const QVideoFrame& f) { onFrame(f); });
    connect(m_player.get(), &QMediaPlayer::positionChanged, this, [this](qint64 ms) { onPosition(ms); });
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (m_index < 0 || m_switching)
            return;
        if ((s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia) && !m_seeked) {
            m_seeked = true;
            if (m_clips[m_index].inMs > 0)
                m_player->setPosition(m_clips[m_index].inMs);
        } else if (s == QMediaPlayer::EndOfMedia) {
            // An end well before the clip's own is the last clip's, taken
            // over by this clip's pipeline: counted, it went on a clip (the
            // second of three was never shown); it may also have stopped this
            // clip, which then plays on (once).
            if (endIsTheClips() || m_replayed) {
                next();
            } else {
                m_replayed = true;
                QTimer::singleShot(0, this, [this, index = m_index, run = m_run] {
                    if (run == m_run && index == m_index)
                        m_player->play();
                });
            }
        } else if (s == QMediaPlayer::InvalidMedia) {
            LogError("Video preview: cannot play %s", qUtf8Printable(m_clips[m_index].path));
            next();
        }
    });
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        LogError("Video preview: %s", qUtf8Printable(text));
        if (m_onError)
            m_onError(text);
    });
}

CClipPlayer::~CClipPlayer()
{
    m_onFrame = nullptr;
    m_onEnded = nullptr;
    Stop();
}

void CClipPlayer::SetAudioEnabled(bool on)
{
    m_audioEnabled = on;
    if (m_player)
        attachSound(); // else the first Play does
}

void CClipPlayer::attachSound()
{
    // Without a sound output the picture plays alone: GStreamer, given an
    // output with nothing behind it, tries each sound system in turn and now
    // and then fails the whole clip.
    const bool sound = m_audioEnabled && HasSoundOutput();
    if (sound && !m_audio)
        m_audio = std::make_unique<QAudioOutput>();
    m_player->setAudioOutput(sound ? m_audio.get() : nullptr);
}

bool CClipPlayer::PlaysSound() const
{
    return m_player && m_player->audioOutput();
}

bool CClipPlayer::Play(const QList<Clip>& clips)
{
    Stop();
    if (clips.isEmpty())
        return false;
    PrepareVideoFrameConversion();
    makePlayer();
    attachSound();
    m_clips = clips;
    m_frames = 0;
    startClip(0);
    return true;
}

void CClipPlayer::Stop()
{
    m_index = -1;
    m_switching = false;
    ++m_run; // a clip change still waiting belongs to the run stopped
    if (!m_player)
        return;
    m_handOff->Drop();
    m_player->stop();
    m_player->setSource(QUrl());
}

void CClipPlayer::startClip(int index)
{
    m_index = index;
    // The last clip's pipeline goes first (what it still says is not this
    // clip's): taken over, it could end the new clip at once.
    m_player->setSource(QUrl());
    m_handOff->Drop();
    m_switching = false;
    m_seeked = false;
    m_replayed = false;
    m_soughtAgain = false;
    m_started = false;
    m_player->setSource(QUrl::fromLocalFile(m_clips[index].path));
    // Playback starts as soon as the clip is loaded; the in point is sought then.
    m_player->play();
}

void CClipPlayer::next()
{
    if (m_index < 0 || m_switching)
        return;
    m_seeked = false;
    if (m_index + 1 < m_clips.size()) {
        // Until the next clip starts, what the player says is the last one's.
        m_switching = true;
        // Not from inside the player's own signal: it is replacing its source.
        const int n = m_index + 1;
        QTimer::singleShot(0, this, [this, n, run = m_run] {
            if (m_index >= 0 && run == m_run)
                startClip(n);
        });
        m_index = n;
        return;
    }
    m_index = -1;
    QTimer::singleShot(0, this, [this, run = m_run] {
        if (run != m_run)
            return;
        m_player->stop();
        if (m_onEnded)
            m_onEnded();
    });
}

bool CClipPlayer::endIsTheClips() const
{
    return clipend::IsOwnEnd(m_player->position(), m_clips[m_index].outMs, m_player->duration());
}

void CClipPlayer::onPosition(qint64 ms)
{
    if (m_index < 0 || m_switching || !m_seeked || m_player->playbackState() != QMediaPlayer::PlayingState)
        return;
    const Clip& c = m_clips[m_index];
    // A position of the last clip may still come after this one started: the
    // out point counts once this clip was seen well before it.
    if (clipend::IsWellBeforeOut(ms, c.outMs))
        m_started = true;
    if (c.outMs > 0 && ms >= c.outMs && m_started)
        next();
}

void CClipPlayer::onFrame(const QVideoFrame& frame)
{
    if (m_index < 0 || !frame.isValid() || !m_onFrame)
        return;
    // A picture before the in point is not the clip's: the seek asked for
    // while the clip loaded can be lost as playback starts (GStreamer), and
    // the clip then played from its first picture. Sought once more; the
    // pictures until the in point are not shown.
    const qint64 inMs = m_switching ? 0 : m_clips[m_index].inMs;
    if (inMs > 0 && frame.startTime() >= 0 && frame.startTime() / 1000 < inMs - kInPointToleranceMs) {
        if (!m_soughtAgain) {
            m_soughtAgain = true;
            m_player->setPosition(inMs);
        }
        return;
    }
    ++m_frames;
    m_onFrame(frame.toImage());
}

} // namespace video
