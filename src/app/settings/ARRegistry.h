#pragma once
// Typed access to one key of the settings store at a time. Paths are relative
// to the application's own key unless the wrapper was made for absolute paths,
// so callers name only a section: "General" is
// "Software\Glennary Vivoduvevevo\General" under HKEY_CURRENT_USER.
//
// Callers never make a wrapper themselves; they declare a CARRegistryHolder on
// the stack and ask it for one:
//     CARRegistryHolder holder;
//     CARRegistry* reg = holder.Create(FALSE, FALSE);
//     if (!reg->Open("General")) { reg->CreateKey("General"); reg->Close(); reg->Open("General"); }
//     reg->Write("LastPhotoPath", path);
// The holder's end closes the key.
//
// Every operation reports success by its BOOL result and keeps the store's
// result code (GetLastResult). While no key is open, every operation on the
// current key (reads, writes, value and sub-key listings) fails with
// ERROR_INVALID_HANDLE: a failed Open never lets a later write land in the root.

#include "app/settings/SerialObject.h"
#include "platform/registry/RegTypes.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CArchive;

class CARRegistry : public CSerialObject {
public:
    CARRegistry();
    ~CARRegistry() override;
    CARRegistry(const CARRegistry&) = delete;
    CARRegistry& operator=(const CARRegistry&) = delete;

    QString GetRuntimeClassName() const override { return QStringLiteral("CARRegistry"); }

    // The application's registry key (empty) and name ("Glennary Vivoduvevevo")
    // that relative paths are placed under.
    static void SetApplicationProfile(const QString& registryKey, const QString& applicationName);

    // Appends the value names of the current key. FALSE when the first one
    // cannot be listed.
    virtual BOOL ReadKeyValues(QStringList& names);
    // TRUE when the key can be opened. Closes the current key first.
    virtual BOOL VerifyKey(const QString& path);
    // TRUE when the current key holds the value.
    virtual BOOL VerifyValue(const QString& name);
    // Creates (or opens) the key and makes it current. Refused when read only.
    virtual BOOL CreateKey(const QString& path);
    // Opens the key and makes it current.
    virtual BOOL Open(const QString& path);
    virtual void Close();
    virtual BOOL DeleteValue(const QString& name);
    // Deletes the key and everything below it, under HKEY_LOCAL_MACHINE when
    // bAdmin is set, else HKEY_CURRENT_USER (whatever the wrapper's own root).
    virtual BOOL DeleteKey(const QString& path, BOOL bAdmin);

    // Writes. Objects and containers are stored as one REG_BINARY value in the
    // archive layout (Archive.h); strings as REG_SZ with their terminating zero;
    // numbers as 4-byte REG_DWORD.
    virtual BOOL Write(const QString& name, const CSerialObject* object); // with its class
    virtual BOOL Write(const QString& name, CSerialObject& object);       // its Serialize only
    virtual BOOL Write(const QString& name, const CSerialObjectList& objects);
    virtual BOOL Write(const QString& name, const BYTE* data, UINT count);
    virtual BOOL Write(const QString& name, const QPoint& point);
    virtual BOOL Write(const QString& name, const QRect& rect);
    virtual BOOL Write(const QString& name, const QList<WORD>& words);
    virtual BOOL Write(const QString& name, const QList<DWORD>& dwords);
    virtual BOOL Write(const QString& name, const QStringList& strings);
    virtual BOOL Write(const QString& name, const QByteArray& bytes);
    virtual BOOL Write(const QString& name, const CStringList& strings);
    virtual BOOL Write(const QString& name, const QString& value);
    virtual BOOL Write(const QString& name, DWORD value);
    virtual BOOL Write(const QString& name, int value);

