#pragma once
// The program's only top-level window: the three views (organise, menus,
// burn) in a page container, switched by the skinned button bar across the
// top; the owner-drawn menu bar; the five-pane status bar with the
// output-format drop-down and the capacity meter.
//
// Coordinates: the window's client area is the part below the menu bar. The
// button bar sits at its top, the status bar takes its bottom 25 pixels, and
// the views get the rest through WM_VIEW_RESIZE.

#include "app/core/SingleInstance.h"
#include "app/core/PageContainer.h"
#include "app/core/ProjectDocument.h"
#include "datamodel/DataModelTypes.h"
#include "shell/mainframe/MainFrameSite.h"
#include "platform/messages/Messages.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class AlbumEditorDlg;
class AlbumOptionsOneDlg;
class CProjectFileProgressScope;
class CWindowFrameFitter;
class CVersionCheck;
class CAVOutputProfileGroup;
class CViewScroller;
class CBurnPage;
class CCapacityMeter;
class CProgressWindow;
class CCoolButtonBar;
class CDropDownButton;
class CMenuCH;
class CPageEditorNew;
class CPageMenu;
class CPhotoListCtrl;
class MPCStatusBar;
class QLabel;
class QMenu;
class QShortcut;
class QToolButton;
class QZMenu;

// Control and pane ids of the main window.
constexpr int IDC_PAGE_FRAME = 1004;
constexpr int IDC_VIEW_BUTTON_BAR = 1241;
constexpr int IDD_MAINFRAME = 102;
constexpr int IDD_PAGE_EDITOR = 150;
constexpr int IDD_PAGE_MENU = 147;
constexpr int IDD_PAGE_BURN = 175;
constexpr UINT ID_PANE_FORMAT_LABEL = 30900;
constexpr UINT ID_PANE_FORMAT = 30901;
constexpr UINT ID_PANE_CAPACITY = 31001;
constexpr UINT ID_PANE_TOTALS = 31002;
constexpr UINT ID_PANE_MESSAGE = 31003;
// The output format pane's least width (wider when an output's name needs it).
constexpr int kFormatPaneWidth = 148;
// The message pane's least width, and what its icon and margins take beside
// the text.
constexpr int kMessagePaneWidth = 160;
constexpr int kStatusIconRoom = 16 + 16;
// The capacity meter keeps at least this width when the message pane grows.
constexpr int kCapacityMeterLeast = 110;
constexpr int kStatusBarHeight = 25;
constexpr int kMinTrackWidth = 790;
constexpr int kMinTrackHeight = 590;

// The burn page's option tabs (wParam 0 file system, 1 TV system, 2 recorder,
// 3 encoder options).
// A file progress step reported off the UI thread (wParam the fraction in
// thousandths); the main window handles it on its own thread.
constexpr UINT WM_FILE_PROGRESS_STEP = 0x2a90;
// The menu about to open goes on to the photo list page (wParam the QMenu*).
constexpr UINT WM_INITMENUPOPUP = 0x0117;

// The TV aspect of the project (0 none, 1 4:3, 2 16:9): the options record,
// with markEncodesDirty every album to be encoded again, the General setting
// "Correction" (saved), and the display windows are told.
void SetTVAspect(IViewSite& site, int aspect, BOOL markEncodesDirty);
// The photo scale mode (0 fit, 1 fill), when it changes.
void SetPhotoScaleMode(IViewSite& site, int mode);
// The data model's read/write progress: opens the progress window once a
// file operation has run longer than 600 ms (userData: the main window).
int FileProgressCallback(void* userData, float fraction);
class CMainFrameDlg : public CMessageReceiver<QDialog>, public IProjectDocumentHost {
    Q_OBJECT
public:
    enum View { ViewOrganise = 0, ViewMenus = 1, ViewBurn = 2 };

    explicit CMainFrameDlg(QWidget* parent = nullptr);
    ~CMainFrameDlg() override;

    // Builds the window (skins, button bar, menus, status bar, views) and
    // shows it; then runs it until it closes. Returns the dialog result.
    int DoModal();
    // The construction sequence, run by DoModal before the window shows (and
    // by tests that drive the window without its loop).
    BOOL OnInitDialog();

