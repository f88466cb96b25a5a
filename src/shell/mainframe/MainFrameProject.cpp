// The main window's project commands: New, Open, Save, Save As, Exit, the
// project of the command line and of a second start, the quiet save of the
// burn view, and the progress window of the data model's file work.

#include "shell/mainframe/MainFrameDlg.h"

#include "album/editor/AlbumEditorDlg.h"
#include "album/organise/PageEditorNew.h"
#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/core/MessageBoxes.h"
#include "app/core/TickMark.h"
#include "app/dialogs/ReportDialogs.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "shell/startup/MainApp.h"
#include "authoring/ui/menu/PageMenu.h"
#include "burning/view/BurnPage.h"
#include "controls/progress/ProgressWindow.h"
#include "datamodel/DVDProject.h"
#include "datamodel/FileProgressScope.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/PromptService.h"

#include <QMutex>

namespace {

// Where a progress step reported off the UI thread goes: the main window of
// the running file work, kept as an address that forgets a closed window.
QMutex g_progressTargetLock;
CPostTarget g_progressTarget;

void setProgressTarget(QObject* window)
{
    QMutexLocker lock(&g_progressTargetLock);
    g_progressTarget = window ? CPostTarget(window) : CPostTarget();
}

// The open dialog's list of project types.
const char* const kProjectTypes = "*.wmq;*.qfu;*.jtu;*.kzr;*.r4k;*.ybn";

void addToRecentFiles(const QString& path)
{
    if (CMainApp* app = GetMainApp())
        app->AddToRecentFiles(path);
}

// Why a project file could not be opened, in the user's language. The
// reader's own detail (the parser's message, the byte it stopped at) goes
// to the log.
QString openFailureReason(int code)
{
    switch (code) {
    case CDVDProject::OpenErrorNotFound:
        return LookupDictionary(QStringLiteral("The file does not exist."));
    case CDVDProject::OpenErrorUnreadable:
        return LookupDictionary(QStringLiteral("The file cannot be read."));
    case CDVDProject::OpenErrorNotProject:
        return LookupDictionary(QStringLiteral("The file is not a project file, or it is damaged."));
    case CDVDProject::OpenErrorNewerVersion:
        return LookupDictionary(QStringLiteral("The file was saved by a newer version of the program."));
    default:
        return LookupDictionary(QStringLiteral("The project file is damaged."));
    }
}

// The text of a failed open: the file and the reason.
QString openFailedText(const QString& path, const QString& why)
{
    return QString::asprintf(LoadLangString(IDS_OPEN_PROJECT_FAILED).toUtf8().constData(), path.toUtf8().constData(),
                             why.toUtf8().constData());
}

} // namespace

int FileProgressCallback(void* userData, float fraction)
{
    auto* main = static_cast<CMainFrameDlg*>(userData);
    if (!main)
        return 0;
    if (!qfu::IsGuiThread()) {
        // Windows belong to the UI thread: a worker only reports the step.
        QMutexLocker lock(&g_progressTargetLock);
        g_progressTarget.Post(WM_FILE_PROGRESS_STEP, WPARAM(std::clamp(int(fraction * 1000), 0, 1000)));
        return 0;
    }
    main->OnFileProgress(fraction);
    return 0;
}

void CMainFrameDlg::OnFileProgress(float fraction)
{
    // The window's pump may deliver the next step (posted by a worker):
    // that step waits until this one is done, so the window is never
    // deleted under its own pump.
    if (m_inFileProgress) {
        m_pendingFraction = fraction;
        return;
    }
    m_inFileProgress = true;
    for (;;) {
        FileProgressStep(fraction);
        if (m_pendingFraction < 0)
            break;
        fraction = m_pendingFraction;
        m_pendingFraction = -1;
    }
    m_inFileProgress = false;
}

