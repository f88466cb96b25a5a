#include "platform/media/ClipPlayer.h"
#include "platform/media/ClipEnd.h"
#include "platform/media/FrameConversion.h"
#include "platform/media/SoundOutput.h"
#include "platform/media/VideoFrameHandOff.h"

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
    // Declared after the sink, so it is destroyed before it.
    CVideoFrameHandOff handOff{sink, [this](const QVideoFrame& f) {
                                   if (playing && frame)
                                       frame(f.toImage());
                               }};
    QList<ClipToPlay> clips;
    int index = -1;
    bool playing = false;
    bool replayed = false;  // the current clip was played again after a stale end
    bool started = false;   // a position well before the current clip's out point was seen
    bool advancing = false; // a step to the next clip is queued
    int run = 0;            // counts Play and Stop: a step queued by an earlier run is dropped
    std::function<void(const QImage&)> frame;
    std::function<void()> ended;

    // The current clip is over (its end, its out point, or unplayable). The
    // player tells it more than once (each position past the out point, an
    // end twice), and each went on a clip: the second of three was skipped.
    // One step per clip, queued: not from inside the player's own signal.
    void clipOver()
    {
        if (!playing || advancing)
            return;
        advancing = true;
        QTimer::singleShot(0, &player, [this, r = run] {
            if (r == run)
                next();
        });
    }

    // Whether an end the player reports is the current clip's own: it has
    // played to near its out point (or its length).
    bool endIsTheClips() const
    {
        if (index < 0 || index >= clips.size())
            return true;
        return clipend::IsOwnEnd(player.position(), clips[index].outMs, player.duration());
    }

    // An end well before the clip's own is the last clip's, taken over by
    // this clip's pipeline: counted, it skipped a clip; it may also have
    // stopped this one, which then plays on (once).
    void staleEnd()
    {
        if (!playing)
            return;
        if (replayed) {
            clipOver();
            return;
        }
        replayed = true;
        QTimer::singleShot(0, &player, [this, r = run, i = index] {
            if (r == run && i == index)
                player.play();
        });
    }

    void next()
    {
        advancing = false;
        replayed = false;
        started = false;
        if (!playing)
            return;
        if (++index >= clips.size()) {
            playing = false;
            player.stop();
            if (ended)
                ended();
            return;
        }
        player.setSource(QUrl()); // the last clip's pipeline goes first
        handOff.Drop();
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
    QObject::connect(&d->player, &QMediaPlayer::positionChanged, &d->player, [this](qint64 pos) {
        if (d->playing && d->index >= 0 && d->index < d->clips.size()) {
            const qint64 out = d->clips[d->index].outMs;
            // A position of the last clip may still come after this one
            // started: the out point counts once this clip was seen well
            // before it.
            if (clipend::IsWellBeforeOut(pos, out))
                d->started = true;
            if (out > 0 && pos >= out && d->started)
                d->clipOver();
        }
    });
    QObject::connect(&d->player, &QMediaPlayer::mediaStatusChanged, &d->player, [this](QMediaPlayer::MediaStatus s) {
        if (d->advancing)
            return; // what the player says now is of the clip that is over
        if (s == QMediaPlayer::EndOfMedia && !d->endIsTheClips())
            d->staleEnd();
        else if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia)
            d->clipOver();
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
    ++d->run;
    d->next();
}

void CClipPlayer::Stop()
{
    d->playing = false;
    d->advancing = false;
    ++d->run;
    d->player.stop();
    d->player.setSource(QUrl());
    d->handOff.Drop();
}

bool CClipPlayer::IsPlaying() const
{
    return d->playing;
}

bool CClipPlayer::PlaysSound() const
{
    return d->player.audioOutput() != nullptr;
}
