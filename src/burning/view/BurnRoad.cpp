#include "burning/view/BurnRoad.h"

#include "datamodel/DVDProject.h"

BurnRoad ChooseBurnRoad(const BurnRoadInputs& in)
{
    if (in.outputType == CDVDProject::OutputTypeBluRay || in.outputType == CDVDProject::OutputTypeVideoFiles)
        return BurnRoad::VideoFiles;
    if (in.outputType == CDVDProject::OutputTypeWebAlbum)
        return BurnRoad::WebAlbum;
    if (in.discFormat == 1 || in.discFormat == 2)
        return in.neroUsed ? BurnRoad::VcdNero : BurnRoad::VcdInternal;
    if (in.neroUsed)
        return BurnRoad::DvdNero;
    return in.ownEngine == 0 ? BurnRoad::DvdIntegrated : BurnRoad::DvdEngine;
}

bool IsDiscRoad(BurnRoad road)
{
    return road != BurnRoad::VideoFiles && road != BurnRoad::WebAlbum;
}
