#pragma once
// A sound input for the recording tests: a 440 Hz sine, 16-bit stereo at
// 44.1 kHz, delivered every 20 ms for the time that has passed since Start,
// so a recording lasts as long as the test lets it run. It can be told to
// fail at the start or at the stop, or to stay silent (deliver nothing).

#include "mediaplatform/audio/SoundSource.h"

#include <QElapsedTimer>
#include <QTimer>

#include <cmath>

struct FakeSoundState {
    bool failStart = false;
    QString startError = QStringLiteral("the test input is off");
    bool failStop = false;
    bool silent = false;
    int starts = 0;
    double volume = 0.8;
};

class FakeSoundSource : public ISoundSource {
public:
    explicit FakeSoundSource(FakeSoundState& state) : m_state(state)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { deliver(); });
    }
    QStringList InputNames() const override { return {QStringLiteral("Test sine"), QStringLiteral("Test line in")}; }
    bool Start(int, Sink sink) override
    {
        ++m_state.starts;
        if (m_state.failStart)
            return false;
        m_sink = std::move(sink);
        m_frames = 0;
        m_clock.start();
        m_timer.start();
        return true;
    }
    bool Stop() override
    {
        if (!m_timer.isActive())
            return true;
        deliver();
        m_timer.stop();
        return !m_state.failStop;
    }
    int SampleRate() const override { return 44100; }
    int Channels() const override { return 2; }
    void SetVolume(double v) override { m_state.volume = v; }
    double Volume() const override { return m_state.volume; }
    QString ErrorText() const override
    {
        return m_state.failStart ? m_state.startError : QStringLiteral("the test input broke");
    }

private:
    void deliver()
    {
        if (m_state.silent)
            return;
        const qint64 due = m_clock.elapsed() * 44100 / 1000;
        QByteArray data;
        for (; m_frames < due; ++m_frames) {
            const auto v = qint16(std::lround(12000 * std::sin(2 * M_PI * 440 * double(m_frames) / 44100)));
            data.append(reinterpret_cast<const char*>(&v), 2);
            data.append(reinterpret_cast<const char*>(&v), 2);
        }
        if (!data.isEmpty() && m_sink)
            m_sink(data.constData(), data.size());
    }

    FakeSoundState& m_state;
    Sink m_sink;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_frames = 0;
};

struct ScopedFakeSoundSource {
    FakeSoundState state;
    SoundSourceFactory previous;
    ScopedFakeSoundSource()
    {
        previous = SetSoundSourceFactory([this] { return std::make_unique<FakeSoundSource>(state); });
    }
    ~ScopedFakeSoundSource() { SetSoundSourceFactory(previous); }
};
