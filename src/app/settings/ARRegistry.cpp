#include "app/settings/ARRegistry.h"

#include "app/settings/Archive.h"
#include "platform/registry/RegistryStore.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtEndian>

#include <cstring>
#include <new>

namespace {

const CSerialClassRegistration<CARRegistry> registration("CARRegistry");

// Read-only keys can be queried, listed and watched, nothing more.
const REGSAM kReadOnlyAccess = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
// Value and key names are listed into buffers of this many characters.
const DWORD kNameBuffer = 1024;

struct Profile {
    QMutex mutex;
    QString registryKey;
    QString applicationName = QStringLiteral("Glennary Vivoduvevevo");
};

Profile& profile()
{
    static Profile p;
    return p;
}

qfu::RegistryStore& store()
{
    return qfu::RegistryStore::defaultStore();
}

QByteArray dwordBytes(DWORD v)
{
    const DWORD le = qToLittleEndian(v);
    return QByteArray(reinterpret_cast<const char*>(&le), 4);
}

// The containers below are stored in the archive layouts of their kinds.
void storeStrings(CArchive& ar, const QStringList& strings)
{
    ar.WriteCount(quint64(strings.size()));
    for (const QString& s : strings)
        ar << s;
}

void loadStrings(CArchive& ar, QStringList& strings)
{
    const quint64 n = ar.ReadCount();
    for (quint64 i = 0; i < n; ++i) {
        QString s;
        ar >> s;
        strings.append(s);
    }
}

void storeDwords(CArchive& ar, const QList<DWORD>& dwords)
{
    ar.WriteCount(quint64(dwords.size()));
    for (DWORD d : dwords)
        ar << d;
}

void loadDwords(CArchive& ar, QList<DWORD>& dwords)
{
    const quint64 n = ar.ReadCount();
    for (quint64 i = 0; i < n; ++i) {
        DWORD d;
        ar >> d;
        dwords.append(d);
    }
}

} // namespace

CARRegistry::CARRegistry() = default;

CARRegistry::~CARRegistry()
{
    Close();
}

void CARRegistry::SetApplicationProfile(const QString& registryKey, const QString& applicationName)
{
    Profile& p = profile();
    QMutexLocker locker(&p.mutex);
    p.registryKey = registryKey;
    p.applicationName = applicationName;
}

