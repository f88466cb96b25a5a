#include "uiframework/foundation/ToolbarOptions.h"

#include "uiframework/foundation/CommandUsageCounter.h"
#include "uiframework/foundation/Registry.h"
#include "uiframework/foundation/VisualManager.h"

namespace {
QString ParametersPath(const QString& profile)
{
    return BuildRegistryPath(QStringLiteral("VOVToolBars"), profile) + QStringLiteral("VOVToolbarParameters");
}
} // namespace

CUIFToolbarOptions& GetToolbarOptions()
{
    static CUIFToolbarOptions options;
    return options;
}

BOOL SaveToolbarParameters(const QString& profile)
{
    CUIFToolbarOptions& o = GetToolbarOptions();
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, FALSE);
    return reg->CreateKey(ParametersPath(profile)) && reg->Write(QStringLiteral("Tooltips"), o.tooltips)
        && reg->Write(QStringLiteral("ShortcutKeys"), o.shortcutKeys)
        && reg->Write(QStringLiteral("LargeIcons"), o.largeIcons)
        && reg->Write(QStringLiteral("MenuAnimation"), o.menuAnimation)
        && reg->Write(QStringLiteral("RecentlyUsedMenus"), o.recentlyUsedMenus)
        && reg->Write(QStringLiteral("MenuShadows"), o.menuShadows)
        && reg->Write(QStringLiteral("ShowAllMenusAfterDelay"), o.showAllMenusAfterDelay)
        && reg->Write(QStringLiteral("Look2000"), o.look2000)
        && reg->WriteSerialized(QStringLiteral("CommandsUsage"), GetCommandUsageCounter());
}

namespace {

// Set by the toolbar when the first bar is made: the options live below the
// bars, so loading them reaches the bars through it.
void (*g_largeIconsSwitch)(BOOL large) = nullptr;

} // namespace

void SetLargeIconsSwitch(void (*switchBars)(BOOL large))
{
    g_largeIconsSwitch = switchBars;
}

BOOL LoadToolbarParameters(const QString& profile)
{
    CUIFToolbarOptions& o = GetToolbarOptions();
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, TRUE);
    if (!reg->Open(ParametersPath(profile)))
        return FALSE;
    // Each value is read into its option directly, so one that is not read
    // leaves its option as it was; the usage counter is read into a copy.
    CUIFCommandUsageCounter usage;
    const BOOL upToLarge = reg->Read(QStringLiteral("Tooltips"), o.tooltips)
        && reg->Read(QStringLiteral("ShortcutKeys"), o.shortcutKeys)
        && reg->Read(QStringLiteral("LargeIcons"), o.largeIcons);
    const BOOL upToLook = upToLarge && reg->Read(QStringLiteral("MenuAnimation"), o.menuAnimation)
        && reg->Read(QStringLiteral("RecentlyUsedMenus"), o.recentlyUsedMenus)
        && reg->Read(QStringLiteral("MenuShadows"), o.menuShadows)
        && reg->Read(QStringLiteral("ShowAllMenusAfterDelay"), o.showAllMenusAfterDelay)
        && reg->Read(QStringLiteral("Look2000"), o.look2000);
    const BOOL all = upToLook && reg->ReadSerialized(QStringLiteral("CommandsUsage"), usage);
    if (all)
        GetCommandUsageCounter() = usage;
    // What was read takes effect: the bars take the large sizes and images,
    // the current look the Look 2000 flag.
    if (upToLarge && g_largeIconsSwitch)
        g_largeIconsSwitch(o.largeIcons);
    if (upToLook)
        CUIFVisualManager::GetActiveManager()->SetLook2000(o.look2000);
    return all;
}
