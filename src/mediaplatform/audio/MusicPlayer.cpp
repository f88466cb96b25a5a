#include "mediaplatform/audio/MusicPlayer.h"

#include "platform/media/SoundOutput.h"
#include "platform/log/Log.h"
#include "platform/media/MediaProbe.h"

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace {

MusicPlayerFactory& musicPlayerFactory()
{
    static MusicPlayerFactory f;
    return f;
}

// The system's sound output through Qt Multimedia.
class QtMusicPlayer : public IMusicPlayer {
public:
    QtMusicPlayer()
    {
        m_player.setAudioOutput(&m_output);
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                         [this](QMediaPlayer::MediaStatus s) {
                             if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia)
                                 next();
                         });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player,
                         [this](QMediaPlayer::Error, const QString& text) {
                             LogError("Music preview: %s", qUtf8Printable(text));
                             m_error = text;
                             QTimer::singleShot(0, &m_player, [this] { next(); });
                         });
    }
    ~QtMusicPlayer() override { Stop(); }

    void Play(const QStringList& files, std::function<void()> ended) override
    {
        Stop();
        m_files = files;
        m_ended = std::move(ended);
        m_index = -1;
        m_error.clear();
        m_playing = true;
        m_clock.start();
        next();
    }
    void Stop() override
    {
        m_playing = false;
        m_player.stop();
        m_player.setSource(QUrl());
    }
    bool IsPlaying() const override { return m_playing; }
    qint64 PositionMs() const override { return m_playing ? m_clock.elapsed() : 0; }
    QString ErrorText() const override { return m_error; }

private:
    void next()
    {
        if (!m_playing)
            return;
        if (++m_index >= m_files.size()) {
            m_playing = false;
            m_player.stop();
            if (m_ended)
                m_ended();
            return;
        }
        m_player.setSource(QUrl::fromLocalFile(m_files[m_index]));
        m_player.play();
    }

    QMediaPlayer m_player;
    QAudioOutput m_output;
    QStringList m_files;
    std::function<void()> m_ended;
    int m_index = -1;
    bool m_playing = false;
    QString m_error;
    QElapsedTimer m_clock;
};

// Plays nothing, for each file's length.
class NullMusicPlayer : public IMusicPlayer {
public:
    // error: what ErrorText says (a machine without a sound output), or
    // nothing (tests).
    explicit NullMusicPlayer(double speed, QString error = {})
        : m_speed(speed > 0 ? speed : 1.0)
        , m_error(std::move(error))
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            m_playing = false;
            if (m_ended)
                m_ended();
        });
    }
    void Play(const QStringList& files, std::function<void()> ended) override
    {
        Stop();
        qint64 total = 0;
        for (const QString& f : files)
            total += GetMusicDurationMs(f);
        m_ended = std::move(ended);
        m_playing = true;
        m_clock.start();
        m_timer.start(int(total / m_speed));
    }
    void Stop() override
    {
        m_timer.stop();
        m_playing = false;
    }
    bool IsPlaying() const override { return m_playing; }
    qint64 PositionMs() const override { return m_playing ? qint64(m_clock.elapsed() * m_speed) : 0; }
    QString ErrorText() const override { return m_error; }

private:
    double m_speed;
    QString m_error;
    QTimer m_timer;
    std::function<void()> m_ended;
    bool m_playing = false;
    QElapsedTimer m_clock;
};

} // namespace

std::unique_ptr<IMusicPlayer> CreateMusicPlayer()
{
    if (musicPlayerFactory())
        return musicPlayerFactory()();
    // A media player given no output to play to stalls or fails at random;
    // the null one keeps the music's time (the menu preview's page follows
    // it) and says why nothing is heard.
    if (!HasSoundOutput()) {
        LogPrintf("Music: no sound output; music plays silently");
        return std::make_unique<NullMusicPlayer>(1.0, QStringLiteral("no sound output"));
    }
    return std::make_unique<QtMusicPlayer>();
}

MusicPlayerFactory SetMusicPlayerFactory(MusicPlayerFactory f)
{
    MusicPlayerFactory old = std::move(musicPlayerFactory());
    musicPlayerFactory() = std::move(f);
    return old;
}

std::unique_ptr<IMusicPlayer> CreateNullMusicPlayer(double speed)
{
    return std::make_unique<NullMusicPlayer>(speed);
}
