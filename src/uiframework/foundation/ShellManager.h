#pragma once
// The shell helper that the framework's shell-related code reaches through a
// process-wide pointer. The workspace makes it (InitShellManager) and deletes
// it. The file system needs no shell allocator here, so the helper holds
// nothing yet beyond its place in the process.

#include "uiframework/foundation/ProcessWide.h"

class CUIFShellHelper : public CUIFProcessWide<CUIFShellHelper> {};

// The process's shell manager, null when none exists.
inline CUIFShellHelper* GetShellManager()
{
    return CUIFShellHelper::Instance();
}
