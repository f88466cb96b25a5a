#include "datamodel/AlbumPicture.h"

#include "datamodel/DVDAlbumImage.h"

CDVDImage* ShownAlbumImage(const CDVDAlbumImage& album)
{
    return album.Get_pAlbumImage() ? album.Get_pAlbumImage() : album.GetDVDImage(0);
}
