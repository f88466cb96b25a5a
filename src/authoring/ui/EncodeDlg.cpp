#include "authoring/ui/EncodeDlg.h"

#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/core/MessageBoxes.h"
#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "app/skin/SkinMinor.h"
#include "app/core/ProjectCommands.h"
#include "authoring/jobs/ProgressDisplay.h"
#include "authoring/ui/RunTextTranslation.h"
#include "authoring/ui/ShutdownComputer.h"
#include "burning/engines/GuiCall.h"
#include "burning/engines/MediaChecks.h"
#include "controls/BitmapStatic.h"
#include "controls/SkinProgressBar.h"
#include "datamodel/DVDProject.h"
#include "platform/burn/BurnEngine.h"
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

CEncodeDlg::CEncodeDlg(IRunDialogOwner* owner, CDVDProject& project, QWidget* parent)
    : CMessageReceiver<QDialog>(parent)
    , m_owner(owner)
    , m_project(project)
    , m_run(project, *this)
{
    setObjectName(QStringLiteral("CEncodeDlg"));
    qfu::setControlId(this, IDD_ENCODE_DLG);
    setWindowTitle(QStringLiteral("Burning Photo Album"));
    setFixedSize(506, 330);

    m_hint = new CBitmapStatic(this);
    qfu::setControlId(m_hint, IDC_ENCODE_HINT);
    m_hint->setGeometry(0, 0, 506, 50);
    m_status = makeLabel(this, IDC_ENCODE_STATUS, QStringLiteral("Progress Message"), QRect(15, 60, 476, 20));
    makeLabel(this, 1067, QStringLiteral("Overall progress:"), QRect(15, 86, 200, 18));
    m_overall = new CSkinProgressBar(this);
    qfu::setControlId(m_overall, IDC_ENCODE_OVERALL);
    m_overall->setGeometry(15, 106, 476, 20);
    makeLabel(this, 1068, QStringLiteral("Detailed progress:"), QRect(15, 132, 200, 18));
    m_detailed = new CSkinProgressBar(this);
    qfu::setControlId(m_detailed, IDC_ENCODE_DETAILED);
    m_detailed->setGeometry(15, 152, 476, 20);

    makeLabel(this, 1188, QStringLiteral("Time elapsed:"), QRect(15, 184, 110, 18));
    m_elapsed = makeLabel(this, IDC_ENCODE_ELAPSED, QStringLiteral("00:00:00"), QRect(125, 184, 110, 18));
    makeLabel(this, 1189, QStringLiteral("Time estimated:"), QRect(260, 184, 120, 18));
    m_estimated = makeLabel(this, IDC_ENCODE_ESTIMATED, QStringLiteral("00:00:00"), QRect(380, 184, 110, 18));
    makeLabel(this, 1192, QStringLiteral("Total albums:"), QRect(15, 206, 110, 18));
    m_albums = makeLabel(this, IDC_ENCODE_ALBUMS, QStringLiteral("0"), QRect(125, 206, 110, 18));
    makeLabel(this, 1196, QStringLiteral("Total images:"), QRect(260, 206, 120, 18));
    m_images = makeLabel(this, IDC_ENCODE_IMAGES, QStringLiteral("0"), QRect(380, 206, 110, 18));
    makeLabel(this, 1199, QStringLiteral("Disc size:"), QRect(15, 228, 110, 18));
    m_discSize = makeLabel(this, IDC_ENCODE_DISC_SIZE, QStringLiteral("0MB"), QRect(125, 228, 110, 18));
    makeLabel(this, 1558, QStringLiteral("Total time:"), QRect(260, 228, 120, 18));
    m_playTime = makeLabel(this, IDC_ENCODE_PLAY_TIME, QStringLiteral("12m:23s"), QRect(380, 228, 110, 18));

    m_shutdown = new QCheckBox(QStringLiteral("Shutdown the computer when done"), this);
    qfu::setControlId(m_shutdown, IDC_ENCODE_SHUTDOWN);
    m_shutdown->setGeometry(15, 285, 300, 22);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    qfu::setControlId(m_cancel, IDCANCEL);
    m_cancel->setGeometry(400, 282, 91, 28);
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    if (m_owner)
        m_owner->SetRunCancelled(0);
    mapMessages();
}

CEncodeDlg::~CEncodeDlg()
{
    // The window goes: the run must not outlive it.
    if (m_run.IsRunning())
        m_run.Cancel();
    m_run.Wait();
    if (m_owner) {
        m_owner->SetRunCancelled(1);
        m_owner->SetRunDialog(nullptr);
    }
}

void CEncodeDlg::SetBurnEngine(CBurnEngine* engine, bool paddingDvd)
{
    m_burnEngine = engine;
    m_run.SetBurnEngine(engine, paddingDvd);
}