void CMainFrameDlg::FileProgressStep(float fraction)
{
    const int permille = int(fraction * 1000);
    if (m_pProgress) {
        m_pProgress->SetPos(1 + int(fraction * 1000));
        m_pProgress->PeekAndPump(TRUE);
        if (permille >= 1000) {
            delete m_pProgress;
            m_pProgress = nullptr;
        }
        return;
    }
    // Short file work never shows a window.
    if (TicksSinceMark(FALSE) <= 600 || permille >= 1000)
        return;
    // The file work's own texts are English words of the program; a text a
    // caller took from the string table is already in the user's language.
    m_pProgress = new CProgressWindow(nullptr, LookupDictionary(m_strProgressText), TRUE, FALSE);
    m_pProgress->GoModal(QStringLiteral("Progress"), FALSE);
    m_pProgress->SetRange(0, 1000, 1);
    m_pProgress->SetText(LoadLangString(IDS_PROCESSING_PROJECT));
    m_pProgress->SetPos(1 + int(fraction * 1000));
    m_pProgress->PeekAndPump(TRUE);
}

void CMainFrameDlg::EnableFileProgress(BOOL on, UINT stringId, int)
{
    EnableFileProgressText(on, stringId ? LoadLangString(stringId) : QString(), 0);
}

void CMainFrameDlg::EnableFileProgressText(BOOL on, const QString& text, int)
{
    SetFileProgress(on, text, 0);
}

void CMainFrameDlg::SetFileProgress(BOOL on, const QString& text, int)
{
    m_strProgressText = text;
    m_fileProgress.reset();
    if (on) {
        m_fileProgress = std::make_unique<CProjectFileProgressScope>(&FileProgressCallback, this);
        setProgressTarget(this);
    } else {
        setProgressTarget(nullptr);
    }
    ResetTickMark();
}

int CMainFrameDlg::SaveProject(BOOL onlyIfNeeded, BOOL prompt, BOOL commitFlag)
{
    return m_document.Save(onlyIfNeeded, prompt, commitFlag ? CommitMode::KeepShowing : CommitMode::LetGo);
}

void CMainFrameDlg::FileWorkStarted(const QString& text)
{
    SetFileProgress(TRUE, text);
    CMainApp::SetBusyCursor(TRUE);
}

void CMainFrameDlg::FileWorkEnded()
{
    CMainApp::SetBusyCursor(FALSE);
    CMainApp::FlushInputMessages();
    SetFileProgress(FALSE, m_strProgressText);
}

void CMainFrameDlg::AddToRecentFiles(const QString& path)
{
    addToRecentFiles(path);
}

void CMainFrameDlg::DocumentStateChanged()
{
    UpdateTitle();
}

void CMainFrameDlg::NotifyViewsProjectChanged()
{
    // The options dialog's order: menu, burn, organise.
    PostMessage(m_pageMenu, WM_PROJECT_CHANGED, 0, 0);
    PostMessage(m_burnPage, WM_PROJECT_CHANGED, 0, 0);
    PostMessage(m_pageEditor, WM_PROJECT_CHANGED, 0, 0);
}

void CMainFrameDlg::PostProjectChangedToViews(WPARAM opened)
{
    PostMessage(m_pageEditor, WM_PROJECT_CHANGED, opened, 0);
    PostMessage(m_pageMenu, WM_PROJECT_CHANGED, opened, 0);
    PostMessage(m_burnPage, WM_PROJECT_CHANGED, opened, 0);
}

void CMainFrameDlg::KeepSelectionAfterCancel(BOOL resetActive)
{
    if (AlbumEditorDlg* editor = m_pageEditor->GetAlbumEditor()) {
        if (resetActive)
            editor->SetActiveAlbumIndex(-1);
        editor->SelectAlbum(1, 1);
    }
}

BOOL CMainFrameDlg::OpenProjectFrom(const QString& path, QString* error, CStringArray* missing)
{
    SetFileProgress(TRUE, QStringLiteral("Open project file..."));
    CMainApp::SetBusyCursor(TRUE);
    int code = 0;
    const BOOL opened = m_pageEditor->OpenProject(path, code, *missing);
    SetFileProgress(FALSE, m_strProgressText);
    *error = opened ? QString() : openFailureReason(code);
    CMainApp::SetBusyCursor(FALSE);
    CMainApp::FlushInputMessages();
    return opened;
}

