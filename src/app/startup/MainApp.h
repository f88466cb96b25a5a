#pragma once
// The application object: runs the start-up in its fixed order, the main
// window until it closes, and the shutdown; and keeps the project path and a
// few file names for the rest of the program.

#include "core/WinTypes.h"
#include "uiframework/foundation/Workspace.h"

#include <QString>
#include <QStringList>

class CAVOutputProfileBlueRay;
class CMainFrameDlg;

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

    QString GetProjectPath() const { return m_strProjectPath; }
    void SetProjectPath(const QString& path) { m_strProjectPath = path; }
    QString GetTempProjectPath() const { return m_strTempProjectPath; }
    void SetTempProjectPath(const QString& path) { m_strTempProjectPath = path; }
    QString GetResourceDllName() const { return m_strResourceDll; }
    QString GetSkinFileName() const { return m_strSkinFile; }
    QString GetCommandLineFile() const { return m_strCommandFile; }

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
    void LogSystemInformation();

    QString m_strResourceDll = QStringLiteral("kzrres_en.dll");
    QString m_strSkinFile = QStringLiteral("wmq_en.xml");
    QString m_strHelpFile = QStringLiteral("help_eng.chm");
    QString m_strProjectPath;
    QString m_strTempProjectPath;
    QString m_strCommandFile;
    bool m_bSetup = false;
    CAVOutputProfileBlueRay* m_pBlueRay = nullptr;
};

CMainApp* GetMainApp();
