#include "album/music/AudioCDImportDlg.h"

#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "app/skin/ResourceBitmap.h"
#include "app/skin/SkinMinor.h"
#include "controls/BitmapStatic.h"
#include "controls/IconButton.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/audio/ClipAudioPlayer.h"
#include "mediaplatform/cdaudio/CdAudioDisc.h"
#include "mediaplatform/cdaudio/CdMediaWatch.h"
#include "mediaplatform/cdaudio/CdRipRun.h"
#include "platform/core/Paths.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

using namespace cdaudio;

namespace {

using qfu::withId;

// Posted when a listened track has played to its end.
constexpr UINT WM_LISTENED_TRACK_ENDED = 0x7a0;

QString lengthText(int sectors)
{
    return QString::asprintf("%02d:%02d", sectors / 4500, sectors / 75 % 60);
}

} // namespace

CAudioCDImportDlg::CAudioCDImportDlg(CDVDProject& project, QWidget* parent)
    : CMessageReceiver<QDialog>(parent)
    , m_project(project)
{
    setWindowTitle(LoadLangString(IDS_AUDIO_CD_CAPTION));
    m_hint = withId(new CBitmapStatic(this), 1453);
    m_hint->setFixedHeight(60);
    m_drives = withId(new QComboBox(this), 1243);
    m_drives->setMinimumWidth(260);
    m_refresh = withId(new QPushButton(QStringLiteral("Refresh TOC"), this), 1082);
    m_play = withId(new CIconButton(QString(), this), 1127);
    m_stopButton = withId(new CIconButton(QString(), this), 1287);
    m_eject = withId(new CIconButton(QString(), this), 1031);
    // The resource library's 16 x 16 icons: play 236, stop 234, eject 235.
    const std::pair<CIconButton*, UINT> icons[] = {{m_play, 236}, {m_stopButton, 234}, {m_eject, 235}};
    for (const auto& [button, id] : icons) {
        QImage icon;
        if (!LoadResourceBitmap(&icon, id) || !button->SetIcon(icon, 16, 16))
            LogPrintf("Audio CD: icon %u is missing", id);
        button->setFixedSize(28, 24);
    }
    // The dialog's translation covers texts, not tooltips: the dictionary gives them.
    m_play->setToolTip(LookupDictionary(QStringLiteral("Play")));
    m_stopButton->setToolTip(LookupDictionary(QStringLiteral("Stop")));
    m_eject->setToolTip(LookupDictionary(QStringLiteral("Eject")));
    m_list = withId(new QTreeWidget(this), 1021);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({LoadLangString(IDS_COLUMN_TRACK_NUMBER), LoadLangString(IDS_COLUMN_TITLE),
                             LoadLangString(IDS_COLUMN_TRACK_LENGTH), LoadLangString(IDS_COLUMN_STATUS)});
    m_list->setColumnWidth(ColumnNumber, 60); // the tick box and "00"
    m_list->setColumnWidth(ColumnTitle, 160);
    m_list->setColumnWidth(ColumnLength, 75);
    m_list->setColumnWidth(ColumnStatus, 150);
    m_list->setMinimumSize(450, 220);
    m_status = withId(new QLabel(this), 1281);
    m_status->setMinimumWidth(300);
    m_extract = withId(new QPushButton(QStringLiteral("&Extract"), this), 1282);
    m_close = withId(new QPushButton(QStringLiteral("&Close"), this), 1286);
    // Kept hidden: its (translated) text is what Extract reads while ripping.
    m_cancelText = withId(new QPushButton(QStringLiteral("Cancel"), this), 1285);
    m_cancelText->hide();

    auto* driveRow = new QHBoxLayout;
    driveRow->addWidget(withId(new QLabel(QStringLiteral("Device:"), this), 1279));
    driveRow->addWidget(m_drives, 1);
    driveRow->addWidget(m_eject);
    driveRow->addWidget(m_refresh);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_play);
    bottom->addWidget(m_stopButton);
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_extract);
    bottom->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hint);
    layout->addLayout(driveRow);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);

    connect(m_extract, &QPushButton::clicked, this, &CAudioCDImportDlg::OnExtract);
    connect(m_refresh, &QPushButton::clicked, this, &CAudioCDImportDlg::ReadTOC);
    connect(m_play, &QPushButton::clicked, this, &CAudioCDImportDlg::OnPlay);
    connect(m_stopButton, &QPushButton::clicked, this, &CAudioCDImportDlg::StopRun);
    connect(m_eject, &QPushButton::clicked, this, &CAudioCDImportDlg::OnEject);
    connect(m_close, &QPushButton::clicked, this, &CAudioCDImportDlg::reject);
    connect(m_drives, &QComboBox::activated, this, [this] { ReadTOC(); });
    connect(m_list, &QTreeWidget::itemChanged, this, [this] { UpdateSummary(); });
    // A disc put in or taken out is noticed while nothing runs.
    m_mediaTimer = new QTimer(this);
    m_mediaTimer->setInterval(kMediaPollMs);
    connect(m_mediaTimer, &QTimer::timeout, this, &CAudioCDImportDlg::CheckMedium);
}

