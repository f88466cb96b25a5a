// The album editor's album lifecycle: creating, naming, deleting and editing
// albums, filling the list when a project is opened or started, and the
// album list's commands and context menu.

#include "album/editor/AlbumEditorDlg.h"
#include "app/core/ViewSite.h"

#include "album/editor/BatchCollectDlg.h"
#include "album/explorer/ExploreBarDlg.h"

#include "album/editor/AlbumDialogs.h"
#include "album/editor/MyListBoxA.h"
#include "album/pages/UpdatesLocked.h"
#include "album/media/BusyCursor.h"
#include "album/options/AlbumOptionsOneDlg.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/preview/AlbumPreviewContainer.h"
#include "album/theme/AlbumThemeDlg.h"
#include "app/core/CommandIds.h"
#include "app/core/MessageBoxes.h"
#include "app/core/ProjectDefaults.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/settings/AppSettings.h"
#include "controls/menu/QZMenu.h"
#include "controls/tabstrip/TabStrip.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

// What a preview page is told to do when its album is about to go.
constexpr WPARAM kPreviewNavigateStop = 6000;

} // namespace

// --- album lifecycle -----------------------------------------------------------

CDVDAlbumImage* AlbumEditorDlg::CreatePhotoAlbum(const QString& name)
{
    ShowAlbumSheet(0, 1);
    CDVDProject& project = Project();
    const int count = m_list->GetCount();
    const int index = (m_activeIndex >= 0 && m_activeIndex < count) ? m_activeIndex : count;
    CDVDAlbumImage tmpl(&project);
    ApplyAlbumDefaults(&tmpl);
    CDVDAlbumImage* album = project.AllocImageAlbum(&tmpl);
    if (!album)
        return nullptr;
    album->Set_strAlbumName(name.isEmpty() ? LookupDictionary(QStringLiteral("My Photo Album")) : name);
    // The project inserts at its active index: the row the list inserts at.
    project.Put_nActiveAlbumIndex(index < count ? index : -1);
    project.AddAlbum(album);
    const int row = m_list->InsertItem(project.IndexOfAlbum(album), album);
    m_list->SetCurSel(row);
    SetActiveAlbumIndex(row);
    ReloadPhotoList(row, 1);
    ShowOptionsForAlbum(row);
    RebuildTimeline();
    NotifyAlbumsChanged();
    return album;
}

CDVDAlbumMovie* AlbumEditorDlg::CreateVideoAlbum(const QString& name)
{
    SetActiveAlbumIndex(-1);
    CDVDProject& project = Project();
    CDVDAlbumMovie* album = project.AllocMovieAlbum(nullptr);
    if (album) {
        ApplyAlbumDefaults(album);
        album->Set_strAlbumName(name.isEmpty() ? LoadLangString(IDS_DEFAULT_VIDEO_ALBUM_NAME) : name);
        project.AddAlbum(album);
        const int row = m_list->InsertItem(-1, album);
        m_list->SetCurSel(row);
        SetActiveAlbumIndex(row);
        if (m_videoSheet)
            m_videoSheet->SetAlbum(album);
        ShowAlbumSheet(1, 1);
    }
    NotifyAlbumsChanged();
    return album;
}

QString AlbumEditorDlg::ExplorerFolderName() const
{
    const IExplorerPane* explorer = ExplorerPane();
    QString path = explorer ? explorer->SelectedFolder() : QString();
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut >= 0 ? path.mid(cut + 1) : path;
}

QString AlbumEditorDlg::NewAlbumName()
{
    const QString name = ExplorerFolderName();
    return name.isEmpty() ? LoadLangString(IDS_DEFAULT_SLIDESHOW_NAME) : name;
}

BOOL AlbumEditorDlg::AskNewAlbumName()
{
    CAlbumNameDlg dlg(this);
    dlg.SetName(ExplorerFolderName());
    if (dlg.exec() != QDialog::Accepted)
        return FALSE;
    CreatePhotoAlbum(dlg.GetName().trimmed());
    return TRUE;
}

