#pragma once
// The framework's binary archive: an object writes its state into one and reads
// it back with the same sequence of calls (CUIFObject::Serialize). Numbers are
// little-endian; counts take 16 bits, or 0xFFFF and 32 bits from 0xFFFF on;
// strings carry a Unicode marker and a length before their UTF-16 text. An
// object written with WriteObject carries its class (name and schema the first
// time a class appears in the archive, a back-reference after that), so a read
// can make an object of the stored class.
//
// Stored bytes come from user-writable settings and from drag data, so a read
// trusts none of them: every count and length is checked against the bytes
// that remain, a stored class is made only when it is listed and derives from
// the kind the caller expects, and any failure throws CUIFArchiveException,
// which the reader turns into "no stored state".

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/RuntimeClass.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>
#include <vector>

class CUIFArchiveException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CUIFArchive {
public:
    // A storing archive that grows an empty buffer.
    CUIFArchive();
    // A loading archive over the bytes (copied).
    explicit CUIFArchive(const QByteArray& bytes);

    bool IsStoring() const { return storing; }
    bool IsLoading() const { return !storing; }
    // The bytes written so far (storing).
    const QByteArray& Bytes() const { return data; }
    // Bytes not yet read (loading).
    qsizetype Remaining() const { return data.size() - pos; }

    void WriteByte(BYTE v);
    void WriteWord(WORD v);
    void WriteDword(DWORD v);
    void WriteInt(LONG v) { WriteDword(DWORD(v)); }
    void WriteCount(DWORD count);
    void WriteString(const QString& s);
    void WriteRaw(const QByteArray& bytes);

    BYTE ReadByte();
    WORD ReadWord();
    DWORD ReadDword();
    LONG ReadInt() { return LONG(ReadDword()); }
    // A count of elements that take at least minElementSize bytes each; more
    // elements than the remaining bytes can hold throws.
    DWORD ReadCount(qsizetype minElementSize);
    QString ReadString();
    QByteArray ReadRaw(qsizetype size);

    // Writes an object with its class record; null writes a null tag. The
    // object's class must be serialisable (UIF_IMPLEMENT_SERIAL).
    void WriteObject(const CUIFObject* object);
    // Reads an object written by WriteObject and returns it (the caller owns
    // it; null for a null tag). Throws for an unlisted class, one that does not
    // derive from expected, a schema newer than the class's, or bad data.
    CUIFObject* ReadObject(const CUIFRuntimeClass* expected);
    // The schema stored with the object being read (inside its Serialize).
    UINT GetObjectSchema() const { return currentSchema; }

    // Writes a list of objects (count, then each with its class record).
    template <class T>
    void WriteObjectList(const QList<T*>& list)
    {
        WriteCount(DWORD(list.size()));
        for (const T* o : list)
            WriteObject(o);
    }
    // Reads such a list, appending to out; expected is T's class record (or
    // that of a base of T's). On a throw out keeps what was read before the
    // error and owns it.
    template <class T>
    void ReadObjectList(QList<T*>& out, const CUIFRuntimeClass* expected)
    {
        const DWORD n = ReadCount(2);
        for (DWORD i = 0; i < n; ++i)
            out.append(static_cast<T*>(ReadObject(expected)));
    }

private:
    void Need(qsizetype size) const;
    void Store(const CUIFObject* object);

    QByteArray data;
    qsizetype pos = 0;
    bool storing;
    UINT currentSchema = 0;
    std::vector<const CUIFRuntimeClass*> classes; // classes met, in order
};

// Convenience: an object's Serialize image, and an object read from one
// (false, object partly read, when the bytes are bad).
QByteArray UIFSerializeToBytes(CUIFObject& object);
bool UIFSerializeFromBytes(CUIFObject& object, const QByteArray& bytes);
