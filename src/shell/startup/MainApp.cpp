#include "shell/startup/MainApp.h"

#include "album/media/AlbumMediaAdder.h"
#include "album/photocache/PhotoCache.h"
#include "render/transitions/TransitionCatalogue.h"
#include "app/core/Globals.h"
#include "authoring/menu/MenuTemplates.h"
#include "authoring/menu/engine/MenuTemplate.h"
#include "app/core/Helpers.h"
#include "app/core/ProjectDefaults.h"
#include "platform/ui/QtPromptService.h"
#include "app/lang/LangText.h"
#include "app/lang/QtTranslations.h"
#include "app/lang/StringIds.h"
#include "shell/mainframe/MainFrameDlg.h"
#include "shell/mainframe/MainMenuResource.h"
#include "app/settings/ARRegistry.h"
#include "app/settings/AppSettings.h"
#include "app/settings/LanguageSettings.h"
#include "app/settings/RegValueStore.h"
#include "app/skin/ResourceBitmap.h"
#include "authoring/webalbum/WebAlbumTemplates.h"
#include "shell/startup/RecentFileList.h"
#include "shell/startup/SplashWindow.h"
#include "platform/core/Paths.h"
#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/process/TerminationSignals.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/workspace/CleanUp.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/WinXPVisualManager.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSysInfo>
#include <QTimer>

namespace {

CMainApp* g_app = nullptr;

// The program's version as the log and the update check report it.
constexpr const char* kVersion = "8.05";
constexpr int kBuildNumber = 1805;

} // namespace

CMainApp* GetMainApp()
{
    return g_app;
}

CMainApp::CMainApp()
    : CUIFWorkspace(FALSE)
    , m_webTemplates(std::make_unique<CWebAlbumTemplates>())
{
    g_app = this;
    SetWebTemplates(m_webTemplates.get());
}

CMainApp::~CMainApp()
{
    if (GetWebTemplates() == m_webTemplates.get())
        SetWebTemplates(nullptr);
    if (g_app == this)
        g_app = nullptr;
}

QString CMainApp::ProjectFileOf(const QStringList& arguments, bool* setup)
{
    QString file;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if ((a.startsWith(QLatin1Char('/')) || a.startsWith(QLatin1Char('-')))
            && a.mid(1).compare(QLatin1String("setup"), Qt::CaseInsensitive) == 0) {
            if (setup)
                *setup = true;
            continue;
        }
        // The first plain parameter is the project to open. A path may itself
        // begin with '/', so only the flag above is taken as an option.
        if (file.isEmpty())
            file = a;
    }
    // A path given relative to the folder the program was started in is
    // made whole here: a running copy it is handed to has a folder of its
    // own, and the project's path and the recent files outlive this folder.
    if (!file.isEmpty())
        file = QDir::cleanPath(QDir::current().absoluteFilePath(file));
    return file;
}

void CMainApp::ParseCommandLine(const QStringList& arguments)
{
    m_arguments = arguments;
    bool setup = false;
    m_strCommandFile = ProjectFileOf(arguments, &setup);
    m_bSetup = m_bSetup || setup;
}

QString CMainApp::ParseCommandLineFile() const
{
    return ProjectFileOf(m_arguments, nullptr);
}

void CMainApp::LoadStdProfileSettings(int count)
{
    m_recentFiles = std::make_unique<CRecentFileList>(ID_FILE_MRU_FIRST, QStringLiteral("Recent File List"),
                                                      QStringLiteral("File%1"), count);
    m_recentFiles->ReadList();
}

void CMainApp::AddToRecentFileList(const QString& path)
{
    if (!m_recentFiles)
        return;
    m_recentFiles->Add(path);
    // Saved at once: the list survives a run that does not end normally.
    m_recentFiles->WriteList();
}

void CMainApp::AddToRecentFiles(const QString& path)
{
    AddToRecentFileList(path);
}

void CMainApp::OnUpdateRecentFileMenu(QMenu* popup) const
{
    if (m_recentFiles) {
        m_recentFiles->UpdateMenu(popup);
        return;
    }
    if (!popup)
        return;
    for (QAction* a : popup->actions())
        if (qfu::commandId(a) == ID_FILE_MRU_FIRST)
            a->setEnabled(false);
}

BOOL CMainApp::OnOpenRecentFile(UINT id)
{
    if (!m_recentFiles)
        return TRUE;
    const QString path = (*m_recentFiles)[int(id - ID_FILE_MRU_FIRST)];
    if (!path.isEmpty())
        if (CMainFrameDlg* main = GetMainFrame())
            main->OpenProjectFile(path);
    return TRUE;
}

BOOL CMainApp::ResetRecentFileList()
{
    if (!m_recentFiles)
        return TRUE;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CMainFrameDlg* main = GetMainFrame();
    for (int i = m_recentFiles->GetSize() - 1; i >= 0; --i) {
        m_recentFiles->Remove(i);
        // The File menu's items follow each removal.
        if (main)
            main->RefreshFileMenu();
    }
    m_recentFiles->WriteList();
    QApplication::restoreOverrideCursor();
    return TRUE;
}