void AlbumEditorDlg::NewAlbum()
{
    if (AskNewAlbumName()) {
        ShowAlbumSheet(0, 1);
        m_videoTabs->SetCurSel(0);
    }
}

void AlbumEditorDlg::OnNewAlbumCommand()
{
    SetActiveAlbumIndex(-1);
    if (AskNewAlbumName())
        ShowAlbumSheet(0, 1);
}

void AlbumEditorDlg::DeleteAlbum()
{
    DeleteSelectedAlbum();
}

void AlbumEditorDlg::DeleteSelectedAlbum()
{
    if (m_list->GetCount() == 0) {
        MessageBoxById(IDS_NO_ALBUM_TO_REMOVE, MB_OK);
        return;
    }
    const int sel = m_list->GetCurSel();
    if (sel < 0) {
        MessageBoxById(IDS_SELECT_ALBUM_TO_REMOVE, MB_OK);
        return;
    }
    CDeleteAlbumDlg ask(this);
    if (ask.DoModal() != IDYES)
        return;
    RemoveAlbumRow(sel);
}

void AlbumEditorDlg::DiscardVideoAlbum(CDVDAlbumMovie* album)
{
    for (int row = 0; row < m_list->GetCount(); ++row)
        if (m_list->GetItemDataPtr(row) == album) {
            RemoveAlbumRow(row);
            return;
        }
}

void AlbumEditorDlg::RemoveAlbumRow(int sel)
{
    AlbumPhotoDlg* photos = PhotoSheetPage();
    AlbumOptionsOneDlg* options = m_photoSheet ? m_photoSheet->GetOptionsPage() : nullptr;
    CAlbumThemeDlg* theme = m_photoSheet ? m_photoSheet->GetThemePage() : nullptr;
    if (AlbumPreviewContainer* preview = m_photoSheet ? m_photoSheet->GetPreviewPage() : nullptr)
        SendMessage(preview, WM_PREVIEW_NAVIGATE, kPreviewNavigateStop);
    if (theme)
        theme->SetAlbum(-1, nullptr);
    if (options)
        options->SetAlbum(nullptr);
    if (photos)
        photos->StopThumbnails(TRUE);

    CDVDProject& project = Project();
    {
        UpdatesLocked lockList(m_list);
        UpdatesLocked lockPhotos(photos);
        CDVDAlbumBase* album = m_list->GetItemDataPtr(sel);
        if (m_videoSheet && album && m_videoSheet->GetAlbum() == album)
            m_videoSheet->SetAlbum(nullptr);
        m_list->SetItemDataPtr(sel, nullptr);
        project.DeleteAlbum(album);
        m_list->DeleteItem(sel);
        if (photos)
            photos->SetAlbum(nullptr);
    }

    const int count = m_list->GetCount();
    const int next = sel < count ? sel : count - 1;
    m_list->SetCurSel(next);
    SetActiveAlbumIndex(next);
    CDVDAlbumBase* album = next >= 0 ? m_list->GetItemDataPtr(next) : nullptr;
    if (!album) {
        if (photos)
            photos->SetAlbum(nullptr);
        if (options)
            options->SetAlbum(nullptr);
        if (theme)
            theme->SetAlbum(-1, nullptr);
        RebuildTimeline();
        m_videoTabs->SetCurSelNoWrap(0);
        if (m_videoSheet)
            m_videoSheet->SelectPage(0);
        ShowAlbumSheet(0, 0);
    } else if (dynamic_cast<CDVDAlbumImage*>(album)) {
        ReloadPhotoList(next, 1);
        ShowOptionsForAlbum(next);
        ShowThemeForAlbum(next);
        RebuildTimeline();
        ShowAlbumSheet(0, 0);
    } else if (auto* movie = dynamic_cast<CDVDAlbumMovie*>(album)) {
        if (m_videoSheet)
            m_videoSheet->SetAlbum(movie);
        ShowAlbumSheet(1, 0);
    }
    NotifyAlbumsChanged();
}

