// The album editor as the media import and the photo commands see it: its
// album list, sheets and menus behind the CAlbumEditorSite calls, and files
// dropped from a file manager.

#include "album/editor/AlbumEditorDlg.h"

#include "album/sheets/VideoAlbumSheet.h"
#include "album/video/VideoAlbumListPage.h"

#include "album/editor/MyListBoxA.h"
#include "album/explorer/FolderAddProgress.h"
#include "album/media/AlbumMediaAdder.h"
#include "album/photos/PhotoListCtrl.h"
#include "album/preview/AlbumPreviewContainer.h"
#include "album/preview/AlbumPreviewDlg.h"
#include "platform/messages/MessageIds.h"
#include "controls/menu/QZMenu.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

int AlbumEditorDlg::GetAlbumListSel()
{
    return m_list ? m_list->GetCurSel() : -1;
}

void AlbumEditorDlg::SetAlbumListSel(int index)
{
    if (m_list)
        m_list->SetCurSel(index);
}

void AlbumEditorDlg::RedrawAlbumList()
{
    if (m_list)
        m_list->viewport()->update();
}

BOOL AlbumEditorDlg::AlbumListEntryAt(const QPoint& globalPos, int* index)
{
    if (!m_list)
        return FALSE;
    const QPoint p = m_list->viewport()->mapFromGlobal(globalPos);
    if (!m_list->viewport()->rect().contains(p))
        return FALSE;
    const int row = m_list->ItemFromPoint(p);
    *index = row >= 0 ? row : m_list->GetCount();
    return TRUE;
}

CDVDAlbumImage* AlbumEditorDlg::MakePhotoAlbum(const QString& name)
{
    // Appended: without an active index the new album goes to the end.
    SetActiveAlbumIndex(-1);
    return CreatePhotoAlbum(name);
}

CDVDAlbumMovie* AlbumEditorDlg::MakeVideoAlbum()
{
    return CreateVideoAlbum(QString());
}

BOOL AlbumEditorDlg::InsertVideoFile(CDVDAlbumMovie* album, _DV_LIST_ITEM_DATA* before, const QString& path)
{
    const BOOL made = ::InsertVideoFile(*this, album, before, path, 0) ? TRUE : FALSE;
    if (made)
        RefillVideoList(album);
    return made;
}

void AlbumEditorDlg::RefillVideoList(CDVDAlbumMovie* album)
{
    if (m_videoSheet && m_videoSheet->GetListPage() && album && m_videoSheet->GetAlbum() == album)
        m_videoSheet->GetListPage()->FillList(album);
}

void AlbumEditorDlg::UpdateVideoRemoveButton()
{
    if (m_videoSheet && m_videoSheet->GetListPage())
        m_videoSheet->GetListPage()->UpdateRemoveButton();
}

void AlbumEditorDlg::ShowSelectedSheet(int tab)
{
    CDVDAlbumBase* album = GetSelectedAlbum();
    if (!album)
        return;
    ShowAlbumSheet(album->IsMovieAlbum() ? 1 : 0, FALSE);
    if (album->IsMovieAlbum())
        SelectVideoAlbumTab(tab);
    else
        SelectAlbumTab(tab);
}

void AlbumEditorDlg::SetOptionsPageAlbum(CDVDAlbumImage* album)
{
    const int i = FindAlbumIndex(album);
    if (i >= 0)
        ShowOptionsForAlbum(i);
}

QMenu* AlbumEditorDlg::GetPhotoListMenu()
{
    QZMenu* menu = Menus().GetPhotoListMenu();
    return menu ? menu->GetMenu() : nullptr;
}

QMenu* AlbumEditorDlg::GetPhotoMoreMenu()
{
    QZMenu* menu = Menus().GetPhotoMoreMenu();
    return menu ? menu->GetMenu() : nullptr;
}

QWidget* AlbumEditorDlg::AlbumListWindow()
{
    return m_list;
}

QWidget* AlbumEditorDlg::VideoListWindow()
{
    CVideoAlbumListPage* page = m_videoSheet ? m_videoSheet->GetListPage() : nullptr;
    return page ? page->GetList() : nullptr;
}

BOOL AlbumEditorDlg::AddFolderAlone(const QString& folder, CDVDAlbumImage*& photoAlbum, BOOL subFolders)
{
    return AddFolderPhotos(*this, nullptr, folder, photoAlbum, subFolders, nullptr, QString());
}

void AlbumEditorDlg::StopPreviews()
{
    AlbumPreviewContainer* preview = m_photoSheet ? m_photoSheet->GetPreviewPage() : nullptr;
    if (QWidget* window = preview ? preview->GetPreviewWindow() : nullptr)
        SendMessage(window, WM_STOP_PLAYBACK);
    CAlbumEditorSite::StopPreviews();
}

void AlbumEditorDlg::OnDropFiles(const QStringList& paths)
{
    Media().OnDropFiles(paths);
}

void AlbumEditorDlg::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void AlbumEditorDlg::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    OnDropFiles(paths);
}
