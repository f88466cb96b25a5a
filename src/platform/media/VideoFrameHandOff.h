#pragma once
// CVideoFrameHandOff: takes the pictures a video sink is given and hands them
// on from the GUI thread's event loop instead of from inside the sink's own
// signal, the latest one only.
//
// Qt's GStreamer sink emits videoFrameChanged on the GUI thread while the
// pipeline's streaming thread waits for it, and gives up after 300 ms: when
// what the signal started took longer (a large phone clip turned upright,
// the preview scaling it, a busy machine), the wait ended with an error and
// the whole clip failed with "Internal data stream error". Taken here, the
// signal returns at once. A picture that comes while an earlier one still
// waits replaces it: the display shows the latest, as a player that drops
// late pictures does.

#include <QObject>
#include <QVideoFrame>

#include <functional>

class QVideoSink;

class CVideoFrameHandOff {
public:
    CVideoFrameHandOff(QVideoSink& sink, std::function<void(const QVideoFrame&)> deliver);
    CVideoFrameHandOff(const CVideoFrameHandOff&) = delete;
    CVideoFrameHandOff& operator=(const CVideoFrameHandOff&) = delete;

    // Forgets a picture still waiting: the player stopped or went on to
    // another clip, and the picture is no longer the one to show.
    void Drop();

private:
    void take(const QVideoFrame& frame);
    void handOn();

    QObject m_context; // the connection and the queued hand-on end with it
    QVideoFrame m_waiting;
    bool m_queued = false;
    std::function<void(const QVideoFrame&)> m_deliver;
};