    // Reads with a default: when the plain read fails, the default is assigned
    // and FALSE returned.
    virtual BOOL Read(const QString& name, QRect& rect, const QRect& def);
    virtual BOOL Read(const QString& name, QPoint& point, const QPoint& def);
    virtual BOOL Read(const QString& name, QString& value, const QString& def);
    virtual BOOL Read(const QString& name, DWORD& value, DWORD def);
    virtual BOOL Read(const QString& name, int& value, int def);
    // Plain reads. A failed read leaves the target as it was, except: the
    // string read empties the string, the raw read gives null and 0, and the
    // containers stay emptied.
    virtual BOOL Read(const QString& name, std::unique_ptr<CSerialObject>& object); // made from its stored class
    virtual BOOL Read(const QString& name, CSerialObject& object);
    virtual BOOL Read(const QString& name, CSerialObjectList& objects);
    virtual BOOL Read(const QString& name, std::unique_ptr<BYTE[]>& data, UINT& count);
    virtual BOOL Read(const QString& name, QRect& rect);
    virtual BOOL Read(const QString& name, QPoint& point);
    virtual BOOL Read(const QString& name, QByteArray& bytes);
    virtual BOOL Read(const QString& name, QList<WORD>& words);
    virtual BOOL Read(const QString& name, QList<DWORD>& dwords);
    virtual BOOL Read(const QString& name, QStringList& strings);
    virtual BOOL Read(const QString& name, CStringList& strings);
    virtual BOOL Read(const QString& name, QString& value);
    virtual BOOL Read(const QString& name, DWORD& value);
    virtual BOOL Read(const QString& name, int& value);

    // Appends the sub-key names of the current key. FALSE only when it has none
    // (or no key is open).
    virtual BOOL ReadSubKeys(QStringList& names);

    LONG GetLastResult() const { return m_lResult; }
    DWORD GetLastValueType() const { return m_dwType; }
    DWORD GetLastValueSize() const { return m_dwSize; }
    QString GetCurrentPath() const { return m_strPath; }
    BOOL IsKeyOpen() const { return m_hKey != Root(); }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL IsAdmin() const { return m_bAdmin; }
    BOOL UsesAbsolutePaths() const { return m_bAbsolutePaths; }
    // The store path a caller's path stands for.
    QString ResolvePath(const QString& path) const;

private:
    friend class CARRegistryHolder;

    HKEY Root() const;
    void CloseIfOpen();
    BOOL KeyResult(LONG rc);
    BOOL NeedKey();
    BOOL NeedWritableKey();
    BOOL SetValue(const QString& name, DWORD type, const QByteArray& bytes);
    BOOL QueryBytes(const QString& name, QByteArray* bytes, DWORD* type);
    BOOL WriteArchive(const QString& name, const std::function<void(CArchive&)>& store);
    BOOL ReadArchive(const QString& name, const std::function<void(CArchive&)>& load, bool binaryOnly = false);
    BOOL DeleteTree(HKEY root, const QString& resolvedPath);
    int ListNames(QStringList& names, bool subKeys);
    template <class T>
    BOOL ReadOrDefault(const QString& name, T& target, const T& def)
    {
        if (Read(name, target))
            return TRUE;
        target = def;
        return FALSE;
    }

    LONG m_lResult = ERROR_SUCCESS;
    DWORD m_dwType = 0;
    DWORD m_dwSize = 0;
    HKEY m_hKey = HKEY_CURRENT_USER;
    BOOL m_bAdmin = FALSE;
    QString m_strPath;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bAbsolutePaths = FALSE;
};

// The scoped owner of one wrapper: makes it on the first Create and deletes it
// (closing any open key) when it goes out of scope.
class CARRegistryHolder {
public:
    CARRegistryHolder() = default;
    // With bAbsolutePaths set, the wrapper takes paths from the root as given.
    explicit CARRegistryHolder(BOOL bAbsolutePaths) : m_bAbsolutePaths(bAbsolutePaths) {}
    ~CARRegistryHolder();
    CARRegistryHolder(const CARRegistryHolder&) = delete;
    CARRegistryHolder& operator=(const CARRegistryHolder&) = delete;

    // The first call makes the wrapper: root HKEY_LOCAL_MACHINE when bAdmin is
    // set, else HKEY_CURRENT_USER; read only when bReadOnly is set. Later calls
    // return the same wrapper unchanged, whatever their arguments.
    CARRegistry* Create(BOOL bAdmin, BOOL bReadOnly);

private:
    std::unique_ptr<CARRegistry> m_pRegistry;
    BOOL m_bAbsolutePaths = FALSE;
};

// A string value of the application's "General" section (the remembered
// folders "LastPhotoPath", "LastAudioPath" ...): empty when absent. Writing
// creates the section when it is missing.
QString ReadGeneralString(const QString& name);
void WriteGeneralString(const QString& name, const QString& value);
