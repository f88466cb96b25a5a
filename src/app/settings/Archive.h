#pragma once
// The binary archive that settings objects are serialised through before they
// are stored as one binary value. Little-endian throughout. Layouts:
//   count   WriteCount: a 16-bit count below 0xFFFF; else 0xFFFF and a 32-bit
//           count below 0xFFFFFFFF; else 0xFFFFFFFF and a 64-bit count.
//   string  its UTF-8 byte length (one byte below 0xFF; else 0xFF and 16 bits
//           below 0xFFFE; else 0xFF, 0xFFFF and 32 bits), then the bytes.
//   object  by pointer: 16-bit 0 for a null object; else the 16-bit tag 0xFFFF,
//           the 16-bit schema, the 16-bit length of the class name, the name
//           (ASCII), then what the object's Serialize writes.
// Reading past the end or reading something that is not one of these layouts
// throws CArchiveException; so does the lack of memory (std::bad_alloc).

#include "platform/core/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>

class CSerialObject;

class CArchiveException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CArchive {
public:
    // An archive that stores into its own growing buffer.
    CArchive();
    // An archive that loads from bytes.
    explicit CArchive(const QByteArray& bytes);

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }
    // The bytes stored so far.
    const QByteArray& Buffer() const { return m_buffer; }

    void Write(const void* data, qsizetype count);
    void Read(void* data, qsizetype count);

    CArchive& operator<<(BYTE v);
    CArchive& operator<<(WORD v);
    CArchive& operator<<(DWORD v);
    CArchive& operator<<(LONG v);
    CArchive& operator<<(const QString& s);
    CArchive& operator>>(BYTE& v);
    CArchive& operator>>(WORD& v);
    CArchive& operator>>(DWORD& v);
    CArchive& operator>>(LONG& v);
    CArchive& operator>>(QString& s);

    void WriteCount(quint64 count);
    quint64 ReadCount();

    // Stores the object with its class so ReadObject can make it again.
    void WriteObject(const CSerialObject* object);
    // Makes an object of the stored class and lets it read itself; null for a
    // stored null object.
    std::unique_ptr<CSerialObject> ReadObject();

private:
    void needStoring() const;
    void needLoading() const;

    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_storing = true;
};
