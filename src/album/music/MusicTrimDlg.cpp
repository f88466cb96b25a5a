#include "album/music/MusicTrimDlg.h"

#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "app/skin/SkinMinor.h"
#include "controls/BitmapStatic.h"
#include "controls/SlideBar.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "controls/numeric/NumericControls.h"
#include "mediaplatform/audio/ClipAudioPlayer.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kTickMs = 10;
constexpr COLORREF kFace = 0xD8E9EC;

using qfu::withId;

CCoolButtonBar* trimBar()
{
    CSkinMinor* ui = GetUiResources();
    return ui ? ui->m_barAudioTrim : nullptr;
}

} // namespace

CMusicTrimDlg::CMusicTrimDlg(_AUDIO_SOURCE* source, BOOL playAtOnce, QWidget* parent)
    : CMessageReceiver<QDialog>(parent)
    , m_source(source)
    , m_playAtOnce(playAtOnce)
{
    setWindowTitle(QStringLiteral("Edit Background Music of Photo Album"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(kFace & 0xff, (kFace >> 8) & 0xff, (kFace >> 16) & 0xff));
    setPalette(pal);

    m_hint = withId(new CBitmapStatic(this), 1453);
    m_hint->setFixedHeight(60);
    auto* nameLabel = withId(new QLabel(QStringLiteral("Audio File Name:"), this), 1442);
    m_path = withId(new QLabel(this), 1413);
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_path->setMinimumWidth(380);
    m_slideBar = withId(new CSlideBar(this), 0xFFFF);
    m_slideBar->background = kFace;
    m_slideBar->setFixedHeight(24);
    m_clock = withId(new CDigitSpinCtrl(this), 1425);
    m_clock->setFixedSize(150, 36);
    m_clock->mouseEnabled = false;
    m_barHost = withId(new QWidget(this), 1441);
    m_barHost->setFixedHeight(30);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qfu::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qfu::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMusicTrimDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMusicTrimDlg::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_hint, 0, 0, 1, 3);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(m_path, 1, 1, 1, 2);
    grid->addWidget(m_slideBar, 2, 0, 1, 3);
    grid->addWidget(m_barHost, 3, 0, 1, 2);
    grid->addWidget(m_clock, 3, 2, Qt::AlignRight);
    grid->addWidget(buttons, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    m_timer = new QTimer(this);
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &CMusicTrimDlg::OnTick);
}

CMusicTrimDlg::~CMusicTrimDlg()
{
    ReleasePlayer();
    // The bar is the skin's, shared with later dialogs.
    if (CCoolButtonBar* bar = trimBar(); bar && bar->GetWnd() == m_barHost)
        bar->UnsubclassWindow();
}

int CMusicTrimDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

BOOL CMusicTrimDlg::OnInitDialog()
{
    if (m_initDone)
        return m_player != nullptr;
    m_initDone = true;
    TranslateDialog(this, IDD);
    if (CSkinMinor* ui = GetUiResources()) {
        m_hint->SetBitmap(ui->m_hintBitmaps.LoadDialogHintBitmap(7));
        const CSkinMiscBitmaps& misc = ui->m_miscBitmaps;
        m_slideBar->SetBitmaps(misc.m_bitmap1, misc.m_bitmap2, misc.m_bitmap3);
        m_slideBar->setFixedHeight(std::max({24, misc.m_bitmap1.height(), misc.m_bitmap3.height()}));
    }
    if (CCoolButtonBar* bar = trimBar()) {
        bar->SubclassWindow(m_barHost);
        bar->SetNotifyMessage(this, WM_TRIM_BAR);
        bar->EnableToolTip(IDS_TIP_TRIM_START);
        m_barHost->setFixedSize(531, bar->GetSize().height());
    }

    if (m_source) {
        m_fileLength = std::max(0, m_source->nLength);
        if (m_source->nStart >= 0)
            m_trimStart = m_source->nStart;
        if (m_source->nEnd >= 0)
            m_trimEnd = m_source->nEnd;
        m_path->setText(m_source->strPathName);
    }
    m_clock->background = 0;
    m_clock->colour = 0xC8C8C8;
    m_clock->unlitColour = 0x282828;
    m_clock->customUnlit = TRUE;
    m_clock->marginOn = false;
    m_clock->SetText(QStringLiteral("00:00.00"));

    m_state = Stopped;
    m_player = CreateClipAudioPlayer();
    if (!m_player || !m_source || !m_player->Open(m_source->strPathName)) {
        LogPrintf("Music trim: cannot play %s", m_source ? qUtf8Printable(m_source->strPathName) : "");
        m_player.reset();
        EnableBarButton(PlayButton, false);
        QApplication::beep();
    } else {
        m_player->SetEndedCallback([this] { Stop(); });
        EnableBarButton(PlayButton, true);
        setWindowTitle(LookupDictionary(QStringLiteral("Trim Audio - %1")).arg(m_source->strPathName));
    }
    EnableBarButton(PauseButton, false);
    EnableBarButton(StopButton, false);

    ShowRange();
    SetBar(PercentOf(m_trimStart));
    // A file of no length cannot be positioned in: the bar stays still and
    // the clip keeps its own values.
    m_slideBar->setEnabled(m_player && m_fileLength > 0);
    if (m_player && m_fileLength > 0)
        SeekToBar();
    if (m_player && m_playAtOnce)
        PostMessage(this, WM_TRIM_BAR, PlayButton);
    return m_player != nullptr;
}

// --- positions ------------------------------------------------------------------

int CMusicTrimDlg::PercentOf(qint64 ms) const
{
    if (m_fileLength <= 0)
        return 0;
    return int(std::clamp<qint64>(ms * 100 / m_fileLength, 0, 100));
}