void CMainFrameDlg::OnFileNew()
{
    if (SaveProject(TRUE, TRUE, FALSE) == IDCANCEL) {
        KeepSelectionAfterCancel(TRUE);
        return;
    }
    OnButtonBarNotify(ViewOrganise, 0);
    m_pageEditor->NewProject();
    m_document.Reset();
    OnButtonBarNotify(ViewOrganise, 0);
    SetTVAspect(m_site, m_site.Project().GetOptionsData()->nCorrection, FALSE);
    PostProjectChangedToViews(0);
    m_document.Project().ClearAllDirty();
}

void CMainFrameDlg::AfterOpen(const QString& path, BOOL opened, const QString& error, const QStringList& missing,
                              BOOL clearDirty)
{
    // The document took the path when it read the file; after a failure the
    // project is empty and untitled.
    if (opened)
        addToRecentFiles(path);
    UpdateTitle();
    OnButtonBarNotify(ViewOrganise, 0);
    PostProjectChangedToViews(1);
    if (!opened)
        AfxMessageBox(openFailedText(path, error), MB_ICONHAND);
    if (!missing.isEmpty()) {
        CMissingFilesDlg dlg(this);
        QStringList files = missing;
        dlg.SetFileList(&files);
        dlg.OnInitDialog();
        dlg.exec();
    }
    SetTVAspect(m_site, m_site.Project().GetOptionsData()->nCorrection, FALSE);
    UpdateStatusPanes();
    if (clearDirty)
        m_document.Project().ClearAllDirty();
    // The project goes on without the files the dialog listed (it counts as
    // changed then, so that saving drops them from the file too). The views
    // showed it whole while the dialog was open: the album editor lets go of
    // the slides before they go, and every view loads the project again.
    if (!missing.isEmpty()) {
        m_pageEditor->DropMissingFiles(missing);
        PostProjectChangedToViews(1);
        UpdateStatusPanes();
    }
}

void CMainFrameDlg::OnFileOpen()
{
    if (SaveProject(TRUE, TRUE, TRUE) == IDCANCEL) {
        KeepSelectionAfterCancel(FALSE);
        return;
    }
    OnButtonBarNotify(ViewOrganise, 0);
    qfu::FileDialogRequest request;
    request.filters = qfu::ParseFileFilters(QString::asprintf("All Supported Project File(%s)|%s||", kProjectTypes,
                                                              kProjectTypes));
    const qfu::FileDialogAnswer answer = qfu::Prompts().OpenFile(this, request);
    if (answer.accepted && !answer.files.isEmpty()) {
        const QString path = answer.files.first();
        QString error;
        CStringArray missing;
        const BOOL opened = OpenProjectFrom(path, &error, &missing);
        AfterOpen(path, opened, error, missing, FALSE);
        return;
    }
    // Cancelled: the views still hear that a project is there.
    UpdateTitle();
    OnButtonBarNotify(ViewOrganise, 0);
    PostProjectChangedToViews(1);
    SetTVAspect(m_site, m_site.Project().GetOptionsData()->nCorrection, FALSE);
    UpdateStatusPanes();
}

void CMainFrameDlg::OpenProjectFile(const QString& path)
{
    if (SaveProject(TRUE, TRUE, FALSE) == IDCANCEL) {
        KeepSelectionAfterCancel(TRUE);
        return;
    }
    OnButtonBarNotify(ViewOrganise, 0);
    QString error;
    CStringArray missing;
    const BOOL opened = OpenProjectFrom(path, &error, &missing);
    AfterOpen(path, opened, error, missing, TRUE);
}

void CMainFrameDlg::OnFileSave()
{
    SaveProject(FALSE, TRUE, TRUE);
    UpdateTitle();
}

void CMainFrameDlg::OnFileSaveAs()
{
    m_document.SaveAs();
}

void CMainFrameDlg::OnExit()
{
    if (SaveProject(TRUE, TRUE, TRUE) == IDCANCEL)
        return;
    SaveWindowSettings();
    m_closing = true;
    done(QDialog::Accepted);
}

LRESULT CMainFrameDlg::OnOpenStartupProject()
{
    OnButtonBarNotify(ViewOrganise, 0);
    const QString file = GetMainApp() ? GetMainApp()->ParseCommandLineFile() : QString();
    if (!file.isEmpty())
        OpenProjectFile(file);
    return 1;
}
