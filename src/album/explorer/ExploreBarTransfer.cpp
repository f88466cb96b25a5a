// The explore bar handing files and folders to the album editor: double-click,
// dragging rows and tree folders onto the album editor's lists, the folder
// runs with their "Add Files" window, and the counts other pages enable their
// buttons by.

#include "album/explorer/ExploreBarDlg.h"

#include "album/dragdrop/DragHelper.h"
#include "album/dragdrop/DragImage.h"
#include "album/explorer/ExplorerListCtrl.h"
#include "album/explorer/FileTreeCtrl.h"
#include "album/explorer/FolderAddProgress.h"
#include "album/media/AddFolderPhotosDlg.h"
#include "album/media/AlbumEditorSite.h"
#include "album/media/AlbumMediaAdder.h"
#include "album/media/FileTypes.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDProject.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

QWidget* ExploreBarDlg::PhotoListWindow() const
{
    IPhotoPage* page = m_site.PhotoPage();
    return page ? page->ListWindow() : nullptr;
}

QString ExploreBarDlg::SelectedFolder() const
{
    return m_tree ? m_tree->GetSelectedPath() : QString();
}

void ExploreBarDlg::SetProgressDelay(int ms)
{
    SetFolderAddProgressDelay(ms);
}

// --- folder runs ----------------------------------------------------------------------

BOOL ExploreBarDlg::AddFolderToAlbum(BOOL* stop, const QString& folder, CDVDAlbumImage*& album, BOOL subFolders,
                                     CDVDImage* after, const QString& name)
{
    m_folderName = name.isEmpty() ? LastPathComponent(folder) : name;
    return AddFolderPhotos(m_site, stop, folder, album, subFolders, after, m_folderName);
}

BOOL ExploreBarDlg::AddFoldersAsAlbums(BOOL* stop, const QStringList& folders, CDVDAlbumImage*& album)
{
    if (!folders.isEmpty())
        m_folderName = LastPathComponent(folders.last());
    return AddFoldersAsPhotoAlbums(m_site, stop, folders, album);
}

// --- counting ----------------------------------------------------------------------------

namespace {

void countItems(const QList<ExplorerItem*>& items, int* images, int* audio, int* folders, int* videos)
{
    *images = *audio = *folders = *videos = 0;
    for (const ExplorerItem* item : items) {
        switch (item->kind) {
        case ExplorerImage: ++*images; break;
        case ExplorerAudio: ++*audio; break;
        case ExplorerVideo: ++*videos; break;
        case ExplorerFolder:
            if (!item->IsParentLink())
                ++*folders;
            break;
        }
    }
}

} // namespace

QList<ExplorerItem*> ExploreBarDlg::SelectedItems() const
{
    QList<ExplorerItem*> out;
    for (int row : m_list->GetSelectedRows())
        if (ExplorerItem* item = m_list->GetItemData(row))
            out.append(item);
    return out;
}

QList<ExplorerItem*> ExploreBarDlg::AllItems() const
{
    QList<ExplorerItem*> out;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        out.append(m_list->GetItemData(row));
    return out;
}

void ExploreBarDlg::CountSelectedByType(int* images, int* audio, int* folders, int* videos) const
{
    countItems(SelectedItems(), images, audio, folders, videos);
}

void ExploreBarDlg::CountAllByType(int* images, int* audio, int* folders, int* videos) const
{
    countItems(AllItems(), images, audio, folders, videos);
}

// --- double-click ------------------------------------------------------------------------

