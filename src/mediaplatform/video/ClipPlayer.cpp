#include "mediaplatform/video/ClipPlayer.h"

#include "platform/media/FrameConversion.h"
#include "platform/media/SoundOutput.h"
#include "platform/log/Log.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace video {

CClipPlayer::CClipPlayer(QObject* parent) : QObject(parent) {}

void CClipPlayer::makePlayer()
{
    if (m_player)
        return;
    m_player = std::make_unique<QMediaPlayer>();
    m_sink = std::make_unique<QVideoSink>();
    m_player->setVideoSink(m_sink.get());
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) { onFrame(f); });
    connect(m_player.get(), &QMediaPlayer::positionChanged, this, [this](qint64 ms) { onPosition(ms); });
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (m_index < 0)
            return;
        if ((s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia) && !m_seeked) {
            m_seeked = true;
            if (m_clips[m_index].inMs > 0)
                m_player->setPosition(m_clips[m_index].inMs);
        } else if (s == QMediaPlayer::EndOfMedia && m_clipFrames == 0 && m_player->position() == 0) {
            // The last clip's end, taken over by this one before it showed a
            // picture: it stopped the new clip (or, counted as its end, went
            // on a clip and the second of three was never shown). Once per
            // clip it is played again.
            if (!m_replayed) {
                m_replayed = true;
                QTimer::singleShot(0, this, [this, index = m_index, run = m_run] {
                    if (run == m_run && index == m_index)
                        m_player->play();
                });
            }
        } else if (s == QMediaPlayer::EndOfMedia && m_seeked) {
            next();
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
    ++m_run; // a clip change still waiting belongs to the run stopped
    if (!m_player)
        return;
    m_player->stop();
    m_player->setSource(QUrl());
}

void CClipPlayer::startClip(int index)
{
    m_index = index;
    m_seeked = false;
    m_clipFrames = 0;
    m_replayed = false;
    // The last clip's pipeline goes first: taken over, it could end the new
    // clip at once with the old one's end.
    m_player->setSource(QUrl());
    m_player->setSource(QUrl::fromLocalFile(m_clips[index].path));
    // Playback starts as soon as the clip is loaded; the in point is sought then.
    m_player->play();
}

void CClipPlayer::next()
{
    if (m_index < 0)
        return;
    m_seeked = false;
    if (m_index + 1 < m_clips.size()) {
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

void CClipPlayer::onPosition(qint64 ms)
{
    if (m_index < 0 || !m_seeked || m_player->playbackState() != QMediaPlayer::PlayingState)
        return;
    const Clip& c = m_clips[m_index];
    if (c.outMs > 0 && ms >= c.outMs && m_clipFrames > 0)
        next();
}

void CClipPlayer::onFrame(const QVideoFrame& frame)
{
    if (m_index < 0 || !frame.isValid())
        return;
    ++m_clipFrames;
    if (!m_onFrame)
        return;
    ++m_frames;
    m_onFrame(frame.toImage());
}

} // namespace video
