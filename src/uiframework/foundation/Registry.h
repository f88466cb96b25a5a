#pragma once
// The framework's access to the program's settings store (qfu::RegistryStore):
// one key object per load or save (CUIFRegistry), the holder that makes it for
// a scope (CUIFRegistryHolder), and the path of a state section
// (BuildRegistryPath). Every value kind the framework keeps has one encoding:
//
//   int, DWORD                REG_DWORD, 4 bytes
//   string                    REG_SZ, UTF-8 text and its terminating zero
//   raw bytes                 REG_BINARY, the bytes
//   object with its class     REG_BINARY, archive image of WriteObject
//   object, string list,      REG_BINARY, archive image of the object's own
//   byte array, DWORD array     Serialize (no class record)
//   word array                REG_BINARY, 32-bit count, then 16 bits each
//   rectangle                 REG_BINARY, 16 bytes: left, top, right, bottom
//                               (right and bottom exclusive)
//   point                     REG_BINARY, a five-element DWORD array image
//                               (x, y, 0, 0, 0), 22 bytes
//
// Every failure is a false result; nothing throws out. A read that fails
// leaves its output alone, except where a function says otherwise (a missing
// string reads as empty; containers are emptied before they are read).
//
// A key object opens one key: the current key starts as the root, and a
// successful Open or CreateKey makes the opened key the current one, so a
// second Open is relative to the first. A failed one keeps the current key.

#include "platform/core/WinTypes.h"
#include "platform/registry/RegTypes.h"
#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/RuntimeClass.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace qfu {
class RegistryStore;
}

class CUIFRegistry : public CUIFObject {
    UIF_DECLARE_DYNCREATE(CUIFRegistry)
public:
    // A key object on the current user's root that may write.
    CUIFRegistry() = default;
    // admin: the local-machine root instead of the current user's.
    CUIFRegistry(BOOL admin, BOOL readOnly);
    ~CUIFRegistry() override;

    virtual BOOL Open(const QString& path);
    virtual BOOL CreateKey(const QString& path);
    virtual BOOL VerifyKey(const QString& path);
    virtual BOOL VerifyValue(const QString& name);
    virtual void Close();
    virtual BOOL DeleteValue(const QString& name);
    // Deletes the key (under the admin or user root, whatever is open) and its
    // whole tree, leaves first.
    virtual BOOL DeleteKey(const QString& path, BOOL admin);
    // Appends the names of the current key's values / sub-keys.
    virtual BOOL ReadKeyValues(QStringList& names);
    virtual BOOL ReadSubKeys(QStringList& names);

    BOOL Write(const QString& name, int value);
    BOOL Write(const QString& name, DWORD value);
    BOOL Write(const QString& name, const QString& value);
    BOOL Write(const QString& name, const char* value) { return Write(name, QString::fromUtf8(value)); }
    BOOL WriteBinary(const QString& name, const QByteArray& bytes);
    // With its class record, so ReadObject makes one of the same class.
    BOOL WriteObject(const QString& name, const CUIFObject* object);
    // The object's own Serialize image.
    BOOL WriteSerialized(const QString& name, CUIFObject& object);
    template <class T>
    BOOL WriteObjectList(const QString& name, const QList<T*>& list)
    {
        return WriteArchive(name, [&](CUIFArchive& ar) { ar.WriteObjectList(list); });
    }
    BOOL Write(const QString& name, const QStringList& list);
    BOOL WriteByteArray(const QString& name, const QByteArray& bytes);
    BOOL Write(const QString& name, const QList<DWORD>& values);
    BOOL Write(const QString& name, const QList<WORD>& values);
    BOOL Write(const QString& name, const QRect& rect);
    BOOL Write(const QString& name, const QPoint& point);

