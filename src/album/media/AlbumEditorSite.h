#pragma once
// What the album editor offers to its pages and to the code that fills its
// albums: the shell's site (IViewSite), the media import (CAlbumMediaAdder),
// the editor's album list and sheets, and the pages it holds. The album editor
// window derives from this class and implements the album-list and sheet
// hooks; it owns one adder, which works on the project and the editor's pages
// through these calls. The site goes to every page when the page is made.
//
// The pages other pages reach (the photo list page, the explore bar, the
// options page) put themselves into their slots here when they are made; a
// slot forgets a page that is destroyed. The hooks with a body have a sound
// default for an editor that lacks the page in question (no options page, no
// explore bar, no video pages yet).

#include "album/media/ExplorerPane.h"
#include "album/media/PhotoPage.h"
#include "album/pages/AlbumMenus.h"
#include "platform/core/WinTypes.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class CAlbumMediaAdder;
class CDVDAlbumBase;
class CDVDAlbumImage;
class CDVDAlbumMovie;
class CDVDImage;
class CDVDProject;
struct _DV_LIST_ITEM_DATA;
class QMenu;
class QWidget;
class IViewSite;

class CAlbumEditorSite {
public:
    // The editor of the albums of view's project, with the popup menus its
    // pages open (none by default).
    explicit CAlbumEditorSite(IViewSite& view, const IAlbumMenus& menus = NoMenus());
    // An editor without the shell (a test): a detached site of project.
    explicit CAlbumEditorSite(CDVDProject& project, const IAlbumMenus& menus = NoMenus());
    virtual ~CAlbumEditorSite();
    CAlbumEditorSite(const CAlbumEditorSite&) = delete;
    CAlbumEditorSite& operator=(const CAlbumEditorSite&) = delete;

    CAlbumMediaAdder& Media() { return *m_media; }

    // --- the editor ---------------------------------------------------------
    // The shell's site: posted commands, the status bar, the main window.
    IViewSite& View() { return m_view; }
    // The project the albums belong to.
    CDVDProject& Project();
    // The popup menus the pages open.
    const IAlbumMenus& Menus() const { return m_menus; }
    // The editor window: parent of its questions, receiver of posted commands.
    virtual QWidget* EditorWindow() = 0;
    // The main window (a question's parent); null without the shell.
    QWidget* MainWindow();

    // --- the pages in their slots -----------------------------------------------
    // The photo list page (null until one is made).
    IPhotoPage* PhotoPage() const;
    void SetPhotoPage(IPhotoPage* page, QWidget* window);
    // The explore bar (null without one).
    IExplorerPane* ExplorerPane() const;
    void SetExplorerPane(IExplorerPane* pane, QWidget* window);
    // The album options page (null until one is made).
    QWidget* OptionsPage() const { return m_optionsPage; }
    void SetOptionsPage(QWidget* page) { m_optionsPage = page; }
    // The album list and the video album's clip list (drop targets of the
    // explorer and the photo list); null where the editor has none.
    virtual QWidget* AlbumListWindow() { return nullptr; }
    virtual QWidget* VideoListWindow() { return nullptr; }

    // --- the album list -------------------------------------------------------
    // The selected entry (entry i is the project's album i), -1 for none.
    virtual int GetAlbumListSel() = 0;
    // Selects an entry without applying it (-1: none).
    virtual void SetAlbumListSel(int index) = 0;
    // Applies the selected entry: its sheet, pages and the active album index.
    virtual void SelectAlbum(BOOL apply, BOOL keepTab) = 0;
    virtual void RedrawAlbumList() = 0;
    // The entry at a screen point: FALSE when the point is outside the list's
    // client area or no entry row is there and the list is not below its last
    // entry. index receives the entry, or the entry count when the point is
    // in the list below the last entry.
    virtual BOOL AlbumListEntryAt(const QPoint& globalPos, int* index) = 0;
    // The name of a new album made from the explorer's folder.
    virtual QString NewAlbumName() = 0;
    // Makes a photo album with the editor's defaults and the name, appends
    // it, selects it, makes it active and gives it to the options page.
    virtual CDVDAlbumImage* MakePhotoAlbum(const QString& name);
    // The selected entry's album when it is a photo album, else null.
    CDVDAlbumImage* GetSelectedPhotoAlbum();
    CDVDAlbumMovie* GetSelectedVideoAlbum();

