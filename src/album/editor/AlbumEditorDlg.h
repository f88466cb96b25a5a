#pragma once
// The album editor (dialog 152), the lower half of the organise view: on the
// left the album button bar and the album list, one row per album of the
// project in project order; on the right a tab strip and a sheet, the
// photo-album sheet for a photo album or the video-album sheet for a video
// album. It owns the life of an album: creating, naming, properties,
// deleting, reordering and copying by drag, and filling the list when a
// project is opened or started.
//
// Invariant: list row i holds the project's album i; every operation here
// changes both together.

#include "album/dragdrop/DragHelper.h"
#include "album/media/AlbumEditorSite.h"
#include "album/sheets/AlbumPropSheet.h"
#include "album/sheets/VideoAlbumSheet.h"
#include "controls/layout/LayoutEngine.h"
#include "datamodel/DataModelTypes.h"
#include "platform/messages/Messages.h"

#include "album/fullscreen/FullScreenViewer.h"
#include "mediaplatform/audio/PcmOutput.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class AlbumPhotoDlg;
class CDVDAlbumBase;
class CDVDAlbumImage;
class CDVDAlbumMovie;
class CDVDProject;
class CMyListBoxA;
class CTabStrip;
class QMenu;
class QComboBox;
class QLabel;

class CAlbumMusicPlayer;

class AlbumEditorDlg : public CMessageReceiver<QWidget>, public CAlbumEditorSite {
    Q_OBJECT
public:
    static constexpr int IDD = 152;
    static constexpr int IDC_TAB_PLACEHOLDER = 1491;
    static constexpr int IDC_SHEET_PLACEHOLDER = 1023;
    static constexpr int IDC_HIDDEN_COMBO = 1243;
    static constexpr int IDC_ALBUM_LIST = 1072;
    static constexpr int IDC_ALBUM_BUTTONS = 1240;
    static constexpr int IDC_PHOTO_TABS = 1139;
    static constexpr int IDC_VIDEO_TABS = 1140;
    static constexpr int IDC_PHOTO_SHEET = 88;
    static constexpr int IDC_VIDEO_SHEET = 89;
    static constexpr int kScrollTimerId = 7213;

    // The editor of the albums of site's project.
    explicit AlbumEditorDlg(IViewSite& site, const IAlbumMenus& menus, QWidget* parent = nullptr);
    ~AlbumEditorDlg() override;

    BOOL OnInitDialog();

    // --- selection and lookup ----------------------------------------------
    CDVDAlbumBase* GetSelectedAlbum() const;
    CDVDAlbumImage* GetSelectedPhotoAlbum() const;
    CDVDAlbumMovie* GetSelectedVideoAlbum() const;
    int FindAlbumIndex(const CDVDAlbumBase* album) const;
    CDVDAlbumBase* AlbumAtScreenPoint(int x, int y) const;
    int GetActiveAlbumIndex() const { return m_activeIndex; }
    // Stores i and mirrors it into the project.
    void SetActiveAlbumIndex(int i);
    // Applies the list's selection: the sheet of the album's kind shows it.
    void SelectAlbum(BOOL reloadFlag, BOOL resetTabs);
    // Batch Collect: one album per folder ticked in the folder dialog.
    void BatchCollect();
    BOOL SelectAlbumObject(CDVDAlbumBase* album) override;
    void SelectAlbumTab(int i);
    void SelectVideoAlbumTab(int i);
    // 0 the photo sheet, 1 the video sheet (each with its tab strip); 2 nothing.
    void ShowAlbumSheet(int kind, BOOL resetTab);
    void ReloadPhotoList(int i, BOOL flag);
    void ReloadSelectedPhotoList(BOOL flag) override;
    void ShowOptionsForAlbum(int i);
    void ShowThemeForAlbum(int i);
    void PostPreviewAlbum(int i, BOOL play);

    // --- album lifecycle ----------------------------------------------------
    // A photo album named name ("My Photo Album" in the user's language when
    // empty), inserted at the active index (appended when there is none).
    CDVDAlbumImage* CreatePhotoAlbum(const QString& name);
    // A video album named name (string 276 when empty), always appended.
    CDVDAlbumMovie* CreateVideoAlbum(const QString& name);
    // Asks for a name (CAlbumNameDlg) and makes a photo album; FALSE on Cancel.
    BOOL AskNewAlbumName();
    // Main menu ID_NEW_ALBUM: inserted at the selected album's place.
    void NewAlbum();
    // Album menu ID_ALBUM_NEW, button 0: appended.
    void OnNewAlbumCommand();
    void DeleteAlbum();
    void DeleteSelectedAlbum();
    // Removes the album of a list row from the list and the project; the row
    // below (else above) becomes selected.
    void RemoveAlbumRow(int row);
    void EditAlbumProperties();
    BOOL OpenProject(const QString& path, int& error, CStringArray& missingFiles);
    // Takes the listed missing files out of the open project (its slides,
    // clips, music and objects), the pages letting go of them first.
    void DropMissingFiles(const CStringArray& missingFiles);
    BOOL NewProject();
    void BuildTabStrips();

    // Runs a command of the album list's menu or one the main window relays;
    // a command it does not know is logged. TakesCommand says which it runs.
    BOOL OnCommand(UINT id);
    BOOL TakesCommand(UINT id) override;

