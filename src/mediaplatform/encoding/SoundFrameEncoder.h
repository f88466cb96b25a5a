#pragma once
// CSoundFrameEncoder: libavcodec's AC-3 (or MPEG-1 Layer II) encoder inside
// the program, fed 16-bit interleaved PCM as it is mixed and writing the raw
// stream into a file - what an ffmpeg with AudioEncodeOptions makes of the
// same samples, without a process to start and a FIFO to wait on: AC-3 at
// 192 kb/s or Layer II at 224 kb/s, padded with silence or cut to exactly
// the samples asked for, so the sound lasts as long as the pictures.
//
// Not thread-safe: one thread opens, writes and finishes.

#include <QString>

#include <cstdint>
#include <memory>

class CLibavEncoderCore;

class CSoundFrameEncoder {
public:
    CSoundFrameEncoder();
    ~CSoundFrameEncoder();
    CSoundFrameEncoder(const CSoundFrameEncoder&) = delete;
    CSoundFrameEncoder& operator=(const CSoundFrameEncoder&) = delete;

    // ac3 true: AC-3 (DVD); false: MPEG-1 Layer II (Super Video CD).
    // exactSamples > 0: the stream holds exactly so many samples.
    bool Open(int sampleRate, int channels, bool ac3, qint64 exactSamples, const QString& output, QString* error);
    // Encodes frames samples of every channel, interleaved.
    bool Write(const int16_t* samples, int frames);
    // Pads to the exact length, drains the encoder and closes the file.
    bool Finish();

    QString LastError() const { return m_error; }

private:
    bool encodeBlock(const int16_t* samples, int frames);
    bool sendFrame(bool last);
    bool drain();
    bool fail(const QString& what, int code = 0);

    std::unique_ptr<CLibavEncoderCore> m_av;
    bool m_planarFloat = false;
    int m_channels = 2;
    qint64 m_exact = 0;
    qint64 m_taken = 0;   // samples accepted (after the cut)
    qint64 m_pts = 0;
    int m_filled = 0;     // samples waiting in the current frame
    QString m_error;
};