void ExploreBarDlg::OnItemActivated(int row)
{
    ExplorerItem* item = m_list->GetItemData(row);
    if (!item)
        return;
    CAlbumMediaAdder& media = m_site.Media();
    CDVDProject& project = m_site.Project();
    switch (item->kind) {
    case ExplorerFolder: NavigateTo(item->path); break;
    case ExplorerAudio: media.AddMusicToActiveAlbum(item->path, FALSE, FALSE); break;
    case ExplorerVideo: {
        CDVDAlbumMovie* album = m_site.GetSelectedVideoAlbum();
        media.AddVideoToAlbum(album, item->path);
        m_site.SetAlbumListSel(project.IndexOfAlbum(album));
        m_site.SelectAlbum(TRUE, FALSE);
        media.RefreshAfterAdd(nullptr, album, TRUE);
        break;
    }
    case ExplorerImage: {
        if (IPhotoPage* page = m_site.PhotoPage())
            page->DeselectAllSlides();
        CDVDAlbumImage* album = m_site.GetSelectedPhotoAlbum();
        media.ClearNewSlides();
        media.AddImageToAlbum(album, item->image.get());
        m_site.RedrawAlbumList();
        m_site.SetAlbumListSel(project.IndexOfAlbum(album));
        m_site.SelectAlbum(TRUE, TRUE);
        break;
    }
    }
}

// --- dragging --------------------------------------------------------------------------------

void ExploreBarDlg::OnListBeginDrag(const DragStart& start)
{
    QList<QWidget*> targets;
    for (QWidget* w : {PhotoListWindow(), m_site.AlbumListWindow(), m_site.OptionsPage(), m_site.VideoListWindow()})
        if (w)
            targets.append(w);
    DragBeginRecord record;
    record.nKind = DragBeginRecord::ListCtrl;
    record.pOwnerSource = m_list->CurrentView();
    record.pSource = m_list->CurrentView();
    if (m_list->GetView() == CExplorerListCtrl::Thumbnails) {
        record.lOwnerValue1 = 1;
        record.pfnMakeImage = [this](const DragBeginRecord&, QPoint* origin) {
            return CListCtrlDragHelper::MakeSelectionImage(
                m_list->CurrentView(), origin, [this](const QModelIndex& index) {
                    QPixmap image(CExplorerListCtrl::kTileWidth, CExplorerListCtrl::kTileHeight);
                    image.fill(palette().window().color());
                    QPainter p(&image);
                    m_list->PaintTile(p, QPoint(0, 0), index.row(), 1);
                    return image;
                });
        };
    }
    m_listDrag->BeginDrag(record, start, targets);
}

void ExploreBarDlg::OnTreeBeginDrag(const DragStart& start)
{
    QList<QWidget*> targets;
    for (QWidget* w : {PhotoListWindow(), m_site.AlbumListWindow(), m_site.VideoListWindow()})
        if (w)
            targets.append(w);
    DragBeginRecord record;
    record.nKind = DragBeginRecord::TreeCtrl;
    record.pOwnerSource = m_tree;
    record.pSource = m_tree;
    m_treeDrag->BeginDrag(record, start, targets);
}

void ExploreBarDlg::mouseMoveEvent(QMouseEvent* e)
{
    DragMouseMove(MouseKeyFlags(e->buttons(), e->modifiers()), e->position().toPoint());
    CAlbumPage::mouseMoveEvent(e);
}

void ExploreBarDlg::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        DragButtonUp(MouseKeyFlags(e->buttons(), e->modifiers()), e->position().toPoint());
    CAlbumPage::mouseReleaseEvent(e);
}

void ExploreBarDlg::DragMouseMove(UINT flags, const QPoint& pos)
{
    if (m_listDrag && m_listDrag->IsDragging())
        m_listDrag->DragMove(flags, pos.x(), pos.y());
    else if (m_treeDrag && m_treeDrag->IsDragging())
        m_treeDrag->DragMove(flags, pos.x(), pos.y());
}

void ExploreBarDlg::DragButtonUp(UINT flags, const QPoint& pos)
{
    QWidget* source = nullptr;
    QWidget* target = nullptr;
    if (m_listDrag && m_listDrag->IsDragging()) {
        if (m_listDrag->EndDrag(flags, pos.x(), pos.y(), &source, &target) && source == m_list->CurrentView())
            DropListItems(target, mapToGlobal(pos));
    } else if (m_treeDrag && m_treeDrag->IsDragging()) {
        const QModelIndex dragged = m_treeDrag->DraggedItem();
        if (m_treeDrag->EndDrag(flags, pos.x(), pos.y(), &source, &target) && source == m_tree) {
            const QString path = m_tree->ItemToPath(m_tree->ItemOfIndex(dragged));
            if (!path.isEmpty()) {
                m_folderName = LastPathComponent(path);
                DropTreeFolder(target, mapToGlobal(pos));
            }
        }
    }
}

