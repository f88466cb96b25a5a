#pragma once
// A typed key/value store with nested sections, against which a settings
// record runs one exchange function either to load or to save itself: every
// Exchange* call moves one value, from the store into the reference when
// bSave is false, from the reference into the store when it is true. A read
// that fails leaves its target unchanged. Every exchange returns TRUE on
// success.
//
// Concrete stores implement the primitives (raw bytes, a string buffer, a
// double, a bool, 32-bit integers); the narrower integers travel through the
// 32-bit primitive of the same signedness and are narrowed back only when the
// read succeeded. Record and value arrays, floats and 8-byte values have no
// user in this program and are not offered.

#include "platform/core/WinTypes.h"

#include <QString>

#include <memory>

class CSettingsRecord;

class CValueStore {
public:
    virtual ~CValueStore();

    // A new store for the sub-section name of this one (open for reading or
    // writing first), owned by the caller.
    virtual std::unique_ptr<CValueStore> CreateChild(const QString& name) = 0;
    // Whether a record goes on after one of its values failed.
    virtual bool ContinueOnError() = 0;

    // Open and close the section for writing or reading.
    virtual BOOL BeginWrite();
    virtual BOOL EndWrite();
    virtual BOOL BeginRead();
    virtual BOOL EndRead();

    virtual BOOL ExchangeString(const QString& name, QString& value, bool bSave);
    // Saves the record into, or loads it from, the child section name.
    virtual BOOL ExchangeRecord(const QString& name, CSettingsRecord& record, bool bSave);

    virtual BOOL ExchangeByte(const QString& name, BYTE& value, bool bSave);
    virtual BOOL ExchangeChar(const QString& name, signed char& value, bool bSave);
    virtual BOOL ExchangeWord(const QString& name, WORD& value, bool bSave);
    virtual BOOL ExchangeShort(const QString& name, short& value, bool bSave);
    virtual BOOL ExchangeUInt(const QString& name, DWORD& value, bool bSave);
    virtual BOOL ExchangeInt(const QString& name, int& value, bool bSave);

    // The primitives.
    virtual BOOL ExchangeBinaryValue(const QString& name, void* data, DWORD count, bool bSave) = 0;
    // Saving writes count bytes of buffer as text. Loading fills buffer (count
    // bytes large on entry) and sets count to the bytes read; a value that does
    // not fit fails with count set to the size it needs.
    virtual BOOL ExchangeStringValue(const QString& name, char* buffer, DWORD& count, bool bSave) = 0;
    virtual BOOL ExchangeDoubleValue(const QString& name, double& value, bool bSave) = 0;
    virtual BOOL ExchangeBoolValue(const QString& name, bool& value, bool bSave) = 0;
    virtual BOOL ExchangeUInt32Value(const QString& name, DWORD& value, bool bSave) = 0;
    virtual BOOL ExchangeInt32Value(const QString& name, LONG& value, bool bSave) = 0;
};
