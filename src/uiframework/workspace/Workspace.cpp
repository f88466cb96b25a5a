#include "uiframework/foundation/Workspace.h"

#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/CommandManager.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/ContextMenuManager.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/KeyboardManager.h"
#include "uiframework/foundation/MouseManager.h"
#include "uiframework/foundation/Registry.h"
#include "uiframework/foundation/ShellManager.h"
#include "uiframework/foundation/TearOffIdPool.h"
#include "uiframework/foundation/UserTools.h"
#include "uiframework/frames/FrameCore.h"

namespace {
CUIFWorkspace* g_workspace = nullptr;

const QString kVersionKey = QStringLiteral("VOVControlBarVersion");
const QString kPlacementKey = QStringLiteral("WindowPlacement");
} // namespace

CUIFWorkspace* GetActiveWorkspace()
{
    return g_workspace;
}

CUIFWorkspace::CUIFWorkspace(BOOL resetToolbarImages)
    : resetImages(resetToolbarImages)
{
    g_workspace = this;
}

CUIFWorkspace::~CUIFWorkspace()
{
    if (g_workspace == this)
        g_workspace = nullptr;
    // Only what this workspace made is its to delete; a manager somebody else
    // made outlives it.
    if (keyboardManagerCreated)
        delete GetKeyboardManager();
    if (contextMenuManagerCreated)
        delete GetContextMenuManager();
    if (mouseManagerCreated)
        delete GetMouseManager();
    if (userToolsManagerCreated)
        delete GetUserToolsManager();
    if (tearOffManagerCreated)
        delete GetTearOffIdPool();
    if (shellManagerCreated)
        delete GetShellManager();
}

namespace {
// Makes the process's manager of type M unless one exists; created records
// that the workspace owns it.
template <class M, class... Args>
BOOL MakeManagerOnce(BOOL& created, Args... args)
{
    if (M::Instance())
        return FALSE;
    new M(args...); // registers itself; the workspace's destructor deletes it
    created = TRUE;
    return TRUE;
}
} // namespace

BOOL CUIFWorkspace::InitContextMenuManager()
{
    return MakeManagerOnce<CUIFContextMenuManager>(contextMenuManagerCreated);
}

BOOL CUIFWorkspace::InitShellManager()
{
    return MakeManagerOnce<CUIFShellHelper>(shellManagerCreated);
}

BOOL CUIFWorkspace::InitKeyboardManager()
{
    return MakeManagerOnce<CUIFKeyboardManager>(keyboardManagerCreated);
}

BOOL CUIFWorkspace::InitMouseManager()
{
    return MakeManagerOnce<CUIFMouseManager>(mouseManagerCreated);
}

BOOL CUIFWorkspace::InitUserToolsManager(UINT firstId, UINT lastId, UINT placeholder)
{
    return MakeManagerOnce<CUIFUserToolsManager>(userToolsManagerCreated, firstId, lastId, placeholder,
                                                 UIF_RUNTIME_CLASS(CUIFUserTool));
}

BOOL CUIFWorkspace::InitTearOffManager(UINT firstId, UINT lastId)
{
    return MakeManagerOnce<CUIFTearOffIdPool>(tearOffManagerCreated, firstId, lastId);
}

void CUIFWorkspace::TakeSection(const QString& given)
{
    if (!given.isEmpty())
        section = given;
}

QString CUIFWorkspace::GetRegSectionPath(const QString& subSection) const
{
    QString path = BuildRegistryPath(section);
    if (!subSection.isEmpty())
        path += subSection + QLatin1Char('\\');
    return path;
}

BOOL CUIFWorkspace::LoadState(const QString& sectionName, CUIFFrameCore* core)
{
    TakeSection(sectionName);
    const QString base = GetRegSectionPath();
    OnBeforeLoadState();
    {
        CUIFRegistryHolder holder;
        CUIFRegistry* reg = holder.Create(FALSE, TRUE);
        if (reg->Open(base + kVersionKey)) {
            // A value that cannot be read, or that no version has (the stored
            // data is user-writable and the version is packed into one int),
            // leaves its part as it was.
            int major = -1, minor = -1;
            if (reg->Read(QStringLiteral("Major"), major) && major >= 0 && major <= 0x7FFF)
                storedMajorVersion = major;
            if (reg->Read(QStringLiteral("Minor"), minor) && minor >= 0 && minor <= 99)
                storedMinorVersion = minor;
        }
    }
    // Each part loads on its own; one that cannot be read is skipped.
    LoadToolbarParameters(base);
    GetCommandManager()->LoadState(base);
    if (CUIFMouseManager* mouse = GetMouseManager())
        mouse->LoadState(base);
    if (CUIFContextMenuManager* menus = GetContextMenuManager())
        menus->LoadState(base);
    if (CUIFKeyboardManager* keys = GetKeyboardManager())
        keys->LoadState(base);
    if (CUIFUserToolsManager* tools = GetUserToolsManager())
        tools->LoadState(base);
    if (core)
        core->LoadBarState();
    OnAfterLoadState();
    // From here on the data is in this build's format, whatever was read.
    storedMajorVersion = kMajorVersion;
    storedMinorVersion = kMinorVersion;
    return TRUE;
}

