#include "platform/media/ClipPlayer.h"
#include "platform/media/FrameConversion.h"
#include "platform/media/SoundOutput.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

struct CClipPlayer::State {
    QMediaPlayer player;
    QAudioOutput output;
    QVideoSink sink;
    QList<ClipToPlay> clips;
    int index = -1;
    bool playing = false;
    std::function<void(const QImage&)> frame;
    std::function<void()> ended;

    void next()
    {
        if (!playing)
            return;
        if (++index >= clips.size()) {
            playing = false;
            player.stop();
            if (ended)
                ended();
            return;
        }
        player.setSource(QUrl::fromLocalFile(clips[index].path));
        player.setPosition(clips[index].inMs);
        player.play();
    }
};

CClipPlayer::CClipPlayer() : d(std::make_unique<State>())
{
    // Without a sound output the picture plays alone: GStreamer, given an
    // output with nothing behind it, now and then fails the whole clip.
    if (HasSoundOutput())
        d->player.setAudioOutput(&d->output);
    d->player.setVideoOutput(&d->sink);
    QObject::connect(&d->sink, &QVideoSink::videoFrameChanged, &d->sink, [this](const QVideoFrame& f) {
        if (d->playing && d->frame && f.isValid())
            d->frame(f.toImage());
    });
    QObject::connect(&d->player, &QMediaPlayer::positionChanged, &d->player, [this](qint64 pos) {
        if (d->playing && d->index >= 0 && d->index < d->clips.size()) {
            const qint64 out = d->clips[d->index].outMs;
            if (out > 0 && pos >= out)
                QTimer::singleShot(0, &d->player, [this] { d->next(); });
        }
    });
    QObject::connect(&d->player, &QMediaPlayer::mediaStatusChanged, &d->player, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia)
            d->next();
    });
}

CClipPlayer::~CClipPlayer()
{
    Stop();
}

void CClipPlayer::Play(const QList<ClipToPlay>& clips, std::function<void(const QImage&)> frame,
                       std::function<void()> ended)
{
    Stop();
    PrepareVideoFrameConversion();
    d->clips = clips;
    d->frame = std::move(frame);
    d->ended = std::move(ended);
    d->index = -1;
    d->playing = true;
    d->next();
}

void CClipPlayer::Stop()
{
    d->playing = false;
    d->player.stop();
    d->player.setSource(QUrl());
}

bool CClipPlayer::IsPlaying() const
{
    return d->playing;
}

bool CClipPlayer::PlaysSound() const
{
    return d->player.audioOutput() != nullptr;
}
