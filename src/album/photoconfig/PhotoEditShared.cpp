#include "album/photoconfig/PhotoEditShared.h"

#include "app/core/Globals.h"
#include "datamodel/DVDProject.h"

bool PhotoEditWideProject()
{
    const CDVDProject* p = GetDVDProject();
    return p && p->GetOptionsData()->nCorrection == 2;
}
