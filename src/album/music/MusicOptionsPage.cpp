#include "album/music/MusicOptionsPage.h"

#include "album/media/GeneralValues.h"
#include "album/media/MusicRefusal.h"
#include "album/transitions/RandomTransitionDlg.h"
#include "app/core/Helpers.h"
#include "app/core/MessageBoxes.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "app/settings/AppSettings.h"
#include "controls/ColorPickerButton.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/audio/MusicPlayer.h"
#include "mediaplatform/pellary/PanZoom.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

namespace {

const char kMusicFilter[] = "Music Files(*.mp3;*.WMA;*.wav)|*.mp3;*.WMA;*.wav|\t\t"
                            "MP3 (*.mp3)|*.mp3|Windows Media Audio(*.wma)|*.wma|Wave(*.wav)|*.wav||";
constexpr int kPlayTickMs = 500;

using qfu::withId;

CTransitionSettings& section()
{
    return GetAppSettings()->m_transition;
}

} // namespace

CMusicOptionsPage::CMusicOptionsPage(QWidget* parent)
    : QWidget(parent)
{
    auto* musicGroup = withId(new QGroupBox(QStringLiteral("Default background music"), this), 1089);
    m_view = withId(new QTreeWidget(musicGroup), 1087);
    m_view->setRootIsDecorated(false);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setHeaderLabels(
        {LoadLangString(IDS_COLUMN_NAME), LoadLangString(IDS_COLUMN_LENGTH), LoadLangString(IDS_COLUMN_PATH)});
    m_view->setColumnWidth(0, 100);
    m_view->setColumnWidth(1, 60);
    m_view->setColumnWidth(2, 200);
    m_view->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_view->setMinimumHeight(110);
    auto* add = withId(new QPushButton(QStringLiteral("&Add"), musicGroup), 1111);
    auto* remove = withId(new QPushButton(QStringLiteral("Re&move"), musicGroup), 1112);
    auto* up = withId(new QPushButton(QStringLiteral("Move &Up"), musicGroup), 1113);
    auto* down = withId(new QPushButton(QStringLiteral("Move &Down"), musicGroup), 1114);
    m_play = withId(new QPushButton(QStringLiteral("&Play"), musicGroup), 1115);
    m_play->setMinimumWidth(130);
    m_fade = withId(new QCheckBox(QStringLiteral("Enable background music &fade in && out"), musicGroup), 1349);
    m_loop = withId(new QCheckBox(QStringLiteral("&Loop audio"), musicGroup), 1354);
    m_random = withId(new QCheckBox(QStringLiteral("Randomly select music from above list"), musicGroup), 1443);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add, remove, up, down, m_play})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* musicGrid = new QGridLayout(musicGroup);
    musicGrid->addWidget(m_view, 0, 0);
    musicGrid->addLayout(buttons, 0, 1);
    musicGrid->addWidget(m_random, 1, 0, 1, 2);
    musicGrid->addWidget(m_fade, 2, 0, 1, 2);
    musicGrid->addWidget(m_loop, 3, 0, 1, 2);

    auto* slideGroup = withId(new QGroupBox(QStringLiteral("Photos and transitions"), this), 1103);
    m_transition = withId(new QSpinBox(slideGroup), 1095);
    m_transition->setRange(0, 30);
    m_photo = withId(new QSpinBox(slideGroup), 1099);
    m_photo->setRange(0, 99);
    m_colour = withId(new CColorPickerButton(slideGroup), 1154);
    m_colour->setFixedSize(70, 24);
    m_panZoom = withId(new QCheckBox(QStringLiteral("Apply the &Pan && Zoom effect"), slideGroup), 1261);
    m_wholePanZoom =
        withId(new QCheckBox(QStringLiteral("Pan&&Zoom during the whole photo display duration"), slideGroup), 1262);
    m_tooltips = withId(new QCheckBox(QStringLiteral("Show Tooltips in Transition&&Music Window"), slideGroup), 1446);
    auto* reset = withId(new QPushButton(QStringLiteral("&Reset"), slideGroup), 1428);
    auto* subset = withId(new QPushButton(QStringLiteral("Subset of Transistion Effect"), slideGroup), 1449);
    auto* grid = new QGridLayout(slideGroup);
    grid->addWidget(withId(new QLabel(QStringLiteral("Transition duration:"), slideGroup), 1094), 0, 0);
    grid->addWidget(m_transition, 0, 1);
    grid->addWidget(withId(new QLabel(QStringLiteral("sec(s)"), slideGroup), 1098), 0, 2);
    grid->addWidget(withId(new QLabel(QStringLiteral("Photo duration:"), slideGroup), 1096), 1, 0);
    grid->addWidget(m_photo, 1, 1);
    grid->addWidget(withId(new QLabel(QStringLiteral("sec(s)"), slideGroup), 1101), 1, 2);
    grid->addWidget(withId(new QLabel(QStringLiteral("Background color:"), slideGroup), 1153), 2, 0);
    grid->addWidget(m_colour, 2, 1, 1, 2);
    grid->addWidget(m_panZoom, 3, 0, 1, 3);
    grid->addWidget(m_wholePanZoom, 4, 0, 1, 3);
    grid->addWidget(m_tooltips, 5, 0, 1, 3);
    auto* row = new QHBoxLayout;
    row->addWidget(reset);
    row->addWidget(subset);
    row->addStretch(1);
    grid->addLayout(row, 6, 0, 1, 3);
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(musicGroup, 1);
    layout->addWidget(slideGroup);

    m_timer = new QTimer(this);
    m_timer->setInterval(kPlayTickMs);
    connect(m_timer, &QTimer::timeout, this, &CMusicOptionsPage::ShowPlayTime);
    connect(add, &QPushButton::clicked, this, &CMusicOptionsPage::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CMusicOptionsPage::OnRemove);
    connect(up, &QPushButton::clicked, this, &CMusicOptionsPage::OnMoveUp);
    connect(down, &QPushButton::clicked, this, &CMusicOptionsPage::OnMoveDown);
    connect(m_play, &QPushButton::clicked, this, &CMusicOptionsPage::OnPlay);
    connect(reset, &QPushButton::clicked, this, &CMusicOptionsPage::OnReset);
    connect(subset, &QPushButton::clicked, this, &CMusicOptionsPage::OnSubset);
}

