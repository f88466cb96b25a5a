#include "uiframework/foundation/Workspace.h"

#include "uiframework/foundation/ContextMenuManager.h"
#include "uiframework/foundation/ShellManager.h"

namespace {
CUIFWorkspace* g_workspace = nullptr;
}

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
    if (contextMenuManagerCreated)
        delete GetContextMenuManager();
    if (shellManagerCreated)
        delete GetShellManager();
}

namespace {
// Makes the process's manager of type M unless one exists; created records
// that the workspace owns it.
template <class M>
BOOL MakeManagerOnce(BOOL& created)
{
    if (M::Instance())
        return FALSE;
    new M; // registers itself; the workspace's destructor deletes it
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

void CUIFWorkspace::TakeSection(const QString& given)
{
    if (!given.isEmpty())
        section = given;
}

BOOL CUIFWorkspace::LoadState(const QString& sectionName, CUIFFrameCore* core)
{
    TakeSection(sectionName);
    OnBeforeLoadState();
    OnAfterLoadState();
    // From here on the data is in this build's format, whatever was read.
    storedMajorVersion = kMajorVersion;
    storedMinorVersion = kMinorVersion;
    return TRUE;
}

BOOL CUIFWorkspace::CleanState(const QString& sectionName)
{
    TakeSection(sectionName);
    // No framework state is stored by this build, so there is nothing to
    // delete, and the result says that nothing was deleted.
    return FALSE;
}

BOOL CUIFWorkspace::SaveState(const QString& sectionName, CUIFFrameCore* core)
{
    if (!saveEnabled)
        return FALSE;
    TakeSection(sectionName);
    OnBeforeSaveState();
    OnAfterSaveState();
    return TRUE;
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
