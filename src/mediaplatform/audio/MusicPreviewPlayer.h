#pragma once
// The timeline's music preview: plays a schedule (PreviewSchedule.h) from a
// start time, decoded and mixed on a worker thread, into a PCM sink — the
// sound card through Qt Multimedia, or a sink a test gives. The owner is told
// WM_MUSIC_PREVIEW_ENDED exactly once per run: at the end of the schedule,
// after Stop, and also when the sink could not be opened. Stop returns only
// after the worker has ended.

#include "mediaplatform/audio/PreviewSchedule.h"
#include "platform/messages/Messages.h"
#include "platform/sync/ManualResetEvent.h"

#include <QList>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace audio {

class IPcmSink {
public:
    virtual ~IPcmSink() = default;
    // 16-bit interleaved samples at rate and channels. FALSE: no output.
    virtual bool Open(int sampleRate, int channels) = 0;
    // Plays frames (per channel); may wait while the output is full. FALSE when
    // cancel was set meanwhile or the output failed.
    virtual bool Write(const int16_t* samples, int frames, qfu::ManualResetEvent* cancel) = 0;
    // Lets what was written play out (unless cancel is set) and closes.
    virtual void Close(qfu::ManualResetEvent* cancel) = 0;
};

// The default output device through QAudioSink.
std::unique_ptr<IPcmSink> MakeAudioDeviceSink();

class CMusicPreviewPlayer {
public:
    using SinkFactory = std::function<std::unique_ptr<IPcmSink>()>;
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    explicit CMusicPreviewPlayer(SinkFactory factory = MakeAudioDeviceSink);
    ~CMusicPreviewPlayer();
    CMusicPreviewPlayer(const CMusicPreviewPlayer&) = delete;
    CMusicPreviewPlayer& operator=(const CMusicPreviewPlayer&) = delete;

    // Plays schedule from fromMs to toMs; owner hears WM_MUSIC_PREVIEW_ENDED.
    // FALSE (nothing started) while a run is playing.
    BOOL Start(const QList<PreviewSegment>& schedule, long long fromMs, long long toMs, const CPostTarget& owner);
    // Ends the run and waits for its worker; nothing when none runs.
    void Stop();
    bool IsPlaying() const { return m_playing.load(); }

private:
    void Run(QList<PreviewSegment> schedule, long long fromMs, long long toMs, CPostTarget owner);

    SinkFactory m_factory;
    bool m_attachSoundServer = false; // the sound card's output: see Start
    std::mutex m_lock; // Start and Stop
    // A QThread, not a std::thread: the sound output starts Qt timers on it.
    std::unique_ptr<QThread> m_worker;
    qfu::ManualResetEvent m_stop;
    std::atomic<bool> m_playing{false};
};

} // namespace audio