void ExploreBarDlg::DropListItems(QWidget* target, const QPoint& globalPos)
{
    const QList<ExplorerItem*> items = SelectedItems();
    if (items.isEmpty() || !target)
        return;
    // The album name: a single folder's own name, else the name of the
    // folder holding the first item.
    const ExplorerItem* first = items.first();
    const QString name = items.size() == 1 && first->kind == ExplorerFolder && !first->IsParentLink()
                             ? LastPathComponent(first->path)
                             : LastPathComponent(m_currentFolder);
    QWidget* albumList = m_site.AlbumListWindow();
    CDVDProject& project = m_site.Project();
    CDVDAlbumImage* photoAlbum = nullptr;
    CDVDAlbumMovie* videoAlbum = nullptr;
    CDVDImage* after = nullptr;
    if (target == albumList) {
        int index = -1;
        if (!m_site.AlbumListEntryAt(globalPos, &index))
            return;
        CDVDAlbumBase* album = project.GetAlbum(index);
        if (album && album->IsImageAlbum())
            photoAlbum = static_cast<CDVDAlbumImage*>(album);
        else if (album && album->IsMovieAlbum())
            videoAlbum = static_cast<CDVDAlbumMovie*>(album);
    } else {
        photoAlbum = m_site.GetSelectedPhotoAlbum();
        videoAlbum = m_site.GetSelectedVideoAlbum();
        IPhotoPage* page = m_site.PhotoPage();
        if (page && target == page->ListWindow())
            after = page->SlideAt(globalPos);
    }
    AddItemsAt(items, photoAlbum, videoAlbum, after, nullptr, name);
    CDVDAlbumBase* landed = photoAlbum ? static_cast<CDVDAlbumBase*>(photoAlbum) : videoAlbum;
    if (target == albumList && landed && project.GetAlbum(m_site.GetAlbumListSel()) != landed) {
        m_site.SetAlbumListSel(project.IndexOfAlbum(landed));
        m_site.SelectAlbum(TRUE, FALSE);
    }
}

void ExploreBarDlg::DropTreeFolder(QWidget* target, const QPoint& globalPos)
{
    QWidget* albumList = m_site.AlbumListWindow();
    IPhotoPage* page = m_site.PhotoPage();
    if (!target || (target != albumList && (!page || target != page->ListWindow())))
        return;
    const QString path = m_tree->ItemToPath(m_tree->ItemOfIndex(m_treeDrag->DraggedItem()));
    BOOL subFolders = FALSE;
    if (FolderHasSubfolder(path) && CAddFolderPhotosDlg::Ask(this, path, &subFolders) != IDYES)
        return;
    CDVDAlbumImage* album = nullptr;
    CDVDImage* after = nullptr;
    if (target == albumList) {
        int index = -1;
        if (m_site.AlbumListEntryAt(globalPos, &index)) {
            CDVDAlbumBase* a = m_site.Project().GetAlbum(index);
            album = a && a->IsImageAlbum() ? static_cast<CDVDAlbumImage*>(a) : nullptr;
        }
    } else {
        album = m_site.GetSelectedPhotoAlbum();
        after = page->SlideAt(globalPos);
    }
    m_site.Media().ClearNewSlides();
    AddFolderToAlbum(nullptr, path, album, subFolders, after, QString());
    if (album) {
        m_site.SetAlbumListSel(m_site.Project().IndexOfAlbum(album));
        m_site.SelectAlbum(TRUE, TRUE);
    }
    m_site.Media().RefreshAfterAdd(album, nullptr, TRUE);
}