    CSingleInstance& GetSingleInstance() { return m_singleInstance; }
    CPageContainer& GetPageContainer() { return m_pageContainer; }
    QWidget* GetClientArea() const { return m_client; }
    MPCStatusBar* GetStatusBar() const { return m_statusBar; }
    CDropDownButton* GetOutputFormatButton() const { return m_outputFormat; }
    QZMenu* GetMenu() const { return m_menu; }
    CCoolButtonBar* GetViewButtonBar() const { return m_viewBar; }
    CPageEditorNew* GetOrganiseView() const { return m_pageEditor; }
    CPageMenu* GetMenuView() const { return m_pageMenu; }
    CBurnPage* GetBurnView() const { return m_burnPage; }
    // What the window hands its views and dialogs (MainFrameSite.h).
    IViewSite& Site() { return m_site; }
    // The open project, its file and the one road to it.
    CProjectDocument& Document() { return m_document; }

    // Shows view 0, 1 or 2 and marks its button; other values do nothing.
    LRESULT OnButtonBarNotify(WPARAM wParam, LPARAM lParam);
    // Runs a menu or accelerator command (ids in app/core/CommandIds.h). TRUE
    // when it was handled here or by the photo list page; a command nobody
    // handles is logged.
    BOOL OnCommand(UINT id);

    // --- project commands --------------------------------------------------
    // The document's saves (ProjectDocument.h); commitFlag FALSE lets the
    // pages go of what they show (the project is about to be replaced).
    int SaveProject(BOOL onlyIfNeeded, BOOL prompt, BOOL commitFlag);
    int SaveProjectQuiet() { return m_document.SaveProjectQuiet(); }
    bool SaveProjectDuringRun() { return m_document.SaveProjectDuringRun(); }
    // A termination request (SIGTERM, the session ending): closes without a
    // question; unsaved changes are kept in the temporary project file.
    void CloseOnTerminationRequest();
    // Opens a given file after the save prompt (recent files, command line,
    // second start).
    void OpenProjectFile(const QString& path);
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnExit();
    // Posts WM_PROJECT_CHANGED 0 to the menu, burn and organise views.
    void NotifyViewsProjectChanged();
    void EnableFileProgress(BOOL on, UINT stringId, int = 0);
    void EnableFileProgressText(BOOL on, const QString& text, int = 0);
    void SetFileProgress(BOOL on, const QString& text, int = 0);
    // One step of the file progress on the UI thread (FileProgressCallback).
    void OnFileProgress(float fraction);
    CProgressWindow* GetProgressWindow() const { return m_pProgress; }
    QString GetProgressText() const { return m_strProgressText; }
    LRESULT OnOpenStartupProject();

    // --- menu commands ------------------------------------------------------
    void OnToggleFolderPanel();
    // Tools > Options (32788), also what the disk space warning's Yes asks
    // for: the Options dialog, whose General page removes the stale
    // temporary session folders.
    void OnToolsOptions();
    // The ripping dialog for pages below the album module (the menu music
    // page): first the burn engine that reads audio CDs, when another is set
    // and NeroAPI is not in use.
    void ImportAudioCdFor(QObject* target, UINT message, QWidget* parent);
    // Pane 4's text (WM_SET_STATUS_TEXT), the pane widened to show it whole.
    void SetStatusMessage(const QString& text);
    // Pane 4's text; empty before the status bar is made.
    QString StatusMessage() const;
    // The free area of the screen the window is on.
    QRect availableArea() const;
    // Updates the items of a popup of the menu bar before it opens.
    void OnInitMenuPopup(QMenu* popup);
    // The File menu's items follow the recent-file list.
    void RefreshFileMenu();
    void UpdateOutputTypeCheck(QAction* item, int code, CAVOutputProfileGroup* group);

    void UpdateTitle();
    void CreateStatusBar();
    void InitOutputFormatPane();
    void FillOutputFormatList();
    void UpdateStatusPanes();
    // The estimated size of the project's output in bytes (and the capacity meter).
    ULONGLONG EstimateDiscUse();
    // 0 DVD, 1 VCD, 2 SVCD, 3 Blu-ray, 4 web album, 5 the given profile group.
    void SetOutputType(int code, CAVOutputProfileGroup* group);
    // The burn page's output list follows the project's output type.
    void SyncBurnPageOutputType();
    void BuildBlankImageMenu();
    void RemoveBlankImageMenu();
    void AddProfileGroupMenuItems();
    void SaveWindowSettings();
    // Rebuilds the menu bar (language switch).
    void RebuildMenuBar();

