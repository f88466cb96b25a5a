#include "authoring/ui/menu/MenuMusicPage.h"

#include "app/core/AudioCdImport.h"
#include "app/core/Helpers.h"
#include "app/core/MessageBoxes.h"
#include "app/core/SystemChecks.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/settings/AppSettings.h"
#include "authoring/ui/menu/MenuIds.h"
#include "authoring/ui/menu/MenuImagePage.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/audio/MusicPlayer.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/PromptService.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimerEvent>

namespace {

constexpr const char* kMusicFilter = "Music Files(*.mp3;*.wma;*.wav)|*.mp3;*.wma;*.wav|\t\tMP3 (*.mp3)|*.mp3|"
                                     "Windows Media Audio(*.wma)|*.wma|Wave(*.wav)|*.wav||";

} // namespace

CMenuMusicPage::CMenuMusicPage(IViewSite& site, QWidget* parent) : CMenuOptionPage(IDD_MENU_MUSIC, site, parent)
{
    setObjectName(QStringLiteral("CMenuMusicPage"));
    resize(460, 188);
    m_label = qfu::createControl<QLabel>(this, IDC_MENU_MUSIC_LABEL, QRect(10, 2, 440, 20));
    m_label->setText(QStringLiteral("Set Background Music for DVD Menu"));
    m_list = qfu::createControl<QListWidget>(this, IDC_MENU_MUSIC_LIST, QRect(10, 22, 300, 74));
    // The buttons are wide enough for the play time Play shows while the
    // music plays ("Stopp[00:01/03:00]").
    m_add = qfu::createControl<QPushButton>(this, IDC_MENU_ADD, QRect(318, 22, 132, 24));
    m_add->setText(QStringLiteral("&Add"));
    m_delete = qfu::createControl<QPushButton>(this, IDC_MENU_DELETE, QRect(318, 48, 132, 24));
    m_delete->setText(QStringLiteral("&Delete"));
    m_play = qfu::createControl<QPushButton>(this, IDC_MENU_MUSIC_PLAY, QRect(318, 74, 132, 24));
    m_play->setText(QStringLiteral("Play"));
    m_import = qfu::createControl<QPushButton>(this, IDC_MENU_IMPORT_CD, QRect(230, 100, 220, 24));
    m_import->setText(QStringLiteral("Import From AudioCD"));
    // The ripping dialog belongs to the album module; the main window
    // installs it (app/core/AudioCdImport.h).
    m_import->setEnabled(CanImportAudioCD());
    m_group = qfu::createControl<QGroupBox>(this, IDC_MENU_DURATION_GROUP, QRect(10, 126, 440, 60));
    m_group->setTitle(QStringLiteral("DVD menu duration"));
    m_fixed = qfu::createControl<QRadioButton>(this, IDC_MENU_FIXED_DURATION, QRect(20, 142, 190, 20));
    m_fixed->setText(QStringLiteral("set fixed duration (Seconds):"));
    m_duration = qfu::createControl<QSpinBox>(this, IDC_MENU_DURATION_EDIT, QRect(214, 140, 60, 22));
    m_duration->setRange(1, 600);
    m_asMusic = qfu::createControl<QRadioButton>(this, IDC_MENU_MUSIC_DURATION, QRect(20, 163, 420, 20));
    m_asMusic->setText(QStringLiteral("Set as long as music file. ( Require more time to encode)"));
    auto* radios = new QButtonGroup(this);
    radios->addButton(m_fixed);
    radios->addButton(m_asMusic);

    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_play, &QPushButton::clicked, this, [this] { OnPlay(); });
    connect(m_import, &QPushButton::clicked, this, [this] { OnImportAudioCD(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        StopPreview();
        StartPreview();
    });
    connect(m_fixed, &QRadioButton::clicked, this, [this] { SaveDurationOptions(); });
    connect(m_asMusic, &QRadioButton::clicked, this, [this] { SaveDurationOptions(); });
    connect(m_duration, &QSpinBox::valueChanged, this, [this] {
        if (!m_loading)
            SaveDurationOptions();
    });
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        Reload();
        afterListChange();
        return 1;
    });
    MapMessage(WM_AUDIO_TRACK_RIPPED, [this](WPARAM, LPARAM, const QVariant& path) -> LRESULT {
        OnTrackRipped(path.toString());
        return 1;
    });
    MapMessage(WM_PAGE_VISIBLE, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        if (w == 0)
            StopPreview();
        return 0;
    });
    MapMessage(WM_COMMAND, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        if (int(w) == IDC_MENU_ADD)
            OnAdd();
        return 0;
    });
}

