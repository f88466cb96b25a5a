#include "uiframework/foundation/KeyboardManager.h"

#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/Registry.h"

#include <QGuiApplication>
#include <QtEndian>

namespace {

struct Cache {
    UIFAccelTablePtr source; // keeps the copied table's address meaningful
    UIFAccelTable entries;
};
Cache g_caches[2];
int g_copies = 0;

const UIFAccelTable& Cached(const UIFAccelTablePtr& table, bool mainCache)
{
    Cache& cache = g_caches[mainCache ? 0 : 1];
    if (cache.source != table) {
        cache.source = table;
        cache.entries = *table;
        ++g_copies;
    }
    return cache.entries;
}

QString TableKey(const QString& profile, UINT id)
{
    return BuildRegistryPath(QStringLiteral("VOVKeyboardManager"), profile) + QStringLiteral("VOVKeyboard-%1").arg(id);
}

} // namespace

UIFAccelTablePtr CUIFKeyboardManager::Table(UINT id) const
{
    const auto it = tables.find(id);
    return it == tables.end() ? nullptr : it->second;
}

void CUIFKeyboardManager::SetResourceTable(UINT id, const UIFAccelTable& entries)
{
    resourceTables[id] = entries;
    if (!tables.count(id))
        UpdateAcceleratorTable(id, entries);
}

BOOL CUIFKeyboardManager::UpdateAcceleratorTable(UINT id, const UIFAccelTable& entries)
{
    if (entries.isEmpty())
        return FALSE;
    tables[id] = std::make_shared<const UIFAccelTable>(entries);
    return TRUE;
}

void CUIFKeyboardManager::ResetAll()
{
    for (const auto& [id, entries] : resourceTables)
        UpdateAcceleratorTable(id, entries);
}

BOOL CUIFKeyboardManager::LoadState(const QString& profile)
{
    const QList<UINT> blocked = GetToolbarOptions().nonPermittedCommands;
    for (auto& [id, table] : tables) {
        CUIFRegistryHolder holder;
        CUIFRegistry* reg = holder.Create(FALSE, TRUE);
        QByteArray bytes;
        if (!reg->Open(TableKey(profile, id)) || !reg->ReadBinary(QStringLiteral("Accelerators"), bytes))
            continue;
        UIFAccelTable entries = FromBytes(bytes);
        for (UIFAccel& a : entries)
            if (blocked.contains(a.cmd))
                a.cmd = 0;
        UpdateAcceleratorTable(id, entries);
    }
    return TRUE;
}

BOOL CUIFKeyboardManager::SaveState(const QString& profile)
{
    for (const auto& [id, table] : tables) {
        CUIFRegistryHolder holder;
        CUIFRegistry* reg = holder.Create(FALSE, FALSE);
        if (reg->CreateKey(TableKey(profile, id)))
            reg->WriteBinary(QStringLiteral("Accelerators"), ToBytes(*table));
    }
    return TRUE;
}

BOOL CUIFKeyboardManager::LookupAcceleratorText(UINT command, QString& text, const UIFAccelTablePtr& table,
                                                bool mainCache)
{
    text.clear();
    if (!table)
        return FALSE;
    for (const UIFAccel& a : Cached(table, mainCache))
        if (a.cmd == command) {
            text = CUIFAccelText(&a).Format();
            return TRUE;
        }
    return FALSE;
}

BOOL CUIFKeyboardManager::IsKeyHandled(WORD key, BYTE flags, const UIFAccelTablePtr& table, bool mainCache)
{
    if (!table)
        return FALSE;
    for (const UIFAccel& a : Cached(table, mainCache))
        if (a.key == key && a.fVirt == flags)
            return TRUE;
    return FALSE;
}

UINT CUIFKeyboardManager::CommandOfKey(WORD key, BYTE flags, const UIFAccelTablePtr& table, bool mainCache)
{
    if (!table || key == 0)
        return 0;
    for (const UIFAccel& a : Cached(table, mainCache))
        if (a.key == key && a.fVirt == flags)
            return a.cmd;
    return 0;
}

UINT CUIFKeyboardManager::TranslateCharToUpper(UINT ch, bool altDown)
{
    if (altDown)
        return ch;
    if (ch >= VK_NUMPAD0 && ch <= VK_NUMPAD9)
        return '0' + (ch - VK_NUMPAD0);
    return ch < 0x10000 ? QChar(char16_t(ch)).toUpper().unicode() : ch;
}

UINT CUIFKeyboardManager::TranslateCharToUpper(UINT ch)
{
    return TranslateCharToUpper(ch, QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier));
}

void CUIFKeyboardManager::FreeCachedTables()
{
    for (Cache& c : g_caches)
        c = Cache{};
}

int CUIFKeyboardManager::CacheCopies()
{
    return g_copies;
}

QByteArray CUIFKeyboardManager::ToBytes(const UIFAccelTable& entries)
{
    QByteArray out(entries.size() * 6, '\0');
    char* p = out.data();
    for (const UIFAccel& a : entries) {
        p[0] = char(a.fVirt);
        qToLittleEndian(a.key, p + 2);
        qToLittleEndian(a.cmd, p + 4);
        p += 6;
    }
    return out;
}

UIFAccelTable CUIFKeyboardManager::FromBytes(const QByteArray& bytes)
{
    UIFAccelTable entries;
    // A size that is not a multiple of 6 uses the whole entries only.
    for (qsizetype at = 0; at + 6 <= bytes.size(); at += 6) {
        const char* p = bytes.constData() + at;
        entries.append({BYTE(p[0]), qFromLittleEndian<WORD>(p + 2), qFromLittleEndian<WORD>(p + 4)});
    }
    return entries;
}
