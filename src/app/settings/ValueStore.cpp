#include "app/settings/ValueStore.h"

#include "app/settings/SettingsRecord.h"

#include <QByteArray>

namespace {

// A string is read into a buffer of this size first; a larger value is read
// again into a buffer of the size the store reports.
const DWORD kFirstStringBuffer = 128;

// Moves a narrow integer through the wider primitive of its signedness.
template <class Narrow, class Wide, class Exchange>
BOOL exchangeNarrow(Narrow& value, bool bSave, Exchange exchange)
{
    Wide wide = Wide(value);
    if (!exchange(wide))
        return FALSE;
    if (!bSave)
        value = Narrow(wide);
    return TRUE;
}

} // namespace

CValueStore::~CValueStore() = default;

BOOL CValueStore::BeginWrite()
{
    return TRUE;
}

BOOL CValueStore::EndWrite()
{
    return TRUE;
}

BOOL CValueStore::BeginRead()
{
    return TRUE;
}

BOOL CValueStore::EndRead()
{
    return TRUE;
}

BOOL CValueStore::ExchangeString(const QString& name, QString& value, bool bSave)
{
    if (bSave) {
        QByteArray bytes = value.toUtf8();
        bytes.append('\0');
        DWORD count = DWORD(bytes.size());
        return ExchangeStringValue(name, bytes.data(), count, true);
    }
    QByteArray buffer(kFirstStringBuffer, '\0');
    DWORD count = kFirstStringBuffer;
    BOOL ok = ExchangeStringValue(name, buffer.data(), count, false);
    if (!ok && count > kFirstStringBuffer) {
        buffer = QByteArray(qsizetype(count), '\0');
        ok = ExchangeStringValue(name, buffer.data(), count, false);
    }
    if (!ok)
        return FALSE;
    // The text ends at its first zero or where the stored bytes end, so a value
    // stored without its terminating zero reads exactly.
    const qsizetype end = qMin(qsizetype(count), buffer.size());
    const qsizetype zero = buffer.left(end).indexOf('\0');
    value = QString::fromUtf8(buffer.constData(), zero < 0 ? end : zero);
    return TRUE;
}

BOOL CValueStore::ExchangeRecord(const QString& name, CSettingsRecord& record, bool bSave)
{
    std::unique_ptr<CValueStore> child = CreateChild(name);
    if (!child)
        return FALSE;
    return bSave ? record.Save(*child) : record.Load(*child);
}

BOOL CValueStore::ExchangeByte(const QString& name, BYTE& value, bool bSave)
{
    return exchangeNarrow<BYTE, DWORD>(value, bSave, [&](DWORD& w) { return ExchangeUInt32Value(name, w, bSave); });
}

BOOL CValueStore::ExchangeChar(const QString& name, signed char& value, bool bSave)
{
    return exchangeNarrow<signed char, LONG>(value, bSave, [&](LONG& w) { return ExchangeInt32Value(name, w, bSave); });
}

BOOL CValueStore::ExchangeWord(const QString& name, WORD& value, bool bSave)
{
    return exchangeNarrow<WORD, DWORD>(value, bSave, [&](DWORD& w) { return ExchangeUInt32Value(name, w, bSave); });
}

BOOL CValueStore::ExchangeShort(const QString& name, short& value, bool bSave)
{
    return exchangeNarrow<short, LONG>(value, bSave, [&](LONG& w) { return ExchangeInt32Value(name, w, bSave); });
}

BOOL CValueStore::ExchangeUInt(const QString& name, DWORD& value, bool bSave)
{
    return ExchangeUInt32Value(name, value, bSave);
}

BOOL CValueStore::ExchangeInt(const QString& name, int& value, bool bSave)
{
    LONG v = value;
    if (!ExchangeInt32Value(name, v, bSave))
        return FALSE;
    value = v;
    return TRUE;
}
