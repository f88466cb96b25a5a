#include "authoring/ui/EncodeDlg.h"

#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/core/MessageBoxes.h"
#include "app/dialogs/ErrorInfoDlg.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "app/skin/SkinMinor.h"
#include "app/core/ProjectCommands.h"
#include "authoring/jobs/ProgressDisplay.h"
#include "authoring/ui/RunTextTranslation.h"
#include "authoring/ui/ShutdownComputer.h"
#include "platform/ui/GuiCall.h"
#include "authoring/ui/disc/MediaChecks.h"
#include "controls/BitmapStatic.h"
#include "controls/SkinProgressBar.h"
#include "datamodel/DVDProject.h"
#include "platform/burn/BurnEngine.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

CEncodeDlg::CEncodeDlg(IRunDialogOwner* owner, CDVDProject& project, QWidget* parent)
    : CRunDialog(m_run, owner, IDD_ENCODE_DLG, parent)
    , m_project(project)
    , m_run(project, *this)
{
    setObjectName(QStringLiteral("CEncodeDlg"));
    qfu::setControlId(this, IDD_ENCODE_DLG);
    setWindowTitle(QStringLiteral("Burning Photo Album"));

    m_controls = BuildRunDialogControls(this, QStringLiteral("Time estimated:"), QStringLiteral("Disc size:"));
    connect(m_controls.cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    MapRunMessages(*this, m_model, [this](const RunDisplayUpdate& u) { apply(u); });
}

CEncodeDlg::~CEncodeDlg()
{
    stopRunForGood();
}

void CEncodeDlg::SetBurnEngine(CBurnEngine* engine, bool paddingDvd)
{
    m_burnEngine = engine;
    m_run.SetBurnEngine(engine, paddingDvd);
}

bool CEncodeDlg::SaveProjectQuiet()
{
    return SaveProjectForRun(&m_run.CancelEvent());
}

bool CEncodeDlg::WaitForMedium()
{
    CBurnEngine* engine = m_burnEngine;
    _PROJECT_OPTIONS_DATA* options = m_project.GetOptionsData();
    return AskOnGuiThread(
               [engine, options] { return int(LoadAndCheckRecorderMedia(engine, options)); },
               &m_run.CancelEvent(), 0)
           != 0;
}

void CEncodeDlg::initialise()
{
    startClock([this] { ShowRunElapsed(m_controls, m_model); });
    const unsigned frames = CDvdEncodeRun::TotalFrames(m_project);
    m_model.Start(frames, RunTickCount());
    ShowRunStart(m_controls, 10, m_project, frames);
    m_controls.size->setText(QString::asprintf("%d MB", EstimatedProjectSizeMB()));
}

void CEncodeDlg::startRefused()
{
    const RunFailure failure{RunText::id(IDS_RUN_ERROR), QStringLiteral("another run is going"), false};
    runEnded([this, failure] { onRunFailed(failure); });
}

void CEncodeDlg::setStatus(const QString& text)
{
    ShowStatusLine(m_controls.status, text);
}

QString CEncodeDlg::GetStatusText() const
{
    return StatusLineText(m_controls.status);
}

void CEncodeDlg::SetProgressText(const QString& text)
{
    m_controls.detailed->SetText(text);
}

void CEncodeDlg::ShowWritingProgress(int percent)
{
    m_controls.detailed->SetText(QStringLiteral("Writing Disc,please wait..."));
    m_controls.detailed->SetPos(percent);
    m_controls.overall->SetPos(percent);
}

void CEncodeDlg::showEstimate(unsigned ms)
{
    m_controls.estimate->setText(encodeprogress::FormatEstimate(ms / 1000));
}

void CEncodeDlg::apply(const RunDisplayUpdate& u)
{
    ApplyRunBars(m_controls, u);
    if (u.estimateMs)
        showEstimate(*u.estimateMs);
    if (u.discSizeMB)
        m_controls.size->setText(QString::asprintf("%d MB", *u.discSizeMB));
    if (u.errorBox)
        showErrorInfo(TranslateRunText(*u.errorBox));
    if (u.failure)
        runEnded([this, failure = *u.failure] { onRunFailed(failure); });
    if (u.finishedMs)
        runEnded([this, ms = *u.finishedMs] { onRunFinished(ms); });
}

void CEncodeDlg::onRunFailed(const RunFailure& failure)
{
    m_run.Wait();
    // The run has ended: its time stands while the reason is read and Close waits.
    stopClock();
    const QString text = TranslateRunText(failure.message);
    LogPrintf("The DVD run ended early: %s (%s)", qUtf8Printable(text), qUtf8Printable(failure.detail));
    // The cause (the tool and its reason) under the message, not only in the log.
    // The processing-error dialog heads its text "Error Information:"
    // itself: a message that is only that heading and the detail shows the
    // detail there, or the heading came twice.
    if (failure.message.stringId == IDS_RUN_ERROR_INFO && !failure.detail.isEmpty())
        showErrorInfo(failure.detail);
    else
        showErrorInfo(failure.detail.isEmpty() || text.contains(failure.detail)
                          ? text
                          : text + QStringLiteral("\n\n") + failure.detail);
    if (failure.close) {
        closeWith(QDialog::Rejected);
        return;
    }
    setStatus(text);
    m_controls.cancel->setText(LookupDictionary(QStringLiteral("Close")));
    m_controls.cancel->setEnabled(true);
    // Only now: while the error box was open, Cancel was not yet Close.
    m_ended = true;
}

void CEncodeDlg::showErrorInfo(const QString& text)
{
    // The processing-error dialog: the error, the trouble-shooting link and
    // View Log, where the tools' own messages are.
    CErrorInfoDlg info(this);
    info.m_strErrorInfo = text;
    info.DoModal();
}

void CEncodeDlg::onRunFinished(unsigned elapsed)
{
    m_run.Wait();
    if (m_controls.shutdown->isChecked())
        ShutdownComputer();
    else
        LogPrintf("Total Time: %ld ms", long(elapsed));
    OnOK();
}

void CEncodeDlg::OnOK()
{
    if (isClosing())
        return;
    if (QWidget* ok = qfu::findControl(this, IDOK))
        ok->setEnabled(false);
    closeWith(QDialog::Accepted);
}
