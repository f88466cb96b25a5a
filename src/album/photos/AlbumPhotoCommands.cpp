#include "album/photos/AlbumPhotoCommands.h"

#include "album/media/AlbumEditorSite.h"
#include "album/media/BusyCursor.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/photos/PhotoListCtrl.h"
#include "album/photos/PhotoRows.h"
#include "app/core/MessageBoxes.h"
#include "datamodel/DVDAlbumImage.h"

namespace {
constexpr UINT kSelectPhotosFirst = 148; // "Please select photos at first!"
}

void CAlbumPhotoCommands::RemoveSelectedPhotos()
{
    CDVDAlbumImage* album = m_site.GetSelectedPhotoAlbum();
    AlbumPhotoDlg* page = &m_page;
    if (!album || !page || !page->isVisible())
        return;
    CPhotoListCtrl* list = page->GetList();
    if (list->GetSelectedCount() == 0) {
        MessageBoxById(kSelectPhotosFirst, MB_OK);
    } else {
        // A preview that plays the album must not draw a slide being deleted.
        m_site.StopPreviews();
        const bool loading = page->IsLoadingThumbnails();
        if (loading)
            page->StopThumbnails(TRUE);
        bool thumbnailRemoved = false;
        int lastRow = -1;
        for (QList<int> rows = list->GetSelectedRows(); !rows.isEmpty(); rows = list->GetSelectedRows()) {
            const int row = rows.first();
            CDVDImage* slide = list->GetItemData(row);
            list->DeleteItem(row);
            lastRow = row;
            if (!slide)
                continue;
            thumbnailRemoved = thumbnailRemoved || album->Get_pAlbumImage() == slide;
            // The album moves its current slide on to a neighbour itself.
            album->DeleteDVDImage(slide);
        }
        const int count = list->GetItemCount();
        if (count > 0) {
            const int select = std::min(lastRow, count - 1);
            list->SetItemSelected(select, true);
            list->EnsureVisible(select);
        }
        if (thumbnailRemoved) {
            album->Set_pAlbumImage(album->GetDVDImage(0));
            album->Put_bDirty(TRUE);
        }
        m_site.RedrawAlbumList();
        for (int row = 0; row < count; ++row)
            list->SetItemText(row, photorow::Number, PhotoRowLabel(row));
        if (loading)
            page->RestartThumbnails();
        m_site.RebuildTimeline();
    }
    m_site.PostUpdateStatus();
    page->UpdateButtons();
    m_site.UpdateVideoRemoveButton();
}

void CAlbumPhotoCommands::RotateSelectedPhotos(int angle)
{
    CDVDAlbumImage* album = m_site.GetSelectedPhotoAlbum();
    if (!album)
        return;
    AlbumPhotoDlg* page = &m_page;
    bool thumbnailRotated = false;
    if (page && page->isVisible()) {
        CPhotoListCtrl* list = page->GetList();
        const QList<int> rows = list->GetSelectedRows();
        if (rows.isEmpty()) {
            MessageBoxById(kSelectPhotosFirst, MB_OK);
            return;
        }
        CBusyCursor busy;
        for (int row : rows) {
            CDVDImage* slide = list->GetItemData(row);
            if (!slide)
                continue;
            slide->Put_nRotateAngle(slide->Get_nRotateAngle() + angle);
            thumbnailRotated = thumbnailRotated || slide == album->Get_pAlbumImage();
            list->RedrawItems(row, row);
        }
        // One restart makes every rotated tile again.
        page->RestartThumbnails();
    } else {
        CDVDImage* slide = album->Get_pCurrentImage();
        if (!slide) {
            MessageBoxById(kSelectPhotosFirst, MB_OK);
            return;
        }
        slide->Put_nRotateAngle(slide->Get_nRotateAngle() + angle);
        thumbnailRotated = slide == album->Get_pAlbumImage();
        if (page)
            RedrawPhotoItem(slide, page->GetList()->FindItem(slide));
        m_site.RepaintTimeline();
    }
    if (thumbnailRotated)
        m_site.RedrawAlbumList();
}

void CAlbumPhotoCommands::RedrawPhotoItem(CDVDImage*, int row)
{
    AlbumPhotoDlg* page = &m_page;
    if (!page)
        return;
    page->RestartThumbnails();
    if (row >= 0)
        page->GetList()->RedrawItems(row, row);
}

void CAlbumPhotoCommands::afterReorder()
{
    m_site.RebuildTimeline();
    m_page.LoadAlbumAt(m_site.GetAlbumListSel(), TRUE);
    m_site.RedrawAlbumList();
}

void CAlbumPhotoCommands::RandomizeSlideOrder()
{
    CDVDAlbumImage* album = m_site.GetSelectedPhotoAlbum();
    if (!album)
        return;
    album->ReArrangeImageOrder();
    afterReorder();
}

void CAlbumPhotoCommands::ApplyViewingOrder()
{
    CDVDAlbumImage* album = m_site.GetSelectedPhotoAlbum();
    AlbumPhotoDlg* page = &m_page;
    if (!album || !page)
        return;
    CDVDImageArray order;
    CPhotoListCtrl* list = page->GetList();
    for (int row = 0; row < list->GetItemCount(); ++row)
        order.Add(list->GetItemData(row));
    album->ReArrangeImageOrder(order);
    afterReorder();
}
