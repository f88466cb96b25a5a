#pragma once
// The timeline that plays and encodes video albums (one global object of the
// program). Only its contract lives here: it is implemented with video album
// playback and encoding (see docs/project-format.md, "Implemented with other
// features"); nothing in the data model calls it.

#include "core/WinTypes.h"

#include <QString>

class ManualResetEvent;

class CTimelineProject {
public:
    CTimelineProject();
    virtual ~CTimelineProject();

    // Encoding to a disc stream: work folder, field order, the encoder
    // settings (ac3 audio, PAL, crop, aspect correction...), output file,
    // the window that gets WM_ENCODE_FRAMES_DONE and the events (cancel, done).
    void SetEncodeTempFolder(const QString& folder);
    QString GetTempFolder() const;
    void SetFieldOrder(int topFirst, int flag);
    void SetEncodeParam(int ac3, int pal, int crop, int p4, int correction, int p6, int p7);
    void SetOutputFileName(const QString& path);
    void SetEncodeNotifyWindow(void* window, ManualResetEvent* cancel, ManualResetEvent* done);
    // Encoding for a video file: raw frames and PCM into the two pipes.
    void SetEncodeParamForVideoOutput(BOOL on, int width, int height, double fps,
                                      const QString& yuvPipe, const QString& pcmPipe);
    // Builds the playable timeline from what AddStaffToTimeline put on it.
    BOOL BuildTimeline();
    // Length (ms) and frame rate of the built timeline.
    BOOL GetTotalDuration(qint64& ms) const;
    BOOL GetFPS(double& fps) const;
    // Encodes to the output file (negative on failure).
    int EncodeIt();
    // Decodes into the two pipes; sets the done event at the end.
    BOOL StartDecodeForVideoOutput();
    // Playback in a window (video window, notify window, flag).
    BOOL RenderIt(void* videoWindow, void* notifyWindow, int flag);
};
