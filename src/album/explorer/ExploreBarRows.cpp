// The explore bar's rows into albums through the media import: the "Add to
// Album" and "Add All" commands and rows dropped on the album editor's lists.

#include "album/explorer/ExploreBarDlg.h"

#include "album/explorer/ExplorerItem.h"
#include "album/media/AddFolderPhotosDlg.h"
#include "album/media/FileTypes.h"
#include "album/media/AlbumEditorSite.h"
#include "album/media/AlbumMediaAdder.h"
#include "album/media/BusyCursor.h"
#include "app/core/CommandIds.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"

QStringList ExploreBarDlg::SelectedAudioFiles() const
{
    QStringList paths;
    for (const ExplorerItem* item : SelectedItems())
        if (item->kind == ExplorerAudio)
            paths << item->path;
    return paths;
}

void ExploreBarDlg::AddRowsToAlbums(bool all, BOOL images, BOOL videos, BOOL music)
{
    QList<ExplorerItem*> items;
    if (all) {
        int imageCount = 0, audio = 0, folders = 0, videoCount = 0;
        CountAllByType(&imageCount, &audio, &folders, &videoCount);
        // Without pictures or clips to add the Add Photos dialog opens instead.
        if (imageCount + videoCount > 0)
            items = AllItems();
    } else {
        items = SelectedItems();
    }
    AddItems(items, images, videos, music);
}

void ExploreBarDlg::AddItems(const QList<ExplorerItem*>& items, BOOL images, BOOL videos, BOOL music)
{
    if (items.isEmpty()) {
        m_site.PostMainCommand(ID_ADD_PHOTOS);
        return;
    }
    CAlbumMediaAdder& media = m_site.Media();
    CBusyCursor busy;
    CDVDAlbumImage* photoTarget = m_site.GetSelectedPhotoAlbum();
    CDVDAlbumMovie* videoTarget = m_site.GetSelectedVideoAlbum();
    if (IPhotoPage* page = m_site.PhotoPage())
        page->DeselectAllSlides();
    bool anyImage = false;
    bool anyVideo = false;
    for (const ExplorerItem* item : items) {
        if (item->kind == ExplorerImage && images) {
            anyImage = media.AddImageToAlbum(photoTarget, item->image.get()) || anyImage;
        } else if (item->kind == ExplorerAudio && music) {
            media.AddMusicToAlbum(photoTarget, item->path, FALSE, TRUE);
        } else if (item->kind == ExplorerVideo && videos) {
            anyVideo = media.AddVideoToAlbum(videoTarget, item->path) || anyVideo;
        }
    }
    m_site.RedrawAlbumList();
    if (anyImage) {
        m_site.SelectAlbumTab(0);
        if (IPhotoPage* page = m_site.PhotoPage())
            page->LoadAlbumAt(m_site.GetAlbumListSel(), TRUE);
    }
    if (anyVideo)
        m_site.RefillVideoList(videoTarget);
    if (!anyImage && !anyVideo)
        m_site.SelectAlbumTab(1);
    m_site.ShowSelectedSheet(anyImage || anyVideo ? 0 : 1);
    media.RefreshPages();
}

BOOL ExploreBarDlg::AddItemsAt(const QList<ExplorerItem*>& items, CDVDAlbumImage*& photoAlbum,
                               CDVDAlbumMovie*& videoAlbum, CDVDImage* after, _DV_LIST_ITEM_DATA* before,
                               const QString& name)
{
    if (items.isEmpty())
        return TRUE;
    CAlbumMediaAdder& media = m_site.Media();
    media.ClearNewSlides();
    bool asked = false;
    bool takeFolders = true;
    BOOL subFolders = FALSE;
    bool photos = false;
    bool cancelled = false;
    for (const ExplorerItem* item : items) {
        if (cancelled)
            break;
        switch (item->kind) {
        case ExplorerImage:
            photos = media.AddPhotoFile(photoAlbum, item->path, after, name) || photos;
            if (!media.NewSlides().isEmpty())
                after = media.NewSlides().last();
            break;
        case ExplorerFolder:
            if (item->IsParentLink())
                break;
            if (!asked && FolderHasSubfolder(item->path)) {
                asked = true;
                CBusyCursor::Pause pause;
                takeFolders = CAddFolderPhotosDlg::Ask(m_site.EditorWindow(), item->path, &subFolders) == IDYES;
            }
            if (takeFolders) {
                photos = true;
                // Cancelled: what was added stays, the rest is left.
                cancelled = !AddFolderToAlbum(nullptr, item->path, photoAlbum, subFolders, after, name);
            }
            break;
        case ExplorerAudio: media.AddMusicToActiveAlbum(item->path, FALSE, TRUE); break;
        case ExplorerVideo: media.AddVideoFile(videoAlbum, item->path, before); break;
        }
    }
    media.RefreshAfterAdd(photoAlbum, videoAlbum, photos ? TRUE : FALSE);
    media.RefreshPages();
    return TRUE;
}