    // --- the full-screen view (AlbumEditorFullScreen.cpp) ---------------------
    // Shows album (null: the selected photo album when useSelection) full
    // screen from the photo list's selected picture, with its music; the tip
    // comes first unless the user turned it off.
    void ShowFullScreen(CDVDAlbumImage* album, BOOL useSelection);
    CFullScreenViewer* GetFullScreenViewer() const { return m_viewer; }
    CAlbumMusicPlayer* GetFullScreenMusic() const { return m_viewerMusic; }
    // Where the full-screen view's music goes (tests: the null output).
    void SetMusicOutputFactory(std::function<std::unique_ptr<audio::PcmOutput>()> factory)
    {
        m_musicOutput = std::move(factory);
    }

    // --- album drag (the mouse as the window receives it) -------------------
    void OnAlbumListLButtonDown(UINT flags, const QPoint& screenPoint);
    void OnDragMouseMove(UINT flags, const QPoint& clientPoint);
    void OnDragLButtonUp(UINT flags, const QPoint& clientPoint);
    void OnScrollTimer();
    int GetScrollDirection() const { return m_scrollDirection; }

    // --- parts ---------------------------------------------------------------
    CMyListBoxA* GetAlbumList() const { return m_list; }
    CTabStrip* GetPhotoTabStrip() const { return m_photoTabs; }
    CTabStrip* GetVideoTabStrip() const { return m_videoTabs; }
    AlbumPropSheet* GetPhotoSheet() const { return m_photoSheet; }
    CVideoAlbumSheet* GetVideoSheet() const { return m_videoSheet; }
    CListBoxDragHelper* GetDragHelper() const { return m_drag; }
    CLayoutEngine& GetLayoutEngine() { return m_layout; }

    // --- what the media import and the photo commands use (CAlbumEditorSite;
    // AlbumEditorMediaSite.cpp) --------------------------------------------
    QWidget* EditorWindow() override { return this; }
    int GetAlbumListSel() override;
    void SetAlbumListSel(int index) override;
    void RedrawAlbumList() override;
    BOOL AlbumListEntryAt(const QPoint& globalPos, int* index) override;
    // The explorer folder's name, or string 154 "My Slideshow" when that
    // leaves nothing (an album the media import makes for itself).
    QString NewAlbumName() override;
    CDVDAlbumImage* MakePhotoAlbum(const QString& name) override;
    CDVDAlbumMovie* MakeVideoAlbum() override;
    void DiscardVideoAlbum(CDVDAlbumMovie* album) override;
    BOOL InsertVideoFile(CDVDAlbumMovie* album, _DV_LIST_ITEM_DATA* before, const QString& path) override;
    void RefillVideoList(CDVDAlbumMovie* album) override;
    void UpdateVideoRemoveButton() override;
    void ShowSelectedSheet(int tab) override;
    void SetOptionsPageAlbum(CDVDAlbumImage* album) override;
    QMenu* GetPhotoListMenu() override;
    QMenu* GetPhotoMoreMenu() override;
    QWidget* AlbumListWindow() override;
    QWidget* VideoListWindow() override;
    BOOL AddFolderAlone(const QString& folder, CDVDAlbumImage*& photoAlbum, BOOL subFolders) override;
    // The album preview and the options page stop playing.
    void StopPreviews() override;
    // Files and folders dropped from a file manager.
    void OnDropFiles(const QStringList& paths);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every page lets go of the project, change() replaces or trims it, and
    // the pages show it again from the first album; change()'s answer.
    BOOL ReplaceProjectContents(const std::function<BOOL()>& change);
    // The template's controls at their designed sizes (the layout places them).
    void CreateControls();
    void MapMessages();
    LRESULT OnLayoutMessage(WPARAM id, LAYOUTNOTIFY* n);
    void OnAlbumTabSelected(int i);
    void ShowAlbumListMenu(const QPoint& global);
    void UpdateAlbumListMenu(class QZMenu* popup);
    void NotifyAlbumsChanged();
    // The photo sheet's photo list page (null before the sheet).
    AlbumPhotoDlg* PhotoSheetPage() const;
    void StopScrollTimer();
    // The name for a new album from the explorer's selected folder.
    QString ExplorerFolderName() const;
    void MoveEntry(int from, int to);

    LAYOUTRULE m_rules[20];
    CLayoutEngine m_layout;
    QLabel* m_tabPlaceholder = nullptr;
    QLabel* m_sheetPlaceholder = nullptr;
    QComboBox* m_hiddenCombo = nullptr;
    CMyListBoxA* m_list = nullptr;
    QWidget* m_buttonHost = nullptr;
    CTabStrip* m_photoTabs = nullptr;
    CTabStrip* m_videoTabs = nullptr;
    QPointer<AlbumPropSheet> m_photoSheet;
    QPointer<CVideoAlbumSheet> m_videoSheet;
    QPointer<CFullScreenViewer> m_viewer;
    CAlbumMusicPlayer* m_viewerMusic = nullptr;
    std::function<std::unique_ptr<audio::PcmOutput>()> m_musicOutput;
    int m_activeIndex = -1;
    CListBoxDragHelper* m_drag = nullptr;
    QTimer m_scrollTimer;
    bool m_scrolling = false;
    int m_scrollDirection = 0;
    COLORREF m_lastBlankColour = 0;
    bool m_initialised = false;
};
