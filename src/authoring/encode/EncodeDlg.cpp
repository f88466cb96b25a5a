#include "authoring/encode/EncodeDlg.h"

#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/core/MessageBoxes.h"
#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "app/skin/SkinMinor.h"
#include "authoring/encode/ProgressDisplay.h"
#include "controls/BitmapStatic.h"
#include "controls/SkinProgressBar.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/power/PowerOff.h"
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

// Switches the computer off at the end of a run when the user asked for it.
BOOL ShutdownComputer()
{
    QString error;
    if (!qfu::PowerOffService().PowerOff(&error)) {
        LogError("Power-off request failed: %s", qUtf8Printable(error));
        return FALSE;
    }
    return TRUE;
}

} // namespace

CEncodeDlg::CEncodeDlg(IRunDialogOwner* owner, CDVDProject* project, QWidget* parent)
    : CMessageReceiver<QDialog>(parent)
    , m_owner(owner)
    , m_project(project)
    , m_run(project)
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
    if (m_run.IsRunning()) {
        EncodeRunState& s = GetEncodeRunState();
        s.cancelFlag = 1;
        s.cancelEvent.set();
    }
    m_run.Wait();
    if (m_owner) {
        m_owner->SetRunCancelled(1);
        m_owner->SetRunDialog(nullptr);
    }
}