BOOL CUIFWorkspace::CleanState(const QString& sectionName)
{
    TakeSection(sectionName);
    CUIFRegistryHolder holder;
    return holder.Create(FALSE, FALSE)->DeleteKey(GetRegSectionPath(), FALSE);
}

BOOL CUIFWorkspace::SaveState(const QString& sectionName, CUIFFrameCore* core)
{
    if (!saveEnabled)
        return FALSE;
    TakeSection(sectionName);
    const QString base = GetRegSectionPath();
    OnBeforeSaveState();
    {
        CUIFRegistryHolder holder;
        CUIFRegistry* reg = holder.Create(FALSE, FALSE);
        if (reg->CreateKey(base + kVersionKey)) {
            reg->Write(QStringLiteral("Major"), kMajorVersion);
            reg->Write(QStringLiteral("Minor"), kMinorVersion);
        }
    }
    SaveToolbarParameters(base);
    GetCommandManager()->SaveState(base);
    if (CUIFMouseManager* mouse = GetMouseManager())
        mouse->SaveState(base);
    if (CUIFContextMenuManager* menus = GetContextMenuManager())
        menus->SaveState(base);
    if (CUIFKeyboardManager* keys = GetKeyboardManager())
        keys->SaveState(base);
    if (CUIFUserToolsManager* tools = GetUserToolsManager())
        tools->SaveState(base);
    if (core)
        core->SaveBarState();
    OnAfterSaveState();
    return TRUE;
}

BOOL CUIFWorkspace::ReloadWindowPlacement(QRect& rect, int& flags, int& showCmd)
{
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, TRUE);
    if (!reg->Open(GetRegSectionPath(kPlacementKey)))
        return FALSE;
    return reg->Read(QStringLiteral("MainWindowRect"), rect) && reg->Read(QStringLiteral("Flags"), flags)
        && reg->Read(QStringLiteral("ShowCmd"), showCmd);
}

BOOL CUIFWorkspace::StoreWindowPlacement(const QRect& rect, int flags, int showCmd)
{
    CUIFRegistryHolder holder;
    CUIFRegistry* reg = holder.Create(FALSE, FALSE);
    if (!reg->CreateKey(GetRegSectionPath(kPlacementKey)))
        return FALSE;
    return reg->Write(QStringLiteral("MainWindowRect"), rect) && reg->Write(QStringLiteral("Flags"), flags)
        && reg->Write(QStringLiteral("ShowCmd"), showCmd);
}

BOOL CUIFWorkspace::OnViewDoubleClick(int viewId, const CUIFCommandRouter* router)
{
    const CUIFMouseManager* mouse = GetMouseManager();
    if (!mouse)
        return FALSE;
    const UINT command = mouse->GetViewDblClickCommand(UINT(viewId));
    if (command == 0 || command == UINT(-1)) {
        GetUIFEnvironment().PlaySound(UIFSound::Beep);
        return FALSE;
    }
    if (CUIFUserToolsManager* tools = GetUserToolsManager(); tools && tools->RunToolByCommand(command))
        return TRUE;
    return router && router->Execute(command);
}

BOOL CUIFWorkspace::ShowPopupMenu(UINT menuResId, QPoint point, QWidget* owner)
{
    CUIFContextMenuManager* menus = GetContextMenuManager();
    return menus && menus->ShowPopupMenu(menuResId, point.x(), point.y(), owner, FALSE, FALSE);
}

int CUIFWorkspace::GetStoredVersion() const
{
    if (storedMajorVersion == -1 || storedMinorVersion == -1)
        return -1;
    // The minor part is written as hexadecimal digits of its decimal digits,
    // left-aligned in one byte pair: 10 -> 0x100, 71 -> 0x710, 5 -> 0x500.
    const int minor = storedMinorVersion < 10
        ? storedMinorVersion * 0x100
        : (storedMinorVersion / 10) * 0x100 + (storedMinorVersion % 10) * 0x10;
    return (storedMajorVersion << 16) + minor;
}
