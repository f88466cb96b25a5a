#pragma once
// CMpeg2FrameEncoder: libavcodec's MPEG-2 encoder inside the program, fed 4:2:0
// frames one by one and writing the MPEG-2 elementary stream into a file as
// it goes - what an ffmpeg with Mpeg2EncodeOptions makes of the same frames,
// without a process, a pipe and a copy of every frame through the kernel
// (an ffmpeg costs 0.2-0.4 processor seconds only to start here, as much as
// encoding a few hundred frames). The settings are Mpeg2EncoderSettings'
// (DvdToolOptions.h): bit rates, buffer, GOP plan with the key frames given,
// no B-frames, aspect, one encoder thread.
//
// Not thread-safe: one thread opens, encodes and finishes.

#include "mediaplatform/encoding/DvdFormat.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

class CLibavEncoderCore;

class CMpeg2FrameEncoder {
public:
    CMpeg2FrameEncoder();
    ~CMpeg2FrameEncoder();
    CMpeg2FrameEncoder(const CMpeg2FrameEncoder&) = delete;
    CMpeg2FrameEncoder& operator=(const CMpeg2FrameEncoder&) = delete;

    // Opens the encoder for frames of format's size and output, the
    // elementary stream file (created or truncated). keyFrames: the frames
    // that start a GOP, counted from the first frame given. False (error says
    // why) when the encoder or the file cannot be opened.
    bool Open(const dvdenc::DvdVideoFormat& format, const QList<int>& keyFrames, const QString& output,
              QString* error);
    // Opens the encoder for a still page: one closed GOP of gopFrames
    // pictures at a fixed quality of 2 (the one I-frame carries the page, the
    // viewer looks at it for the whole page; the P-frames that repeat it cost
    // next to nothing), no B-frames, progressive, the disc's peak rate and
    // buffer.
    bool OpenStill(const dvdenc::DvdVideoFormat& format, int gopFrames, const QString& output, QString* error);
    // Encodes the next frame: Y (width x height), then U and V (each half by
    // half), packed without padding. The frame is read before it returns.
    bool Encode(const uint8_t* yuv420);
    // Drains the encoder and closes the file; the stream is whole once it
    // returned true.
    bool Finish();

    int FramesEncoded() const { return m_frames; }
    QString LastError() const { return m_error; }

private:
    // The settings every stream shares: size, rate, aspect, one thread, no
    // GOP started by a scene cut; the codec context is left for the caller's
    // own settings. False (m_error set) when no encoder can be made.
    bool makeContext(const dvdenc::DvdVideoFormat& format);
    bool drain();
    bool fail(const QString& what, int code = 0);

    std::unique_ptr<CLibavEncoderCore> m_av;
    QList<int> m_keyFrames;
    qsizetype m_nextKey = 0;
    int m_frames = 0;
    int m_width = 0, m_height = 0;
    bool m_topFieldFirst = true, m_interlaced = false;
    QString m_error;
};

// The library's one-time set-up of its MPEG-2 encoder (tables made on first
// use: here 27-47 ms in the process's first encoder open and 20-30 ms more
// in its first frame), done by opening an encoder for format and encoding one
// grey frame into nothing. Once in the process; later calls return at once.
// The album in pieces calls it on a thread of its own while its first photo
// loads, so that it is not on the first piece's path at its first frame.
void WarmUpMpeg2Encoding(const dvdenc::DvdVideoFormat& format);