    // --- sheets and pages -----------------------------------------------------
    // Shows tab 0 (photos) or 1 (transitions and music) of the photo sheet.
    virtual void SelectAlbumTab(int tab) = 0;
    // Shows the sheet of the selected album's kind with the tab.
    virtual void ShowSelectedSheet(int tab) = 0;
    // A new album becomes the options page's album.
    virtual void SetOptionsPageAlbum(CDVDAlbumImage* album);
    virtual void RebuildTimeline();
    virtual void RepaintTimeline();
    virtual BOOL IsOptionsPageVisible();
    virtual void RefreshMusicList(CDVDAlbumImage* album);
    // The options page's add-music command (its file dialog), and whether the
    // page has it (once the page exists).
    virtual void AddMusicThroughOptionsPage();
    virtual BOOL CanAddMusicThroughOptionsPage();
    // Previews that play an album stop before its slides are removed.
    virtual void StopPreviews();
    // The status bar follows the project.
    virtual void PostUpdateStatus();
    // Posts a command of the main window's (its menus and buttons) to it.
    virtual void PostMainCommand(UINT id);

    // --- video albums -----------------------------------------------------------
    virtual CDVDAlbumMovie* MakeVideoAlbum();
    // Takes back an album MakeVideoAlbum made when its first clip was refused,
    // so that no empty album is left behind.
    virtual void DiscardVideoAlbum(CDVDAlbumMovie* album);
    // Inserts a clip before the item (null: at the end). TRUE when made.
    virtual BOOL InsertVideoFile(CDVDAlbumMovie* album, _DV_LIST_ITEM_DATA* before, const QString& path);
    virtual void RefillVideoList(CDVDAlbumMovie* album);
    virtual void UpdateVideoRemoveButton();

    // --- the explorer bar -------------------------------------------------------
    virtual int CountSelectedExplorerImages();
    virtual int CountSelectedExplorerVideos();
    // The paths of the audio files selected in the explorer, in list order.
    virtual QStringList SelectedExplorerAudioFiles();
    virtual void AddSelectedExplorerItems(BOOL images, BOOL videos, BOOL music);
    virtual void AddAllExplorerItems();
    // Adds the photos of a folder (and its sub-folders with subFolders)
    // through the explore bar's run, or without an explore bar through the
    // editor's AddFolderAlone. FALSE when the user cancelled it.
    virtual BOOL AddFolderToAlbum(const QString& folder, CDVDAlbumImage*& photoAlbum,
                                  CDVDAlbumMovie*& videoAlbum, BOOL subFolders);
    // Adds a folder's photos as the explore bar's run does, for an editor
    // that has no explore bar (the run lives above this site).
    virtual BOOL AddFolderAlone(const QString& folder, CDVDAlbumImage*& photoAlbum, BOOL subFolders) = 0;

    // --- menus and dialogs -------------------------------------------------------
    // Whether the editor runs the command when it is posted to its window
    // (the photo list's menus leave the others disabled).
    virtual BOOL TakesCommand(UINT id);
    // The photo list's context menu and the "more" menu of its button bar.
    virtual QMenu* GetPhotoListMenu();
    virtual QMenu* GetPhotoMoreMenu();
    // Whether this editor has the photo editor (it has once the program has
    // installed it, see AlbumTools.h: the commands that open it, Add Text and
    // Custom Transition, are enabled).
    virtual BOOL CanRunPhotoConfig();
    // Runs the installed photo editor on the selected photo album, starting
    // at slide, with the album positions of the selected slides; returns the
    // slide it ended on (null: not run, no photo album selected or no editor).
    virtual CDVDImage* RunPhotoConfig(int startPage, CDVDImage* slide, const QList<int>& positions);

    // Selects album in the album list and applies it (sheet, pages, active
    // album); FALSE when it is not in the list.
    virtual BOOL SelectAlbumObject(CDVDAlbumBase* album);
    // Fills the photo list page again from the selected album (wait: as
    // AlbumPhotoDlg::LoadAlbumAt takes it).
    virtual void ReloadSelectedPhotoList(BOOL wait);

private:
    static const IAlbumMenus& NoMenus();

    std::unique_ptr<IViewSite> m_detached; // the site of an editor without the shell
    IViewSite& m_view;
    const IAlbumMenus& m_menus;
    std::unique_ptr<CAlbumMediaAdder> m_media;
    IPhotoPage* m_photoPage = nullptr;
    QPointer<QWidget> m_photoPageWindow;
    IExplorerPane* m_explorer = nullptr;
    QPointer<QWidget> m_explorerWindow;
    QPointer<QWidget> m_optionsPage;
};
