#pragma once
// The timeline that encodes video albums: the album's clips, each cut to its
// in and out point, laid out one after another and encoded for a disc.
// It lives beside its source (TimelineProject.cpp, where the timeline becomes
// one ffmpeg filter graph); the data model only declares
// CDVDAlbumMovie::AddStaffToTimeline, which fills one (see
// docs/project-format.md, "Implemented with other features").

#include "platform/core/WinTypes.h"
#include "platform/messages/Messages.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace qfu {
class ManualResetEvent;
}

class CTimelineProject {
public:
    // One clip on the timeline: the file, the part of it that plays, and
    // what the encoder needs to know of its picture and sound.
    struct Clip {
        QString path;
        qint64 inMs = 0;
        qint64 outMs = 0;
        int width = 0;
        int height = 0;
        double displayAspect = 0; // 0: width / height
        bool hasAudio = false;
    };

    CTimelineProject();
    virtual ~CTimelineProject();
    CTimelineProject(const CTimelineProject&) = delete;
    CTimelineProject& operator=(const CTimelineProject&) = delete;

    // Encoding to a disc stream: work folder, field order, the encoder
    // settings (ac3 audio, PAL, crop percent, aspect correction; the other
    // values are reserved), output file, the window that gets
    // WM_ENCODE_FRAMES_DONE and the events (cancel: watched; done: set when
    // the encode has finished or stopped).
    void SetEncodeTempFolder(const QString& folder);
    QString GetTempFolder() const;
    void SetFieldOrder(int topFirst, int flag);
    void SetEncodeParam(int ac3, int pal, int crop, int p4, int correction, int p6, int p7);
    void SetOutputFileName(const QString& path);
    QString GetOutputFileName() const;
    void SetEncodeNotifyWindow(const CPostTarget& window, qfu::ManualResetEvent* cancel,
                               qfu::ManualResetEvent* done);
    // Also called (on the encoder's thread) with the frames encoded so far.
    void SetProgressCallback(std::function<void(int frames)> callback);
    // The cancel event given above (set when the encode was stopped).
    qfu::ManualResetEvent* GetCancelHandle() const;
    // Set when the encode makes AC-3 sound (a DVD stream): the multiplexer
    // then works for a DVD (disc format 0), else for an SVCD (2).
    BOOL GetFormatFlag() const;

    // Puts a clip at the end of the timeline (AddStaffToTimeline uses it).
    void AddClip(const Clip& clip);
    const QList<Clip>& GetClips() const;

    // Builds the timeline from its clips: FALSE when it has none or a clip
    // has no length.
    BOOL BuildTimeline();
    // Length (ms) and frame rate of the built timeline.
    BOOL GetTotalDuration(qint64& ms) const;
    BOOL GetFPS(double& fps) const;
    // The frames each clip takes in the encoded stream (whole frames, so
    // that the clips add up to the stream exactly).
    QList<int> GetClipFrames() const;
    // Starts the encode into "<temp folder>temp.m2v" and "temp.ac3" (or
    // "temp.mp2"); returns at once. Negative when it cannot start (the done
    // event is then set).
    int EncodeIt();
    // After the done event: the encode ran to its end and wrote every frame.
    BOOL EncodeSucceeded() const;
    QString GetLastError() const;

    // Encoding a video file: the timeline at width x height (square pixels,
    // each clip fitted in with its own aspect kept) and fps. The video file's
    // encoder reads the timeline itself: VideoOutputSourceArguments gives
    // the ffmpeg arguments that add every clip as an input and the filter
    // graph that makes "[v]" (4:2:0 pictures of the whole timeline) and
    // "[a]" (its sound, 44100 Hz stereo, exactly as long as the pictures);
    // empty with GetLastError when the timeline cannot be built.
    void SetEncodeParamForVideoOutput(BOOL on, int width, int height, double fps);
    QStringList VideoOutputSourceArguments();
    // Playback in a window (video window, notify window, flag): implemented
    // with video album playback.
    BOOL RenderIt(void* videoWindow, void* notifyWindow, int flag);

    // The frames of each clip for clip lengths in ms at a frame rate.
    static QList<int> PlanClipFrames(const QList<qint64>& lengthsMs, int fpsNum, int fpsDen);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
