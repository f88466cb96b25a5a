#include "album/media/AlbumEditorSite.h"

#include "album/media/AlbumMediaAdder.h"
#include "album/media/AlbumTools.h"
#include "app/core/CommandIds.h"
#include "app/core/ViewSite.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

#include <QWidget>


CAlbumEditorSite::CAlbumEditorSite(IViewSite& view, const IAlbumMenus& menus)
    : m_view(view),
      m_menus(menus),
      m_media(std::make_unique<CAlbumMediaAdder>(*this))
{
}

CAlbumEditorSite::CAlbumEditorSite(CDVDProject& project, const IAlbumMenus& menus)
    : m_detached(std::make_unique<CDetachedViewSite>(project)),
      m_view(*m_detached),
      m_menus(menus),
      m_media(std::make_unique<CAlbumMediaAdder>(*this))
{
}

CAlbumEditorSite::~CAlbumEditorSite() = default;

const IAlbumMenus& CAlbumEditorSite::NoMenus()
{
    static const CNoAlbumMenus none;
    return none;
}

CDVDProject& CAlbumEditorSite::Project()
{
    return m_view.Project();
}

QWidget* CAlbumEditorSite::MainWindow()
{
    return m_view.MainWindow();
}

IPhotoPage* CAlbumEditorSite::PhotoPage() const
{
    return m_photoPageWindow ? m_photoPage : nullptr;
}

void CAlbumEditorSite::SetPhotoPage(IPhotoPage* page, QWidget* window)
{
    m_photoPage = page;
    m_photoPageWindow = window;
}

IExplorerPane* CAlbumEditorSite::ExplorerPane() const
{
    return m_explorerWindow ? m_explorer : nullptr;
}

void CAlbumEditorSite::SetExplorerPane(IExplorerPane* pane, QWidget* window)
{
    m_explorer = pane;
    m_explorerWindow = window;
}

CDVDAlbumImage* CAlbumEditorSite::GetSelectedPhotoAlbum()
{
    CDVDAlbumBase* album = Project().GetAlbum(GetAlbumListSel());
    return album && album->IsImageAlbum() ? static_cast<CDVDAlbumImage*>(album) : nullptr;
}

CDVDAlbumMovie* CAlbumEditorSite::GetSelectedVideoAlbum()
{
    CDVDAlbumBase* album = Project().GetAlbum(GetAlbumListSel());
    return album && album->IsMovieAlbum() ? static_cast<CDVDAlbumMovie*>(album) : nullptr;
}

CDVDAlbumImage* CAlbumEditorSite::MakePhotoAlbum(const QString& name)
{
    CDVDProject& project = Project();
    CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
    album->Set_strAlbumName(name);
    // Appended: the project inserts at the active index when there is one.
    project.Put_nActiveAlbumIndex(-1);
    project.AddAlbum(album);
    const int index = project.IndexOfAlbum(album);
    SetAlbumListSel(index);
    project.Put_nActiveAlbumIndex(index);
    SetOptionsPageAlbum(album);
    RedrawAlbumList();
    return album;
}

void CAlbumEditorSite::SetOptionsPageAlbum(CDVDAlbumImage*)
{
}

void CAlbumEditorSite::RebuildTimeline()
{
    if (QWidget* page = m_optionsPage)
        SendMessage(page, WM_TIMELINE_REBUILD);
}

void CAlbumEditorSite::RepaintTimeline()
{
    if (QWidget* page = m_optionsPage)
        page->update();
}

BOOL CAlbumEditorSite::IsOptionsPageVisible()
{
    QWidget* page = m_optionsPage;
    return page && page->isVisible();
}

void CAlbumEditorSite::RefreshMusicList(CDVDAlbumImage*)
{
    if (QWidget* page = m_optionsPage)
        SendMessage(page, WM_TIMELINE_MUSIC_CHANGED);
}

void CAlbumEditorSite::AddMusicThroughOptionsPage()
{
    if (QWidget* page = m_optionsPage)
        SendMessage(page, WM_COMMAND, ID_MUSIC_ADD);
}

BOOL CAlbumEditorSite::CanAddMusicThroughOptionsPage()
{
    return m_optionsPage ? TRUE : FALSE;
}

void CAlbumEditorSite::StopPreviews()
{
    if (m_optionsPage)
        SendMessage(m_optionsPage, WM_STOP_PLAYBACK);
}

void CAlbumEditorSite::PostUpdateStatus()
{
    m_view.EditsCommitted();
}

void CAlbumEditorSite::PostMainCommand(UINT id)
{
    m_view.PostCommand(id);
}

