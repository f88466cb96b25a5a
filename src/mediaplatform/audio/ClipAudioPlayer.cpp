#include "mediaplatform/audio/ClipAudioPlayer.h"

#include "platform/log/Log.h"
#include "platform/media/MediaProbe.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace {

ClipAudioPlayerFactory& clipPlayerFactory()
{
    static ClipAudioPlayerFactory f;
    return f;
}

class QtClipAudioPlayer : public IClipAudioPlayer {
public:
    QtClipAudioPlayer()
    {
        m_player.setAudioOutput(&m_output);
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                         [this](QMediaPlayer::MediaStatus s) {
                             if (s == QMediaPlayer::BufferedMedia)
                                 SeekIfWanted();
                             if (s == QMediaPlayer::EndOfMedia && m_ended)
                                 m_ended();
                         });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player,
                         [](QMediaPlayer::Error, const QString& text) {
                             LogError("Clip player: %s", qUtf8Printable(text));
                         });
    }
    ~QtClipAudioPlayer() override { m_player.stop(); }

    bool Open(const QString& path) override
    {
        // The probe decides: Qt Multimedia loads asynchronously and would
        // only say later that a file has no sound.
        if (!QFileInfo(path).isFile() || GetMusicDurationMs(path) <= 0)
            return false;
        m_player.setSource(QUrl::fromLocalFile(path));
        m_open = true;
        return true;
    }
    bool Play() override
    {
        if (!m_open)
            return false;
        m_player.play();
        SeekIfWanted();
        return true;
    }
    bool Pause() override
    {
        if (!m_open)
            return false;
        m_player.pause();
        return true;
    }
    bool Stop() override
    {
        if (!m_open)
            return false;
        m_player.pause(); // keeps the position the caller seeks to next
        return true;
    }
    void Seek(qint64 ms) override
    {
        m_player.setPosition(ms);
        // A stopped player (not yet played, or played to the end) drops the
        // seek and would start at the file's beginning: it is made again
        // once playback has begun.
        m_seekOnPlay = m_player.playbackState() == QMediaPlayer::StoppedState ? ms : -1;
    }
    qint64 PositionMs() const override { return m_seekOnPlay >= 0 ? m_seekOnPlay : m_player.position(); }
    void SetEndedCallback(std::function<void()> ended) override { m_ended = std::move(ended); }

private:
    // Makes the seek a stopped player dropped, once it plays a loaded file.
    void SeekIfWanted()
    {
        if (m_seekOnPlay < 0 || m_player.playbackState() != QMediaPlayer::PlayingState)
            return;
        const QMediaPlayer::MediaStatus s = m_player.mediaStatus();
        if (s != QMediaPlayer::LoadedMedia && s != QMediaPlayer::BufferingMedia && s != QMediaPlayer::BufferedMedia)
            return;
        m_player.setPosition(m_seekOnPlay);
        m_seekOnPlay = -1;
    }

    QMediaPlayer m_player;
    QAudioOutput m_output;
    std::function<void()> m_ended;
    bool m_open = false;
    qint64 m_seekOnPlay = -1; // a position to seek to when playback begins
};

} // namespace

std::unique_ptr<IClipAudioPlayer> CreateClipAudioPlayer()
{
    if (clipPlayerFactory())
        return clipPlayerFactory()();
    return std::make_unique<QtClipAudioPlayer>();
}

ClipAudioPlayerFactory SetClipAudioPlayerFactory(ClipAudioPlayerFactory f)
{
    ClipAudioPlayerFactory old = std::move(clipPlayerFactory());
    clipPlayerFactory() = std::move(f);
    return old;
}
