#include "app/core/Globals.h"

#include "datamodel/DVDProject.h"
#include "datamodel/PanZoomParams.h"

CDVDProject* GetDVDProject()
{
    static CDVDProject project;
    return &project;
}

int& EstimatedProjectSizeMB()
{
    static int mb = 0;
    return mb;
}

_tagPanZoomWorkParamEx& GetPanZoomClipboard()
{
    static _tagPanZoomWorkParamEx clipboard;
    return clipboard;
}

bool& PanZoomPositionCopied()
{
    static bool copied = false;
    return copied;
}