CMenuMusicPage::~CMenuMusicPage()
{
    StopPreview();
}

BOOL CMenuMusicPage::OnInitDialog()
{
    CMenuOptionPage::OnInitDialog();
    m_import->setEnabled(CanImportAudioCD());
    Reload();
    afterListChange();
    return TRUE;
}

void CMenuMusicPage::Reload()
{
    m_list->clear();
    for (const QString& f : Project()->GetDiscMenuBackgroundMusic())
        m_list->addItem(f);
    LoadDurationOptions();
}

void CMenuMusicPage::afterListChange()
{
    if (m_list->count() > 0 && m_list->currentRow() < 0)
        m_list->setCurrentRow(0);
    m_delete->setEnabled(m_list->count() > 0);
    m_play->setEnabled(m_list->count() > 0);
}

void CMenuMusicPage::LoadDurationOptions()
{
    const _PROJECT_OPTIONS_DATA* o = Project()->GetOptionsData();
    m_loading = true;
    m_duration->setValue(o->nMenuDuration);
    m_fixed->setChecked(o->bFixedMenuDuration != 0);
    m_asMusic->setChecked(o->bFixedMenuDuration == 0);
    m_duration->setEnabled(o->bFixedMenuDuration != 0);
    m_loading = false;
}

void CMenuMusicPage::SaveDurationOptions()
{
    _PROJECT_OPTIONS_DATA* o = Project()->GetOptionsData();
    if (m_fixed->isChecked()) {
        o->bFixedMenuDuration = 1;
        o->nMenuDuration = m_duration->value();
    } else {
        o->bFixedMenuDuration = 0;
    }
    m_duration->setEnabled(m_fixed->isChecked());
    MarkMenuChanged();
}

void CMenuMusicPage::appendFile(const QString& path)
{
    // The program's default music stands in until the user picks music: the
    // first file of the user's replaces it rather than joining it.
    CStringArray& music = Project()->GetDiscMenuBackgroundMusic();
    const QString standIn = QFileInfo(GetDefaultMusicFile()).absoluteFilePath();
    for (int i = int(music.size()) - 1; i >= 0; --i) {
        if (QFileInfo(music.at(i)).absoluteFilePath() != standIn || path == music.at(i))
            continue;
        if (m_playing)
            StopPreview();
        music.removeAt(i);
        delete m_list->takeItem(i);
    }
    m_list->addItem(path);
    Project()->GetDiscMenuBackgroundMusic() << path;
    MarkMenuChanged();
}

void CMenuMusicPage::OnAdd()
{
    const QStringList files = PickMenuFiles(this, QStringLiteral("LastAudioPath"), QString::fromLatin1(kMusicFilter));
    const auto sayCannotUse = [this](const QString& path) {
        qfu::Prompts().MessageBox(this, FormatText(LoadLangString(IDS_MUSIC_FILE_CORRUPT_FORMAT), qUtf8Printable(path)),
                                  LoadLangString(IDS_INVALID_FILE_CAPTION), MB_OK | MB_ICONEXCLAMATION);
    };
    int accepted = 0;
    for (const QString& path : files) {
        const QFileInfo fi(path);
        if (!fi.exists())
            continue; // cannot be examined: skipped without a word
        if (!CDVDProject::IsMusicFileSizeAccepted(path)) {
            sayCannotUse(path);
            continue;
        }
        if (CDVDProject::GetMusicDuration(path) <= 0) {
            // No sound that can be decoded: said as the album's music list
            // says it, or the missing decoders are named instead.
            if (!WarnMissingServicePack())
                sayCannotUse(path);
            continue;
        }
        appendFile(path);
        ++accepted;
    }
    if (accepted == 0)
        return;
    m_list->setCurrentRow(m_list->count() - 1);
    m_delete->setEnabled(true);
    m_play->setEnabled(true);
    saveMenuMusicSetting();
}

