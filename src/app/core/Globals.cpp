#include "app/core/Globals.h"

#include "datamodel/DVDProject.h"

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