    BOOL Read(const QString& name, int& value);
    BOOL Read(const QString& name, DWORD& value);
    // A missing value empties the string (false); an empty one gives "" (true).
    BOOL Read(const QString& name, QString& value);
    // Empties bytes first.
    BOOL ReadBinary(const QString& name, QByteArray& bytes);
    // A new object of the stored class (the caller owns it); refused (false,
    // object null) when that class does not derive from expected.
    BOOL ReadObject(const QString& name, CUIFObject*& object, const CUIFRuntimeClass* expected);
    BOOL ReadSerialized(const QString& name, CUIFObject& object);
    // Deletes and removes the list's objects first; on bad data keeps the
    // objects read before the error.
    template <class T>
    BOOL ReadObjectList(const QString& name, QList<T*>& list, const CUIFRuntimeClass* expected)
    {
        qDeleteAll(list);
        list.clear();
        return ReadArchive(name, [&](CUIFArchive& ar) { ar.ReadObjectList(list, expected); });
    }
    BOOL Read(const QString& name, QStringList& list);
    BOOL ReadByteArray(const QString& name, QByteArray& bytes);
    BOOL Read(const QString& name, QList<DWORD>& values);
    BOOL Read(const QString& name, QList<WORD>& values);
    BOOL Read(const QString& name, QRect& rect);
    BOOL Read(const QString& name, QPoint& point);

    // What the last call did (informational).
    LONG lastResult = ERROR_SUCCESS;
    DWORD lastType = 0;
    DWORD lastSize = 0;

    // The store every key object uses: the program's store unless a test set
    // another (null goes back to it).
    static void SetStore(qfu::RegistryStore* store);
    static qfu::RegistryStore& Store();

private:
    friend class CUIFRegistryHolder;
    BOOL WriteValue(const QString& name, DWORD type, const QByteArray& bytes);
    // The value's bytes and type; false when it cannot be read.
    BOOL ReadValue(const QString& name, QByteArray& bytes, DWORD* type = nullptr);
    template <class F>
    BOOL WriteArchive(const QString& name, F&& fill)
    {
        if (readOnly)
            return FALSE;
        try {
            CUIFArchive ar;
            fill(ar);
            return WriteBinary(name, ar.Bytes());
        } catch (const std::exception&) {
            return FALSE;
        }
    }
    template <class F>
    BOOL ReadArchive(const QString& name, F&& read)
    {
        QByteArray bytes;
        if (!ReadBinary(name, bytes))
            return FALSE;
        try {
            CUIFArchive ar(bytes);
            read(ar);
            return TRUE;
        } catch (const std::exception&) {
            return FALSE;
        }
    }
    void KeyResult(LONG result);
    // Records result; on success key becomes the current key (the one before
    // is closed unless it is the root).
    BOOL EnterKey(LONG result, HKEY key);

    HKEY root = HKEY_CURRENT_USER;
    HKEY current = HKEY_CURRENT_USER; // null after Close
    BOOL admin = FALSE;
    BOOL readOnly = FALSE;
    QString path;
};

// Makes one key object for its scope and deletes it (closing its key) at the end.
class CUIFRegistryHolder {
public:
    CUIFRegistryHolder() = default;
    ~CUIFRegistryHolder();
    CUIFRegistryHolder(const CUIFRegistryHolder&) = delete;
    CUIFRegistryHolder& operator=(const CUIFRegistryHolder&) = delete;

    // The holder's key object, made on the first call with these arguments;
    // later calls return it unchanged.
    CUIFRegistry* Create(BOOL admin, BOOL readOnly);

    // A program may substitute a subclass of CUIFRegistry; a class that is not
    // one is refused (false) and the default stays. Null goes back to the default.
    static bool SetRegistryClass(const CUIFRuntimeClass* cls);

private:
    CUIFRegistry* registry = nullptr;
};

// The application's key names under SOFTWARE: the registry key (may be empty)
// and the profile name. They start as the application's organisation and
// application names.
void SetUIFRegistryProfile(const QString& registryKey, const QString& profileName);

// The backslash-terminated path of a state section: profile itself when it is
// not empty, else "SOFTWARE\" + registry key + "\" (only when that is not
// empty) + profile name + "\" + section + "\".
QString BuildRegistryPath(const QString& section, const QString& profile = QString());
