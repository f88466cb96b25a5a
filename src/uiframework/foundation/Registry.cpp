#include "uiframework/foundation/Registry.h"

#include "platform/registry/RegistryStore.h"

#include <QCoreApplication>
#include <QtEndian>

UIF_IMPLEMENT_DYNCREATE(CUIFRegistry, CUIFObject)

namespace {

qfu::RegistryStore* g_store = nullptr;
const CUIFRuntimeClass* g_registryClass = nullptr;
bool g_profileSet = false;
QString g_registryKey;
QString g_profileName;

constexpr REGSAM kReadAccess = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;

QString CutBackslash(const QString& path)
{
    return path.endsWith(QLatin1Char('\\')) ? path.chopped(1) : path;
}

QByteArray Dword(DWORD v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

} // namespace

void CUIFRegistry::SetStore(qfu::RegistryStore* store)
{
    g_store = store;
}

qfu::RegistryStore& CUIFRegistry::Store()
{
    return g_store ? *g_store : qfu::RegistryStore::defaultStore();
}

CUIFRegistry::CUIFRegistry(BOOL adminRoot, BOOL readOnlyKey)
    : root(adminRoot ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER),
      current(root),
      admin(adminRoot),
      readOnly(readOnlyKey)
{
}

CUIFRegistry::~CUIFRegistry()
{
    Close();
}

void CUIFRegistry::KeyResult(LONG result)
{
    lastResult = result;
    lastType = 0;
    lastSize = 0;
}

BOOL CUIFRegistry::Open(const QString& keyPath)
{
    path = keyPath;
    if (!current) {
        KeyResult(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    HKEY opened = nullptr;
    const LONG r = Store().openKey(current, CutBackslash(keyPath), readOnly ? kReadAccess : KEY_ALL_ACCESS, &opened);
    return EnterKey(r, opened);
}

BOOL CUIFRegistry::EnterKey(LONG result, HKEY key)
{
    KeyResult(result);
    if (result != ERROR_SUCCESS)
        return FALSE;
    if (current != root)
        Store().closeKey(current);
    current = key;
    return TRUE;
}

BOOL CUIFRegistry::CreateKey(const QString& keyPath)
{
    if (readOnly || !current)
        return FALSE;
    HKEY made = nullptr;
    const LONG r = Store().createKey(current, CutBackslash(keyPath), KEY_ALL_ACCESS, &made);
    return EnterKey(r, made);
}

BOOL CUIFRegistry::VerifyKey(const QString& keyPath)
{
    if (!current)
        return FALSE;
    HKEY opened = nullptr;
    const LONG r = Store().openKey(current, CutBackslash(keyPath), readOnly ? kReadAccess : KEY_ALL_ACCESS, &opened);
    KeyResult(r);
    if (r != ERROR_SUCCESS)
        return FALSE;
    Store().closeKey(opened);
    return TRUE;
}

BOOL CUIFRegistry::VerifyValue(const QString& name)
{
    if (!current)
        return FALSE;
    DWORD size = 0;
    const LONG r = Store().queryValue(current, name, nullptr, nullptr, &size);
    KeyResult(r);
    return r == ERROR_SUCCESS;
}

void CUIFRegistry::Close()
{
    if (current && current != root)
        Store().closeKey(current);
    current = nullptr;
}

BOOL CUIFRegistry::DeleteValue(const QString& name)
{
    if (!current)
        return FALSE;
    const LONG r = Store().deleteValue(current, name);
    KeyResult(r);
    return r == ERROR_SUCCESS;
}

BOOL CUIFRegistry::DeleteKey(const QString& keyPath, BOOL adminRoot)
{
    if (readOnly)
        return FALSE;
    const QString target = CutBackslash(keyPath);
    const HKEY base = adminRoot ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    qfu::RegistryStore& store = Store();
    HKEY key = nullptr;
    if (store.openKey(base, target, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return FALSE;
    // Sub-key 0 is always the next one left, so the loop ends when the key is bare.
    for (;;) {
        DWORD subKeys = 0;
        if (store.queryInfoKey(key, &subKeys, nullptr) != ERROR_SUCCESS) {
            store.closeKey(key);
            return FALSE;
        }
        if (subKeys == 0)
            break;
        QString child;
        if (store.enumKey(key, 0, &child, nullptr) != ERROR_SUCCESS
            || !DeleteKey(target + QLatin1Char('\\') + child, adminRoot)) {
            store.closeKey(key);
            return FALSE;
        }
    }
    store.closeKey(key);
    const LONG r = store.deleteKey(base, target);
    KeyResult(r);
    return r == ERROR_SUCCESS;
}

BOOL CUIFRegistry::ReadKeyValues(QStringList& names)
{
    if (!current)
        return FALSE;
    BOOL any = FALSE;
    for (DWORD i = 0;; ++i) {
        QString name;
        DWORD capacity = 1024;
        if (Store().enumValue(current, i, &name, &capacity) != ERROR_SUCCESS)
            break;
        names << name;
        any = TRUE;
    }
    return any;
}

BOOL CUIFRegistry::ReadSubKeys(QStringList& names)
{
    if (!current)
        return FALSE;
    DWORD subKeys = 0;
    if (Store().queryInfoKey(current, &subKeys, nullptr) == ERROR_SUCCESS && subKeys == 0)
        return FALSE;
    for (DWORD i = 0;; ++i) {
        QString name;
        DWORD capacity = 1024;
        if (Store().enumKey(current, i, &name, &capacity) != ERROR_SUCCESS)
            break;
        names << name;
    }
    return TRUE;
}

BOOL CUIFRegistry::WriteValue(const QString& name, DWORD type, const QByteArray& bytes)
{
    if (readOnly || !current)
        return FALSE;
    const LONG r = Store().setValue(current, name, type, reinterpret_cast<const BYTE*>(bytes.constData()),
                                    DWORD(bytes.size()));
    lastResult = r;
    lastType = type;
    lastSize = DWORD(bytes.size());
    return r == ERROR_SUCCESS;
}

BOOL CUIFRegistry::ReadValue(const QString& name, QByteArray& bytes, DWORD* type)
{
    if (!current)
        return FALSE;
    qfu::RegistryStore& store = Store();
    DWORD valueType = 0, size = 0;
    LONG r = store.queryValue(current, name, &valueType, nullptr, &size);
    if (r == ERROR_SUCCESS) {
        bytes.resize(qsizetype(size));
        r = store.queryValue(current, name, &valueType, reinterpret_cast<BYTE*>(bytes.data()), &size);
        bytes.resize(qsizetype(size));
    }
    lastResult = r;
    lastType = valueType;
    lastSize = size;
    if (r != ERROR_SUCCESS)
        return FALSE;
    if (type)
        *type = valueType;
    return TRUE;
}

BOOL CUIFRegistry::Write(const QString& name, int value)
{
    return WriteValue(name, REG_DWORD, Dword(DWORD(value)));
}

BOOL CUIFRegistry::Write(const QString& name, DWORD value)
{
    return WriteValue(name, REG_DWORD, Dword(value));
}

BOOL CUIFRegistry::Write(const QString& name, const QString& value)
{
    QByteArray bytes = value.toUtf8();
    bytes.append('\0');
    return WriteValue(name, REG_SZ, bytes);
}

BOOL CUIFRegistry::WriteBinary(const QString& name, const QByteArray& bytes)
{
    return WriteValue(name, REG_BINARY, bytes);
}

BOOL CUIFRegistry::WriteObject(const QString& name, const CUIFObject* object)
{
    return WriteArchive(name, [&](CUIFArchive& ar) { ar.WriteObject(object); });
}

BOOL CUIFRegistry::WriteSerialized(const QString& name, CUIFObject& object)
{
    return WriteArchive(name, [&](CUIFArchive& ar) { object.Serialize(ar); });
}

BOOL CUIFRegistry::Write(const QString& name, const QStringList& list)
{
    return WriteArchive(name, [&](CUIFArchive& ar) {
        ar.WriteCount(DWORD(list.size()));
        for (const QString& s : list)
            ar.WriteString(s);
    });
}

BOOL CUIFRegistry::WriteByteArray(const QString& name, const QByteArray& bytes)
{
    return WriteArchive(name, [&](CUIFArchive& ar) {
        ar.WriteCount(DWORD(bytes.size()));
        ar.WriteRaw(bytes);
    });
}

BOOL CUIFRegistry::Write(const QString& name, const QList<DWORD>& values)
{
    return WriteArchive(name, [&](CUIFArchive& ar) {
        ar.WriteCount(DWORD(values.size()));
        for (DWORD v : values)
            ar.WriteDword(v);
    });
}

BOOL CUIFRegistry::Write(const QString& name, const QList<WORD>& values)
{
    return WriteArchive(name, [&](CUIFArchive& ar) {
        ar.WriteDword(DWORD(values.size()));
        for (WORD v : values)
            ar.WriteWord(v);
    });
}

BOOL CUIFRegistry::Write(const QString& name, const QRect& rect)
{
    return WriteArchive(name, [&](CUIFArchive& ar) {
        ar.WriteInt(rect.left());
        ar.WriteInt(rect.top());
        ar.WriteInt(rect.left() + rect.width());
        ar.WriteInt(rect.top() + rect.height());
    });
}

BOOL CUIFRegistry::Write(const QString& name, const QPoint& point)
{
    return Write(name, QList<DWORD>{DWORD(point.x()), DWORD(point.y()), 0, 0, 0});
}

BOOL CUIFRegistry::Read(const QString& name, int& value)
{
    DWORD v = 0;
    if (!Read(name, v))
        return FALSE;
    value = int(v);
    return TRUE;
}

BOOL CUIFRegistry::Read(const QString& name, DWORD& value)
{
    QByteArray bytes;
    if (!ReadValue(name, bytes) || bytes.size() > 4)
        return FALSE;
    bytes.resize(4, '\0'); // a shorter value reads as its bytes, zero-extended
    value = qFromLittleEndian<DWORD>(bytes.constData());
    return TRUE;
}

BOOL CUIFRegistry::Read(const QString& name, QString& value)
{
    QByteArray bytes;
    if (!ReadValue(name, bytes)) {
        value.clear();
        return FALSE;
    }
    const qsizetype zero = bytes.indexOf('\0');
    value = QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
    return TRUE;
}

BOOL CUIFRegistry::ReadBinary(const QString& name, QByteArray& bytes)
{
    bytes.clear();
    QByteArray read;
    if (!ReadValue(name, read))
        return FALSE;
    bytes = read;
    return TRUE;
}

BOOL CUIFRegistry::ReadObject(const QString& name, CUIFObject*& object, const CUIFRuntimeClass* expected)
{
    object = nullptr;
    return ReadArchive(name, [&](CUIFArchive& ar) { object = ar.ReadObject(expected); });
}

BOOL CUIFRegistry::ReadSerialized(const QString& name, CUIFObject& object)
{
    return ReadArchive(name, [&](CUIFArchive& ar) { object.Serialize(ar); });
}

BOOL CUIFRegistry::Read(const QString& name, QStringList& list)
{
    list.clear();
    return ReadArchive(name, [&](CUIFArchive& ar) {
        const DWORD n = ar.ReadCount(2);
        for (DWORD i = 0; i < n; ++i)
            list << ar.ReadString();
    });
}

BOOL CUIFRegistry::ReadByteArray(const QString& name, QByteArray& bytes)
{
    bytes.clear();
    return ReadArchive(name, [&](CUIFArchive& ar) { bytes = ar.ReadRaw(ar.ReadCount(1)); });
}

BOOL CUIFRegistry::Read(const QString& name, QList<DWORD>& values)
{
    values.clear();
    return ReadArchive(name, [&](CUIFArchive& ar) {
        const DWORD n = ar.ReadCount(4);
        for (DWORD i = 0; i < n; ++i)
            values << ar.ReadDword();
    });
}

BOOL CUIFRegistry::Read(const QString& name, QList<WORD>& values)
{
    values.clear();
    return ReadArchive(name, [&](CUIFArchive& ar) {
        const DWORD n = ar.ReadDword();
        if (qsizetype(n) > ar.Remaining() / 2)
            throw CUIFArchiveException("count larger than the stored data");
        for (DWORD i = 0; i < n; ++i)
            values << ar.ReadWord();
    });
}

BOOL CUIFRegistry::Read(const QString& name, QRect& rect)
{
    QRect read;
    if (!ReadArchive(name, [&](CUIFArchive& ar) {
            const int l = ar.ReadInt(), t = ar.ReadInt(), r = ar.ReadInt(), b = ar.ReadInt();
            read = QRect(QPoint(l, t), QPoint(r - 1, b - 1));
        }))
        return FALSE;
    rect = read;
    return TRUE;
}

BOOL CUIFRegistry::Read(const QString& name, QPoint& point)
{
    QByteArray bytes;
    DWORD type = 0;
    if (!ReadValue(name, bytes, &type))
        return FALSE;
    if (type != REG_BINARY)
        return TRUE; // readable, but not a point: the point stays
    try {
        CUIFArchive ar(bytes);
        const DWORD n = ar.ReadCount(4);
        if (n < 2)
            return FALSE;
        const int x = ar.ReadInt(), y = ar.ReadInt();
        point = QPoint(x, y);
        return TRUE;
    } catch (const std::exception&) {
        return FALSE;
    }
}

CUIFRegistryHolder::~CUIFRegistryHolder()
{
    delete registry;
}

CUIFRegistry* CUIFRegistryHolder::Create(BOOL admin, BOOL readOnly)
{
    if (registry)
        return registry;
    CUIFObject* made = g_registryClass ? g_registryClass->CreateObject() : nullptr;
    registry = made ? static_cast<CUIFRegistry*>(made) : new CUIFRegistry;
    registry->root = admin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    registry->current = registry->root;
    registry->admin = admin;
    registry->readOnly = readOnly;
    return registry;
}

bool CUIFRegistryHolder::SetRegistryClass(const CUIFRuntimeClass* cls)
{
    if (cls && (!cls->IsDerivedFrom(UIF_RUNTIME_CLASS(CUIFRegistry)) || !cls->m_pfnCreateObject))
        return false;
    g_registryClass = cls;
    return true;
}

void SetUIFRegistryProfile(const QString& registryKey, const QString& profileName)
{
    g_profileSet = true;
    g_registryKey = registryKey;
    g_profileName = profileName;
}

QString BuildRegistryPath(const QString& section, const QString& profile)
{
    if (!profile.isEmpty())
        return profile;
    const QString key = g_profileSet ? g_registryKey : QCoreApplication::organizationName();
    const QString name = g_profileSet ? g_profileName : QCoreApplication::applicationName();
    QString path = QStringLiteral("SOFTWARE\\");
    if (!key.isEmpty())
        path += key + QLatin1Char('\\');
    return path + name + QLatin1Char('\\') + section + QLatin1Char('\\');
}