void CMenuMusicPage::OnDelete()
{
    const int sel = m_list->currentRow();
    CStringArray& music = Project()->GetDiscMenuBackgroundMusic();
    if (sel < 0 || sel >= music.size())
        return;
    if (m_playing)
        StopPreview();
    delete m_list->takeItem(sel);
    music.removeAt(sel);
    MarkMenuChanged();
    const bool left = m_list->count() > 0;
    if (left)
        m_list->setCurrentRow(qMin(sel, m_list->count() - 1));
    m_delete->setEnabled(left);
    m_play->setEnabled(left);
    saveMenuMusicSetting();
}

void CMenuMusicPage::OnTrackRipped(const QString& path)
{
    if (!QFileInfo::exists(path) || !CDVDProject::IsMusicFileSizeAccepted(path))
        return;
    appendFile(path);
    m_list->setCurrentRow(m_list->count() - 1);
    m_delete->setEnabled(true);
    m_play->setEnabled(true);
    saveMenuMusicSetting();
}

void CMenuMusicPage::OnImportAudioCD()
{
    // Each ripped track arrives as WM_AUDIO_TRACK_RIPPED (OnTrackRipped).
    ImportAudioCD(this, WM_AUDIO_TRACK_RIPPED, this);
}

void CMenuMusicPage::saveMenuMusicSetting()
{
    CGeneralSettings& general = GetAppSettings()->m_general;
    general.m_arrMenuBkMusic.clear();
    for (int i = 0; i < m_list->count(); ++i)
        if (!m_list->item(i)->text().isEmpty())
            general.m_arrMenuBkMusic << m_list->item(i)->text();
    general.SaveMenuMusic();
}

void CMenuMusicPage::OnPlay()
{
    if (m_playing)
        StopPreview();
    else
        StartPreview();
}

QString CMenuMusicPage::PlayTimeText(qint64 elapsedMs, int lengthSeconds)
{
    return QString::asprintf(LoadLangString(IDS_MUSIC_PLAY_TIME).toUtf8().constData(), int(elapsedMs / 60000),
                             int((elapsedMs / 1000) % 60), lengthSeconds / 60, lengthSeconds % 60);
}

void CMenuMusicPage::StartPreview()
{
    const QListWidgetItem* item = m_list->currentItem();
    if (!item || item->text().isEmpty())
        return;
    const QString path = item->text();
    m_lengthSeconds = CDVDProject::GetMusicDuration(path);
    if (!m_player)
        m_player = CreateMusicPlayer();
    m_player->Play({path}, [this] {
        StopPreview();
        SayWhyMusicNotPlayed(this, m_player->ErrorText());
    });
    m_play->setText(PlayTimeText(0, m_lengthSeconds));
    m_timer = startTimer(500);
    m_playing = true;
    if (!m_player->ErrorText().isEmpty()) { // no sound output: nothing to wait for
        StopPreview();
        SayWhyMusicNotPlayed(this, m_player->ErrorText());
    }
}

void CMenuMusicPage::StopPreview()
{
    if (m_timer) {
        killTimer(m_timer);
        m_timer = 0;
    }
    if (m_player)
        m_player->Stop();
    if (m_playing)
        m_play->setText(LoadLangString(IDS_MENU_MUSIC_PLAY));
    m_playing = false;
}

void CMenuMusicPage::updatePlayText()
{
    if (m_playing && m_player)
        m_play->setText(PlayTimeText(m_player->PositionMs(), m_lengthSeconds));
}

void CMenuMusicPage::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer)
        updatePlayText();
    else
        CMenuOptionPage::timerEvent(event);
}

void CMenuMusicPage::hideEvent(QHideEvent* event)
{
    CMenuOptionPage::hideEvent(event);
    StopPreview();
}
