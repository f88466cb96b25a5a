#include "mediaplatform/audio/SoundSource.h"

#include "platform/log/Log.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

SoundSourceFactory& factory()
{
    static SoundSourceFactory f;
    return f;
}

class QtSoundSource : public ISoundSource {
public:
    QStringList InputNames() const override
    {
        QStringList names;
        const QAudioDevice preferred = QMediaDevices::defaultAudioInput();
        if (!preferred.isNull())
            names << preferred.description();
        for (const QAudioDevice& d : QMediaDevices::audioInputs())
            if (d.id() != preferred.id())
                names << d.description();
        return names;
    }

    bool Start(int input, Sink sink) override
    {
        Stop();
        m_error.clear();
        m_failed = false;
        const QAudioDevice device = deviceAt(input);
        if (device.isNull()) {
            m_error = QStringLiteral("no sound input");
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(44100);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            format = device.preferredFormat();
            if (format.sampleFormat() != QAudioFormat::Int16 && format.sampleFormat() != QAudioFormat::Float)
                format.setSampleFormat(QAudioFormat::Int16);
        }
        m_format = format;
        m_sink = std::move(sink);
        m_source = std::make_unique<QAudioSource>(device, format);
        m_source->setVolume(m_volume);
        // About a tenth of a second a delivery: the server's default may
        // hold seconds of sound before it hands any over.
        m_source->setBufferSize(format.bytesForDuration(100000));
        QObject::connect(m_source.get(), &QAudioSource::stateChanged, m_source.get(), [this](QAudio::State) {
            if (m_source && m_source->error() != QAudio::NoError && m_source->error() != QAudio::UnderrunError) {
                m_failed = true;
                // A fixed text, so the dialog can show it in the user's
                // language; the error's number goes to the log.
                LogError("Sound input: error %d", int(m_source->error()));
                m_error = QStringLiteral("the sound input failed");
            }
        });
        m_io = m_source->start();
        if (!m_io || m_source->error() != QAudio::NoError) {
            m_error = QStringLiteral("the sound input cannot be opened");
            m_source.reset();
            m_io = nullptr;
            return false;
        }
        // Read when told and, as some servers tell only once, every 20 ms.
        QObject::connect(m_io, &QIODevice::readyRead, m_source.get(), [this] { drain(); });
        m_poll = std::make_unique<QTimer>();
        QObject::connect(m_poll.get(), &QTimer::timeout, m_poll.get(), [this] { drain(); });
        m_poll->start(20);
        return true;
    }

    bool Stop() override
    {
        if (!m_source)
            return !m_failed;
        drain();
        m_poll.reset();
        m_source->stop();
        m_source.reset();
        m_io = nullptr;
        return !m_failed;
    }

    int SampleRate() const override { return m_format.sampleRate(); }
    int Channels() const override { return m_format.channelCount(); }
    void SetVolume(double volume) override
    {
        m_volume = std::clamp(volume, 0.0, 1.0);
        if (m_source)
            m_source->setVolume(m_volume);
    }
    double Volume() const override { return m_volume; }
    QString ErrorText() const override { return m_error; }

private:
    static QAudioDevice deviceAt(int input)
    {
        const QAudioDevice preferred = QMediaDevices::defaultAudioInput();
        QList<QAudioDevice> devices;
        if (!preferred.isNull())
            devices << preferred;
        for (const QAudioDevice& d : QMediaDevices::audioInputs())
            if (d.id() != preferred.id())
                devices << d;
        return input >= 0 && input < devices.size() ? devices[input] : QAudioDevice();
    }

    void drain()
    {
        if (!m_io)
            return;
        const QByteArray data = m_io->readAll();
        deliver(data.constData(), data.size());
    }

    void deliver(const char* data, qint64 bytes)
    {
        if (!m_sink || bytes <= 0)
            return;
        if (m_format.sampleFormat() == QAudioFormat::Int16) {
            m_sink(data, bytes);
            return;
        }
        // Float samples become 16-bit ones.
        const auto* in = reinterpret_cast<const float*>(data);
        const qsizetype n = qsizetype(bytes) / qsizetype(sizeof(float));
        QByteArray out(n * 2, Qt::Uninitialized);
        auto* o = reinterpret_cast<qint16*>(out.data());
        for (qsizetype i = 0; i < n; ++i)
            o[i] = qint16(std::lround(std::clamp(in[i], -1.0f, 1.0f) * 32767));
        m_sink(out.constData(), out.size());
    }

    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_io = nullptr; // the source's
    std::unique_ptr<QTimer> m_poll;
    QAudioFormat m_format;
    Sink m_sink;
    double m_volume = 1.0;
    bool m_failed = false;
    QString m_error;
};

} // namespace

std::unique_ptr<ISoundSource> CreateSoundSource()
{
    if (factory())
        return factory()();
    return std::make_unique<QtSoundSource>();
}

SoundSourceFactory SetSoundSourceFactory(SoundSourceFactory f)
{
    SoundSourceFactory old = std::move(factory());
    factory() = std::move(f);
    return old;
}