void AlbumEditorDlg::EditAlbumProperties()
{
    const int sel = m_list->GetCurSel();
    CDVDAlbumBase* album = sel < 0 ? nullptr : m_list->GetItemDataPtr(sel);
    if (!album)
        return;
    CAlbumPropertiesDlg dlg(album, this);
    dlg.SetName(album->Get_strAlbumName());
    dlg.OnInitDialog();
    if (dlg.exec() == QDialog::Accepted) {
        album->Set_strAlbumName(dlg.GetName());
        m_list->viewport()->repaint(m_list->GetItemRect(sel));
    }
}

BOOL AlbumEditorDlg::OpenProject(const QString& path, int& error, CStringArray& missingFiles)
{
    LogPrintf("Open project file: %s", qUtf8Printable(path));
    return ReplaceProjectContents([&] { return View().Document().Open(path, error, missingFiles); });
}

void AlbumEditorDlg::DropMissingFiles(const CStringArray& missingFiles)
{
    // The slides and clips of the missing files are deleted: every page lets
    // go of them first and shows the project again afterwards.
    ReplaceProjectContents([&] {
        Project().DropMissingFiles(missingFiles);
        return TRUE;
    });
}

BOOL AlbumEditorDlg::ReplaceProjectContents(const std::function<BOOL()>& change)
{
    CBusyCursor busy;
    AlbumPhotoDlg* photos = PhotoSheetPage();
    if (photos)
        photos->StopThumbnails(TRUE);
    // Everything that shows a part of the project (a running menu preview
    // among them) lets go of it before the project is replaced.
    // Every running preview stops before the project goes: the main window's
    // (the menu preview included), or this editor's own without one.
    QWidget* main = MainWindow();
    SendMessageToDescendants(main ? main : static_cast<QWidget*>(this), WM_BEFORE_PROJECT_OPEN);
    if (m_videoSheet)
        m_videoSheet->SetAlbum(nullptr);

    CDVDProject& project = Project();
    BOOL ok = FALSE;
    {
        UpdatesLocked lockList(m_list);
        UpdatesLocked lockPhotos(photos);
        if (m_photoSheet && m_photoSheet->GetOptionsPage())
            m_photoSheet->GetOptionsPage()->SetAlbum(nullptr);
        if (photos)
            photos->SetAlbum(nullptr);
        m_list->ResetContent();
        SetActiveAlbumIndex(-1);
        if (m_photoSheet && m_photoSheet->GetThemePage())
            m_photoSheet->GetThemePage()->SetAlbum(-1, nullptr);
        RebuildTimeline();

        ok = change();
        if (ok) {
            for (CDVDAlbumBase* album : project.GetAlbumArray())
                m_list->AddItem(album);
            if (m_list->GetCount() > 0) {
                SetActiveAlbumIndex(-1);
                m_list->SetCurSel(0);
                SelectAlbum(0, 1);
            }
        }
    }
    SelectAlbumTab(0);
    SetActiveAlbumIndex(-1);
    SelectAlbum(1, 1);
    // A project without albums shows the photo pages, as an empty list
    // does, not the video pages of a video album shown before.
    if (m_list->GetCount() == 0)
        ShowAlbumSheet(0, 1);
    NotifyAlbumsChanged();
    return ok;
}

BOOL AlbumEditorDlg::NewProject()
{
    LogPrintf("Create new project...");
    AlbumPhotoDlg* photos = PhotoSheetPage();
    if (photos)
        photos->StopThumbnails(TRUE);
    // Every running preview stops before the project goes: the main window's
    // (the menu preview included), or this editor's own without one.
    QWidget* main = MainWindow();
    SendMessageToDescendants(main ? main : static_cast<QWidget*>(this), WM_BEFORE_PROJECT_OPEN);
    if (m_photoSheet && m_photoSheet->GetThemePage())
        m_photoSheet->GetThemePage()->SetAlbum(-1, nullptr);
    if (m_videoSheet)
        m_videoSheet->SetAlbum(nullptr);
    CDVDProject& project = Project();
    {
        UpdatesLocked lockList(m_list);
        UpdatesLocked lockPhotos(photos);
        m_list->ResetContent();
        SetActiveAlbumIndex(-1);
        RebuildTimeline();
        project.NewProject();
        project.SetMenuTemplateName(PickDefaultMenuTemplateName());
    }
    GetAppSettings()->ApplyToProject(&project);
    ShowAlbumSheet(0, 1);
    NotifyAlbumsChanged();
    return TRUE;
}

