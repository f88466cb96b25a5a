#include "authoring/ui/EncodeVideoDlg.h"

#include "app/core/Helpers.h"
#include "app/core/MessageBoxes.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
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

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr UINT IDS_OPEN_FOLDER_NOW = 57646; // "Do you want to open the folder now?"
}

CEncodeVideoDlg::CEncodeVideoDlg(CDVDProject& project, QWidget* parent)
    : CRunDialog(m_run, nullptr, IDD_ENCODE_VIDEO_DLG, parent)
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
    stopRunForGood();
}

void CEncodeVideoDlg::initialise()
{
    const unsigned total = unsigned(std::max(0, m_project.GetTotalFrames()));
    m_model.Start(total, RunTickCount());
    ShowRunStart(m_controls, 12, m_project, total);
    ShowRunElapsed(m_controls, m_model);
    startClock([this] { ShowRunElapsed(m_controls, m_model); });
}

void CEncodeVideoDlg::startRefused()
{
    const RunFailure failure{RunText::id(IDS_VIDEO_FILE_RUN_BUSY), QStringLiteral("another run is going"), true};
    runEnded([this, failure] { onFailed(failure); });
}

QString CEncodeVideoDlg::GetStatusText() const
{
    return StatusLineText(m_controls.status);
}

void CEncodeVideoDlg::apply(const RunDisplayUpdate& u)
{
    ApplyRunBars(m_controls, u);
    if (u.timeLeftMs)
        m_controls.estimate->setText(encodeprogress::FormatEstimate(*u.timeLeftMs / 1000));
    if (u.fileSizeText)
        m_controls.size->setText(TranslateRunText(*u.fileSizeText));
    if (u.failure)
        runEnded([this, failure = *u.failure] { onFailed(failure); });
    if (u.runEnded && *u.runEnded)
        runEnded([this] { onFinished(); });
    else if (u.runEnded)
        runEnded([this] { closeWith(QDialog::Rejected); }); // ended without a reason the user must read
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
    m_run.Wait();
    const QString text = FailureMessage(failure);
    ShowStatusLine(m_controls.status, TranslateRunText(failure.message));
    LogPrintf("The video file run ended early: %s", qUtf8Printable(text));
    MessageBoxText(text, MB_OK | MB_ICONERROR);
    closeWith(QDialog::Rejected);
}

void CEncodeVideoDlg::onFinished()
{
    m_run.Wait();
    LogPrintf("Video file run finished in %u ms.", m_model.ElapsedMs(RunTickCount()));
    stopClock();
    if (m_controls.shutdown->isChecked()) {
        // The computer goes off; the window stays until then.
        ShutdownComputer();
        return;
    }
    // The box names the folder the run made or filled; it opens only when
    // the user asks for it.
    const bool bluray = m_project.GetEmOutputType() == CDVDProject::OutputTypeBluRay;
    const QString folder = bluray ? CVideoFileRun::BlurayFolder(m_project) : VideoOutputFolder();
    const int answer = MessageBoxText(LoadLangString(bluray ? 290 : 263) + QStringLiteral("\n\n")
                                          + QDir::toNativeSeparators(folder) + QStringLiteral("\n\n")
                                          + LoadLangString(IDS_OPEN_FOLDER_NOW),
                                      MB_YESNO | MB_ICONINFORMATION);
    if (answer == IDYES && m_owner)
        PostMessage(m_owner, WM_OPEN_OUTPUT_FOLDER, 0, 0);
    closeWith(QDialog::Accepted);
}

void CEncodeVideoDlg::OnOK()
{
    closeWith(QDialog::Accepted);
}