void CAudioCDImportDlg::CheckMedium()
{
    if (m_state != Idle)
        return;
    if (NeroMode()) {
        if (NeroMediumChanged()) {
            LogPrintf("Audio CD: the medium in %s changed", qUtf8Printable(CurrentDrive()));
            ReadNeroTOC();
        }
        return;
    }
    if (!m_watch || m_watch->Drive() != CurrentDrive() || m_watch->Changed()) {
        LogPrintf("Audio CD: the medium in %s changed", qUtf8Printable(CurrentDrive()));
        ReadTOC();
    }
}

CAudioCDImportDlg::~CAudioCDImportDlg()
{
    m_run.reset(); // cancels and joins
    if (m_player)
        m_player->SetEndedCallback({});
}

void CAudioCDImportDlg::SetTarget(QObject* target, UINT message)
{
    m_target = target;
    m_targetMessage = message;
}

int CAudioCDImportDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

BOOL CAudioCDImportDlg::OnInitDialog()
{
    if (m_initDone)
        return TRUE;
    m_initDone = true;
    TranslateDialog(this, IDD);
    m_extractText = m_extract->text();
    if (CSkinMinor* ui = GetUiResources())
        m_hint->SetBitmap(ui->m_hintBitmaps.LoadDialogHintBitmap(5));
    if (NeroMode()) {
        FillNeroDrives();
    } else {
        m_drives->addItems(ListDrives());
        if (m_drives->count() > 0)
            m_drives->setCurrentIndex(0);
    }
    ReadTOC();
    EnableControls();
    m_mediaTimer->start();
    return TRUE;
}

QString CAudioCDImportDlg::CurrentDrive() const
{
    return m_drives->currentText();
}

QString CAudioCDImportDlg::DiscFolder() const
{
    return qfu::joinPath(qfu::joinPath(m_project.Get_strTempFilePathBase(), QStringLiteral("AudioCD")),
                         QString::asprintf("DISC#%X", m_discId));
}

// --- the table of contents ----------------------------------------------------------

void CAudioCDImportDlg::ReadTOC()
{
    if (NeroMode()) {
        ReadNeroTOC();
        return;
    }
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    m_starts.clear();
    m_lengths.clear();
    m_discId = 0;
    // The watch looks at the drive whose table is shown, from this reading on.
    if (!m_watch || m_watch->Drive() != CurrentDrive())
        m_watch = std::make_unique<cdaudio::CCdMediaWatch>(CurrentDrive());
    CCdAudioDisc disc;
    if (CurrentDrive().isEmpty() || !disc.Open(CurrentDrive())) {
        if (!CurrentDrive().isEmpty())
            LogPrintf("Audio CD: %s", qUtf8Printable(disc.ErrorText()));
        UpdateSummary();
        return;
    }
    m_discId = disc.DiscId();
    for (const Track& t : disc.Tracks())
        if (t.audio)
            AddTrackRow(t.startLsn, t.sectors);
    if (QTreeWidgetItem* first = m_list->topLevelItem(0))
        m_list->setCurrentItem(first);
    UpdateSummary();
}

void CAudioCDImportDlg::AddTrackRow(int start, int sectors)
{
    const int k = m_list->topLevelItemCount();
    auto* row = new QTreeWidgetItem(m_list);
    row->setText(ColumnNumber, QString::asprintf("%02d", k + 1));
    row->setText(ColumnTitle, FormatText(LoadLangString(IDS_TRACK_TITLE_FORMAT), k + 1));
    row->setText(ColumnLength, lengthText(sectors));
    row->setTextAlignment(ColumnLength, Qt::AlignRight | Qt::AlignVCenter);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(ColumnNumber, Qt::Unchecked);
    row->setData(ColumnNumber, Qt::UserRole, k);
    m_starts << start;
    m_lengths << sectors;
}