BOOL AlbumEditorDlg::TakesCommand(UINT id)
{
    // What OnCommand runs.
    return id == ID_ALBUM_NEW || id == ID_ALBUM_DELETE || id == ID_ALBUM_PROPERTIES || id == ID_ALBUM_NEW_FROM_MAIN
           || id == ID_ALBUM_FULL_SCREEN || id == ID_ALBUM_BATCH_COLLECT;
}

BOOL AlbumEditorDlg::OnCommand(UINT id)
{
    switch (id) {
    case ID_ALBUM_NEW: OnNewAlbumCommand(); return TRUE;
    case ID_ALBUM_DELETE: DeleteSelectedAlbum(); return TRUE;
    case ID_ALBUM_PROPERTIES: EditAlbumProperties(); return TRUE;
    case ID_ALBUM_NEW_FROM_MAIN: NewAlbum(); return TRUE;
    case ID_ALBUM_FULL_SCREEN: ShowFullScreen(nullptr, TRUE); return TRUE;
    case ID_ALBUM_BATCH_COLLECT: BatchCollect(); return TRUE;
    default: LogPrintf("Album editor: unhandled command %u", id); return FALSE;
    }
}

// --- context menu ----------------------------------------------------------

void AlbumEditorDlg::UpdateAlbumListMenu(QZMenu* popup)
{
    QMenu* menu = popup ? popup->GetMenu() : nullptr;
    if (!menu)
        return;
    const bool selected = m_list->GetCurSel() >= 0;
    for (UINT id : {ID_ALBUM_DELETE, ID_ALBUM_PROPERTIES})
        if (QAction* a = qfu::findAction(menu, id))
            a->setEnabled(selected);
    if (QAction* a = qfu::findAction(menu, ID_ALBUM_FULL_SCREEN)) {
        CDVDAlbumBase* album = GetSelectedAlbum();
        if (!album)
            a->setEnabled(false);
        else if (auto* photos = dynamic_cast<CDVDAlbumImage*>(album))
            a->setEnabled(photos->GetDVDImageCount() > 0);
    }
    // Commands the editor cannot run yet stay disabled.
    for (QAction* a : menu->actions())
        if (UINT id = qfu::commandId(a); id && !TakesCommand(id))
            a->setEnabled(false);
}

void AlbumEditorDlg::ShowAlbumListMenu(const QPoint& global)
{
    QZMenu* popup = Menus().GetAlbumListMenu();
    if (!popup || !popup->GetMenu())
        return;
    UpdateAlbumListMenu(popup);
    if (QAction* chosen = popup->GetMenu()->exec(global))
        OnCommand(qfu::commandId(chosen));
}

bool AlbumEditorDlg::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_list || watched == m_list->viewport()) && event->type() == QEvent::ContextMenu) {
        ShowAlbumListMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return CMessageReceiver<QWidget>::eventFilter(watched, event);
}

// --- batch collect -----------------------------------------------------------

void AlbumEditorDlg::BatchCollect()
{
    CBatchCollectDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted || dialog.GetFolders().isEmpty())
        return;
    IExplorerPane* bar = ExplorerPane();
    if (!bar)
        return;
    CDVDAlbumImage* album = nullptr;
    bar->AddFoldersAsAlbums(nullptr, dialog.GetFolders(), album);
    if (m_list->GetCount() > 0) {
        m_list->SetCurSel(m_list->GetCount() - 1);
        SetActiveAlbumIndex(-1);
        SelectAlbum(TRUE, FALSE);
    }
}