void CMainApp::FlushInputMessages()
{
    // Input typed while the work ran is dropped: an event filter swallows the
    // keyboard and mouse events that the event loop still has to deliver.
    struct Swallow : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            switch (e->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
                return true;
            default:
                return false;
            }
        }
    } swallow;
    qApp->installEventFilter(&swallow);
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    qApp->removeEventFilter(&swallow);
}

void CMainApp::InitInstance()
{
    // The data model's pipes: FIFOs of these names in the run's work folder.
    CDVDProject::g_m_strYUVDumpPipeName = QStringLiteral("tarv_wmq_yuv420_pp");
    CDVDProject::g_m_strPCMDumpPipeName = QStringLiteral("tarv_wmq_pcm_pp");
    CDVDProject::g_m_strMPEG2DumpPipeName = QStringLiteral("tarv_wmq_mpeg2enc_pp");
    CDVDProject::g_m_strMKISODumpPipeName = QStringLiteral("tarv_wmq_mkiso_pp");

    {
        CRegValueStore store(HKEY_CURRENT_USER, QString::fromLatin1(LANGUAGE_SETTINGS_KEY));
        GetLanguageSettings().Load(store);
    }
    CARRegistry::SetApplicationProfile(QString(), GetProductTitle());

    CDVDProject* project = GetDVDProject();
    CAVOutputProfile::SetProcProfileTranslateDictionary(&LookupDictionary);
    discmenu::SetMenuTemplateTranslator(&LookupDictionary);
    // Message box buttons and file type names speak the program's language,
    // which can change while it runs: the dictionary is asked each time a
    // box or a file dialog is built.
    qfu::QtPromptService::SetTextProvider(&LookupDictionary);
    CDVDProject::SetGlobalDVDProject(project);
    CDVDProject::SetDefaultDVDMenuTemplate(QStringLiteral("19basic.xml"));
    CDVDProject::SetProjectExtName(QStringLiteral("wmq"));
    project->SetMenuTemplateName(PickDefaultMenuTemplate());

    CAppSettings* settings = GetAppSettings();
    settings->LoadAll();
    settings->ApplyToProject(project);
    CDVDProject::SetEmVideoEncodeEngine(settings->m_recorder.m_nVideoEncodingQuality);

    const QString logPath = qfu::joinPath(project->Get_strTempFilePathBase(), QStringLiteral("qfu.log"));
    qfu::makePath(project->Get_strTempFilePathBase());
    LogDeleteIfLarger(logPath);
    LogOpen(logPath);
    // Qt's own texts (file dialogs, edit menus) in the language in use.
    ApplyQtTranslations();
    // Work folders of earlier runs that ended or were killed: the streams of
    // a disc take hundreds of megabytes each. Folders another running copy
    // works in stay.
    CleanTempSessionFolders(project->Get_strTempFilePathBase());

    CDVDProject::GetAVOutputProfileManager().SetProfileFolder(QStringLiteral("profile_en"));
    m_strHelpFile = QStringLiteral("help_eng.chm");
    m_strResourceDll = QStringLiteral("kzrres_en.dll");
    SetResourceLibraryName(m_strResourceDll);
    m_strSkinFile = QStringLiteral("wmq_en.xml");

    InitContextMenuManager();
    InitShellManager();
    CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CUIFWinXPVisualManager));
    CUIFButton::EnableWinXPTheme(TRUE);
    GetToolbarOptions().tooltips = FALSE;
    LoadStdProfileSettings(12);
}

void CMainApp::LogSystemInformation()
{
    LogPrintf("Software Information:");
    LogPrintf("\tProgram Name: %s", qUtf8Printable(GetProductTitle()));
    LogPrintf("\tVersion: %s", kVersion);
    LogPrintf("\tBuild Number: %d", kBuildNumber);
    // Which installation this run reads: a program found beside the wrong
    // content (an old prefix, the build tree) shows here first.
    LogPrintf("\tContent Folder: %s", qUtf8Printable(qfu::contentDir()));
    LogPrintf("\tPlug-in Folder: %s", qUtf8Printable(qfu::pluginDir()));
    LogPrintf("System Version Information:");
    LogPrintf("\tKernel = %s %s", qUtf8Printable(QSysInfo::kernelType()),
              qUtf8Printable(QSysInfo::kernelVersion()));
    LogPrintf("\tVersion  = %s", qUtf8Printable(QSysInfo::prettyProductName().left(127)));
    LogPrintf("\tQt %s, platform %s", qVersion(), qUtf8Printable(QGuiApplication::platformName()));
}

