#include "album/media/AlbumEditorSite.h"

#include "album/explorer/ExploreBarDlg.h"
#include "album/explorer/ExplorerItem.h"
#include "album/explorer/FolderAddProgress.h"
#include "album/explorer/FileTypes.h"
#include "album/media/AlbumMediaAdder.h"
#include "album/media/AlbumTools.h"
#include "album/photos/AlbumPhotoCommands.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "app/core/CommandIds.h"
#include "app/core/WindowRegistry.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"


CAlbumEditorSite::CAlbumEditorSite(CDVDProject& project, const IAlbumMenus& menus)
    : m_project(project),
      m_menus(menus),
      m_media(std::make_unique<CAlbumMediaAdder>(*this)),
      m_photoCommands(std::make_unique<CAlbumPhotoCommands>(*this))
{
}

CAlbumEditorSite::~CAlbumEditorSite() = default;

const IAlbumMenus& CAlbumEditorSite::NoMenus()
{
    static const CNoAlbumMenus none;
    return none;
}

AlbumPhotoDlg* CAlbumEditorSite::PhotoPage()
{
    return qobject_cast<AlbumPhotoDlg*>(GetWindowRegistry()->m_pPhotoListPage.data());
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
    if (QWidget* page = GetWindowRegistry()->m_pAlbumOptionsPage)
        SendMessage(page, WM_TIMELINE_REBUILD);
}

void CAlbumEditorSite::RepaintTimeline()
{
    if (QWidget* page = GetWindowRegistry()->m_pAlbumOptionsPage)
        page->update();
}

BOOL CAlbumEditorSite::IsOptionsPageVisible()
{
    QWidget* page = GetWindowRegistry()->m_pAlbumOptionsPage;
    return page && page->isVisible();
}

void CAlbumEditorSite::RefreshMusicList(CDVDAlbumImage*)
{
    if (QWidget* page = GetWindowRegistry()->m_pAlbumOptionsPage)
        SendMessage(page, WM_TIMELINE_MUSIC_CHANGED);
}

void CAlbumEditorSite::AddMusicThroughOptionsPage()
{
    if (QWidget* page = GetWindowRegistry()->m_pAlbumOptionsPage)
        SendMessage(page, WM_COMMAND, ID_MUSIC_ADD);
}

BOOL CAlbumEditorSite::CanAddMusicThroughOptionsPage()
{
    return GetWindowRegistry()->m_pAlbumOptionsPage ? TRUE : FALSE;
}

void CAlbumEditorSite::StopPreviews()
{
    CWindowRegistry* reg = GetWindowRegistry();
    for (QWidget* w : {reg->m_pAlbumPreviewWindow.data(), reg->m_pAlbumOptionsPage.data()})
        if (w)
            SendMessage(w, WM_STOP_PLAYBACK);
}

void CAlbumEditorSite::PostUpdateStatus()
{
    if (QWidget* main = GetWindowRegistry()->m_pMainWindow)
        PostMessage(main, WM_UPDATE_STATUS);
}

void CAlbumEditorSite::PostMainCommand(UINT id)
{
    if (QWidget* main = GetWindowRegistry()->m_pMainWindow)
        PostMessage(main, WM_COMMAND, id);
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

namespace {

ExploreBarDlg* exploreBar()
{
    return qobject_cast<ExploreBarDlg*>(GetWindowRegistry()->m_pExploreBar.data());
}

} // namespace

namespace {

struct ExplorerCounts {
    int images = 0, audio = 0, folders = 0, videos = 0;
};

ExplorerCounts selectedExplorerCounts()
{
    ExplorerCounts n;
    if (ExploreBarDlg* bar = exploreBar())
        bar->CountSelectedByType(&n.images, &n.audio, &n.folders, &n.videos);
    return n;
}

} // namespace

int CAlbumEditorSite::CountSelectedExplorerImages()
{
    return selectedExplorerCounts().images;
}

int CAlbumEditorSite::CountSelectedExplorerVideos()
{
    return selectedExplorerCounts().videos;
}

QStringList CAlbumEditorSite::SelectedExplorerAudioFiles()
{
    QStringList paths;
    if (ExploreBarDlg* bar = exploreBar())
        for (const ExplorerItem* item : bar->SelectedItems())
            if (item->kind == ExplorerAudio)
                paths << item->path;
    return paths;
}

void CAlbumEditorSite::AddSelectedExplorerItems(BOOL images, BOOL videos, BOOL music)
{
    ExploreBarDlg* bar = exploreBar();
    Media().AddExplorerItems(bar ? bar->SelectedItems() : QList<ExplorerItem*>(), images, videos, music);
}

void CAlbumEditorSite::AddAllExplorerItems()
{
    ExploreBarDlg* bar = exploreBar();
    int images = 0, audio = 0, folders = 0, videos = 0;
    if (bar)
        bar->CountAllByType(&images, &audio, &folders, &videos);
    // Without pictures or clips to add the Add Photos dialog opens instead.
    Media().AddExplorerItems(images + videos > 0 ? bar->AllItems() : QList<ExplorerItem*>(), TRUE, TRUE, TRUE);
}

BOOL CAlbumEditorSite::AddFolderToAlbum(const QString& folder, CDVDAlbumImage*& photoAlbum, CDVDAlbumMovie*&,
                                        BOOL subFolders)
{
    if (ExploreBarDlg* bar = exploreBar())
        return bar->AddFolderToAlbum(nullptr, folder, photoAlbum, subFolders, nullptr, QString());
    return AddFolderPhotos(*this, nullptr, folder, photoAlbum, subFolders, nullptr, QString());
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
    CDVDImage* last = editor->Run(*album, startPage, slide, positions, EditorWindow());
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
    if (AlbumPhotoDlg* photos = PhotoPage())
        photos->LoadAlbumAt(GetAlbumListSel(), wait);
}
