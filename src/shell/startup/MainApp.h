#pragma once
// The application object: runs the start-up in its fixed order, the main
// window until it closes, and the shutdown; and keeps the project path and a
// few file names for the rest of the program.

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/Workspace.h"

#include <QString>
#include <QStringList>

#include <memory>

class CAVOutputProfileBlueRay;
class CMainFrameDlg;
class CRecentFileList;
class CWebAlbumTemplates;
class QMenu;

class QWidget;

// What a request of the system to end the program does before the main
// window closes: open menus are closed and every visible dialog other than
// the main window is rejected (answered as Escape would answer it).
void CloseBoxesAndMenusAround(QWidget* mainWindow);

class CMainApp : public CUIFWorkspace {
public:
    CMainApp();
    ~CMainApp() override;

    // The whole run: start-up, the main window's loop, clean-up. Returns the
    // process exit code (0 also when a second start handed over and ended).
    int Run(const QStringList& arguments);

    // The framework keeps no state of its own for this program.
    BOOL LoadState(const QString&, CUIFFrameCore*) override { return TRUE; }
    BOOL CleanState(const QString&) override { return TRUE; }
    BOOL SaveState(const QString&, CUIFFrameCore*) override { return TRUE; }

    QString GetResourceDllName() const { return m_strResourceDll; }
    QString GetSkinFileName() const { return m_strSkinFile; }
    QString GetCommandLineFile() const { return m_strCommandFile; }
    // The command line as the program was started with (the program first).
    void SetCommandLine(const QStringList& arguments) { m_arguments = arguments; }
    // The project the command line names, parsed again (empty: none).
    QString ParseCommandLineFile() const;

    // --- recent files ----------------------------------------------------
    // Makes the list of count entries and reads it from "Recent File List".
    void LoadStdProfileSettings(int count);
    CRecentFileList* GetRecentFileList() const { return m_recentFiles.get(); }
    // Puts a path first in the list and saves the list.
    void AddToRecentFiles(const QString& path);
    void AddToRecentFileList(const QString& path);
    // Fills the "Recent Files" popup, or disables its item without a list.
    void OnUpdateRecentFileMenu(QMenu* popup) const;
    // Opens entry id - ID_FILE_MRU_FIRST in the main window. TRUE.
    BOOL OnOpenRecentFile(UINT id);
    // Empties the list (the File menu follows each removal) and saves it. TRUE.
    BOOL ResetRecentFileList();

    // Drops the keyboard and mouse input that waits (typed during long work).
    static void FlushInputMessages();

    // "blank.jpg" (1024 x 768, black) in "Images" under the temporary base
    // folder, made when missing.
    static QString GetBlankImagePath();
    static BOOL PrepareBlankImage();
    static QString GetDefaultMusicPath();
    // One of the four default menu templates at random.
    static QString PickDefaultMenuTemplate();
    // The busy cursor over the whole program while long file work runs.
    static BOOL SetBusyCursor(BOOL busy);

    // The start-up steps, also driven one by one by tests.
    void InitInstance();
    int ExitInstance();

private:
    // Parses the command line: "setup" after "/" or "-" in any case resets
    // the settings; the first plain argument is the project file.
    void ParseCommandLine(const QStringList& arguments);
    static QString ProjectFileOf(const QStringList& arguments, bool* setup);
    void LogSystemInformation();

    QString m_strResourceDll = QStringLiteral("kzrres_en.dll");
    QString m_strSkinFile = QStringLiteral("wmq_en.xml");
    QString m_strHelpFile = QStringLiteral("help_eng.chm");
    QString m_strCommandFile;
    QStringList m_arguments;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    // The web album template catalogue (GetWebTemplates), for the whole run.
    std::unique_ptr<CWebAlbumTemplates> m_webTemplates;
    bool m_bSetup = false;
    CAVOutputProfileBlueRay* m_pBlueRay = nullptr;
};

CMainApp* GetMainApp();
