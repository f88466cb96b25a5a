#include "uiframework/foundation/MouseManager.h"

#include "uiframework/foundation/Archive.h"
#include "uiframework/foundation/Registry.h"

namespace {
QString MousePath(const QString& profile)
{
    return BuildRegistryPath(QStringLiteral("VOVMouseManager"), profile);
}
} // namespace

void CUIFMouseManager::AddView(const QString& name, UINT viewId, UINT iconId)
{
    viewIds[name] = viewId;
    if (iconId)
        icons[viewId] = iconId;
}

UINT CUIFMouseManager::GetViewDblClickCommand(UINT viewId) const
{
    const auto it = commands.find(viewId);
    return it == commands.end() ? 0 : it->second;
}

void CUIFMouseManager::SetDoubleClickCommand(UINT viewId, UINT command)
{
    if (command)
        commands[viewId] = command;
    else
        commands.erase(viewId);
}

void CUIFMouseManager::GetViewNames(QStringList& names) const
{
    names.clear();
    for (const auto& [name, id] : viewIds)
        names << name;
}

int CUIFMouseManager::GetViewIdByName(const QString& name) const
{
    const auto it = viewIds.find(name);
    return it == viewIds.end() ? -1 : int(it->second);
}

UINT CUIFMouseManager::GetViewIconId(UINT viewId) const
{
    const auto it = icons.find(viewId);
    return it == icons.end() ? 0 : it->second;
}

void CUIFMouseManager::Serialize(CUIFArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteDword(DWORD(commands.size()));
        for (const auto& [view, command] : commands) {
            ar.WriteDword(view);
            ar.WriteDword(command);
        }
        return;
    }
    commands.clear();
    const DWORD n = ar.ReadDword();
    if (qsizetype(n) > ar.Remaining() / 8)
        throw CUIFArchiveException("count larger than the stored data");
    for (DWORD i = 0; i < n; ++i) {
        const UINT view = ar.ReadDword();
        SetDoubleClickCommand(view, ar.ReadDword());
    }
}

BOOL CUIFMouseManager::LoadState(const QString& profile)
{
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, TRUE);
    return reg->Open(MousePath(profile)) && reg->ReadSerialized(QStringLiteral("Mouse"), *this);
}

BOOL CUIFMouseManager::SaveState(const QString& profile)
{
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, FALSE);
    return reg->CreateKey(MousePath(profile)) && reg->WriteSerialized(QStringLiteral("Mouse"), *this);
}
