#include "mediaplatform/audio/WavWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace {

constexpr qint64 kHeaderBytes = 44;
// A RIFF size field is 32 bits: a recording stops growing the file there.
constexpr qint64 kMaxDataBytes = 0xFFFFFFFFLL - 36;

void put32(char* at, quint32 v)
{
    qToLittleEndian(v, at);
}

void put16(char* at, quint16 v)
{
    qToLittleEndian(v, at);
}

} // namespace

CWavWriter::~CWavWriter()
{
    Abandon();
}

bool CWavWriter::Open(const QString& path, int sampleRate, int channels)
{
    Abandon();
    m_error.clear();
    m_path = path;
    m_dataBytes = 0;
    if (sampleRate <= 0 || channels <= 0) {
        m_error = QStringLiteral("unsupported sound format");
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    m_file.setFileName(path + QStringLiteral(".part"));
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        m_error = m_file.errorString();
        return false;
    }
    char h[kHeaderBytes] = {};
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, 36);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);
    put16(h + 22, quint16(channels));
    put32(h + 24, quint32(sampleRate));
    put32(h + 28, quint32(sampleRate * channels * 2));
    put16(h + 32, quint16(channels * 2));
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, 0);
    if (m_file.write(h, kHeaderBytes) != kHeaderBytes) {
        m_error = m_file.errorString();
        Abandon();
        return false;
    }
    return true;
}

bool CWavWriter::Write(const char* data, qint64 bytes)
{
    if (!m_file.isOpen() || bytes <= 0)
        return m_file.isOpen();
    bytes = std::min(bytes, kMaxDataBytes - m_dataBytes);
    if (bytes <= 0)
        return true;
    if (m_file.write(data, bytes) != bytes) {
        m_error = m_file.errorString();
        return false;
    }
    m_dataBytes += bytes;
    return true;
}

bool CWavWriter::Close()
{
    if (!m_file.isOpen())
        return false;
    char size[4];
    put32(size, quint32(36 + m_dataBytes));
    bool ok = m_file.seek(4) && m_file.write(size, 4) == 4;
    put32(size, quint32(m_dataBytes));
    ok = ok && m_file.seek(40) && m_file.write(size, 4) == 4 && m_file.flush();
    if (!ok)
        m_error = m_file.errorString();
    m_file.close();
    const QString part = m_file.fileName();
    if (ok) {
        QFile::remove(m_path);
        ok = QFile::rename(part, m_path);
        if (!ok) // a folder of that name, or a file that cannot be replaced
            m_error = QStringLiteral("the file could not be saved under its name");
    }
    if (!ok)
        QFile::remove(part);
    return ok;
}

void CWavWriter::Abandon()
{
    if (!m_file.isOpen())
        return;
    m_file.close();
    QFile::remove(m_file.fileName());
}
