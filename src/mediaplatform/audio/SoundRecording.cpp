#include "mediaplatform/audio/SoundRecording.h"

#include "mediaplatform/audio/SoundSource.h"
#include "platform/log/Log.h"

CSoundRecording::CSoundRecording(std::unique_ptr<ISoundSource> source)
    : m_source(source ? std::move(source) : CreateSoundSource())
{
}

CSoundRecording::~CSoundRecording()
{
    if (m_recording) {
        m_source->Stop();
        m_writer.Abandon();
    }
}

QStringList CSoundRecording::InputNames() const
{
    return m_source->InputNames();
}

bool CSoundRecording::Start(const QString& path, int input)
{
    if (m_recording)
        Stop();
    m_error.clear();
    m_writeFailed = false;
    // The input decides the format; the file follows it.
    const bool started = m_source->Start(input, [this](const char* data, qint64 bytes) {
        if (m_writer.IsOpen() && !m_writer.Write(data, bytes))
            m_writeFailed = true;
    });
    if (!started) {
        m_error = m_source->ErrorText();
        LogError("Recording: cannot start: %s", qUtf8Printable(m_error));
        return false;
    }
    if (!m_writer.Open(path, m_source->SampleRate(), m_source->Channels())) {
        m_error = m_writer.ErrorText();
        m_source->Stop();
        LogError("Recording: cannot write %s: %s", qUtf8Printable(path), qUtf8Printable(m_error));
        return false;
    }
    m_recording = true;
    m_clock.start();
    return true;
}

bool CSoundRecording::Stop()
{
    if (!m_recording)
        return false;
    m_recording = false;
    const bool inputOk = m_source->Stop();
    if (!inputOk || m_writeFailed) {
        m_error = !inputOk ? m_source->ErrorText() : m_writer.ErrorText();
        m_writer.Abandon();
        LogError("Recording failed: %s", qUtf8Printable(m_error));
        return false;
    }
    if (m_writer.DataBytes() == 0) {
        m_error = QStringLiteral("no sound came from the input");
        m_writer.Abandon();
        LogError("Recording failed: %s", qUtf8Printable(m_error));
        return false;
    }
    if (!m_writer.Close()) {
        m_error = m_writer.ErrorText();
        LogError("Recording: cannot finish %s: %s", qUtf8Printable(m_writer.Path()), qUtf8Printable(m_error));
        return false;
    }
    return true;
}
