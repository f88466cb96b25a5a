#pragma once
// One recording: sound from an input into a WAV file. Start opens the input
// and the file (written under a temporary name), Stop closes both and puts
// the file in place. A failed start or stop leaves no file and says why.
// Driven by the sound recording dialog, and by tests without a window.

#include "mediaplatform/audio/WavWriter.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <memory>

class ISoundSource;

class CSoundRecording {
public:
    // source: null takes the installed backend's.
    explicit CSoundRecording(std::unique_ptr<ISoundSource> source = {});
    ~CSoundRecording(); // a recording still running is abandoned

    QStringList InputNames() const;
    ISoundSource& Source() { return *m_source; }

    bool Start(const QString& path, int input);
    // The file is complete and in place when true.
    bool Stop();
    bool IsRecording() const { return m_recording; }
    qint64 ElapsedMs() const { return m_recording ? m_clock.elapsed() : 0; }
    QString ErrorText() const { return m_error; }

private:
    std::unique_ptr<ISoundSource> m_source;
    CWavWriter m_writer;
    QElapsedTimer m_clock;
    bool m_recording = false;
    bool m_writeFailed = false;
    QString m_error;
};