void CMusicTrimDlg::SetBar(int percent)
{
    m_slideBar->SetPos(percent);
}

void CMusicTrimDlg::ShowRange()
{
    m_slideBar->rangeStart = unsigned(std::max(0, m_trimStart));
    m_slideBar->rangeEnd = unsigned(std::max(0, m_trimEnd));
    m_slideBar->total = unsigned(std::max(0, m_fileLength));
    m_slideBar->update();
}

void CMusicTrimDlg::SeekToBar()
{
    if (!m_player || m_fileLength <= 0)
        return;
    const qint64 position = qint64(m_slideBar->GetPos()) * m_fileLength / 100;
    m_player->Seek(position);
    ShowTime(position);
}

void CMusicTrimDlg::ShowTime(qint64 ms)
{
    ms = std::max<qint64>(0, ms);
    m_clock->SetText(QString::asprintf("%02d:%02d.%02d", int(ms / 1000 / 60), int(ms / 1000 % 60),
                                       int(ms % 1000 / 10)));
}

QString CMusicTrimDlg::ClockText() const
{
    return m_clock->GetText();
}

void CMusicTrimDlg::OnTick()
{
    if (!m_player)
        return;
    const qint64 position = m_player->PositionMs();
    if (position < m_trimEnd) {
        SetBar(PercentOf(position));
        ShowTime(position);
    } else if (m_state == Running) {
        Stop();
    }
}

void CMusicTrimDlg::SetStart()
{
    if (!m_player || m_fileLength <= 0)
        return;
    m_trimStart = int(qint64(m_fileLength) * m_slideBar->GetPos() / 100);
    ShowRange();
}

void CMusicTrimDlg::SetEnd()
{
    if (!m_player || m_fileLength <= 0)
        return;
    m_trimEnd = int(qint64(m_fileLength) * m_slideBar->GetPos() / 100);
    ShowRange();
    SetBar(PercentOf(m_trimStart));
    SeekToBar();
}

void CMusicTrimDlg::Home()
{
    if (m_fileLength <= 0)
        return;
    const int p = PercentOf(m_trimStart);
    SetBar(m_slideBar->GetPos() == p ? 0 : p);
    SeekToBar();
}

void CMusicTrimDlg::End()
{
    if (m_fileLength <= 0)
        return;
    const int p = PercentOf(m_trimEnd);
    SetBar(m_slideBar->GetPos() == p ? 100 : p);
    SeekToBar();
}

// --- playback ---------------------------------------------------------------------

void CMusicTrimDlg::EnableBarButton(int index, bool on)
{
    CCoolButtonBar* bar = trimBar();
    if (!bar || bar->GetWnd() != m_barHost)
        return;
    if (on)
        bar->EnableButton(index, TRUE);
    else
        bar->DisableButton(index, TRUE);
}

void CMusicTrimDlg::Play()
{
    if (!m_player)
        return;
    if (!m_player->Play()) {
        LogError("Music trim: playback did not start");
        return;
    }
    m_state = Running;
    EnableBarButton(PlayButton, false);
    EnableBarButton(StopButton, true);
    EnableBarButton(PauseButton, true);
    m_timer->start();
}

void CMusicTrimDlg::Pause()
{
    if (!m_player)
        return;
    if (m_state == Paused) {
        Play();
    } else if (m_state == Running) {
        m_timer->stop();
        if (m_player->Pause())
            m_state = Paused;
        else
            LogError("Music trim: pause failed");
        EnableBarButton(PauseButton, false);
        EnableBarButton(PlayButton, true);
    }
}

void CMusicTrimDlg::Stop()
{
    m_timer->stop();
    if (m_state != Stopped && m_player) {
        if (m_player->Stop())
            m_state = Stopped;
        else
            LogError("Music trim: stop failed");
    }
    EnableBarButton(PlayButton, m_player != nullptr);
    EnableBarButton(StopButton, false);
    EnableBarButton(PauseButton, false);
    if (m_player) {
        m_player->Seek(m_trimStart);
        OnTick();
    }
}

void CMusicTrimDlg::ReleasePlayer()
{
    m_timer->stop();
    if (m_player) {
        m_player->SetEndedCallback({});
        if (m_state != Stopped)
            m_player->Stop();
        m_state = Stopped;
        m_player.reset();
    }
}

// --- closing -------------------------------------------------------------------------

void CMusicTrimDlg::accept()
{
    // A clip that ends before it starts would have a negative length and
    // shift every later clip of the album.
    if (m_trimEnd < m_trimStart) {
        qfu::Prompts().MessageBox(this, LoadLangString(IDS_TRIM_END_BEFORE_START), windowTitle(),
                                  MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ReleasePlayer();
    if (m_source) {
        m_source->nStart = m_trimStart;
        m_source->nEnd = m_trimEnd;
    }
    QDialog::accept();
}

void CMusicTrimDlg::reject()
{
    ReleasePlayer();
    QDialog::reject();
}

LRESULT CMusicTrimDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload)
{
    if (message == WM_SLIDEBAR_CLICK) {
        SeekToBar(); // the bar already stands where it was clicked
        return 1;
    }
    if (message != WM_TRIM_BAR)
        return CMessageTarget::OnMessage(message, wParam, lParam, payload);
    switch (int(wParam)) {
    case SetStartButton: SetStart(); break;
    case SetEndButton: SetEnd(); break;
    case PlayButton: Play(); break;
    case PauseButton: Pause(); break;
    case StopButton: Stop(); break;
    case HomeButton: Home(); break;
    case EndButton: End(); break;
    default: break;
    }
    return 1;
}
