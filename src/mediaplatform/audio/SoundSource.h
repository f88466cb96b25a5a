#pragma once
// Sound from an input (microphone, line in, a monitor of an output): the
// input list and 16-bit PCM delivered to a sink while it runs. The system's
// backend is Qt Multimedia (QMediaDevices, QAudioSource); tests install a
// source that makes a sine.
//
// UI thread only: the sink is called on the thread that called Start.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ISoundSource {
public:
    using Sink = std::function<void(const char* data, qint64 bytes)>;
    virtual ~ISoundSource() = default;

    // The inputs' names; index 0 is the system's default input.
    virtual QStringList InputNames() const = 0;
    // Starts delivering interleaved 16-bit samples from input (an index of
    // InputNames); false with ErrorText when it cannot.
    virtual bool Start(int input, Sink sink) = 0;
    // Delivers what is left and stops; false when the input failed on the way.
    virtual bool Stop() = 0;
    virtual int SampleRate() const = 0;
    virtual int Channels() const = 0;
    // Recording level, 0 to 1.
    virtual void SetVolume(double volume) = 0;
    virtual double Volume() const = 0;
    virtual QString ErrorText() const = 0;
};

using SoundSourceFactory = std::function<std::unique_ptr<ISoundSource>()>;

// A source of the installed backend (the system's unless a test set another).
std::unique_ptr<ISoundSource> CreateSoundSource();
// Installs the factory CreateSoundSource uses (empty: the system's); returns
// the previous one.
SoundSourceFactory SetSoundSourceFactory(SoundSourceFactory factory);