unsigned CEncodeDlg::elapsedMs() const
{
    return tickCount() - m_startTick;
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
    m_startTick = tickCount();
    m_overall->SetRange(0, 100);
    m_detailed->SetRange(0, 100);

    const _PROJECT_OPTIONS_DATA* opt = m_project->GetOptionsData();
    m_shutdown->setChecked(opt->bShutdownWhenDone != 0);
    m_albums->setText(QString::asprintf("%d", m_project->GetAlbumCount()));
    m_images->setText(QString::asprintf("%d", m_project->GetTotalImages()));
    m_discSize->setText(QString::asprintf("%d MB", EstimatedProjectSizeMB()));
    const unsigned frames = CDvdEncodeRun::TotalFrames(*m_project);
    m_playTime->setText(encodeprogress::FormatClock(frames / unsigned(m_project->Get_nFramesPerSecond())));

    if (!m_run.Start(CPostTarget(this))) {
        LogError("The DVD run could not start: another run is going.");
        onRunFailed(false, 0, LoadLangString(57402));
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
    m_elapsed->setText(encodeprogress::FormatClock(elapsedMs() / 1000));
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

void CEncodeDlg::onFramesDone(unsigned n)
{
    EncodeRunState& s = GetEncodeRunState();
    const encodeprogress::FramesProgress p = encodeprogress::ComputeFramesProgress(
        n, s.stageFrames.load(), s.lastReportedFrames.load(), s.framesDone.load(), s.runTotalFrames.load());
    if (!p.accepted)
        return;
    s.lastReportedFrames = n;
    m_detailed->SetPos(p.album.whole);
    m_detailed->SetText(p.album.text());
    m_overall->SetPos(p.overall.whole);
    m_overall->SetText(p.overall.text());
    if (p.overall.whole > 0)
        showEstimate(unsigned(elapsedMs() * 100.0 / p.overall.whole));
}

void CEncodeDlg::onBurnProgress(long long written, long long total)
{
    const encodeprogress::BurnProgress p = encodeprogress::ComputeBurnProgress(written, total);
    if (!p.accepted)
        return;
    m_detailed->SetPos(p.detail.whole);
    m_detailed->SetText(p.detail.text());
    m_overall->SetPos(p.overall.whole);
    m_overall->SetText(p.overall.text());
    if (p.detail.whole > 0)
        showEstimate(unsigned(m_timeBeforeBurn + (tickCount() - m_burnStartTick) * 100.0 / p.detail.whole));
}

void CEncodeDlg::mapMessages()
{
    auto text = [this](UINT id) {
        return [this, id](WPARAM, LPARAM, const QVariant&) -> LRESULT {
            setStatus(LoadLangString(id));
            return 0;
        };
    };
    MapMessage(WM_ENCODE_ALBUM_STARTED, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        setStatus(FormatText(LoadLangString(125), int(w) + 1));
        return 0;
    });
    MapMessage(WM_ENCODE_FRAMES_DONE, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        onFramesDone(unsigned(w));
        return 0;
    });
    MapMessage(WM_ENCODE_PERCENT, [this](WPARAM w, LPARAM l, const QVariant&) -> LRESULT {
        if (l != 0) {
            const unsigned p = unsigned(w) * 100u / unsigned(l);
            m_detailed->SetPos(int(p));
            m_detailed->SetText(QString::asprintf("%d%%", int(p)));
        }
        return 0;
    });
    MapMessage(WM_MENU_ENCODE_PHASE, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        const unsigned phase = unsigned(w);
        if (phase <= 2)
            setStatus(LoadLangString(126 + phase));
        else
            setStatus(FormatText(LoadLangString(124), int(phase - 2)));
        return 0;
    });
    MapMessage(WM_COMPILE_STARTED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        setStatus(LoadLangString(57422));
        m_detailed->SetText(LoadLangString(57422));
        return 0;
    });
    MapMessage(WM_COMPILE_PROGRESS, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        const encodeprogress::CompileProgress p = encodeprogress::ComputeCompileProgress(unsigned(w));
        m_detailed->SetPos(p.position);
        m_detailed->SetText(p.text);
        return 0;
    });
    MapMessage(WM_COMPILE_DONE, text(57517));
    MapMessage(WM_MKISO_PROGRESS, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        if (w <= 100)
            m_detailed->SetPos(int(w));
        return 0;
    });
    MapMessage(WM_MKISO_SIZE, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        m_discSize->setText(QString::asprintf("%d MB", int(w >> 9)));
        m_timeBeforeBurn = elapsedMs();
        m_burnStartTick = tickCount();
        setStatus(LoadLangString(57443));
        return 0;
    });
    MapMessage(WM_RECORDER_FORMAT_BEGIN, text(122));
    MapMessage(WM_RECORDER_FORMAT_DONE, text(123));
    MapMessage(WM_RECORDER_PERCENT, [this](WPARAM w, LPARAM l, const QVariant&) -> LRESULT {
        if (l > 0) {
            // A share done of a total (the engine posts percent of 100).
            const unsigned p = unsigned(std::min<qint64>(100, qint64(w) * 100 / qint64(l)));
            m_detailed->SetPos(int(p));
            m_detailed->SetText(QString::asprintf("%2d%%", int(p)));
        }
        return 0;
    });
    MapMessage(WM_RECORDER_WRITING, text(118));
    MapMessage(WM_RECORDER_DONE, text(119));
    // The recorder and the image writer report written of total alike.
    auto burnProgress = [this](WPARAM w, LPARAM l, const QVariant&) -> LRESULT {
        onBurnProgress((long long)w, (long long)l);
        return 0;
    };
    MapMessage(WM_RECORDER_PROGRESS, burnProgress);
    MapMessage(WM_RECORDER_FLUSH_CACHE, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        setStatus(LoadLangString(120));
        m_detailed->SetText(LoadLangString(57448));
        return 0;
    });
    MapMessage(WM_RECORDER_CANCELLED, text(121));
    MapMessage(WM_RECORDER_CLOSE_PHASE, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        static const UINT ids[] = {57441, 57442, 57445, 57446};
        const QString t = w < 4 ? LoadLangString(ids[w]) : QString();
        setStatus(t);
        m_detailed->SetText(t);
        return 0;
    });
    MapMessage(WM_RECORDER_PADDING, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        setStatus(QStringLiteral("Padding DVD..."));
        return 0;
    });
    MapMessage(WM_IMAGE_WRITE_BEGIN, text(137));
    MapMessage(WM_IMAGE_WRITE_DONE, text(138));
    MapMessage(WM_IMAGE_WRITE_PROGRESS, burnProgress);
    MapMessage(WM_IMAGE_WRITE_CANCELLED, text(139));
    MapMessage(WM_MUX_ERROR, [](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        MessageBoxText(LoadLangString(57500), MB_OK | MB_ICONERROR);
        return 0;
    });
    MapMessage(WM_MKISO_ERROR, [](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        MessageBoxText(LoadLangString(57499), MB_OK | MB_ICONERROR);
        return 0;
    });
    MapMessage(WM_DVD_RUN_FAILED, [this](WPARAM w, LPARAM l, const QVariant& payload) -> LRESULT {
        onRunFailed(w != 0, UINT(l), payload.toString());
        return 0;
    });
    MapMessage(WM_RUN_FINISHED, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        onRunFinished(unsigned(w));
        return 0;
    });
}

void CEncodeDlg::stopRunAndWait()
{
    EncodeRunState& s = GetEncodeRunState();
    s.cancelFlag = 1;
    s.cancelEvent.set();
    CancelEncodeAndWait();
    DvdEncodeGuard().WaitForSingleExit(TRUE);
    m_run.Wait();
}

void CEncodeDlg::onRunFailed(bool close, UINT stringId, const QString& text)
{
    Q_UNUSED(stringId);
    if (m_closing)
        return;
    m_ended = true;
    m_run.Wait();
    LogPrintf("The DVD run ended early: %s", qUtf8Printable(text));
    MessageBoxText(text, MB_OK | MB_ICONERROR);
    if (close) {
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
    EncodeRunState& s = GetEncodeRunState();
    s.cancelFlag = 1;
    s.cancelEvent.set();
    CancelEncodeAndWait();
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