CMusicOptionsPage::~CMusicOptionsPage()
{
    StopPreview();
}

BOOL CMusicOptionsPage::OnInitDialog()
{
    TranslateDialog(this, IDD);
    m_music = section().m_arrBackgroundMusic;
    FillMusicList();
    LoadFields();
    m_random->setChecked(section().m_bMusicRandOrder != 0);
    m_tooltips->setChecked(section().m_bShowTooltips != 0);
    return TRUE;
}

void CMusicOptionsPage::LoadFields()
{
    const CTransitionSettings& s = section();
    m_transition->setValue(int(s.m_dwDurationOne));
    m_photo->setValue(int(s.m_dwDurationTwo));
    m_colour->SetPickedColor(s.m_dwBackgroundColor);
    m_loop->setChecked(s.m_dwDurationType == 0);
    m_panZoom->setChecked(s.m_bAutoPanZoom != 0);
    m_fade->setChecked(s.m_bMusicFadeInOut != 0);
    m_wholePanZoom->setChecked(s.m_bContinueAfterPanZoom != 0);
}

void CMusicOptionsPage::OnReset()
{
    // A fresh section holds the defaults; the one in use stays as it is.
    CTransitionSettings defaults;
    m_transition->setValue(int(defaults.m_dwDurationOne));
    m_photo->setValue(int(defaults.m_dwDurationTwo));
    m_colour->SetPickedColor(defaults.m_dwBackgroundColor);
    m_loop->setChecked(defaults.m_dwDurationType == 0);
    m_panZoom->setChecked(defaults.m_bAutoPanZoom != 0);
    m_fade->setChecked(defaults.m_bMusicFadeInOut != 0);
    m_wholePanZoom->setChecked(defaults.m_bContinueAfterPanZoom != 0);
}

void CMusicOptionsPage::OnOK()
{
    StopPreview();
    CTransitionSettings& s = section();
    s.m_dwDurationOne = DWORD(m_transition->value());
    s.m_dwDurationTwo = DWORD(m_photo->value());
    s.m_dwBackgroundColor = m_colour->GetPickedColor();
    s.m_dwDurationType = m_loop->isChecked() ? 0 : 1;
    s.m_bAutoPanZoom = m_panZoom->isChecked() ? 1 : 0;
    s.m_bMusicFadeInOut = m_fade->isChecked() ? 1 : 0;
    s.m_bMusicRandOrder = m_random->isChecked() ? 1 : 0;
    s.m_bShowTooltips = m_tooltips->isChecked() ? 1 : 0;
    s.m_bContinueAfterPanZoom = m_wholePanZoom->isChecked() ? 1 : 0;
    CZoomPan::EnableBounce(s.m_bContinueAfterPanZoom);
    s.m_arrBackgroundMusic = m_music;
    s.Save();
}

// --- the music list -------------------------------------------------------------------

void CMusicOptionsPage::FillMusicList()
{
    m_view->clear();
    for (const QString& path : m_music) {
        const QFileInfo file(path);
        auto* row = new QTreeWidgetItem(m_view);
        row->setText(0, file.fileName());
        row->setText(1, file.exists() ? QStringLiteral("%1s").arg(CDVDProject::GetMusicDuration(path))
                                      : QStringLiteral("???"));
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setText(2, file.path());
    }
}

int CMusicOptionsPage::SelectedRow() const
{
    const QList<QTreeWidgetItem*> rows = m_view->selectedItems();
    return rows.isEmpty() ? -1 : m_view->indexOfTopLevelItem(rows.first());
}

