#include "uiframework/foundation/Archive.h"

#include <QtEndian>

#include <memory>

namespace {
constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassRefFlag = 0x8000;
constexpr WORD kMaxClassName = 0x200;
// Unicode strings are preceded by 0xFF 0xFFFE, then the length.
constexpr BYTE kUnicodeLead = 0xFF;
constexpr WORD kUnicodeMark = 0xFFFE;
} // namespace

CUIFArchive::CUIFArchive() : storing(true) {}

CUIFArchive::CUIFArchive(const QByteArray& bytes) : data(bytes), storing(false) {}

void CUIFArchive::WriteByte(BYTE v)
{
    data.append(char(v));
}

void CUIFArchive::WriteWord(WORD v)
{
    char b[2];
    qToLittleEndian(v, b);
    data.append(b, 2);
}

void CUIFArchive::WriteDword(DWORD v)
{
    char b[4];
    qToLittleEndian(v, b);
    data.append(b, 4);
}

void CUIFArchive::WriteCount(DWORD count)
{
    if (count < 0xFFFF) {
        WriteWord(WORD(count));
    } else {
        WriteWord(0xFFFF);
        WriteDword(count);
    }
}

void CUIFArchive::WriteString(const QString& s)
{
    WriteByte(kUnicodeLead);
    WriteWord(kUnicodeMark);
    const auto length = DWORD(s.size());
    if (length < 0xFF) {
        WriteByte(BYTE(length));
    } else {
        WriteByte(0xFF);
        if (length < 0xFFFE) {
            WriteWord(WORD(length));
        } else {
            WriteWord(0xFFFF);
            WriteDword(length);
        }
    }
    for (QChar c : s)
        WriteWord(c.unicode());
}

void CUIFArchive::WriteRaw(const QByteArray& bytes)
{
    data.append(bytes);
}

void CUIFArchive::Need(qsizetype size) const
{
    if (storing)
        throw CUIFArchiveException("read from a storing archive");
    if (size < 0 || size > Remaining())
        throw CUIFArchiveException("archive ends early");
}

BYTE CUIFArchive::ReadByte()
{
    Need(1);
    return BYTE(data[pos++]);
}

WORD CUIFArchive::ReadWord()
{
    Need(2);
    const WORD v = qFromLittleEndian<WORD>(data.constData() + pos);
    pos += 2;
    return v;
}

DWORD CUIFArchive::ReadDword()
{
    Need(4);
    const DWORD v = qFromLittleEndian<DWORD>(data.constData() + pos);
    pos += 4;
    return v;
}

DWORD CUIFArchive::ReadCount(qsizetype minElementSize)
{
    DWORD count = ReadWord();
    if (count == 0xFFFF)
        count = ReadDword();
    if (minElementSize > 0 && qsizetype(count) > Remaining() / minElementSize)
        throw CUIFArchiveException("count larger than the stored data");
    return count;
}

QString CUIFArchive::ReadString()
{
    // A string without the marker holds 8-bit text.
    BYTE lead = ReadByte();
    bool unicode = false;
    if (lead == kUnicodeLead && Remaining() >= 2
        && qFromLittleEndian<WORD>(data.constData() + pos) == kUnicodeMark) {
        pos += 2;
        unicode = true;
        lead = ReadByte();
    }
    DWORD length = lead;
    if (lead == 0xFF) {
        length = ReadWord();
        if (length == 0xFFFF)
            length = ReadDword();
    }
    const qsizetype unit = unicode ? 2 : 1;
    if (qsizetype(length) > Remaining() / unit)
        throw CUIFArchiveException("string longer than the stored data");
    QString s;
    if (unicode) {
        s.resize(qsizetype(length));
        for (DWORD i = 0; i < length; ++i)
            s[i] = QChar(ReadWord());
    } else {
        s = QString::fromLatin1(data.constData() + pos, qsizetype(length));
        pos += qsizetype(length);
    }
    return s;
}

QByteArray CUIFArchive::ReadRaw(qsizetype size)
{
    Need(size);
    QByteArray out = data.mid(pos, size);
    pos += size;
    return out;
}

void CUIFArchive::WriteObject(const CUIFObject* object)
{
    if (!object) {
        WriteWord(kNullTag);
        return;
    }
    const CUIFRuntimeClass* cls = object->GetRuntimeClass();
    if (cls->m_wSchema == 0xFFFF)
        throw CUIFArchiveException("class is not serialisable");
    for (size_t i = 0; i < classes.size(); ++i)
        if (classes[i] == cls) {
            WriteWord(WORD(kClassRefFlag | (i + 1)));
            Store(object);
            return;
        }
    classes.push_back(cls);
    const QByteArray name(cls->m_lpszClassName);
    WriteWord(kNewClassTag);
    WriteWord(WORD(cls->m_wSchema));
    WriteWord(WORD(name.size()));
    WriteRaw(name);
    Store(object);
}

void CUIFArchive::Store(const CUIFObject* object)
{
    // Serialize serves both directions, so it is not const.
    const_cast<CUIFObject*>(object)->Serialize(*this);
}

CUIFObject* CUIFArchive::ReadObject(const CUIFRuntimeClass* expected)
{
    const WORD tag = ReadWord();
    if (tag == kNullTag)
        return nullptr;
    const CUIFRuntimeClass* cls = nullptr;
    UINT schema = 0;
    if (tag == kNewClassTag) {
        schema = ReadWord();
        const WORD length = ReadWord();
        if (length == 0 || length > kMaxClassName)
            throw CUIFArchiveException("bad class name");
        const QByteArray name = ReadRaw(length);
        cls = CUIFRuntimeClass::FromName(name.constData());
        if (!cls)
            throw CUIFArchiveException("unknown class " + name.toStdString());
        classes.push_back(cls);
    } else if (tag & kClassRefFlag) {
        const size_t index = tag & ~kClassRefFlag;
        if (index == 0 || index > classes.size())
            throw CUIFArchiveException("bad class reference");
        cls = classes[index - 1];
        schema = cls->m_wSchema;
    } else {
        throw CUIFArchiveException("bad object tag");
    }
    if (!cls->IsDerivedFrom(expected))
        throw CUIFArchiveException(std::string("class ") + cls->m_lpszClassName + " is not of the expected kind");
    if (schema > cls->m_wSchema)
        throw CUIFArchiveException("stored by a newer version of the class");
    std::unique_ptr<CUIFObject> object(cls->CreateObject());
    if (!object)
        throw CUIFArchiveException("class cannot be made");
    const UINT outer = currentSchema;
    currentSchema = schema;
    object->Serialize(*this);
    currentSchema = outer;
    return object.release();
}

QByteArray UIFSerializeToBytes(CUIFObject& object)
{
    CUIFArchive ar;
    object.Serialize(ar);
    return ar.Bytes();
}

bool UIFSerializeFromBytes(CUIFObject& object, const QByteArray& bytes)
{
    try {
        CUIFArchive ar(bytes);
        object.Serialize(ar);
        return true;
    } catch (const CUIFArchiveException&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