void CAudioCDImportDlg::UpdateSummary()
{
    if (m_list->topLevelItemCount() == 0) {
        // Without any drive, inserting a disc cannot help: say what is missing.
        m_status->setText(m_drives->count() == 0 ? LookupDictionary(QStringLiteral("No CD drive was found."))
                                                 : LoadLangString(IDS_NO_AUDIO_CD));
        return;
    }
    int count = 0;
    int total = 0;
    for (int row : CheckedRows()) {
        ++count;
        total += m_lengths.value(row);
    }
    if (count > 0)
        m_status->setText(
            FormatText(LoadLangString(IDS_TRACKS_SELECTED_FORMAT), count, total / 4500, total / 75 % 60, total % 75));
    else
        m_status->setText(LoadLangString(IDS_NO_TRACKS_SELECTED));
}

QList<int> CAudioCDImportDlg::CheckedRows() const
{
    QList<int> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->checkState(ColumnNumber) == Qt::Checked)
            rows << i;
    return rows;
}

void CAudioCDImportDlg::SetRowStatus(int row, const QString& text)
{
    if (QTreeWidgetItem* item = m_list->topLevelItem(row)) {
        const QSignalBlocker quiet(m_list);
        item->setText(ColumnStatus, text);
    }
}

bool CAudioCDImportDlg::CheckRows()
{
    if (m_list->topLevelItemCount() == 0) {
        // Without any drive, inserting a disc cannot help: say what is missing.
        const QString text = m_drives->count() == 0 ? LookupDictionary(QStringLiteral("No CD drive was found."))
                                                    : LoadLangString(IDS_NO_TRACKS_FOUND);
        qfu::Prompts().MessageBox(this, text, windowTitle(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (CheckedRows().isEmpty()) {
        AfxMessageBox(LoadLangString(IDS_SELECT_TRACK_FIRST), MB_OK);
        return false;
    }
    return true;
}

// --- ripping and listening --------------------------------------------------------------

void CAudioCDImportDlg::OnExtract()
{
    if (m_state == Ripping) {
        StopRun();
        return;
    }
    if (!CheckRows())
        return;
    if (NeroMode())
        NeroExtract();
    else
        StartRip(CheckedRows(), false);
}

void CAudioCDImportDlg::OnPlay()
{
    if (m_state != Idle || !CheckRows())
        return;
    // A track is listened to from a copy read off the disc first.
    if (NeroMode())
        NeroRip(CheckedRows(), true);
    else
        StartRip(CheckedRows(), true);
}

void CAudioCDImportDlg::StartRip(const QList<int>& rows, bool forListening)
{
    QList<RipTrack> tracks;
    for (int row : rows) {
        SetRowStatus(row, QString());
        tracks << RipTrack{row, m_starts.value(row), m_lengths.value(row),
                           m_list->topLevelItem(row)->text(ColumnTitle)};
    }
    const QString folder = forListening ? qfu::joinPath(m_project.Get_strTempFilePath(), QStringLiteral("Listen"))
                                        : DiscFolder();
    m_runForListening = forListening;
    m_toListen.clear();
    m_run = std::make_unique<CCdRipRun>(CurrentDrive(), folder, tracks, CPostTarget(this));
    m_state = forListening ? Playing : Ripping;
    UpdateButtons();
    m_run->Start();
}

void CAudioCDImportDlg::PlayNextListened()
{
    if (m_state != Playing)
        return;
    if (m_playingRow >= 0)
        SetRowStatus(m_playingRow, QString());
    if (m_toListen.isEmpty()) {
        m_playingRow = -1;
        m_state = Idle;
        EnableControls();
        return;
    }
    const QString next = m_toListen.takeFirst();
    m_playingRow = next.section(QLatin1Char('|'), 0, 0).toInt();
    const QString path = next.section(QLatin1Char('|'), 1);
    if (!m_player)
        m_player = CreateClipAudioPlayer();
    m_player->SetEndedCallback([this] { PostMessage(this, WM_LISTENED_TRACK_ENDED); });
    if (!m_player->Open(path) || !m_player->Play()) {
        SetRowStatus(m_playingRow, LoadLangString(IDS_RIP_TRACK_ERROR));
        m_toListen.clear();
        PlayNextListened();
        return;
    }
    SetRowStatus(m_playingRow, LoadLangString(IDS_PLAY_STARTING));
}

void CAudioCDImportDlg::StopRun()
{
    // NeroAPI extracts on this thread, further down the stack: the flag ends
    // it when NeroAPI next reports progress.
    if (NeroMode() && m_state != Idle)
        m_neroCancel = true;
    if (m_run) {
        m_run->Cancel();
        // The dialog stays responsive while the worker ends; it is joined
        // before the dialog goes on.
        while (m_run->IsRunning()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        m_run->Wait(1000);
        QApplication::processEvents(); // its last messages
    }
    if (m_state == Playing) {
        if (m_player)
            m_player->Stop();
        if (m_playingRow >= 0)
            SetRowStatus(m_playingRow, QString());
        m_toListen.clear();
        m_playingRow = -1;
        m_state = Idle;
        EnableControls();
    }
}

void CAudioCDImportDlg::OnEject()
{
    if (NeroMode()) {
        NeroEject();
    } else {
        CCdAudioDisc disc;
        if (disc.Open(CurrentDrive()))
            disc.Eject();
    }
    ReadTOC();
}

void CAudioCDImportDlg::reject()
{
    StopRun();
    QApplication::processEvents(); // the run's last messages
    QDialog::reject();
}

void CAudioCDImportDlg::UpdateButtons()
{
    const bool idle = m_state == Idle;
    for (QWidget* w : {static_cast<QWidget*>(m_refresh), static_cast<QWidget*>(m_drives),
                       static_cast<QWidget*>(m_close), static_cast<QWidget*>(m_play)})
        w->setEnabled(idle);
    // Without a drive there is nothing to eject (Play and Extract say so).
    m_eject->setEnabled(idle && m_drives->count() > 0);
    m_extract->setEnabled(m_state != Playing);
    m_stopButton->setEnabled(m_state == Playing);
    m_extract->setText(m_state == Ripping ? QStringLiteral("&") + m_cancelText->text() : m_extractText);
}

void CAudioCDImportDlg::EnableControls()
{
    UpdateButtons();
}

LRESULT CAudioCDImportDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload)
{
    const int row = int(wParam);
    switch (message) {
    case WM_RIP_PROGRESS:
        if (m_runForListening)
            return 0;
        SetRowStatus(row, FormatText(LoadLangString(IDS_RIP_PERCENT_FORMAT), int(lParam / 10)));
        m_status->setText(FormatText(LoadLangString(IDS_RIP_TRACK_FORMAT), row + 1));
        return 0;
    case WM_RIP_TRACK_ERROR: SetRowStatus(row, LoadLangString(IDS_RIP_TRACK_ERROR)); return 0;
    case WM_RIP_TRACK_STARTED:
        if (!m_runForListening)
            SetRowStatus(row, LoadLangString(IDS_RIP_STARTING));
        return 0;
    case WM_RIP_TRACK_CANCELLED:
        SetRowStatus(row, m_runForListening ? QString() : LoadLangString(IDS_RIP_TRACK_CANCELLED));
        return 0;
    case WM_RIP_TRACK_DONE:
        if (m_runForListening) {
            m_toListen << QStringLiteral("%1|%2").arg(row).arg(payload.toString());
            return 0;
        }
        SetRowStatus(row, LoadLangString(IDS_RIP_TRACK_DONE));
        if (m_target)
            PostMessage(m_target, m_targetMessage, 0, 0, payload.toString());
        return 0;
    case WM_RIP_FINISHED: {
        const int result = int(wParam);
        if (m_runForListening) {
            if (result == RipSucceeded && m_state == Playing) {
                PlayNextListened();
            } else if (m_state == Playing && m_playingRow < 0) {
                m_state = Idle;
                EnableControls();
            }
            return 0;
        }
        m_state = Idle;
        // Only a clean run says it succeeded.
        m_status->setText(result == RipSucceeded ? LoadLangString(IDS_RIP_DONE)
                          : result == RipCancelled ? LoadLangString(IDS_RIP_CANCELLED)
                                                   : LoadLangString(IDS_RIP_FAILED));
        EnableControls();
        return 0;
    }
    case WM_LISTENED_TRACK_ENDED:
        PlayNextListened();
        return 0;
    default: break;
    }
    return CMessageTarget::OnMessage(message, wParam, lParam, payload);
}
