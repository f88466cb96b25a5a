#pragma once
// Plays video clips on screen with their sound (Qt Multimedia; the picture
// alone on a machine without a sound output): each clip
// from its in point to its out point, one after the other; every picture is
// handed to a callback (a frame display), and a second callback says when
// the last clip has ended. UI thread only.

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct ClipToPlay {
    QString path;
    qint64 inMs = 0;
    qint64 outMs = 0; // 0: to the end
};

class CClipPlayer {
public:
    CClipPlayer();
    ~CClipPlayer();
    CClipPlayer(const CClipPlayer&) = delete;
    CClipPlayer& operator=(const CClipPlayer&) = delete;

    void Play(const QList<ClipToPlay>& clips, std::function<void(const QImage&)> frame, std::function<void()> ended);
    void Stop();
    bool IsPlaying() const;
    // Whether the clips play with their sound: only where the system has a
    // sound output.
    bool PlaysSound() const;

private:
    struct State;
    std::unique_ptr<State> d;
};