void CMusicOptionsPage::SelectRow(int row)
{
    if (QTreeWidgetItem* item = m_view->topLevelItem(row)) {
        m_view->setCurrentItem(item);
        item->setSelected(true);
        m_view->scrollToItem(item);
    }
}

void CMusicOptionsPage::OnAdd()
{
    const QStringList files = pickFiles(this, QStringLiteral("LastAudioPath"), kMusicFilter, true);
    bool first = true;
    for (const QString& path : files) {
        if (!QFileInfo(path).isFile())
            continue;
        if (!CDVDProject::IsMusicFileSizeAccepted(path)) {
            qfu::Prompts().MessageBox(this,
                                      FormatText(LoadLangString(IDS_MUSIC_FILE_CORRUPT_FORMAT), qUtf8Printable(path)),
                                      LoadLangString(IDS_INVALID_FILE_CAPTION), MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        // A file whose length cannot be read would be skipped unseen.
        if (CDVDProject::GetMusicDuration(path) <= 0) {
            SayMusicCannotBeUsed(this, path);
            continue;
        }
        // The first file the user adds replaces the default music alone.
        if (first && m_music.size() == 1
            && QFileInfo(m_music.first()).fileName().compare(QLatin1String("default.mp3"), Qt::CaseInsensitive) == 0)
            m_music.clear();
        first = false;
        m_music << path;
    }
    if (files.isEmpty())
        return;
    FillMusicList();
    SelectRow(m_view->topLevelItemCount() - 1);
}

void CMusicOptionsPage::OnRemove()
{
    const int row = SelectedRow();
    if (row < 0) {
        AfxMessageBox(LoadLangString(IDS_SELECT_MUSIC_FIRST), MB_OK);
        return;
    }
    m_music.removeAt(row);
    FillMusicList();
    SelectRow(std::min(row, int(m_music.size()) - 1));
}

void CMusicOptionsPage::OnMoveUp()
{
    const int row = SelectedRow();
    if (row < 0) {
        AfxMessageBox(LoadLangString(IDS_SELECT_MUSIC_FIRST), MB_OK);
        return;
    }
    if (row == 0)
        return;
    m_music.swapItemsAt(row - 1, row);
    FillMusicList();
    SelectRow(row - 1);
}

void CMusicOptionsPage::OnMoveDown()
{
    const int row = SelectedRow();
    if (row < 0) {
        AfxMessageBox(LoadLangString(IDS_SELECT_MUSIC_FIRST), MB_OK);
        return;
    }
    if (row + 1 >= m_music.size())
        return;
    m_music.swapItemsAt(row, row + 1);
    FillMusicList();
    SelectRow(row + 1);
}

void CMusicOptionsPage::OnSubset()
{
    CRandomTransitionDlg dlg(TRUE, this);
    dlg.DoModal();
}

// --- preview --------------------------------------------------------------------------

void CMusicOptionsPage::OnPlay()
{
    if (m_playing) {
        StopPreview();
        return;
    }
    int row = SelectedRow();
    if (row < 0) {
        if (m_music.isEmpty()) {
            AfxMessageBox(LoadLangString(IDS_SELECT_MUSIC_FIRST), MB_OK);
            return;
        }
        row = 0;
        SelectRow(0);
    }
    StartPreview(m_music[row]);
}

void CMusicOptionsPage::StartPreview(const QString& path)
{
    m_totalSeconds = CDVDProject::GetMusicDuration(path);
    m_startMs = QDateTime::currentMSecsSinceEpoch();
    if (!m_player)
        m_player = CreateMusicPlayer();
    if (!m_playing)
        m_playIdleText = m_play->text();
    m_playing = true;
    ShowPlayTime();
    m_timer->start();
    // The player calls back on this thread when the file has played.
    m_player->Play({path}, [this] {
        StopPreview();
        SayWhyMusicNotPlayed(this, m_player->ErrorText());
    });
    if (!m_player->ErrorText().isEmpty()) { // no sound output: nothing to wait for
        StopPreview();
        SayWhyMusicNotPlayed(this, m_player->ErrorText());
    }
}

void CMusicOptionsPage::StopPreview()
{
    m_timer->stop();
    if (m_player)
        m_player->Stop();
    if (!m_playing)
        return;
    m_playing = false;
    // The button's own text keeps its access key; string 145 has none.
    m_play->setText(m_playIdleText.isEmpty() ? LoadLangString(IDS_MUSIC_PLAY) : m_playIdleText);
}

void CMusicOptionsPage::ShowPlayTime()
{
    const int elapsed = int((QDateTime::currentMSecsSinceEpoch() - m_startMs) / 1000);
    m_play->setText(FormatText(LoadLangString(IDS_MUSIC_PLAY_TIME), elapsed / 60, elapsed % 60, m_totalSeconds / 60,
                               m_totalSeconds % 60));
}
