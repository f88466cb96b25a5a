#include "app/settings/Archive.h"

#include "app/settings/SerialObject.h"

#include <QtEndian>

#include <cstring>

namespace {

// The tag that introduces an object with its class written out in full.
const WORD kNewClassTag = 0xFFFF;
const WORD kNullTag = 0;

} // namespace

CArchive::CArchive() : m_storing(true) {}

CArchive::CArchive(const QByteArray& bytes) : m_buffer(bytes), m_storing(false) {}

void CArchive::needStoring() const
{
    if (!m_storing)
        throw CArchiveException("archive is not storing");
}

void CArchive::needLoading() const
{
    if (m_storing)
        throw CArchiveException("archive is not loading");
}

void CArchive::Write(const void* data, qsizetype count)
{
    needStoring();
    m_buffer.append(static_cast<const char*>(data), count);
}

void CArchive::Read(void* data, qsizetype count)
{
    needLoading();
    if (count < 0 || count > m_buffer.size() - m_pos)
        throw CArchiveException("read past the end of the archive");
    std::memcpy(data, m_buffer.constData() + m_pos, size_t(count));
    m_pos += count;
}

CArchive& CArchive::operator<<(BYTE v)
{
    Write(&v, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD v)
{
    const WORD le = qToLittleEndian(v);
    Write(&le, 2);
    return *this;
}

CArchive& CArchive::operator<<(DWORD v)
{
    const DWORD le = qToLittleEndian(v);
    Write(&le, 4);
    return *this;
}

CArchive& CArchive::operator<<(LONG v)
{
    return *this << DWORD(v);
}

CArchive& CArchive::operator>>(BYTE& v)
{
    Read(&v, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& v)
{
    WORD le;
    Read(&le, 2);
    v = qFromLittleEndian(le);
    return *this;
}

CArchive& CArchive::operator>>(DWORD& v)
{
    DWORD le;
    Read(&le, 4);
    v = qFromLittleEndian(le);
    return *this;
}

CArchive& CArchive::operator>>(LONG& v)
{
    DWORD d;
    *this >> d;
    v = LONG(d);
    return *this;
}

CArchive& CArchive::operator<<(const QString& s)
{
    const QByteArray bytes = s.toUtf8();
    const quint64 n = quint64(bytes.size());
    if (n < 0xFF) {
        *this << BYTE(n);
    } else if (n < 0xFFFE) {
        *this << BYTE(0xFF) << WORD(n);
    } else if (n < 0xFFFFFFFFull) {
        *this << BYTE(0xFF) << WORD(0xFFFF) << DWORD(n);
    } else {
        throw CArchiveException("string too long for the archive");
    }
    Write(bytes.constData(), bytes.size());
    return *this;
}

CArchive& CArchive::operator>>(QString& s)
{
    BYTE b;
    *this >> b;
    quint64 n = b;
    if (b == 0xFF) {
        WORD w;
        *this >> w;
        n = w;
        if (w == 0xFFFE)
            throw CArchiveException("UTF-16 strings are not part of this archive format");
        if (w == 0xFFFF) {
            DWORD d;
            *this >> d;
            n = d;
        }
    }
    if (n > quint64(m_buffer.size() - m_pos))
        throw CArchiveException("string runs past the end of the archive");
    s = QString::fromUtf8(m_buffer.constData() + m_pos, qsizetype(n));
    m_pos += qsizetype(n);
    return *this;
}

void CArchive::WriteCount(quint64 count)
{
    if (count < 0xFFFF) {
        *this << WORD(count);
    } else if (count < 0xFFFFFFFFull) {
        *this << WORD(0xFFFF) << DWORD(count);
    } else {
        const quint64 le = qToLittleEndian(count);
        *this << WORD(0xFFFF) << DWORD(0xFFFFFFFF);
        Write(&le, 8);
    }
}

quint64 CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD d;
    *this >> d;
    if (d != 0xFFFFFFFF)
        return d;
    quint64 le;
    Read(&le, 8);
    return qFromLittleEndian(le);
}

void CArchive::WriteObject(const CSerialObject* object)
{
    needStoring();
    if (!object) {
        *this << kNullTag;
        return;
    }
    const QByteArray name = object->GetRuntimeClassName().toLatin1();
    if (name.isEmpty() || name.size() > 0xFFFF)
        throw CArchiveException("object without a storable class name");
    *this << kNewClassTag << WORD(object->GetSchema()) << WORD(name.size());
    Write(name.constData(), name.size());
    // Serialize is the one entry for both directions, hence not const.
    const_cast<CSerialObject*>(object)->Serialize(*this);
}

std::unique_ptr<CSerialObject> CArchive::ReadObject()
{
    needLoading();
    WORD tag;
    *this >> tag;
    if (tag == kNullTag)
        return nullptr;
    if (tag != kNewClassTag)
        throw CArchiveException("unknown object tag in the archive");
    WORD schema, length;
    *this >> schema >> length;
    QByteArray name(length, '\0');
    Read(name.data(), length);
    std::unique_ptr<CSerialObject> object = CSerialClassRegistry::Create(QString::fromLatin1(name));
    if (!object)
        throw CArchiveException("stored object of an unknown class");
    if (object->GetSchema() != schema)
        throw CArchiveException("stored object of another schema");
    object->Serialize(*this);
    return object;
}