QString CARRegistry::ResolvePath(const QString& path) const
{
    QString p = path;
    if (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    if (m_bAbsolutePaths)
        return p;
    Profile& prof = profile();
    QMutexLocker locker(&prof.mutex);
    QString base = QStringLiteral("Software\\");
    if (!prof.registryKey.isEmpty())
        base += prof.registryKey + QLatin1Char('\\');
    base += prof.applicationName;
    // An empty section names the application's key itself.
    return p.isEmpty() ? base : base + QLatin1Char('\\') + p;
}

HKEY CARRegistry::Root() const
{
    return m_bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

void CARRegistry::CloseIfOpen()
{
    if (IsKeyOpen())
        Close();
}

BOOL CARRegistry::KeyResult(LONG rc)
{
    m_lResult = rc;
    m_dwType = 0;
    m_dwSize = 0;
    return rc == ERROR_SUCCESS;
}

BOOL CARRegistry::NeedKey()
{
    if (IsKeyOpen())
        return TRUE;
    return KeyResult(ERROR_INVALID_HANDLE);
}

BOOL CARRegistry::NeedWritableKey()
{
    if (m_bReadOnly)
        return KeyResult(ERROR_ACCESS_DENIED);
    return NeedKey();
}

BOOL CARRegistry::VerifyKey(const QString& path)
{
    CloseIfOpen();
    HKEY probe = nullptr;
    const LONG rc = store().openKey(Root(), ResolvePath(path), m_bReadOnly ? kReadOnlyAccess : KEY_ALL_ACCESS, &probe);
    if (rc == ERROR_SUCCESS)
        store().closeKey(probe);
    return KeyResult(rc);
}

BOOL CARRegistry::CreateKey(const QString& path)
{
    if (m_bReadOnly)
        return KeyResult(ERROR_ACCESS_DENIED);
    CloseIfOpen();
    HKEY key = nullptr;
    const LONG rc = store().createKey(Root(), ResolvePath(path), KEY_ALL_ACCESS, &key);
    m_hKey = rc == ERROR_SUCCESS ? key : Root();
    return KeyResult(rc);
}

BOOL CARRegistry::Open(const QString& path)
{
    CloseIfOpen();
    m_strPath = path;
    HKEY key = nullptr;
    const LONG rc = store().openKey(Root(), ResolvePath(path), m_bReadOnly ? kReadOnlyAccess : KEY_ALL_ACCESS, &key);
    m_hKey = rc == ERROR_SUCCESS ? key : Root();
    return KeyResult(rc);
}

void CARRegistry::Close()
{
    if (m_hKey && m_hKey != Root())
        store().closeKey(m_hKey);
    m_hKey = Root();
    m_strPath.clear();
}

BOOL CARRegistry::DeleteKey(const QString& path, BOOL bAdmin)
{
    if (m_bReadOnly)
        return KeyResult(ERROR_ACCESS_DENIED);
    return DeleteTree(bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, ResolvePath(path));
}

// The store deletes only keys without sub-keys, so a tree goes leaf first.
// resolvedPath is already a full path from root.
BOOL CARRegistry::DeleteTree(HKEY root, const QString& resolvedPath)
{
    HKEY key = nullptr;
    LONG rc = store().openKey(root, resolvedPath, KEY_ALL_ACCESS, &key);
    if (rc != ERROR_SUCCESS)
        return KeyResult(rc);
    for (;;) {
        DWORD subKeys = 0, longest = 0;
        rc = store().queryInfoKey(key, &subKeys, &longest);
        if (rc != ERROR_SUCCESS)
            break;
        if (subKeys == 0)
            break;
        QString name;
        DWORD cch = longest + 1;
        rc = store().enumKey(key, 0, &name, &cch);
        if (rc != ERROR_SUCCESS)
            break;
        if (!DeleteTree(root, resolvedPath + QLatin1Char('\\') + name)) {
            store().closeKey(key);
            return FALSE;
        }
    }
    store().closeKey(key);
    if (rc != ERROR_SUCCESS)
        return KeyResult(rc);
    return KeyResult(store().deleteKey(root, resolvedPath));
}

BOOL CARRegistry::VerifyValue(const QString& name)
{
    if (!NeedKey())
        return FALSE;
    DWORD size = 0;
    return KeyResult(store().queryValue(m_hKey, name, nullptr, nullptr, &size));
}

BOOL CARRegistry::DeleteValue(const QString& name)
{
    if (!NeedWritableKey())
        return FALSE;
    return KeyResult(store().deleteValue(m_hKey, name));
}

// Lists names from index 0 until the listing fails; the failure's code stays
// as the last result. Gives the number of names appended.
int CARRegistry::ListNames(QStringList& names, bool subKeys)
{
    for (DWORD i = 0;; ++i) {
        QString name;
        DWORD cch = kNameBuffer;
        m_lResult = subKeys ? store().enumKey(m_hKey, i, &name, &cch) : store().enumValue(m_hKey, i, &name, &cch);
        if (m_lResult != ERROR_SUCCESS)
            return int(i);
        names.append(name);
    }
}

BOOL CARRegistry::ReadKeyValues(QStringList& names)
{
    return NeedKey() && ListNames(names, false) > 0;
}

BOOL CARRegistry::ReadSubKeys(QStringList& names)
{
    if (!NeedKey())
        return FALSE;
    // Only "no sub-keys at all" is a failure; any other error lists nothing.
    return ListNames(names, true) > 0 || m_lResult != ERROR_NO_MORE_ITEMS;
}

// ---- value primitives ----

BOOL CARRegistry::SetValue(const QString& name, DWORD type, const QByteArray& bytes)
{
    if (!NeedWritableKey())
        return FALSE;
    m_lResult = store().setValue(m_hKey, name, type, reinterpret_cast<const BYTE*>(bytes.constData()),
                                 DWORD(bytes.size()));
    m_dwType = type;
    m_dwSize = DWORD(bytes.size());
    return m_lResult == ERROR_SUCCESS;
}

// The whole value: its size first, then a buffer of that size.
BOOL CARRegistry::QueryBytes(const QString& name, QByteArray* bytes, DWORD* type)
{
    if (!NeedKey())
        return FALSE;
    DWORD size = 0;
    m_lResult = store().queryValue(m_hKey, name, type, nullptr, &size);
    if (m_lResult == ERROR_SUCCESS) {
        bytes->resize(qsizetype(size));
        m_lResult = store().queryValue(m_hKey, name, type, reinterpret_cast<BYTE*>(bytes->data()), &size);
        bytes->resize(qsizetype(size));
    }
    m_dwType = *type;
    m_dwSize = size;
    return m_lResult == ERROR_SUCCESS;
}

BOOL CARRegistry::WriteArchive(const QString& name, const std::function<void(CArchive&)>& storeInto)
{
    if (!NeedWritableKey())
        return FALSE;
    try {
        CArchive ar;
        storeInto(ar);
        return SetValue(name, REG_BINARY, ar.Buffer());
    } catch (const CArchiveException&) {
    } catch (const std::bad_alloc&) {
    }
    return FALSE;
}

BOOL CARRegistry::ReadArchive(const QString& name, const std::function<void(CArchive&)>& load, bool binaryOnly)
{
    QByteArray bytes;
    DWORD type = 0;
    if (!QueryBytes(name, &bytes, &type))
        return FALSE;
    if (binaryOnly && type != REG_BINARY)
        return FALSE;
    try {
        CArchive ar(bytes);
        load(ar);
        return TRUE;
    } catch (const CArchiveException&) {
    } catch (const std::bad_alloc&) {
    }
    return FALSE;
}

// ---- writes ----

BOOL CARRegistry::Write(const QString& name, const CSerialObject* object)
{
    return WriteArchive(name, [&](CArchive& ar) { ar.WriteObject(object); });
}

BOOL CARRegistry::Write(const QString& name, CSerialObject& object)
{
    return WriteArchive(name, [&](CArchive& ar) { object.Serialize(ar); });
}

BOOL CARRegistry::Write(const QString& name, const CSerialObjectList& objects)
{
    return WriteArchive(name, [&](CArchive& ar) {
        ar.WriteCount(quint64(objects.size()));
        for (const auto& object : objects)
            ar.WriteObject(object.get());
    });
}

BOOL CARRegistry::Write(const QString& name, const BYTE* data, UINT count)
{
    if (!data && count)
        return KeyResult(ERROR_INVALID_PARAMETER);
    return SetValue(name, REG_BINARY, QByteArray(reinterpret_cast<const char*>(data), qsizetype(count)));
}

BOOL CARRegistry::Write(const QString& name, const QPoint& point)
{
    // Stored as a five-element double-word array, x and y first.
    return Write(name, QList<DWORD>{DWORD(point.x()), DWORD(point.y()), 0, 0, 0});
}

BOOL CARRegistry::Write(const QString& name, const QRect& rect)
{
    // Left, top, right, bottom with right and bottom just outside the
    // rectangle, as the stored layout has always had them.
    return WriteArchive(name, [&](CArchive& ar) {
        ar << LONG(rect.x()) << LONG(rect.y()) << LONG(rect.x() + rect.width()) << LONG(rect.y() + rect.height());
    });
}

BOOL CARRegistry::Write(const QString& name, const QList<WORD>& words)
{
    return WriteArchive(name, [&](CArchive& ar) {
        ar << DWORD(words.size());
        for (WORD w : words)
            ar << w;
    });
}

BOOL CARRegistry::Write(const QString& name, const QList<DWORD>& dwords)
{
    return WriteArchive(name, [&](CArchive& ar) { storeDwords(ar, dwords); });
}

BOOL CARRegistry::Write(const QString& name, const QStringList& strings)
{
    return WriteArchive(name, [&](CArchive& ar) { storeStrings(ar, strings); });
}

BOOL CARRegistry::Write(const QString& name, const QByteArray& bytes)
{
    return WriteArchive(name, [&](CArchive& ar) {
        ar.WriteCount(quint64(bytes.size()));
        ar.Write(bytes.constData(), bytes.size());
    });
}

BOOL CARRegistry::Write(const QString& name, const CStringList& strings)
{
    return WriteArchive(name, [&](CArchive& ar) {
        ar.WriteCount(quint64(strings.size()));
        for (const QString& s : strings)
            ar << s;
    });
}

BOOL CARRegistry::Write(const QString& name, const QString& value)
{
    QByteArray bytes = value.toUtf8();
    bytes.append('\0');
    return SetValue(name, REG_SZ, bytes);
}

BOOL CARRegistry::Write(const QString& name, DWORD value)
{
    return SetValue(name, REG_DWORD, dwordBytes(value));
}

BOOL CARRegistry::Write(const QString& name, int value)
{
    return SetValue(name, REG_DWORD, dwordBytes(DWORD(value)));
}

// ---- reads with a default ----

BOOL CARRegistry::Read(const QString& name, QRect& rect, const QRect& def)
{
    return ReadOrDefault(name, rect, def);
}

BOOL CARRegistry::Read(const QString& name, QPoint& point, const QPoint& def)
{
    return ReadOrDefault(name, point, def);
}

BOOL CARRegistry::Read(const QString& name, QString& value, const QString& def)
{
    return ReadOrDefault(name, value, def);
}

BOOL CARRegistry::Read(const QString& name, DWORD& value, DWORD def)
{
    return ReadOrDefault(name, value, def);
}

BOOL CARRegistry::Read(const QString& name, int& value, int def)
{
    return ReadOrDefault(name, value, def);
}

// ---- plain reads ----

BOOL CARRegistry::Read(const QString& name, std::unique_ptr<CSerialObject>& object)
{
    std::unique_ptr<CSerialObject> made;
    if (!ReadArchive(name, [&](CArchive& ar) { made = ar.ReadObject(); }))
        return FALSE;
    object = std::move(made);
    return TRUE;
}

BOOL CARRegistry::Read(const QString& name, CSerialObject& object)
{
    return ReadArchive(name, [&](CArchive& ar) { object.Serialize(ar); });
}

BOOL CARRegistry::Read(const QString& name, CSerialObjectList& objects)
{
    objects.clear();
    return ReadArchive(name, [&](CArchive& ar) {
        const quint64 n = ar.ReadCount();
        for (quint64 i = 0; i < n; ++i)
            objects.push_back(ar.ReadObject());
    });
}

BOOL CARRegistry::Read(const QString& name, std::unique_ptr<BYTE[]>& data, UINT& count)
{
    data.reset();
    count = 0;
    QByteArray bytes;
    DWORD type = 0;
    if (!QueryBytes(name, &bytes, &type))
        return FALSE;
    data.reset(new BYTE[size_t(bytes.size())]);
    std::memcpy(data.get(), bytes.constData(), size_t(bytes.size()));
    count = UINT(bytes.size());
    return TRUE;
}

BOOL CARRegistry::Read(const QString& name, QRect& rect)
{
    LONG l = 0, t = 0, r = 0, b = 0;
    if (!ReadArchive(name, [&](CArchive& ar) { ar >> l >> t >> r >> b; }))
        return FALSE;
    rect = QRect(l, t, r - l, b - t);
    return TRUE;
}

BOOL CARRegistry::Read(const QString& name, QPoint& point)
{
    QList<DWORD> dwords;
    if (!ReadArchive(name, [&](CArchive& ar) { loadDwords(ar, dwords); }, true) || dwords.size() < 2)
        return FALSE;
    point = QPoint(LONG(dwords[0]), LONG(dwords[1]));
    return TRUE;
}

BOOL CARRegistry::Read(const QString& name, QByteArray& bytes)
{
    bytes.clear();
    return ReadArchive(name, [&](CArchive& ar) {
        const quint64 n = ar.ReadCount();
        if (n > quint64(0x7fffffff))
            throw CArchiveException("byte array too large");
        QByteArray read(qsizetype(n), '\0');
        ar.Read(read.data(), read.size());
        bytes = read;
    });
}

BOOL CARRegistry::Read(const QString& name, QList<WORD>& words)
{
    QList<WORD> read;
    if (!ReadArchive(name, [&](CArchive& ar) {
            DWORD n = 0;
            ar >> n;
            for (DWORD i = 0; i < n; ++i) {
                WORD w;
                ar >> w;
                read.append(w);
            }
        }))
        return FALSE;
    words = read;
    return TRUE;
}

BOOL CARRegistry::Read(const QString& name, QList<DWORD>& dwords)
{
    dwords.clear();
    return ReadArchive(name, [&](CArchive& ar) { loadDwords(ar, dwords); });
}

BOOL CARRegistry::Read(const QString& name, QStringList& strings)
{
    strings.clear();
    return ReadArchive(name, [&](CArchive& ar) { loadStrings(ar, strings); });
}

BOOL CARRegistry::Read(const QString& name, CStringList& strings)
{
    strings.clear();
    return ReadArchive(name, [&](CArchive& ar) {
        QStringList read;
        loadStrings(ar, read);
        strings.assign(read.cbegin(), read.cend());
    });
}

BOOL CARRegistry::Read(const QString& name, QString& value)
{
    value.clear();
    if (!NeedKey())
        return FALSE;
    DWORD type = 0, size = 0;
    m_lResult = store().queryValue(m_hKey, name, &type, nullptr, &size);
    m_dwType = type;
    m_dwSize = size;
    if (m_lResult != ERROR_SUCCESS || size == 0)
        return m_lResult == ERROR_SUCCESS;
    // One byte more than the value, so text stored without its terminating
    // zero still ends inside the buffer.
    QByteArray buffer(qsizetype(size) + 1, '\0');
    DWORD got = size + 1;
    m_lResult = store().queryValue(m_hKey, name, &type, reinterpret_cast<BYTE*>(buffer.data()), &got);
    m_dwType = type;
    m_dwSize = got;
    if (m_lResult != ERROR_SUCCESS || got == 0)
        return m_lResult == ERROR_SUCCESS;
    const qsizetype zero = buffer.indexOf('\0');
    value = QString::fromUtf8(buffer.constData(), zero < 0 || zero > qsizetype(got) ? qsizetype(got) : zero);
    return TRUE;
}

BOOL CARRegistry::Read(const QString& name, DWORD& value)
{
    if (!NeedKey())
        return FALSE;
    // At most four bytes, whatever the stored type: a longer value fails.
    BYTE bytes[4] = {0, 0, 0, 0};
    DWORD type = 0, size = sizeof bytes;
    m_lResult = store().queryValue(m_hKey, name, &type, bytes, &size);
    m_dwType = type;
    m_dwSize = size;
    if (m_lResult != ERROR_SUCCESS)
        return FALSE;
    value = qFromLittleEndian<DWORD>(bytes);
    return TRUE;
}

BOOL CARRegistry::Read(const QString& name, int& value)
{
    DWORD read = 0;
    if (!Read(name, read))
        return FALSE;
    value = int(read);
    return TRUE;
}

// ---- holder ----

CARRegistryHolder::~CARRegistryHolder() = default;

CARRegistry* CARRegistryHolder::Create(BOOL bAdmin, BOOL bReadOnly)
{
    if (!m_pRegistry) {
        m_pRegistry = std::make_unique<CARRegistry>();
        m_pRegistry->m_bReadOnly = bReadOnly;
        m_pRegistry->m_bAdmin = bAdmin;
        m_pRegistry->m_hKey = bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        m_pRegistry->m_bAbsolutePaths = m_bAbsolutePaths;
    }
    return m_pRegistry.get();
}

QString ReadGeneralString(const QString& name)
{
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, TRUE);
    QString value;
    if (reg->Open(QStringLiteral("General")))
        reg->Read(name, value);
    return value;
}

void WriteGeneralString(const QString& name, const QString& value)
{
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, FALSE);
    if (!reg->Open(QStringLiteral("General"))) {
        reg->CreateKey(QStringLiteral("General"));
        reg->Close();
        reg->Open(QStringLiteral("General"));
    }
    reg->Write(name, value);
}
