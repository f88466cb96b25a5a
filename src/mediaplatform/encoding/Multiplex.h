#pragma once
// CMultiplex: joins an elementary MPEG video stream and an audio file into the
// program stream of a disc (DVD, VCD or SVCD). Version 0 is ffmpeg's muxer
// for the disc format; version 1, the retry, is mjpegtools' mplex. Progress
// (0 to 10000 of the pictures) goes to the notify window as the message set
// with SetMessageNotify.
//
// A failed or cancelled multiplex returns -1 and leaves no output file: a
// half-written program stream must never pass for a result.

#include "mediaplatform/encoding/CmdOpts.h"
#include "mediaplatform/encoding/ProgramStreamRemux.h"
#include "platform/messages/Messages.h"
#include "platform/sync/ManualResetEvent.h"

#include <QString>

#include <functional>

class CMultiplex {
public:
    void SetMessageNotify(UINT message, const CPostTarget& window);
    // Pictures in the video stream, for the progress messages (0: none posted).
    void SetExpectedFrames(int frames) { m_frames = frames; }

    // discFormat: 0 DVD, 1 VCD, 2 SVCD. Returns 0 when the output was
    // written, -1 on failure or cancel (cancelEvent may be null).
    int Multiplex(const QString& output, const QString& video, const QString& audio, int discFormat,
                  qfu::ManualResetEvent* cancelEvent, int version);

    // From queue to queue, inside the program (libavformat's muxer for the
    // disc format, as version 0 uses it; see ProgramStreamRemux.h): the
    // video is read as another thread writes it (the album's pieces joined
    // while they are encoded), and the program stream goes to a reader that
    // checks it as it comes and keeps it (so the reader, not this, judges
    // whether it is whole). The audio is a finished file. Whatever happens,
    // at its end the video queue is left and the output queue finished.
    int MultiplexQueues(qfu::ByteQueue& output, qfu::ByteQueue& video, const QString& audio, int discFormat,
                        qfu::ManualResetEvent* cancelEvent);

    // From file to file, inside the program: the same multiplex as version 0
    // of Multiplex (libavformat's muxer, as MultiplexQueues), without
    // starting an ffmpeg (some 0.2 s of loading its libraries here, longer
    // than the multiplex of a menu page). The output is written to a
    // temporary name and renamed into place once whole; a failed or
    // cancelled multiplex leaves none. Returns 0 or -1, as Multiplex.
    int MultiplexFiles(const QString& output, const QString& video, const QString& audio, int discFormat,
                       qfu::ManualResetEvent* cancelEvent);

    // Tests put a failing multiplex in the in-program one's place (for the
    // whole process; an empty function puts the real one back), to see the
    // callers' recovery: what MultiplexQueues runs instead of
    // RemuxIntoProgramStream.
    using PipeMultiplexer = std::function<bool(const dvdenc::RemuxJob&, qfu::ManualResetEvent*, QString*)>;
    static void SetPipeMultiplexerForTests(PipeMultiplexer multiplexer);

    // The tool's last error lines, for the log and messages.
    QString LastError() const { return m_lastError; }

private:
    // videoName: what the log calls the video.
    int multiplexQueues(qfu::ByteQueue& output, qfu::ByteQueue& video, const QString& audio, int discFormat,
                        qfu::ManualResetEvent* cancelEvent, const QString& videoName);
    int run(const CCmdOpts& opts, const QString& output, qfu::ManualResetEvent* cancelEvent, int version);

    UINT m_message = 0;
    CPostTarget m_window;
    int m_frames = 0;
    QString m_lastError;
};
