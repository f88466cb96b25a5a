// Leaving out of a project what it names but what is gone.

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDImageSprite.h"
#include "datamodel/DVDProject.h"

#include <QSet>

namespace {

// Pictures placed on a slide or an album whose file is gone.
int dropMissingProps(CDVDImageSpriteHolder& holder, const QSet<QString>& missing)
{
    int dropped = 0;
    CDVDImageSpriteArray& sprites = holder.GetImageSpriteArray();
    for (int i = sprites.GetSize() - 1; i >= 0; --i) {
        const auto* prop = dynamic_cast<const CDVDImageProps*>(sprites.GetAt(i));
        if (prop && missing.contains(prop->Get_strPathName())) {
            holder.RemoveImageSprite(sprites.GetAt(i), TRUE);
            ++dropped;
        }
    }
    return dropped;
}

int dropFromList(CStringArray& files, const QSet<QString>& missing)
{
    const qsizetype before = files.size();
    files.removeIf([&](const QString& f) { return missing.contains(f); });
    return int(before - files.size());
}

} // namespace

int CDVDProject::DropMissingFiles(const CStringArray& missingFiles)
{
    const QSet<QString> missing(missingFiles.begin(), missingFiles.end());
    if (missing.isEmpty())
        return 0;
    int dropped = 0;
    for (CDVDAlbumBase* album : m_albums) {
        int fromAlbum = 0;
        if (auto* photos = dynamic_cast<CDVDAlbumImage*>(album)) {
            for (int i = photos->GetDVDImageCount() - 1; i >= 0; --i) {
                CDVDImage* slide = photos->GetDVDImage(i);
                if (slide->Get_nImageType() != CDVDImage::TypeColor && missing.contains(slide->Get_strPathName())) {
                    photos->DeleteDVDImage(slide);
                    ++fromAlbum;
                    continue;
                }
                if (const _AUDIO_SOURCE* note = slide->Get_pAnnotation(); note && missing.contains(note->strPathName)) {
                    slide->ClearAnnotation();
                    ++fromAlbum;
                }
                fromAlbum += dropMissingProps(*slide, missing);
            }
            fromAlbum += dropMissingProps(*photos, missing);
            for (int i = photos->GetBackgroundMusicCount() - 1; i >= 0; --i)
                if (_AUDIO_SOURCE* clip = photos->GetBackgroundMusic(i); clip && missing.contains(clip->strPathName)) {
                    photos->RemoveBackgroundMusic(clip);
                    ++fromAlbum;
                }
        } else if (auto* clips = dynamic_cast<CDVDAlbumMovie*>(album)) {
            for (int i = clips->Get_nVideoItemCount() - 1; i >= 0; --i) {
                _DV_LIST_ITEM_DATA* item = clips->Get_pVideoItemData(i);
                if (item && missing.contains(item->strPathName) && clips->RemoveVideoItemData(item)) {
                    CDVDAlbumMovie::FreeVideoItemData(item);
                    ++fromAlbum;
                }
            }
        }
        if (fromAlbum > 0) {
            album->Put_bDirty(TRUE);
            album->Put_bEncodeDirty(TRUE);
        }
        dropped += fromAlbum;
    }
    const int fromMenu = dropFromList(m_menuMusic, missing) + dropFromList(m_menuImages, missing);
    if (fromMenu > 0)
        Put_bMenuEncodeDirty(TRUE);
    dropped += fromMenu + dropFromList(m_extraFiles, missing);
    if (dropped > 0)
        Put_bDirty(TRUE);
    return dropped;
}
