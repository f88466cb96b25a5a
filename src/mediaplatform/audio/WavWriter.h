#pragma once
// Writes 16-bit PCM into a WAV file: the header goes first with sizes of 0,
// the samples follow, and Close patches the RIFF and data sizes. The file is
// written under a temporary name beside the target and renamed into place
// by Close, so a recording that fails never leaves a half file under the
// name the user chose.

#include <QFile>
#include <QString>

class CWavWriter {
public:
    CWavWriter() = default;
    ~CWavWriter(); // an open file is abandoned (removed)
    CWavWriter(const CWavWriter&) = delete;
    CWavWriter& operator=(const CWavWriter&) = delete;

    // Starts a file for path; false (with ErrorText) when it cannot be made.
    bool Open(const QString& path, int sampleRate, int channels);
    bool Write(const char* data, qint64 bytes);
    // Patches the header and renames the file into place; false on failure
    // (nothing is left under path then).
    bool Close();
    // Drops the file being written.
    void Abandon();

    bool IsOpen() const { return m_file.isOpen(); }
    qint64 DataBytes() const { return m_dataBytes; }
    QString ErrorText() const { return m_error; }
    QString Path() const { return m_path; }

private:
    QFile m_file;
    QString m_path;
    qint64 m_dataBytes = 0;
    QString m_error;
};
