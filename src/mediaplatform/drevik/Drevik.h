#pragma once
// CDrevik: the YUV frame writer. Takes RGB pictures one by one, converts them
// to 4:2:0 YUV and writes them into an output (a FIFO an encoder reads, a
// child's stdin, or a file), blocking while a pipe is full.
//
// Two stream forms, chosen by the mode given to the constructor:
//   1 (every caller): yuv4mpeg, a header line "YUV4MPEG2 W.. H.. F..:.. ..." and
//     each frame after "FRAME\n" (ffmpeg's "yuv4mpegpipe" input, mjpegtools'
//     mpeg2enc input);
//   0: raw planar frames back to back (ffmpeg's "rawvideo" yuv420p input).

#include "mediaplatform/drevik/YuvConvert.h"

#include "platform/core/WinTypes.h"

#include <QByteArray>
#include <QImage>

#include <atomic>

namespace qfu {
class ManualResetEvent;
}

class CDrevik {
public:
    explicit CDrevik(int mode = 1);
    ~CDrevik();
    CDrevik(const CDrevik&) = delete;
    CDrevik& operator=(const CDrevik&) = delete;

    // TV form: frames of width x height at 25 fps (tvSystem 1, PAL) or
    // 30000/1001 fps (0, NTSC). fd is the output; it stays open until
    // CloseFile. Writes the stream header. FALSE on a bad size or a failed write.
    BOOL InitYUV(int fd, int width, int height, int tvSystem, DWORD backgroundColour,
                 int antiFlicker);
    // Frame-rate form: any rate; 23.976, 29.97 and 59.94 are written as the
    // exact NTSC-family fractions (24000/1001, 30000/1001, 60000/1001).
    BOOL InitYUV(int fd, int width, int height, double framesPerSecond, DWORD backgroundColour,
                 int flag);

    // Appends one picture: 24-bit bottom-up rows (each padded to 4 bytes) of
    // width x height. A picture smaller than the frame is centred on the
    // background colour. FALSE when the write failed (reader gone).
    BOOL AppendFrame(const BYTE* bits, int width, int height, int flag, void* reserved);
    // The same for a QImage of any format.
    BOOL AppendFrame(const QImage& picture);
    // Appends a frame already converted with MakeYuvFrame (or of the frame
    // size otherwise made).
    BOOL AppendYuvFrame(const drevik::YuvFrame& frame);

    // Converts a picture as AppendFrame would, without writing: lets several
    // threads convert while one writes. Safe to call concurrently.
    void MakeYuvFrame(const QImage& picture, drevik::YuvFrame& frame) const;

    // A write waiting on a full pipe gives up when this event is set (the run
    // cancels, or found its reader dead). May be null.
    void SetCancelEvent(qfu::ManualResetEvent* cancel) { m_cancel = cancel; }

    // The output of a writer whose InitYUV was given no descriptor (-1: it
    // returned FALSE but took the format, so frames can be converted before
    // the reader has opened its end): writes the stream header into fd,
    // which the writer owns from now on. FALSE when the write failed.
    BOOL AttachOutput(int fd);

    // Closes the output. Further appends fail.
    BOOL CloseFile();

    // The stream header (empty in raw mode), for tests and logs.
    QByteArray Header() const { return m_header; }
    const drevik::YuvFormat& Format() const { return m_format; }
    int FramesWritten() const { return m_frames.load(); }
    // TRUE once a write failed.
    BOOL HasFailed() const { return m_failed.load() ? TRUE : FALSE; }
    int AntiFlicker() const { return m_antiFlicker; }

private:
    BOOL init(int fd, int width, int height, int rateNum, int rateDen, DWORD bg);
    BOOL writeAll(const void* data, size_t size);

    int m_mode;
    int m_fd = -1;
    int m_antiFlicker = 0;
    drevik::YuvFormat m_format;
    QByteArray m_header;
    drevik::YuvFrame m_scratch;
    std::atomic<int> m_frames{0};
    std::atomic<bool> m_failed{false};
    qfu::ManualResetEvent* m_cancel = nullptr;
};
