#pragma once
// The album editor's site in roles: each page of the editor gets the roles it
// uses, not the whole editor. The album editor (CAlbumEditorSite, which
// AlbumEditorDlg is) plays every role; the sheets hand each page its own.
//
//   IAlbumEditorCore  the editor itself: the shell's site, the project, its
//                     windows, the popup menus, the status bar, the main
//                     window's commands, the photo editor
//   IAlbumList        the album list: selection, new and removed albums
//   IAlbumSheets      the sheets and their pages: tabs, the options page's
//                     timeline and music, previews, the video clip list
//   IMediaImport      the media import and what the explorer has selected
//   IPageSlots        the pages other pages reach (photo list page, explore
//                     bar, options page), which put themselves in here

#include "album/media/ExplorerPane.h"
#include "album/media/PhotoPage.h"
#include "album/pages/AlbumMenus.h"
#include "platform/core/WinTypes.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class CAlbumMediaAdder;
class CDVDAlbumBase;
class CDVDAlbumImage;
class CDVDAlbumMovie;
class CDVDImage;
class CDVDProject;
class IViewSite;
class QMenu;
class QWidget;
struct _DV_LIST_ITEM_DATA;

class IAlbumEditorCore {
public:
    // The shell's site: the document, posted commands, the status bar.
    virtual IViewSite& View() = 0;
    // The project the albums belong to.
    virtual CDVDProject& Project() = 0;
    // The popup menus the pages open.
    virtual const IAlbumMenus& Menus() const = 0;
    // The editor window: parent of its questions, receiver of posted commands.
    virtual QWidget* EditorWindow() = 0;
    // The main window (a question's parent); null without the shell.
    virtual QWidget* MainWindow() = 0;
    // The status bar follows the project.
    virtual void PostUpdateStatus() = 0;
    // Posts a command of the main window's (its menus and buttons) to it.
    virtual void PostMainCommand(UINT id) = 0;
    // Whether the editor runs the command when it is posted to its window
    // (the photo list's menus leave the others disabled).
    virtual BOOL TakesCommand(UINT id) = 0;
    // The photo list's context menu and the "more" menu of its button bar.
    virtual QMenu* GetPhotoListMenu() = 0;
    virtual QMenu* GetPhotoMoreMenu() = 0;
    // Whether this editor has the photo editor (it has once the program has
    // installed it, see AlbumTools.h: the commands that open it, Add Text and
    // Custom Transition, are enabled).
    virtual BOOL CanRunPhotoConfig() = 0;
    // Runs the installed photo editor on the selected photo album, starting
    // at slide, with the album positions of the selected slides; returns the
    // slide it ended on (null: not run, no photo album selected or no editor).
    virtual CDVDImage* RunPhotoConfig(int startPage, CDVDImage* slide, const QList<int>& positions) = 0;

protected:
    ~IAlbumEditorCore() = default;
};

class IAlbumList {
public:
    // The album list (a drop target of the explorer and the photo list);
    // null where the editor has none.
    virtual QWidget* AlbumListWindow() = 0;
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
    virtual CDVDAlbumImage* MakePhotoAlbum(const QString& name) = 0;
    // The selected entry's album when it is a photo (video) album, else null.
    virtual CDVDAlbumImage* GetSelectedPhotoAlbum() = 0;
    virtual CDVDAlbumMovie* GetSelectedVideoAlbum() = 0;
    // Selects album in the album list and applies it (sheet, pages, active
    // album); FALSE when it is not in the list.
    virtual BOOL SelectAlbumObject(CDVDAlbumBase* album) = 0;
    virtual CDVDAlbumMovie* MakeVideoAlbum() = 0;
    // Takes back an album MakeVideoAlbum made when its first clip was refused,
    // so that no empty album is left behind.
    virtual void DiscardVideoAlbum(CDVDAlbumMovie* album) = 0;

protected:
    ~IAlbumList() = default;
};

class IAlbumSheets {
public:
    // Shows tab 0 (photos) or 1 (transitions and music) of the photo sheet.
    virtual void SelectAlbumTab(int tab) = 0;
    // Shows the sheet of the selected album's kind with the tab.
    virtual void ShowSelectedSheet(int tab) = 0;
    // A new album becomes the options page's album.
    virtual void SetOptionsPageAlbum(CDVDAlbumImage* album) = 0;
    virtual void RebuildTimeline() = 0;
    virtual void RepaintTimeline() = 0;
    virtual BOOL IsOptionsPageVisible() = 0;
    virtual void RefreshMusicList(CDVDAlbumImage* album) = 0;
    // The options page's add-music command (its file dialog), and whether the
    // page has it (once the page exists).
    virtual void AddMusicThroughOptionsPage() = 0;
    virtual BOOL CanAddMusicThroughOptionsPage() = 0;
    // Previews that play an album stop before its slides are removed.
    virtual void StopPreviews() = 0;
    // Fills the photo list page again from the selected album (wait: as
    // AlbumPhotoDlg::LoadAlbumAt takes it).
    virtual void ReloadSelectedPhotoList(BOOL wait) = 0;
    // The video album's clip list (a drop target); null where there is none.
    virtual QWidget* VideoListWindow() = 0;
    // Inserts a clip before the item (null: at the end). TRUE when made.
    virtual BOOL InsertVideoFile(CDVDAlbumMovie* album, _DV_LIST_ITEM_DATA* before, const QString& path) = 0;
    virtual void RefillVideoList(CDVDAlbumMovie* album) = 0;
    virtual void UpdateVideoRemoveButton() = 0;

protected:
    ~IAlbumSheets() = default;
};

class IMediaImport {
public:
    // The media import the editor owns.
    virtual CAlbumMediaAdder& Media() = 0;
    virtual int CountSelectedExplorerImages() = 0;
    virtual int CountSelectedExplorerVideos() = 0;
    // The paths of the audio files selected in the explorer, in list order.
    virtual QStringList SelectedExplorerAudioFiles() = 0;
    virtual void AddSelectedExplorerItems(BOOL images, BOOL videos, BOOL music) = 0;
    virtual void AddAllExplorerItems() = 0;
    // Adds the photos of a folder (and its sub-folders with subFolders)
    // through the explore bar's run, or without an explore bar through the
    // editor's AddFolderAlone. FALSE when the user cancelled it.
    virtual BOOL AddFolderToAlbum(const QString& folder, CDVDAlbumImage*& photoAlbum, CDVDAlbumMovie*& videoAlbum,
                                  BOOL subFolders) = 0;
    // Adds a folder's photos as the explore bar's run does, for an editor
    // that has no explore bar (the run lives above this site).
    virtual BOOL AddFolderAlone(const QString& folder, CDVDAlbumImage*& photoAlbum, BOOL subFolders) = 0;

protected:
    ~IMediaImport() = default;
};

class IPageSlots {
public:
    // The photo list page (null until one is made).
    virtual IPhotoPage* PhotoPage() const = 0;
    virtual void SetPhotoPage(IPhotoPage* page, QWidget* window) = 0;
    // The explore bar (null without one).
    virtual IExplorerPane* ExplorerPane() const = 0;
    virtual void SetExplorerPane(IExplorerPane* pane, QWidget* window) = 0;
    // The album options page (null until one is made).
    virtual QWidget* OptionsPage() const = 0;
    virtual void SetOptionsPage(QWidget* page) = 0;

protected:
    ~IPageSlots() = default;
};
