#include "mediaplatform/audio/MusicPreviewPlayer.h"

#include "mediaplatform/audio/MusicMixer.h"
#include "mediaplatform/audio/RetiredSinks.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>

#include <mutex>

namespace audio {

namespace {

// Made and used on the preview's worker thread only.
class DeviceSink : public IPcmSink {
public:
    ~DeviceSink() override { RetireAudioSink(std::move(m_sink)); } // one opened but never closed
    bool Open(int sampleRate, int channels) override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return false;
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(channels);
        format.setSampleFormat(QAudioFormat::Int16);
        m_bytesPerFrame = channels * 2;
        m_sink = std::make_unique<QAudioSink>(device, format);
        m_io = m_sink->start();
        return m_io && m_sink->error() == QAudio::NoError;
    }

    bool Write(const int16_t* samples, int frames, qfu::ManualResetEvent* cancel) override
    {
        const char* data = reinterpret_cast<const char*>(samples);
        qint64 left = qint64(frames) * m_bytesPerFrame;
        while (left > 0) {
            if (cancel && cancel->isSet())
                return false;
            if (m_sink->error() != QAudio::NoError && m_sink->error() != QAudio::UnderrunError)
                return false;
            const qint64 room = std::min(left, m_sink->bytesFree());
            const qint64 written = room > 0 ? m_io->write(data, room) : 0;
            if (written < 0)
                return false;
            if (written == 0) {
                waitForRoom();
                continue;
            }
            data += written;
            left -= written;
        }
        return true;
    }

    void Close(qfu::ManualResetEvent* cancel) override
    {
        if (!m_sink)
            return;
        // Let the buffer play out, for at most its own length and a second.
        QElapsedTimer waited;
        waited.start();
        while (!(cancel && cancel->isSet()) && m_sink->bytesFree() < m_sink->bufferSize()
               && m_sink->state() == QAudio::ActiveState && waited.elapsed() < 3000)
            waitForRoom();
        RetireAudioSink(std::move(m_sink));
    }

private:
    // The sink's timers (state, underrun) run on this thread's events.
    static void waitForRoom()
    {
        QThread::msleep(10);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_io = nullptr;
    int m_bytesPerFrame = 4;
};

// Qt's connection to the sound server is made by the first output opened
// and belongs to that output's thread, which must live as long as the
// program to hear the server's messages (a restarted server is reconnected
// to from there). Called on the thread that starts a preview, it opens and
// closes one silent output there the first time.
void AttachSoundServerToThisThread()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return;
        auto probe = std::make_unique<QAudioSink>(device, device.preferredFormat());
        probe->start();
        RetireAudioSink(std::move(probe));
    });
}

} // namespace

std::unique_ptr<IPcmSink> MakeAudioDeviceSink()
{
    return std::make_unique<DeviceSink>();
}

CMusicPreviewPlayer::CMusicPreviewPlayer(SinkFactory factory)
{
    // Only the sound card's output needs the sound server (a test's sink not).
    using Maker = std::unique_ptr<IPcmSink> (*)();
    const Maker* maker = factory.target<Maker>();
    m_attachSoundServer = maker && *maker == &MakeAudioDeviceSink;
    m_factory = std::move(factory);
}

CMusicPreviewPlayer::~CMusicPreviewPlayer()
{
    Stop();
}

BOOL CMusicPreviewPlayer::Start(const QList<PreviewSegment>& schedule, long long fromMs, long long toMs,
                                const CPostTarget& owner)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_playing.load())
        return FALSE;
    if (m_worker)
        m_worker->wait(); // the last run ended by itself
    m_stop.reset();
    m_playing = true;
    if (m_attachSoundServer)
        AttachSoundServerToThisThread();
    m_worker.reset(QThread::create([this, schedule, fromMs, toMs, owner] { Run(schedule, fromMs, toMs, owner); }));
    m_worker->start();
    return TRUE;
}

void CMusicPreviewPlayer::Stop()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_stop.set();
    if (m_worker)
        m_worker->wait();
}

void CMusicPreviewPlayer::Run(QList<PreviewSegment> schedule, long long fromMs, long long toMs, CPostTarget owner)
{
    std::unique_ptr<IPcmSink> sink = m_factory ? m_factory() : nullptr;
    if (!sink || !sink->Open(kSampleRate, kChannels)) {
        LogPrintf("Music preview: no sound output");
    } else {
        mixSegments(schedule, fromMs, toMs, kSampleRate, kChannels,
                    [&](const int16_t* samples, int frames) { return sink->Write(samples, frames, &m_stop); },
                    &m_stop);
        sink->Close(&m_stop);
    }
    sink.reset();
    m_playing = false;
    owner.Post(WM_MUSIC_PREVIEW_ENDED);
}

} // namespace audio
