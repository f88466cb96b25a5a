#pragma once
// Where played sound goes: 16-bit interleaved PCM pushed to an output that
// takes as much as it has room for. The real one is Qt Multimedia's
// QAudioSink on the default output device; the null one takes the stream at
// real-time pace and plays nothing (tests, machines without sound).

#include <QtGlobal>

#include <memory>

namespace audio {

class PcmOutput {
public:
    virtual ~PcmOutput() = default;
    // Opens the output for the format; false when it cannot play it.
    virtual bool open(int sampleRate, int channels) = 0;
    // Bytes the output takes now.
    virtual qint64 bytesFree() = 0;
    virtual qint64 write(const char* data, qint64 bytes) = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void close() = 0;
    // Bytes taken since open (the null output: what real time allowed).
    virtual qint64 bytesTaken() const = 0;
};

// The default output device through QAudioSink; a null output when the
// system has no output device. Call on a thread with an event loop.
std::unique_ptr<PcmOutput> makeDeviceOutput();
std::unique_ptr<PcmOutput> makeNullOutput();

} // namespace audio