int CMainApp::Run(const QStringList& arguments)
{
    InitInstance();

    CMainFrameDlg mainWindow;
    ParseCommandLine(arguments);
    if (m_bSetup) {
        CAppSettings::ResetAll();
        LogPrintf("Setup options to default setting(1)!");
    }

    CSingleInstance& guard = mainWindow.GetSingleInstance();
    guard.Lock();
    if (guard.IsRunning()) {
        LogPrintf("Previous instance detected, will now restore it.");
        const QString* text = m_strCommandFile.isEmpty() ? nullptr : &m_strCommandFile;
        if (!guard.ActivatePrevious(text, 0)) {
            // The other copy is there but does not answer. Its settings are
            // the user's: they are kept, only this start gives up.
            AfxMessageBox(LoadLangString(IDS_ANOTHER_COPY_HANGS), MB_ICONHAND);
        }
        LogPrintf("New instance exit.");
        return ExitInstance();
    }

    LogSystemInformation();
    LogPrintf("Initialize...(1)");
    LogPrintf("Initialize...(2)");
    LogPrintf("Initialize...(3)");
    LogPrintf("Initialize...(4)");
    LoadBuiltinTransitions();
    LoadPluginTransitions();
    LogPrintf("Initialize...(5)");
    CTransitionSettings& transitions = GetAppSettings()->m_transition;
    transitions.ValidateSubset();
    CDVDImage::SetTransitionSubset(transitions.m_arrTransitionName);
    if (!GetTransitionList().isEmpty())
        CDVDImage::SetNoTransitionName(GetTransitionList().first()->name);
    CDVDImage::SetEmptyTransitionSubsetIsValid(transitions.m_bEmptySubsetIsValid);
    LogPrintf("Initialize...(6)");
    CSplashWindow::EnableSplash(TRUE);
    LogPrintf("Initialize...(7)");

    m_pBlueRay = new CAVOutputProfileBlueRay();
    m_pBlueRay->Init();
    GetDVDProject()->Set_pBlueRayProfile(m_pBlueRay);
    CAVOutputProfileManager& profiles = CDVDProject::GetAVOutputProfileManager();
    profiles.InitProfileManager(0, nullptr, nullptr);
    if (CAVOutputProfile* active = profiles.Get_pActiveAVOutputProfile())
        active->Reset();
    LogPrintf("Initialize...(8)");

    PrepareBlankImage();
    m_webTemplates->LoadTemplates();
    GetPhotoCache()->ValidateCacheFolder();
    LogPrintf("Initialize...(9)");
    LogPrintf("Initialize...(10)");
    LogPrintf("Initialize...(11)");
    LogPrintf("Perpare to show main window...");

    // A request of the system to end the program closes the window without
    // asking to save: unsaved changes go to the temporary project file. A
    // question box open at that moment (a run's, say) is answered as Escape
    // would answer it, so the request cannot hang on a box nobody will see.
    qfu::InstallTerminationHandler([&mainWindow] {
        auto closeBoxes = [&mainWindow] { CloseBoxesAndMenusAround(&mainWindow); };
        closeBoxes();
        auto* sweep = new QTimer(&mainWindow);
        QObject::connect(sweep, &QTimer::timeout, &mainWindow, closeBoxes);
        sweep->start(200);
        QTimer::singleShot(10000, sweep, &QObject::deleteLater);
        QTimer::singleShot(0, &mainWindow, [&mainWindow] { mainWindow.CloseOnTerminationRequest(); });
    });
    if (!m_strCommandFile.isEmpty())
        LogPrintf("Project named on the command line: %s", qUtf8Printable(m_strCommandFile));
    mainWindow.DoModal();
    CleanUpUILibrary();
    return ExitInstance();
}

int CMainApp::ExitInstance()
{
    UnloadTransitions();
    FreeMenuTemplateList();
    {
        CRegValueStore store(HKEY_CURRENT_USER, QString::fromLatin1(LANGUAGE_SETTINGS_KEY));
        GetLanguageSettings().Save(store);
    }
    if (m_pBlueRay) {
        GetDVDProject()->Set_pBlueRayProfile(nullptr);
        delete m_pBlueRay;
        m_pBlueRay = nullptr;
    }
    LogPrintf("Program ExitInstance.");
    LogClose();
    return 0;
}

QString CMainApp::GetBlankImagePath()
{
    return BlankImagePathFor(*GetDVDProject());
}

BOOL CMainApp::PrepareBlankImage()
{
    GetBlankImagePath();
    return TRUE;
}

QString CMainApp::GetDefaultMusicPath()
{
    return qfu::joinPath(CDVDProject::GetExeFilePath(), QStringLiteral("music/default.mp3"));
}

QString CMainApp::PickDefaultMenuTemplate()
{
    return PickDefaultMenuTemplateName();
}

BOOL CMainApp::SetBusyCursor(BOOL busy)
{
    static bool running = false;
    static BOOL runningValue = FALSE;
    if (running && runningValue == busy)
        return TRUE;
    running = true;
    runningValue = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    running = false;
    return GetMainFrame() ? TRUE : FALSE;
}

void CloseBoxesAndMenusAround(QWidget* mainWindow)
{
    // An open menu runs a loop of its own (a context menu's exec, say): the
    // window cannot close while it waits, so the menus go first, innermost
    // first.
    for (int i = 0; i < 16; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || !popup->close())
            break;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QDialog*>(w); box && box != mainWindow && box->isVisible())
            box->reject();
}
