#include "album/photoconfig/PhotoEditShared.h"

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"

bool PhotoEditWideProject(const CDVDAlbumBase* album)
{
    const CDVDProject* p = album ? album->GetProject() : nullptr;
    return p && p->GetOptionsData()->nCorrection == 2;
}

bool PhotoEditWideProject(const CDVDImage* photo)
{
    return PhotoEditWideProject(photo ? static_cast<const CDVDAlbumBase*>(photo->Get_pAlbum()) : nullptr);
}
