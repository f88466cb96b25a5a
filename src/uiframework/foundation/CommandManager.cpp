#include "uiframework/foundation/CommandManager.h"

#include "uiframework/foundation/Registry.h"

namespace {
QString CommandManagerPath(const QString& profile)
{
    return BuildRegistryPath(QStringLiteral("VOVToolBars"), profile) + QStringLiteral("VOVCommandManager");
}
const QString kValue = QStringLiteral("CommandsWithoutImages");
} // namespace

void CUIFCommandManager::SetCmdImage(UINT command, int image, BOOL userImage)
{
    if (command == 0 || command == UINT(-1))
        return;
    if (userImage) {
        if (!standardImages.count(command))
            userImages[command] = image;
    } else if (!userImages.count(command)) {
        standardImages[command] = image;
    }
}

int CUIFCommandManager::GetCmdImage(UINT command, BOOL userImage) const
{
    const auto& map = userImage ? userImages : standardImages;
    const auto it = map.find(command);
    return it == map.end() ? -1 : it->second;
}

void CUIFCommandManager::ClearCmdImage(UINT command)
{
    userImages.erase(command);
}

void CUIFCommandManager::ClearAllCmdImages()
{
    standardImages.clear();
    userImages.clear();
    withoutImages.clear();
}

void CUIFCommandManager::EnableMenuItemImage(UINT command, BOOL enable)
{
    if (enable)
        withoutImages.removeAll(command);
    else if (!withoutImages.contains(command))
        withoutImages.append(command);
}

BOOL CUIFCommandManager::LoadState(const QString& profile)
{
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, TRUE);
    QList<DWORD> stored;
    if (!reg->Open(CommandManagerPath(profile)) || !reg->Read(kValue, stored))
        return FALSE;
    withoutImages += stored;
    return TRUE;
}

BOOL CUIFCommandManager::SaveState(const QString& profile)
{
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, FALSE);
    return reg->CreateKey(CommandManagerPath(profile)) && reg->Write(kValue, withoutImages);
}

CUIFCommandManager* GetCommandManager()
{
    static CUIFCommandManager manager;
    return &manager;
}
