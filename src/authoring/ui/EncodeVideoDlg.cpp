#include "authoring/ui/EncodeVideoDlg.h"

#include "app/core/Helpers.h"
#include "app/core/MessageBoxes.h"
#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "authoring/encode/VideoFileNames.h"
#include "authoring/encode/VideoFileRun.h"
#include "authoring/jobs/ProgressDisplay.h"
#include "authoring/ui/RunTextTranslation.h"
#include "authoring/ui/ShutdownComputer.h"
#include "controls/SkinProgressBar.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimerEvent>

CEncodeVideoDlg::CEncodeVideoDlg(CDVDProject& project, QWidget* parent)
    : CMessageReceiver<QDialog>(parent)
    , m_project(project)
    , m_run(project, *this)
{
    setObjectName(QStringLiteral("CEncodeVideoDlg"));
    qfu::setControlId(this, IDD_ENCODE_VIDEO_DLG);
    setWindowTitle(QStringLiteral("Encoding Photo Album"));
    m_controls = BuildRunDialogControls(this, QStringLiteral("Time left:"), QStringLiteral("File size:"));
    m_controls.status->clear();
    m_controls.estimate->setText(QStringLiteral("--"));
    m_controls.size->setText(QStringLiteral("0 KB"));
    connect(m_controls.cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    MapRunMessages(*this, m_model, [this](const RunDisplayUpdate& u) { apply(u); });
}

CEncodeVideoDlg::~CEncodeVideoDlg()
{
    // The window goes: the run must not outlive it.
    m_run.Cancel();
    m_run.Wait();
}

int CEncodeVideoDlg::Ask(const RunText& question, UINT type)
{
    return AskForRun(this, question, type, &m_run.CancelEvent());
}

int CEncodeVideoDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

BOOL CEncodeVideoDlg::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    TranslateDialog(this, IDD_ENCODE_VIDEO_DLG);
    const unsigned total = unsigned(std::max(0, m_project.GetTotalFrames()));
    m_timer = startTimer(1000);
    m_model.Start(total, RunTickCount());
    ShowRunStart(m_controls, 12, m_project, total);
    showElapsed();
    if (!m_run.Start(CPostTarget(this))) {
        LogError("The video file run could not start: another run is going.");
        onFailed(RunFailure{RunText::id(57604), QStringLiteral("another run is going"), true});
    }
    return TRUE;
}

QString CEncodeVideoDlg::GetStatusText() const
{
    return m_controls.status->text();
}

void CEncodeVideoDlg::showElapsed()
{
    m_controls.elapsed->setText(encodeprogress::FormatClock(m_model.ElapsedMs(RunTickCount()) / 1000));
}

void CEncodeVideoDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer)
        showElapsed();
    else
        CMessageReceiver<QDialog>::timerEvent(event);
}

void CEncodeVideoDlg::apply(const RunDisplayUpdate& u)
{
    ApplyRunBars(m_controls, u);
    if (u.timeLeftMs)
        m_controls.estimate->setText(encodeprogress::FormatEstimate(*u.timeLeftMs / 1000));
    if (u.fileSizeText)
        m_controls.size->setText(TranslateRunText(*u.fileSizeText));
    if (u.failure)
        onFailed(*u.failure);
    if (u.runEnded && *u.runEnded)
        onFinished();
    else if (u.runEnded && !m_closing) {
        // Ended without a reason the user must read: close.
        m_closing = true;
        killTimer(m_timer);
        QDialog::reject();
    }
}

QString CEncodeVideoDlg::FailureMessage(const RunFailure& failure)
{
    QString text = TranslateRunText(failure.message);
    if (!failure.detail.isEmpty())
        text += QStringLiteral("\n\n") + failure.detail;
    return text;
}

void CEncodeVideoDlg::onFailed(const RunFailure& failure)
{
    if (m_closing)
        return;
    m_closing = true;
    m_run.Wait();
    const QString text = FailureMessage(failure);
    m_controls.status->setText(TranslateRunText(failure.message));
    LogPrintf("The video file run ended early: %s", qUtf8Printable(text));
    MessageBoxText(text, MB_OK | MB_ICONERROR);
    killTimer(m_timer);
    QDialog::reject();
}

void CEncodeVideoDlg::onFinished()
{
    if (m_closing)
        return;
    m_run.Wait();
    LogPrintf("Video file run finished in %u ms.", m_model.ElapsedMs(RunTickCount()));
    killTimer(m_timer);
    if (m_controls.shutdown->isChecked()) {
        // The computer goes off; the window stays until then.
        ShutdownComputer();
        return;
    }
    m_closing = true;
    // The box names the folder the run made or filled (it opens afterwards).
    const bool bluray = m_project.GetEmOutputType() == CDVDProject::OutputTypeBluRay;
    const QString folder = bluray ? CVideoFileRun::BlurayFolder(m_project) : VideoOutputFolder();
    MessageBoxText(LoadLangString(bluray ? 290 : 263) + QStringLiteral("\n\n") + QDir::toNativeSeparators(folder),
                   MB_OK | MB_ICONINFORMATION);
    if (m_owner)
        PostMessage(m_owner, WM_OPEN_OUTPUT_FOLDER, 0, 0);
    QDialog::accept();
}

void CEncodeVideoDlg::cancelAndWait()
{
    m_cancelled = true;
    m_run.CancelAndWait();
    VideoEncodeGuard().WaitForSingleExit(TRUE);
}

void CEncodeVideoDlg::OnOK()
{
    if (m_closing)
        return;
    m_closing = true;
    cancelAndWait();
    killTimer(m_timer);
    QDialog::accept();
}

void CEncodeVideoDlg::OnCancel()
{
    if (m_closing) {
        // The run has ended (a shutdown that did not happen): just close.
        if (!m_run.IsRunning() && isVisible())
            QDialog::reject();
        return;
    }
    if (m_run.IsRunning() &&
        qfu::Prompts().MessageBox(this, LoadLangString(152), GetProductTitle(), MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    if (m_closing) // the run ended while the question was open
        return;
    m_closing = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_controls.cancel->setEnabled(false);
    cancelAndWait();
    QApplication::restoreOverrideCursor();
    killTimer(m_timer);
    QDialog::reject();
}

void CEncodeVideoDlg::reject()
{
    OnCancel();
}

void CEncodeVideoDlg::closeEvent(QCloseEvent* event)
{
    if (m_closing && !m_run.IsRunning()) {
        event->accept();
        return;
    }
    event->ignore();
    OnCancel();
}