    // --- window menu, checks after start-up, Help -------------------------------
    // The window menu as it is now (rebuilt on each call: states and language).
    QMenu* BuildSystemMenu();
    void ShowSystemMenu(const QPoint& globalPos);
    // A window menu command: About (0x10), restore, minimise, maximise, close.
    void OnSysCommand(UINT id);
    QToolButton* GetSystemMenuButton() const { return m_systemMenuButton; }
    void OnAppAbout();
    void OnCheckForUpgrades();
    // The update check of the start-up, when the computer is connected.
    void StartUpdateCheck();
    CVersionCheck* GetStartupVersionCheck() const { return m_versionCheck.get(); }

    // Called with a path another start of the program handed over.
    void OnPathHandedOver(const QString& path);
    QStringList HandedOverPaths() const { return m_handedOver; }

signals:
    void pathHandedOver(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    void OnSize(int cx, int cy);
    // Sends every view its place: the whole content of the view area.
    void ResizeViews(const QSize& size);
    void OnLanguageChanged();
    void BuildMenuBar();
    // The program icon at the left end of the menu bar opens the window menu.
    void InstallSystemMenu();
    void MapSystemMessages();
    void PlaceWindow();
    void BringToFront();
    // Shows the organise view and returns the album editor (null without one).
    AlbumEditorDlg* OrganiseFirst();
    // The album editor's photo list and album options pages (null without them).
    QWidget* PhotoPage() const;
    AlbumOptionsOneDlg* AlbumOptionsPage() const;
    // The photo list of the photo list page (null without the page).
    CPhotoListCtrl* PhotoList() const;
    // The commands of the organise view's album editor and photo list that
    // the main window runs itself (Add Photos, New Album, ...).
    BOOL RunOrganiseCommand(UINT id);
    // Shows the command's view and hands the command on to its window.
    BOOL RelayCommand(UINT id);
    void AfterOpen(const QString& path, BOOL opened, const QString& error, const QStringList& missing,
                   BOOL clearDirty);
    // WM_PROJECT_CHANGED to the organise, menu and burn views, in this order.
    void PostProjectChangedToViews(WPARAM opened);
    // After a cancelled save prompt the album editor applies its selection again.
    void KeepSelectionAfterCancel(BOOL resetActive);
    // IProjectDocumentHost: the file progress and busy cursor, the recent
    // files, the title.
    void FileWorkStarted(const QString& text) override;
    void FileWorkEnded() override;
    void AddToRecentFiles(const QString& path) override;
    void DocumentStateChanged() override;
    QWidget* DialogParent() override { return this; }
    BOOL OpenProjectFrom(const QString& path, QString* error, CStringArray* missing);
    void FileProgressStep(float fraction);

    CSingleInstance m_singleInstance;
    CProjectDocument m_document;
    CMainFrameSite m_site{*this};
    CCoolButtonBar* m_viewBar = nullptr; // owned by the skin
    QWidget* m_viewBarHost = nullptr;    // control 1241 the bar paints in
    QWidget* m_pageFrame = nullptr;      // control 1004
    CPageMenu* m_pageMenu = nullptr;
    CBurnPage* m_burnPage = nullptr;
    CCapacityMeter* m_capacityMeter = nullptr;
    CPageEditorNew* m_pageEditor = nullptr;
    CPageContainer m_pageContainer;
    CViewScroller* m_viewArea = nullptr; // the views' parent area
    MPCStatusBar* m_statusBar = nullptr;
    CDropDownButton* m_outputFormat = nullptr;
    CMenuCH* m_blankColours = nullptr;
    QZMenu* m_menu = nullptr;
    QWidget* m_client = nullptr;
    bool m_initialised = false;
    CWindowFrameFitter* m_frameFitter = nullptr;
    bool m_audioCdImporterSet = false;
    bool m_closing = false;
    bool m_terminating = false; // the close asks nothing (CloseOnTerminationRequest)
    QStringList m_handedOver;
    QString m_strProgressText = QStringLiteral("Open project file...");
    CProgressWindow* m_pProgress = nullptr;
    // While set, the project reader and writer report to this window.
    std::unique_ptr<CProjectFileProgressScope> m_fileProgress;
    bool m_inFileProgress = false;
    float m_pendingFraction = -1;
    QMenu* m_systemMenu = nullptr;
    QToolButton* m_systemMenuButton = nullptr;
    QShortcut* m_systemMenuKey = nullptr;
    std::unique_ptr<CVersionCheck> m_versionCheck;
};

// The main window while it exists.
CMainFrameDlg* GetMainFrame();
