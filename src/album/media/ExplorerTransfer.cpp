// Explorer rows into albums: the "Add to Album" and "Add All" commands and
// rows dropped on the album editor's lists.

#include "album/media/AlbumMediaAdder.h"

#include "album/explorer/ExploreBarDlg.h"
#include "album/explorer/ExplorerItem.h"
#include "album/explorer/FileTypes.h"
#include "album/media/AddFolderPhotosDlg.h"
#include "album/media/AlbumEditorSite.h"
#include "album/media/BusyCursor.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/photos/PhotoListCtrl.h"
#include "app/core/CommandIds.h"
#include "app/core/WindowRegistry.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

void CAlbumMediaAdder::AddExplorerItems(const QList<ExplorerItem*>& items, BOOL images, BOOL videos, BOOL music)
{
    if (items.isEmpty()) {
        if (QWidget* main = GetWindowRegistry()->m_pMainWindow)
            PostMessage(main, WM_COMMAND, ID_ADD_PHOTOS);
        return;
    }
    CBusyCursor busy;
    CDVDAlbumImage* photoTarget = m_site.GetSelectedPhotoAlbum();
    CDVDAlbumMovie* videoTarget = m_site.GetSelectedVideoAlbum();
    if (AlbumPhotoDlg* page = m_site.PhotoPage())
        page->GetList()->DeselectAllItems();
    bool anyImage = false;
    bool anyVideo = false;
    for (const ExplorerItem* item : items) {
        if (item->kind == ExplorerImage && images) {
            anyImage = AddImageToAlbum(photoTarget, item->image.get()) || anyImage;
        } else if (item->kind == ExplorerAudio && music) {
            AddMusicToAlbum(photoTarget, item->path, FALSE, TRUE);
        } else if (item->kind == ExplorerVideo && videos) {
            anyVideo = AddVideoToAlbum(videoTarget, item->path) || anyVideo;
        }
    }
    m_site.RedrawAlbumList();
    if (anyImage) {
        m_site.SelectAlbumTab(0);
        if (AlbumPhotoDlg* page = m_site.PhotoPage())
            page->LoadAlbumAt(m_site.GetAlbumListSel(), TRUE);
    }
    if (anyVideo)
        m_site.RefillVideoList(videoTarget);
    if (!anyImage && !anyVideo)
        m_site.SelectAlbumTab(1);
    m_site.ShowSelectedSheet(anyImage || anyVideo ? 0 : 1);
    refreshPages();
}

BOOL CAlbumMediaAdder::AddExplorerSelectionAt(const QList<ExplorerItem*>& items, CDVDAlbumImage*& photoAlbum,
                                              CDVDAlbumMovie*& videoAlbum, CDVDImage* after,
                                              _DV_LIST_ITEM_DATA* before, const QString& name)
{
    if (items.isEmpty())
        return TRUE;
    auto* bar = qobject_cast<ExploreBarDlg*>(GetWindowRegistry()->m_pExploreBar.data());
    ClearNewSlides();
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
            photos = AddPhotoFile(photoAlbum, item->path, after, name) || photos;
            if (!m_newSlides.isEmpty())
                after = m_newSlides.last();
            break;
        case ExplorerFolder:
            if (item->IsParentLink() || !bar)
                break;
            if (!asked && FolderHasSubfolder(item->path)) {
                asked = true;
                CBusyCursor::Pause pause;
                takeFolders = CAddFolderPhotosDlg::Ask(m_site.EditorWindow(), item->path, &subFolders) == IDYES;
            }
            if (takeFolders) {
                photos = true;
                // Cancelled: what was added stays, the rest is left.
                cancelled = !bar->AddFolderToAlbum(nullptr, item->path, photoAlbum, subFolders, after, name);
            }
            break;
        case ExplorerAudio: AddMusicToActiveAlbum(item->path, FALSE, TRUE); break;
        case ExplorerVideo: AddVideoFile(videoAlbum, item->path, before); break;
        }
    }
    RefreshAfterAdd(photoAlbum, videoAlbum, photos ? TRUE : FALSE);
    refreshPages();
    return TRUE;
}