CDVDAlbumMovie* CAlbumEditorSite::MakeVideoAlbum()
{
    CDVDProject& project = Project();
    CDVDAlbumMovie* album = project.AllocMovieAlbum(nullptr);
    album->Set_strAlbumName(QStringLiteral("My Video Clips"));
    project.Put_nActiveAlbumIndex(-1);
    project.AddAlbum(album);
    const int index = project.IndexOfAlbum(album);
    SetAlbumListSel(index);
    project.Put_nActiveAlbumIndex(index);
    RedrawAlbumList();
    return album;
}

void CAlbumEditorSite::DiscardVideoAlbum(CDVDAlbumMovie* album)
{
    CDVDProject& project = Project();
    if (!project.DeleteAlbum(album))
        return;
    SetAlbumListSel(project.GetAlbumCount() - 1);
    project.Put_nActiveAlbumIndex(project.GetAlbumCount() - 1);
    RedrawAlbumList();
}

BOOL CAlbumEditorSite::InsertVideoFile(CDVDAlbumMovie* album, _DV_LIST_ITEM_DATA* before, const QString& path)
{
    if (!album)
        return FALSE;
    return album->InsertVideoFile(path, path, before) ? TRUE : FALSE;
}

void CAlbumEditorSite::RefillVideoList(CDVDAlbumMovie*)
{
}

void CAlbumEditorSite::UpdateVideoRemoveButton()
{
}

int CAlbumEditorSite::CountSelectedExplorerImages()
{
    int images = 0, audio = 0, folders = 0, videos = 0;
    if (IExplorerPane* pane = ExplorerPane())
        pane->CountSelectedByType(&images, &audio, &folders, &videos);
    return images;
}

int CAlbumEditorSite::CountSelectedExplorerVideos()
{
    int images = 0, audio = 0, folders = 0, videos = 0;
    if (IExplorerPane* pane = ExplorerPane())
        pane->CountSelectedByType(&images, &audio, &folders, &videos);
    return videos;
}

QStringList CAlbumEditorSite::SelectedExplorerAudioFiles()
{
    IExplorerPane* pane = ExplorerPane();
    return pane ? pane->SelectedAudioFiles() : QStringList();
}

void CAlbumEditorSite::AddSelectedExplorerItems(BOOL images, BOOL videos, BOOL music)
{
    // Without rows to add the Add Photos dialog opens instead.
    if (IExplorerPane* pane = ExplorerPane())
        pane->AddRowsToAlbums(false, images, videos, music);
    else
        PostMainCommand(ID_ADD_PHOTOS);
}

void CAlbumEditorSite::AddAllExplorerItems()
{
    if (IExplorerPane* pane = ExplorerPane())
        pane->AddRowsToAlbums(true, TRUE, TRUE, TRUE);
    else
        PostMainCommand(ID_ADD_PHOTOS);
}

BOOL CAlbumEditorSite::AddFolderToAlbum(const QString& folder, CDVDAlbumImage*& photoAlbum, CDVDAlbumMovie*&,
                                        BOOL subFolders)
{
    if (IExplorerPane* pane = ExplorerPane())
        return pane->AddFolderToAlbum(nullptr, folder, photoAlbum, subFolders, nullptr, QString());
    return AddFolderAlone(folder, photoAlbum, subFolders);
}

BOOL CAlbumEditorSite::TakesCommand(UINT)
{
    return TRUE;
}

QMenu* CAlbumEditorSite::GetPhotoListMenu()
{
    return nullptr;
}

QMenu* CAlbumEditorSite::GetPhotoMoreMenu()
{
    return nullptr;
}

BOOL CAlbumEditorSite::CanRunPhotoConfig()
{
    return PhotoEditor() ? TRUE : FALSE;
}

CDVDImage* CAlbumEditorSite::RunPhotoConfig(int startPage, CDVDImage* slide, const QList<int>& positions)
{
    CDVDAlbumImage* album = GetSelectedPhotoAlbum();
    IPhotoEditor* editor = PhotoEditor();
    if (!album || !slide || !editor)
        return nullptr;
    CDVDImage* last = editor->Run(*album, startPage, slide, positions, View(), EditorWindow());
    PostUpdateStatus();
    return last;
}

BOOL CAlbumEditorSite::SelectAlbumObject(CDVDAlbumBase* album)
{
    const int index = Project().IndexOfAlbum(album);
    if (!album || index < 0)
        return FALSE;
    SetAlbumListSel(index);
    SelectAlbum(TRUE, TRUE);
    return TRUE;
}

void CAlbumEditorSite::ReloadSelectedPhotoList(BOOL wait)
{
    if (IPhotoPage* photos = PhotoPage())
        photos->LoadAlbumAt(GetAlbumListSel(), wait);
}
