#include "app/settings/RegValueStore.h"

#include "platform/registry/RegistryStore.h"

#include <QByteArray>
#include <QtEndian>

#include <cstring>

namespace {

// Sub-key names are kept in fixed 260-byte fields by the code that hands them
// over; a longer name is refused rather than cut to some other key's name.
const qsizetype kMaxSubKeyBytes = 259;

} // namespace

CRegValueStore::CRegValueStore(HKEY parent, const QString& subKey)
    : m_hParent(parent), m_strSubKey(subKey), m_bNameTooLong(subKey.toUtf8().size() > kMaxSubKeyBytes)
{
}

CRegValueStore::~CRegValueStore()
{
    CloseOpened();
}

std::unique_ptr<CValueStore> CRegValueStore::CreateChild(const QString& name)
{
    return std::make_unique<CRegValueStore>(m_hKey, name);
}

BOOL CRegValueStore::CloseOpened()
{
    if (!m_hKey)
        return TRUE;
    const LONG rc = qfu::RegistryStore::defaultStore().closeKey(m_hKey);
    m_hKey = nullptr;
    return rc == ERROR_SUCCESS;
}

BOOL CRegValueStore::OpenSubKey(bool create)
{
    CloseOpened();
    if (m_bNameTooLong || !m_hParent)
        return FALSE;
    HKEY key = nullptr;
    const LONG rc = create ? qfu::RegistryStore::defaultStore().createKey(m_hParent, m_strSubKey, KEY_WRITE, &key)
                           : qfu::RegistryStore::defaultStore().openKey(m_hParent, m_strSubKey, KEY_READ, &key);
    if (rc != ERROR_SUCCESS)
        return FALSE;
    m_hKey = key;
    return TRUE;
}

BOOL CRegValueStore::BeginWrite()
{
    return OpenSubKey(true);
}

BOOL CRegValueStore::EndWrite()
{
    return CloseOpened();
}

BOOL CRegValueStore::BeginRead()
{
    return OpenSubKey(false);
}

BOOL CRegValueStore::EndRead()
{
    return CloseOpened();
}

BOOL CRegValueStore::ExchangeBinaryValue(const QString& name, void* data, DWORD count, bool bSave)
{
    if (!m_hKey || (!data && count))
        return FALSE;
    if (bSave)
        return qfu::RegistryStore::defaultStore().setValue(m_hKey, name, REG_BINARY, static_cast<const BYTE*>(data), count) == ERROR_SUCCESS;
    // Read into a scratch buffer so a value of another size leaves the target
    // untouched instead of half filled.
    QByteArray scratch(qsizetype(count), '\0');
    DWORD got = count;
    if (qfu::RegistryStore::defaultStore().queryValue(m_hKey, name, nullptr, reinterpret_cast<BYTE*>(scratch.data()), &got) != ERROR_SUCCESS ||
        got != count)
        return FALSE;
    if (count)
        std::memcpy(data, scratch.constData(), count);
    return TRUE;
}

BOOL CRegValueStore::ExchangeStringValue(const QString& name, char* buffer, DWORD& count, bool bSave)
{
    if (!m_hKey || (!buffer && count))
        return FALSE;
    if (bSave)
        return qfu::RegistryStore::defaultStore().setValue(m_hKey, name, REG_SZ, reinterpret_cast<const BYTE*>(buffer), count) == ERROR_SUCCESS;
    DWORD got = count;
    const LONG rc = qfu::RegistryStore::defaultStore().queryValue(m_hKey, name, nullptr, reinterpret_cast<BYTE*>(buffer), &got);
    if (rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA)
        count = got;
    return rc == ERROR_SUCCESS;
}

BOOL CRegValueStore::ExchangeDoubleValue(const QString& name, double& value, bool bSave)
{
    static_assert(sizeof(double) == 8);
    double v = value;
    if (!ExchangeBinaryValue(name, &v, sizeof v, bSave))
        return FALSE;
    value = v;
    return TRUE;
}

BOOL CRegValueStore::ExchangeBoolValue(const QString& name, bool& value, bool bSave)
{
    DWORD v = value ? 1 : 0;
    if (!ExchangeUInt32Value(name, v, bSave))
        return FALSE;
    value = v != 0;
    return TRUE;
}

BOOL CRegValueStore::ExchangeUInt32Value(const QString& name, DWORD& value, bool bSave)
{
    if (!m_hKey)
        return FALSE;
    BYTE bytes[4];
    if (bSave) {
        qToLittleEndian(value, bytes);
        return qfu::RegistryStore::defaultStore().setValue(m_hKey, name, REG_DWORD, bytes, 4) == ERROR_SUCCESS;
    }
    std::memset(bytes, 0, sizeof bytes);
    DWORD got = sizeof bytes;
    if (qfu::RegistryStore::defaultStore().queryValue(m_hKey, name, nullptr, bytes, &got) != ERROR_SUCCESS)
        return FALSE;
    value = qFromLittleEndian<DWORD>(bytes);
    return TRUE;
}

BOOL CRegValueStore::ExchangeInt32Value(const QString& name, LONG& value, bool bSave)
{
    DWORD v = DWORD(value);
    if (!ExchangeUInt32Value(name, v, bSave))
        return FALSE;
    value = LONG(v);
    return TRUE;
}
