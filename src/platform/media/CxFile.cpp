// The two byte streams of the image class: memory and disk file.
#include "CxImage.h"
#include "platform/core/RegularFile.h"

#include <QFile>

#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// The target of a seek, or -1 when it is out of range.
qint64 seekTarget(qint64 offset, int origin, qint64 pos, qint64 size)
{
    qint64 base = 0;
    switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = pos; break;
    case SEEK_END: base = size; break;
    default: return -1;
    }
    if ((offset > 0 && base > std::numeric_limits<qint64>::max() - offset) || base + offset < 0)
        return -1;
    return base + offset;
}

// size * count without overflow, or 0.
size_t byteCount(size_t size, size_t count)
{
    if (size == 0 || count > std::numeric_limits<size_t>::max() / size)
        return 0;
    return size * count;
}

} // namespace

// ---------------------------------------------------------------------------
CxMemFile::CxMemFile(BYTE* buffer, DWORD size) : m_ext(buffer), m_extSize(buffer ? size : 0)
{
    m_size = m_extSize;
}

CxMemFile::~CxMemFile() = default;

bool CxMemFile::Open()
{
    m_pos = 0;
    if (!m_ext) {
        m_own.clear();
        m_size = 0;
    }
    return true;
}

bool CxMemFile::Close()
{
    m_own.clear();
    m_own.squeeze();
    m_pos = 0;
    if (!m_ext)
        m_size = 0;
    return true;
}

size_t CxMemFile::Read(void* buffer, size_t size, size_t count)
{
    const size_t want = byteCount(size, count);
    if (!want || m_pos >= m_size)
        return 0;
    const size_t avail = size_t(m_size - m_pos);
    const size_t items = qMin(want, avail) / size;
    const size_t n = items * size;
    const BYTE* src = m_ext ? m_ext : reinterpret_cast<const BYTE*>(m_own.constData());
    std::memcpy(buffer, src + m_pos, n);
    m_pos += qint64(n);
    return items;
}

size_t CxMemFile::Write(const void* buffer, size_t size, size_t count)
{
    const size_t want = byteCount(size, count);
    if (!want)
        return 0;
    if (m_ext) {
        // A caller's buffer never grows: write the whole items that fit.
        const size_t avail = m_pos < m_extSize ? size_t(m_extSize - m_pos) : 0;
        const size_t items = qMin(want, avail) / size;
        std::memcpy(m_ext + m_pos, buffer, items * size);
        m_pos += qint64(items * size);
        return items;
    }
    const qint64 end = m_pos + qint64(want);
    if (end > m_own.size())
        m_own.resize(end);  // a seek past the end leaves zeros in the gap
    std::memcpy(m_own.data() + m_pos, buffer, want);
    m_pos = end;
    m_size = qMax(m_size, end);
    return count;
}

bool CxMemFile::Seek(qint64 offset, int origin)
{
    const qint64 to = seekTarget(offset, origin, m_pos, m_size);
    if (to < 0 || (m_ext && to > m_extSize))
        return false;
    m_pos = to;
    return true;
}

qint64 CxMemFile::Tell()
{
    return m_pos;
}

qint64 CxMemFile::Size()
{
    return m_size;
}

bool CxMemFile::Eof()
{
    return m_pos >= m_size;
}

BYTE* CxMemFile::GetBuffer()
{
    return m_ext ? m_ext : reinterpret_cast<BYTE*>(m_own.data());
}

QByteArray CxMemFile::GetData() const
{
    if (m_ext)
        return QByteArray(reinterpret_cast<const char*>(m_ext), qsizetype(m_size));
    return m_own.left(m_size);
}

// ---------------------------------------------------------------------------
CxIOFile::CxIOFile() = default;

CxIOFile::~CxIOFile()
{
    Close();
}

bool CxIOFile::Open(const QString& path, const char* mode)
{
    Close();
    if (!mode)
        return false;
    const bool plus = std::strchr(mode, '+') != nullptr;
    QIODevice::OpenMode m;
    switch (mode[0]) {
    case 'r': m = plus ? QIODevice::ReadWrite : QIODevice::ReadOnly; break;
    case 'w': m = (plus ? QIODevice::ReadWrite : QIODevice::WriteOnly) | QIODevice::Truncate; break;
    case 'a': m = (plus ? QIODevice::ReadWrite : QIODevice::WriteOnly) | QIODevice::Append; break;
    default: return false;
    }
    if (mode[0] == 'r' && !qfu::IsRegularFile(path))
        return false;
    m_file = new QFile(path);
    if (!m_file->open(m)) {
        delete m_file;
        m_file = nullptr;
        return false;
    }
    return true;
}

bool CxIOFile::Close()
{
    if (!m_file)
        return false;
    m_file->close();
    delete m_file;
    m_file = nullptr;
    return true;
}

size_t CxIOFile::Read(void* buffer, size_t size, size_t count)
{
    const size_t want = byteCount(size, count);
    if (!m_file || !want)
        return 0;
    const qint64 got = m_file->read(static_cast<char*>(buffer), qint64(want));
    return got > 0 ? size_t(got) / size : 0;
}

size_t CxIOFile::Write(const void* buffer, size_t size, size_t count)
{
    const size_t want = byteCount(size, count);
    if (!m_file || !want)
        return 0;
    const qint64 put = m_file->write(static_cast<const char*>(buffer), qint64(want));
    return put > 0 ? size_t(put) / size : 0;
}

bool CxIOFile::Seek(qint64 offset, int origin)
{
    if (!m_file)
        return false;
    const qint64 to = seekTarget(offset, origin, m_file->pos(), m_file->size());
    return to >= 0 && m_file->seek(to);
}

qint64 CxIOFile::Tell()
{
    return m_file ? m_file->pos() : -1;
}

qint64 CxIOFile::Size()
{
    return m_file ? m_file->size() : -1;
}

bool CxIOFile::Flush()
{
    return m_file && m_file->flush();
}

bool CxIOFile::Eof()
{
    return !m_file || m_file->atEnd();
}
