#include "authoring/ui/EncodeVideoDlg.h"

#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/core/MessageBoxes.h"
#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "app/skin/SkinMinor.h"
#include "authoring/jobs/ProgressDisplay.h"
#include "authoring/ui/RunTextTranslation.h"
#include "authoring/ui/ShutdownComputer.h"
#include "burning/engines/GuiCall.h"
#include "controls/BitmapStatic.h"
#include "controls/SkinProgressBar.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimerEvent>

#include <chrono>

namespace {

unsigned tickCount()
{
    using namespace std::chrono;
    return unsigned(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

QLabel* makeLabel(QWidget* parent, int id, const QString& text, const QRect& rect)
{
    auto* label = new QLabel(text, parent);
    if (id)
        qfu::setControlId(label, id);
    label->setGeometry(rect);
    return label;
}

} // namespace

CEncodeVideoDlg::CEncodeVideoDlg(CDVDProject& project, QWidget* parent)
    : CMessageReceiver<QDialog>(parent)
    , m_project(project)
    , m_run(project, *this)
{
    setObjectName(QStringLiteral("CEncodeVideoDlg"));
    qfu::setControlId(this, IDD_ENCODE_VIDEO_DLG);
    setWindowTitle(QStringLiteral("Encoding Photo Album"));
    setFixedSize(506, 330);

    m_hint = new CBitmapStatic(this);
    qfu::setControlId(m_hint, 1453);
    m_hint->setGeometry(0, 0, 506, 50);
    m_status = makeLabel(this, 1066, QString(), QRect(15, 60, 476, 20));
    makeLabel(this, 1067, QStringLiteral("Overall progress:"), QRect(15, 86, 200, 18));
    m_overall = new CSkinProgressBar(this);
    qfu::setControlId(m_overall, 1065);
    m_overall->setGeometry(15, 106, 476, 20);
    makeLabel(this, 1068, QStringLiteral("Detailed progress:"), QRect(15, 132, 200, 18));
    m_detailed = new CSkinProgressBar(this);
    qfu::setControlId(m_detailed, 1069);
    m_detailed->setGeometry(15, 152, 476, 20);

    makeLabel(this, 1188, QStringLiteral("Time elapsed:"), QRect(15, 184, 110, 18));
    m_elapsed = makeLabel(this, 1190, QStringLiteral(" 0m:00s"), QRect(125, 184, 110, 18));
    makeLabel(this, 1189, QStringLiteral("Time left:"), QRect(260, 184, 120, 18));
    m_timeLeft = makeLabel(this, IDC_VIDEO_TIME_LEFT, QStringLiteral("--"), QRect(380, 184, 110, 18));
    makeLabel(this, 1192, QStringLiteral("Total albums:"), QRect(15, 206, 110, 18));
    m_albums = makeLabel(this, 1197, QStringLiteral("0"), QRect(125, 206, 110, 18));
    makeLabel(this, 1196, QStringLiteral("Total images:"), QRect(260, 206, 120, 18));
    m_images = makeLabel(this, 1198, QStringLiteral("0"), QRect(380, 206, 110, 18));
    makeLabel(this, 1199, QStringLiteral("File size:"), QRect(15, 228, 110, 18));
    m_fileSize = makeLabel(this, IDC_VIDEO_FILE_SIZE, QStringLiteral("0 KB"), QRect(125, 228, 130, 18));
    makeLabel(this, 1558, QStringLiteral("Total time:"), QRect(260, 228, 120, 18));
    m_playTime = makeLabel(this, 1244, QString(), QRect(380, 228, 110, 18));

    m_shutdown = new QCheckBox(QStringLiteral("Shutdown the computer when done"), this);
    qfu::setControlId(m_shutdown, 1186);
    m_shutdown->setGeometry(15, 285, 300, 22);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    qfu::setControlId(m_cancel, IDCANCEL);
    m_cancel->setGeometry(400, 282, 91, 28);
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    mapMessages();
}

CEncodeVideoDlg::~CEncodeVideoDlg()
{
    // The window goes: the run must not outlive it.
    m_run.Cancel();
    m_run.Wait();
}

int CEncodeVideoDlg::Ask(const RunText& question, UINT type)
{
    return AskOnGuiThread(
        [this, question, type] {
            return qfu::Prompts().MessageBox(this, TranslateRunText(question), GetProductTitle(), type);
        },
        &m_run.CancelEvent(), IDCANCEL);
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
    if (CSkinMinor* skin = GetUiResources()) {
        const QImage hint = skin->m_hintBitmaps.LoadDialogHintBitmap(12);
        if (!hint.isNull())
            m_hint->SetBitmap(hint);
    }
    m_overall->SetRange(0, 100);
    m_detailed->SetRange(0, 100);
    m_shutdown->setChecked(m_project.GetOptionsData()->bShutdownWhenDone != 0);
    m_albums->setText(QString::asprintf("%d", m_project.GetAlbumCount()));
    m_images->setText(QString::asprintf("%d", m_project.GetTotalImages()));
    const int total = std::max(0, m_project.GetTotalFrames());
    m_playTime->setText(encodeprogress::FormatClock(unsigned(total / std::max(1, m_project.Get_nFramesPerSecond()))));
    m_timer = startTimer(1000);
    m_model.Start(unsigned(total), tickCount());
    showElapsed();
    if (!m_run.Start(CPostTarget(this))) {
        LogError("The video file run could not start: another run is going.");
        onFailed(RunFailure{RunText::id(57604), QStringLiteral("another run is going"), true});
    }
    return TRUE;
}

QString CEncodeVideoDlg::GetStatusText() const
{
    return m_status->text();
}

void CEncodeVideoDlg::showElapsed()
{
    m_elapsed->setText(encodeprogress::FormatClock(m_model.ElapsedMs(tickCount()) / 1000));
}

void CEncodeVideoDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer)
        showElapsed();
    else
        CMessageReceiver<QDialog>::timerEvent(event);
}

void CEncodeVideoDlg::mapMessages()
{
    for (const UINT message : CRunProgressModel::Messages())
        MapMessage(message, [this, message](WPARAM w, LPARAM l, const QVariant& payload) -> LRESULT {
            apply(m_model.OnMessage(message, w, l, payload, tickCount()));
            return 0;
        });
}

void CEncodeVideoDlg::apply(const RunDisplayUpdate& u)
{
    if (u.status)
        m_status->setText(TranslateRunText(*u.status));
    if (u.detailPos)
        m_detailed->SetPos(*u.detailPos);
    if (u.detailText)
        m_detailed->SetText(TranslateRunText(*u.detailText));
    if (u.overallPos)
        m_overall->SetPos(*u.overallPos);
    if (u.overallText)
        m_overall->SetText(TranslateRunText(*u.overallText));
    if (u.timeLeftMs)
        m_timeLeft->setText(encodeprogress::FormatEstimate(*u.timeLeftMs / 1000));
    if (u.fileSizeText)
        m_fileSize->setText(TranslateRunText(*u.fileSizeText));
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
    m_status->setText(TranslateRunText(failure.message));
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
    LogPrintf("Video file run finished in %u ms.", m_model.ElapsedMs(tickCount()));
    killTimer(m_timer);
    if (m_shutdown->isChecked()) {
        // The computer goes off; the window stays until then.
        ShutdownComputer();
        return;
    }
    m_closing = true;
    MessageBoxById(m_project.GetEmOutputType() == CDVDProject::OutputTypeBluRay ? 290 : 263,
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
    m_cancel->setEnabled(false);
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