bool CEncodeDlg::SaveProjectQuiet()
{
    return AskOnGuiThread(
               [] {
                   IProjectCommands* commands = GetProjectCommands();
                   if (!commands) {
                       LogError("No project commands: the project is not saved during the run.");
                       return 0;
                   }
                   return commands->SaveProjectDuringRun() ? 1 : 0;
               },
               &m_run.CancelEvent(), 0)
           != 0;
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

int CEncodeDlg::Ask(const RunText& question, UINT type)
{
    return AskOnGuiThread(
        [this, question, type] {
            return qfu::Prompts().MessageBox(this, TranslateRunText(question), GetProductTitle(), type);
        },
        &m_run.CancelEvent(), IDCANCEL);
}

int CEncodeDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

BOOL CEncodeDlg::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    TranslateDialog(this, IDD_ENCODE_DLG);
    if (m_owner)
        m_owner->SetRunDialog(this);
    if (CSkinMinor* skin = GetUiResources()) {
        const QImage hint = skin->m_hintBitmaps.LoadDialogHintBitmap(10);
        if (!hint.isNull())
            m_hint->SetBitmap(hint);
    }
    m_timer = startTimer(1000);
    const unsigned frames = CDvdEncodeRun::TotalFrames(m_project);
    m_model.Start(frames, tickCount());
    m_overall->SetRange(0, 100);
    m_detailed->SetRange(0, 100);

    const _PROJECT_OPTIONS_DATA* opt = m_project.GetOptionsData();
    m_shutdown->setChecked(opt->bShutdownWhenDone != 0);
    m_albums->setText(QString::asprintf("%d", m_project.GetAlbumCount()));
    m_images->setText(QString::asprintf("%d", m_project.GetTotalImages()));
    m_discSize->setText(QString::asprintf("%d MB", EstimatedProjectSizeMB()));
    m_playTime->setText(encodeprogress::FormatClock(frames / unsigned(m_project.Get_nFramesPerSecond())));

    if (!m_run.Start(CPostTarget(this))) {
        LogError("The DVD run could not start: another run is going.");
        onRunFailed(RunFailure{RunText::id(57402), QStringLiteral("another run is going"), false});
    }
    return TRUE;
}

void CEncodeDlg::setStatus(const QString& text)
{
    m_status->setText(text);
}

QString CEncodeDlg::GetStatusText() const
{
    return m_status->text();
}

void CEncodeDlg::SetProgressText(const QString& text)
{
    m_detailed->SetText(text);
}

void CEncodeDlg::ShowWritingProgress(int percent)
{
    m_detailed->SetText(QStringLiteral("Writing Disc,please wait..."));
    m_detailed->SetPos(percent);
    m_overall->SetPos(percent);
}

void CEncodeDlg::showElapsed()
{
    m_elapsed->setText(encodeprogress::FormatClock(m_model.ElapsedMs(tickCount()) / 1000));
}

void CEncodeDlg::showEstimate(unsigned ms)
{
    m_estimated->setText(encodeprogress::FormatEstimate(ms / 1000));
}

void CEncodeDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer)
        showElapsed();
    else
        CMessageReceiver<QDialog>::timerEvent(event);
}

void CEncodeDlg::mapMessages()
{
    for (const UINT message : CRunProgressModel::Messages())
        MapMessage(message, [this, message](WPARAM w, LPARAM l, const QVariant& payload) -> LRESULT {
            apply(m_model.OnMessage(message, w, l, payload, tickCount()));
            return 0;
        });
}

void CEncodeDlg::apply(const RunDisplayUpdate& u)
{
    if (u.status)
        setStatus(TranslateRunText(*u.status));
    if (u.detailPos)
        m_detailed->SetPos(*u.detailPos);
    if (u.detailText)
        m_detailed->SetText(TranslateRunText(*u.detailText));
    if (u.overallPos)
        m_overall->SetPos(*u.overallPos);
    if (u.overallText)
        m_overall->SetText(TranslateRunText(*u.overallText));
    if (u.estimateMs)
        showEstimate(*u.estimateMs);
    if (u.discSizeMB)
        m_discSize->setText(QString::asprintf("%d MB", *u.discSizeMB));
    if (u.errorBox)
        MessageBoxText(TranslateRunText(*u.errorBox), MB_OK | MB_ICONERROR);
    if (u.failure)
        onRunFailed(*u.failure);
    if (u.finishedMs)
        onRunFinished(*u.finishedMs);
}

void CEncodeDlg::stopRunAndWait()
{
    m_run.CancelAndWait();
}

void CEncodeDlg::onRunFailed(const RunFailure& failure)
{
    if (m_closing)
        return;
    m_ended = true;
    m_run.Wait();
    const QString text = TranslateRunText(failure.message);
    LogPrintf("The DVD run ended early: %s (%s)", qUtf8Printable(text), qUtf8Printable(failure.detail));
    MessageBoxText(text, MB_OK | MB_ICONERROR);
    if (failure.close) {
        m_closing = true;
        if (m_owner)
            m_owner->SetRunCancelled(1);
        QDialog::reject();
        return;
    }
    setStatus(text);
    m_cancel->setText(LookupDictionary(QStringLiteral("Close")));
    m_cancel->setEnabled(true);
}

void CEncodeDlg::onRunFinished(unsigned elapsed)
{
    if (m_closing)
        return;
    m_run.Wait();
    if (m_shutdown->isChecked())
        ShutdownComputer();
    else
        LogPrintf("Total Time: %ld ms", long(elapsed));
    OnOK();
}

void CEncodeDlg::OnOK()
{
    if (m_closing)
        return;
    m_closing = true;
    if (QWidget* ok = qfu::findControl(this, IDOK))
        ok->setEnabled(false);
    stopRunAndWait();
    if (m_owner)
        m_owner->SetRunCancelled(1);
    killTimer(m_timer);
    QDialog::accept();
}

void CEncodeDlg::OnCancel()
{
    if (m_closing)
        return;
    if (!m_ended) {
        if (qfu::Prompts().MessageBox(this, LoadLangString(152), GetProductTitle(), MB_YESNO | MB_ICONQUESTION) ==
            IDNO)
            return;
        m_closing = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cancel->setEnabled(false);
        stopRunAndWait();
        QApplication::restoreOverrideCursor();
    } else {
        m_closing = true;
        m_run.Wait();
    }
    if (m_owner)
        m_owner->SetRunCancelled(1);
    killTimer(m_timer);
    QDialog::reject();
}

void CEncodeDlg::reject()
{
    OnCancel();
}

void CEncodeDlg::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    OnCancel();
}
