#pragma once
// CClipPlayer: plays a list of video clips one after the other, each from its
// in point to its out point, through Qt Multimedia (QMediaPlayer on
// GStreamer, frames through a QVideoSink, sound through a QAudioOutput when
// the system has a sound output, else the picture alone). Each
// decoded frame goes to the frame callback as a picture; the end callback
// runs when the last clip has played out. Lives on the GUI thread.
//
// The media player and the sound output are made at the first Play, not
// with the object: making them loads the multimedia back end (GStreamer) and
// opens the sound system, which took half a second of the main window's
// start-up for a preview most sessions never play.

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoFrame;
class QVideoSink;
class CVideoFrameHandOff;

namespace video {

struct Clip {
    QString path;
    qint64 inMs = 0;
    qint64 outMs = 0; // 0: to the end of the file
};

class CClipPlayer : public QObject {
public:
    explicit CClipPlayer(QObject* parent = nullptr);
    ~CClipPlayer() override;

    // Starts at the first clip. FALSE for an empty list.
    bool Play(const QList<Clip>& clips);
    void Stop();
    bool IsPlaying() const { return m_index >= 0; }
    // Whether the media player has been made (by a Play).
    bool HasPlayer() const { return m_player != nullptr; }
    // The clip playing (-1: none).
    int CurrentClip() const { return m_index; }
    // Frames handed to the frame callback since Play.
    long long FramesShown() const { return m_frames; }
    // Sound off (tests); a machine without a sound output plays the
    // picture alone anyway.
    void SetAudioEnabled(bool on);
    // Whether the clips play with their sound (asked at each Play).
    bool PlaysSound() const;

    void SetOnFrame(std::function<void(const QImage&)> f) { m_onFrame = std::move(f); }
    void SetOnEnded(std::function<void()> f) { m_onEnded = std::move(f); }
    void SetOnError(std::function<void(const QString&)> f) { m_onError = std::move(f); }

private:
    // Makes the player and its picture sink, once.
    void makePlayer();
    // Gives the player a sound output when sound is on and the system has one.
    void attachSound();
    void startClip(int index);
    // Whether an end the player reports is the current clip's own.
    bool endIsTheClips() const;
    void next();
    void onFrame(const QVideoFrame& frame);
    void onPosition(qint64 ms);

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<CVideoFrameHandOff> m_handOff; // the sink's pictures, handed on outside its signal
    std::unique_ptr<QAudioOutput> m_audio;
    QList<Clip> m_clips;
    int m_index = -1;
    bool m_seeked = false; // the current clip is loaded (and sought to its in point)
    int m_run = 0;         // counts Stop calls: a queued clip change of an earlier run is dropped
    bool m_replayed = false; // the current clip was played again after a stale end
    bool m_soughtAgain = false; // a picture before the in point came and the in point was sought once more
    bool m_started = false;  // a position well before the current clip's out point was seen
    bool m_switching = false; // the next clip is queued: the player still speaks of the last
    bool m_audioEnabled = true;
    long long m_frames = 0;
    std::function<void(const QImage&)> m_onFrame;
    std::function<void()> m_onEnded;
    std::function<void(const QString&)> m_onError;
};

} // namespace video
