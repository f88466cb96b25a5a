#include "mediaplatform/audio/PcmOutput.h"

#include "mediaplatform/audio/RetiredSinks.h"
#include "platform/log/Log.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>

namespace audio {

namespace {

class NullOutput final : public PcmOutput {
public:
    bool open(int sampleRate, int channels) override
    {
        m_bytesPerSecond = qint64(sampleRate) * channels * 2;
        m_taken = 0;
        m_pausedMs = 0;
        m_paused = false;
        m_clock.start();
        return m_bytesPerSecond > 0;
    }
    qint64 bytesFree() override
    {
        if (m_paused || !m_clock.isValid())
            return 0;
        // Real time plus a tenth of a second of buffer, as a device has.
        const qint64 allowed = (m_clock.elapsed() - m_pausedMs + 100) * m_bytesPerSecond / 1000;
        return std::max<qint64>(0, (allowed - m_taken) & ~qint64(3));
    }
    qint64 write(const char*, qint64 bytes) override
    {
        m_taken += bytes;
        return bytes;
    }
    void setPaused(bool paused) override
    {
        if (paused == m_paused)
            return;
        m_paused = paused;
        if (paused)
            m_pauseStart.start();
        else if (m_pauseStart.isValid())
            m_pausedMs += m_pauseStart.elapsed();
    }
    void close() override { m_clock.invalidate(); }
    qint64 bytesTaken() const override { return m_taken; }

private:
    qint64 m_bytesPerSecond = 0;
    qint64 m_taken = 0;
    qint64 m_pausedMs = 0;
    bool m_paused = false;
    QElapsedTimer m_clock, m_pauseStart;
};

class DeviceOutput final : public PcmOutput {
public:
    explicit DeviceOutput(const QAudioDevice& device) : m_device(device) {}
    ~DeviceOutput() override { close(); }

    bool open(int sampleRate, int channels) override
    {
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(channels);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!m_device.isFormatSupported(format)) {
            LogError("Audio: the output %s cannot play %d Hz, %d channel(s)",
                     qUtf8Printable(m_device.description()), sampleRate, channels);
            return false;
        }
        m_sink = std::make_unique<QAudioSink>(m_device, format);
        m_sink->setBufferSize(sampleRate * channels * 2 / 4); // a quarter second
        m_io = m_sink->start();
        m_taken = 0;
        // Without a working device the sink stays stopped with an open error
        // and says nothing more: ask right away.
        if (!m_io || m_sink->error() != QAudio::NoError) {
            LogError("Audio: the output %s did not open (error %d)", qUtf8Printable(m_device.description()),
                     int(m_sink->error()));
            m_io = nullptr;
            RetireAudioSink(std::move(m_sink));
            return false;
        }
        return true;
    }
    qint64 bytesFree() override { return m_sink && m_io ? m_sink->bytesFree() : 0; }
    qint64 write(const char* data, qint64 bytes) override
    {
        if (!m_io)
            return 0;
        const qint64 n = m_io->write(data, bytes);
        if (n > 0)
            m_taken += n;
        return n;
    }
    void setPaused(bool paused) override
    {
        if (!m_sink)
            return;
        if (paused)
            m_sink->suspend();
        else
            m_sink->resume();
    }
    void close() override
    {
        m_io = nullptr;
        RetireAudioSink(std::move(m_sink));
    }
    qint64 bytesTaken() const override { return m_taken; }

private:
    QAudioDevice m_device;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_io = nullptr;
    qint64 m_taken = 0;
};

} // namespace

std::unique_ptr<PcmOutput> makeNullOutput()
{
    return std::make_unique<NullOutput>();
}

std::unique_ptr<PcmOutput> makeDeviceOutput()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        LogPrintf("Audio: no output device; music plays silently");
        return makeNullOutput();
    }
    return std::make_unique<DeviceOutput>(device);
}

} // namespace audio
