#include "album/options/AlbumOptionsOneDlg.h"

#include "album/media/AlbumEditorRoles.h"
#include "album/options/DragListCtrl.h"
#include "app/core/ViewSite.h"
#include "album/timeline/TimelineCtrl.h"
#include "album/timeline/TimelineTracks.h"
#include "album/transitions/TransitionDragList.h"
#include "album/preview/TransitionPreview.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "app/settings/AppSettings.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "controls/ColorPickerButton.h"
#include "controls/HoverTipWnd.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "datamodel/DVDAlbumImage.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/GdiHelpers.h"
#include "render/transitions/TransitionCatalogue.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Built-in English of the page's texts (the language file's section 160 wins).
struct Text {
    int id;
    const char* english;
};
constexpr Text kTexts[] = {
    {1089, "Background music:"}, {1090, "Transition effects:"}, {1103, "Album settings"},
    {1094, "Transition duration:"}, {1096, "Photo duration:"}, {1098, "sec(s)"}, {1101, "sec(s)"},
    {1109, "Slideshow duration:"}, {1108, "Audio duration:"}, {1153, "Background color:"},
    {1261, "Pan&&Zoom"}, {1349, "Fade in&&out"}, {1354, "Loop audio"}, {1450, "Transitions:"},
    {1427, "Transition preview:"}, {1408, "Timeline"},
};

QString englishText(int id)
{
    for (const Text& t : kTexts)
        if (t.id == id)
            return QString::fromUtf8(t.english);
    return {};
}

QString clockText(int seconds)
{
    seconds = std::max(0, seconds);
    return QString::asprintf("%01d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

using qfu::withId;

QLabel* label(QWidget* parent, int id)
{
    return withId(new QLabel(englishText(id), parent), id);
}

QSpinBox* secondsEdit(QWidget* parent, int id, int maximum)
{
    auto* s = withId(new QSpinBox(parent), id);
    s->setRange(0, maximum);
    s->setMinimumWidth(54);
    return s;
}

QLineEdit* lengthField(QWidget* parent, int id)
{
    auto* e = withId(new QLineEdit(QStringLiteral("0:00:00"), parent), id);
    e->setReadOnly(true);
    e->setFixedWidth(70);
    return e;
}

QWidget* barHost(QWidget* parent, int id, QSize size)
{
    auto* w = withId(new QWidget(parent), id);
    w->setFixedSize(size);
    return w;
}

} // namespace

AlbumOptionsOneDlg::AlbumOptionsOneDlg(IAlbumEditorCore& editor, IAlbumList& albums, IAlbumSheets& sheets,
                                       IPageSlots& pageSlots, QWidget* parent)
    : CAlbumPage(IDD, QStringLiteral("AlbumOptionsOneDlg"), parent)
    , m_editor(editor)
    , m_albums(albums)
    , m_sheets(sheets)
    , m_slots(pageSlots)
{
    BuildControls();
}

AlbumOptionsOneDlg::~AlbumOptionsOneDlg()
{
    // The music bar is the skin's, shared with the next page made.
    if (CCoolButtonBar* bar = GetSkin().GetTransitionButtonBar(); bar && bar->GetWnd() == m_musicBar)
        bar->UnsubclassWindow();
}

void AlbumOptionsOneDlg::BuildControls()
{
    // Left column: music over the transition effects.
    auto* musicGroup = withId(new QGroupBox(englishText(1089), this), 1089);
    // Made in the order they stand, top down, which is the order Tab walks:
    // the music button bar over the list first.
    m_musicBar = withId(new QWidget(musicGroup), IDC_MUSIC_BAR);
    m_musicBar->setFixedHeight(30);
    m_music = withId(new CDragListCtrl(musicGroup), IDC_MUSIC_LIST);
    m_music->setRootIsDecorated(false);
    m_music->setSelectionMode(QAbstractItemView::SingleSelection);
    m_music->setContextMenuPolicy(Qt::CustomContextMenu);
    m_music->setMinimumSize(160, 85);
    m_fade = withId(new QCheckBox(englishText(IDC_FADE), musicGroup), IDC_FADE);
    m_loop = withId(new QCheckBox(englishText(IDC_LOOP), musicGroup), IDC_LOOP);
    m_modeBar = barHost(musicGroup, IDC_MODE_BAR, QSize(137, 16));
    auto* musicRow = new QHBoxLayout;
    musicRow->addWidget(m_fade);
    musicRow->addWidget(m_loop);
    musicRow->addStretch(1);
    musicRow->addWidget(label(musicGroup, 1450));
    musicRow->addWidget(m_modeBar);
    auto* musicLayout = new QVBoxLayout(musicGroup);
    musicLayout->setContentsMargins(6, 4, 6, 4);
    musicLayout->addWidget(m_musicBar);
    musicLayout->addWidget(m_music, 1);
    musicLayout->addLayout(musicRow);

    auto* effectsGroup = withId(new QGroupBox(englishText(1090), this), 1090);
    m_transitions = new CTransitionDragList(effectsGroup);
    auto* effectsLayout = new QVBoxLayout(effectsGroup);
    effectsLayout->setContentsMargins(6, 4, 6, 4);
    effectsLayout->addWidget(m_transitions);

    auto* left = new QVBoxLayout;
    left->addWidget(musicGroup, 2);
    left->addWidget(effectsGroup, 3);

    // Right column: the album settings over the transition preview.
    auto* settings = withId(new QGroupBox(englishText(1103), this), 1103);
    m_transitionSeconds = secondsEdit(settings, IDC_TRANSITION_SECONDS, 30);
    m_photoSeconds = secondsEdit(settings, IDC_PHOTO_SECONDS, 199);
    m_showLength = lengthField(settings, IDC_SHOW_LENGTH);
    m_audioLength = lengthField(settings, IDC_AUDIO_LENGTH);
    m_resetBar = barHost(settings, IDC_RESET_BAR, QSize(20, 20));
    m_matchBar = barHost(settings, IDC_MATCH_BAR, QSize(43, 20));
    m_backgroundButton = withId(new CColorPickerButton(settings), IDC_BACKGROUND);
    m_backgroundButton->setFixedSize(70, 24);
    m_panZoom = withId(new QCheckBox(englishText(IDC_PAN_ZOOM), settings), IDC_PAN_ZOOM);
    auto* grid = new QGridLayout(settings);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->addWidget(label(settings, 1094), 0, 0);
    grid->addWidget(m_transitionSeconds, 0, 1);
    grid->addWidget(label(settings, 1098), 0, 2);
    grid->addWidget(label(settings, 1096), 1, 0);
    grid->addWidget(m_photoSeconds, 1, 1);
    grid->addWidget(label(settings, 1101), 1, 2);
    grid->addWidget(label(settings, 1109), 2, 0);
    grid->addWidget(m_showLength, 2, 1);
    grid->addWidget(m_resetBar, 2, 2);
    grid->addWidget(label(settings, 1108), 3, 0);
    grid->addWidget(m_audioLength, 3, 1);
    grid->addWidget(m_matchBar, 3, 2);
    grid->addWidget(label(settings, 1153), 4, 0);
    grid->addWidget(m_backgroundButton, 4, 1);
    grid->addWidget(m_panZoom, 4, 2);

    auto* previewGroup = withId(new QGroupBox(englishText(1427), this), 1427);
    m_preview = withId(new CTransitionPreview(&m_background, FALSE, previewGroup), IDC_PREVIEW);
    m_preview->setMinimumSize(192, 144);
    auto* previewLayout = new QVBoxLayout(previewGroup);
    previewLayout->setContentsMargins(6, 4, 6, 4);
    previewLayout->addWidget(m_preview);

    auto* right = new QVBoxLayout;
    right->addWidget(settings);
    right->addWidget(previewGroup, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);

    auto* timelineGroup = withId(new QGroupBox(englishText(1408), this), 1408);
    m_timeline = new CTimelineCtrl(timelineGroup, &m_editor);
    m_timeline->SetAlbumSource([this] { return m_album; });
    m_timeline->setMinimumHeight(150);
    m_timeline->setFixedHeight(125 + 20 + 5);
    auto* timelineLayout = new QVBoxLayout(timelineGroup);
    timelineLayout->setContentsMargins(4, 2, 4, 4);
    timelineLayout->addWidget(m_timeline);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(6);
    page->addLayout(columns, 1);
    page->addWidget(timelineGroup);
}

BOOL AlbumOptionsOneDlg::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    LogPrintf("AlbumOptionsOneDlg begin to initalize ...");
    CAlbumPage::OnInitDialog(); // translates the page
    LogPrintf("AlbumOptionsOneDlg begin to initalize (1)...");
    SetUpBars();
    LogPrintf("AlbumOptionsOneDlg begin to initalize (2)...");
    LogPrintf("AlbumOptionsOneDlg begin to initalize (3)...");
    LogPrintf("AlbumOptionsOneDlg begin to initalize (4)...");
    LogPrintf("AlbumOptionsOneDlg begin to initalize (5)...");
    m_slots.SetOptionsPage(this);
    // Before a save the page writes its album; LetGo leaves it without one
    // (the project is about to be replaced).
    m_editor.View().Document().AddEditCommitter(this, [this](CommitMode mode) {
        CDVDAlbumImage* remembered = m_album;
        SetAlbum(nullptr);
        if (mode == CommitMode::KeepShowing)
            SetAlbum(remembered);
    });
    ShowMusicHeaders();
    LogPrintf("AlbumOptionsOneDlg begin to initalize (6)...");
    LogPrintf("AlbumOptionsOneDlg begin to initalize (7)...");
    LogPrintf("AlbumOptionsOneDlg begin to initalize (8)...");
    FillTransitionList();
    LogPrintf("AlbumOptionsOneDlg begin to initalize (9)...");
    LogPrintf("AlbumOptionsOneDlg begin to initalize (10)...");
    m_background = GetSkinColor(1);
    m_backgroundButton->SetColor(m_background); // the face
    m_backgroundButton->SetPickedColor(m_background);
    m_preview->LoadSamplePictures();
    LogPrintf("AlbumOptionsOneDlg begin to initalize (11)...");
    m_timeline->Init(TransitionIcons());
    m_timeline->SetNotifyWindow(this);
    m_transitions->SetTimeline(m_timeline);
    m_music->SetTimeline(m_timeline);
    m_music->SetNotifyWindow(this);
    // The drag picture is the skin's music note (the album list's music mark).
    if (CSkinMinor* ui = GetUiResources(); ui && ui->m_miscBitmaps.m_list6.GetImageCount() > 0)
        m_music->SetDragImage(ui->m_miscBitmaps.m_list6.GetImage(0));
    LogPrintf("AlbumOptionsOneDlg begin to initalize (12)...");
    m_tip = new CHoverTipWnd(this);
    m_tip->SetShowDelay(kTipDelayMs);
    ApplyTooltips();

    connect(m_transitionSeconds, &QSpinBox::valueChanged, this,
            [this] { OnDurationEdited(IDC_TRANSITION_SECONDS); });
    connect(m_photoSeconds, &QSpinBox::valueChanged, this, [this] { OnDurationEdited(IDC_PHOTO_SECONDS); });
    connect(m_panZoom, &QCheckBox::clicked, this, [this](bool on) {
        if (!m_album)
            return;
        m_album->Set_bAutoPanZoom(on);
        m_editor.PostUpdateStatus();
    });
    connect(m_fade, &QCheckBox::clicked, this, [this](bool on) {
        if (m_album)
            m_album->Set_bMusicFadeInOut(on);
    });
    connect(m_loop, &QCheckBox::clicked, this, [this] { OnLoopClicked(); });
    connect(m_transitions, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        const int n = it ? it->data(Qt::UserRole).toInt() : -1;
        const QList<TransitionEntry*>& list = ::GetTransitionList();
        if (n >= 0 && n < list.size())
            m_preview->SetTransition(list[n]->factory);
    });
    connect(m_music, &QTreeWidget::itemSelectionChanged, this, [this] { OnMusicSelectionChanged(); });
    connect(m_music, &QTreeWidget::itemDoubleClicked, this, [this] { OpenTrimDialog(FALSE); });
    connect(m_music, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowMusicMenu(m_music->viewport()->mapToGlobal(at)); });
    connect(m_transitions, &CTransitionDragList::effectApplied, this, [this] { ShowSlideshowLength(); });
    connect(m_timeline, &CTimelineCtrl::previewTransition, this, [this](int id) {
        const QList<TransitionEntry*>& list = ::GetTransitionList();
        if (id >= 0 && id < list.size())
            m_preview->SetTransition(list[id]->factory);
    });
    connect(m_timeline, &CTimelineCtrl::durationsChanged, this, [this] { RefreshDurations(); });
    connect(m_backgroundButton, &CColorPickerButton::colourPicked, this,
            [this] { SendMessage(this, WM_COLOR_PICKED); });
    m_updating = false;
    LogPrintf("AlbumOptionsOneDlg finishe to initalize ...");
    return TRUE;
}

void AlbumOptionsOneDlg::SetUpBars()
{
    CSkinMinor* ui = GetUiResources();
    if (!ui)
        return;
    struct BarUse {
        CCoolButtonBar* bar;
        int id;
        UINT message;
        int tips;
    };
    // The transition mode bar shows the skin's own tips (its three buttons
    // have no string ids of their own).
    const BarUse uses[] = {
        {ui->m_barTransMusicAudioMatch, IDC_MATCH_BAR, WM_MATCH_AUDIO_BAR, 212},
        {ui->m_barTransMusicDurationReset, IDC_RESET_BAR, WM_RESET_DURATION_BAR, 214},
        {ui->m_barTransMusicTransOper, IDC_MODE_BAR, WM_TRANSITION_MODE_BAR, 0},
    };
    for (const BarUse& use : uses) {
        if (!use.bar)
            continue;
        use.bar->SubclassDlgItem(use.id, this);
        use.bar->SetNotifyMessage(this, use.message);
        use.bar->EnableToolTip(use.tips);
    }
    if (CCoolButtonBar* music = GetSkin().GetTransitionButtonBar(); music && music->GetButtonCount() > 0) {
        music->SubclassWindow(m_musicBar);
        music->SetNotifyMessage(this, WM_OPTIONS_MUSIC_BAR);
        music->EnableToolTip(IDS_TIP_ADD_MUSIC);
        m_musicBar->setFixedHeight(music->GetSize().height());
    }
    UpdateUndoButton();
}

QList<QImage> AlbumOptionsOneDlg::TransitionIcons() const
{
    QList<QImage> icons;
    for (const TransitionEntry* e : ::GetTransitionList())
        icons.append(e->icon);
    return icons;
}

void AlbumOptionsOneDlg::ApplyTooltips()
{
    const bool on = GetAppSettings()->m_transition.m_bShowTooltips != 0;
    m_tip->AddTool(m_music, on ? LoadLangString(IDS_TIP_ALBUM_MUSIC) : QString());
    m_tip->AddTool(m_transitions, on ? LoadLangString(IDS_TIP_TRANSITIONS) : QString());
}

// --- album ------------------------------------------------------------------------

void AlbumOptionsOneDlg::SetAlbum(CDVDAlbumImage* album)
{
    if (album != m_album && m_album) {
        CommitSettings();
        m_album->ClearDurationData();
    }
    m_album = album;
    if (m_album)
        m_album->ClearDurationData();
    RefreshAll();
    RebuildTimeline();
}

void AlbumOptionsOneDlg::RefreshAll()
{
    m_updating = true;
    FillMusicList();
    if (m_album)
        ShowAlbumSettings();
    else
        ShowSlideshowLength();
    m_timeline->ScrollToImage(m_album);
    m_updating = false;
}

void AlbumOptionsOneDlg::ShowAlbumSettings()
{
    const bool loop = m_album->Get_dwTransDurationType() == 0;
    m_transitionSeconds->setValue(m_album->Get_nOneDuration(-1));
    m_photoSeconds->setValue(m_album->Get_nTwoDuration(-1));
    m_panZoom->setChecked(m_album->Get_bAutoPanZoom());
    m_fade->setChecked(m_album->Get_bMusicFadeInOut());
    m_loop->setChecked(loop);
    PostMessage(m_timeline, WM_TIMELINE_LOOP_MUSIC, WPARAM(loop));
    if (m_album->Get_clrBackground() != m_backgroundButton->GetPickedColor()) {
        m_backgroundButton->SetPickedColor(m_album->Get_clrBackground());
        m_background = m_album->Get_clrBackground();
        m_preview->LoadSamplePictures();
    }
    ShowSlideshowLength();
    ShowMusicLength();
    UpdateUndoButton();
}

void AlbumOptionsOneDlg::CommitSettings()
{
    if (!m_album)
        return;
    m_album->Set_dwTransDurationType(m_loop->isChecked() ? 0 : 1);
    m_album->Set_nOneDuration(-1, m_transitionSeconds->value());
    m_album->Set_nTwoDuration(-1, m_photoSeconds->value());
    m_album->Set_bAutoPanZoom(m_panZoom->isChecked());
    m_album->Set_bMusicFadeInOut(m_fade->isChecked());
    if (m_backgroundButton->GetPickedColor() != m_album->Get_clrBackground()) {
        m_album->Set_clrBackground(m_backgroundButton->GetPickedColor());
        m_sheets.ReloadSelectedPhotoList(TRUE);
    }
    ShowMusicLength();
}

void AlbumOptionsOneDlg::ShowSlideshowLength()
{
    if (!m_album) {
        m_showLength->setText(QStringLiteral("0:00:00"));
        return;
    }
    const int seconds = m_album->Get_nSlideshowLen(-1) + m_album->Get_nTitleDuration() + m_album->Get_nCreditDuration();
    m_showLength->setText(clockText(seconds));
    m_editor.PostUpdateStatus();
}

int AlbumOptionsOneDlg::ShowMusicLength()
{
    if (!m_album) {
        m_audioLength->setText(QStringLiteral("0:00:00"));
        return 0;
    }
    const int seconds = m_album->GetMusicTimeLen();
    m_audioLength->setText(clockText(seconds));
    m_editor.PostUpdateStatus();
    return seconds;
}

QString AlbumOptionsOneDlg::SlideshowLengthText() const
{
    return m_showLength->text();
}

QString AlbumOptionsOneDlg::MusicLengthText() const
{
    return m_audioLength->text();
}

BOOL AlbumOptionsOneDlg::RebuildTimeline()
{
    SendMessage(m_timeline, WM_TIMELINE_REBUILD);
    return TRUE;
}

void AlbumOptionsOneDlg::RepaintTimeline()
{
    m_timeline->repaint();
}

// --- edits ---------------------------------------------------------------------------

void AlbumOptionsOneDlg::OnDurationEdited(int controlId)
{
    if (!m_album || m_updating)
        return;
    if (m_transitionSeconds->value() == 0 && m_photoSeconds->value() == 0) {
        m_updating = true;
        m_photoSeconds->setValue(1);
        m_updating = false;
    }
    if (controlId == IDC_TRANSITION_SECONDS)
        m_album->Set_nOneDuration(-1, m_transitionSeconds->value());
    else
        m_album->Set_nTwoDuration(-1, m_photoSeconds->value());
    // Both are written: the photo seconds may just have become 1.
    m_album->Set_nTwoDuration(-1, m_photoSeconds->value());
    ShowSlideshowLength();
    m_timeline->update();
}

void AlbumOptionsOneDlg::OnLoopClicked()
{
    if (m_updating || !m_album)
        return;
    const bool loop = m_loop->isChecked();
    m_album->Set_dwTransDurationType(loop ? 0 : 1);
    PostMessage(m_timeline, WM_TIMELINE_LOOP_MUSIC, WPARAM(loop));
}

// --- window events ------------------------------------------------------------------

void AlbumOptionsOneDlg::OnPageShown(bool shown)
{
    if (shown) {
        CDVDAlbumImage* selected = m_albums.GetSelectedPhotoAlbum();
        if (selected != m_album) {
            SetAlbum(selected);
            return;
        }
        RefreshAll();
    } else {
        CommitSettings();
    }
}

void AlbumOptionsOneDlg::showEvent(QShowEvent* e)
{
    CAlbumPage::showEvent(e);
    OnPageShown(true);
}

void AlbumOptionsOneDlg::hideEvent(QHideEvent* e)
{
    CAlbumPage::hideEvent(e);
    OnPageShown(false);
}

void AlbumOptionsOneDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(GetSkinColor(1)));
}

void AlbumOptionsOneDlg::ShowMusicHeaders()
{
    m_music->setHeaderLabels({LoadLangString(IDS_COLUMN_NAME), LoadLangString(IDS_COLUMN_LENGTH),
                              LoadLangString(IDS_COLUMN_TIME_IN_TRACK), LoadLangString(IDS_COLUMN_PATH)});
    m_music->FitColumns();
}

void AlbumOptionsOneDlg::RetranslateTexts()
{
    TranslateDialog(this, IDD);
    ShowMusicHeaders();
    ApplyTooltips();
    FillTransitionList();
    m_preview->update();
    update();
}

LRESULT AlbumOptionsOneDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload)
{
    switch (message) {
    case WM_PAGE_VISIBLE:
        OnPageShown(wParam != 0);
        return 1;
    case WM_OPTIONS_COMMIT:
        CommitSettings();
        return 1;
    case WM_BEFORE_PROJECT_OPEN: // the albums are about to go: let go of them now
    case WM_PROJECT_CHANGED:
        m_album = nullptr;
        RefreshAll();
        RebuildTimeline();
        return 1;
    case WM_STOP_PLAYBACK:
    case WM_AUDIO_PLAY_ENDED:
        return 1;
    case WM_COLOR_PICKED:
        m_background = m_backgroundButton->GetPickedColor();
        m_preview->LoadSamplePictures();
        m_preview->repaint();
        return 1;
    case WM_LANGUAGE_CHANGED:
        RetranslateTexts();
        return 1;
    case WM_MATCH_AUDIO_BAR:
        if (wParam == 0)
            MatchSlideshowToAudio();
        else if (wParam == 1)
            UndoMatch();
        return 1;
    case WM_RESET_DURATION_BAR:
        if (wParam == 0)
            ResetDurations();
        return 1;
    case WM_TRANSITION_MODE_BAR:
        if (wParam == 0)
            RandomFromAll();
        else if (wParam == 1)
            RandomFromSubset();
        else if (wParam == 2)
            NoTransitions();
        return 1;
    case WM_TIMELINE_REBUILD:
        RebuildTimeline();
        return 1;
    case WM_COMMAND:
        return OnCommand(UINT(wParam));
    case WM_OPTIONS_MUSIC_BAR:
        switch (int(wParam)) {
        case MusicAdd: AddMusicFromFileDialog(); break;
        case MusicRemove: RemoveMusic(); break;
        case MusicUp: MoveMusicUp(); break;
        case MusicDown: MoveMusicDown(); break;
        case MusicTrim: OpenTrimDialog(FALSE); break;
        case MusicPlay: OpenTrimDialog(TRUE); break;
        case MusicEarlier: ShiftMusic(-1); break;
        case MusicLater: ShiftMusic(1); break;
        case MusicFromCD: ImportAudioCD(); break;
        case MusicRecord: RecordSound(); break;
        case MusicMore: ShowOptionsMoreMenu(); break;
        default: break;
        }
        return 1;
    case WM_TIMELINE_SELECT_MUSIC:
        if (int(wParam) >= 0 && int(wParam) < m_music->topLevelItemCount()) {
            m_musicFromTimeline = lParam != 0;
            SelectMusicRow(int(wParam));
        }
        return 0;
    case WM_TIMELINE_EDIT_MUSIC:
        OpenTrimDialog(FALSE);
        return 0;
    case WM_MUSIC_PREVIEW_ENDED:
        return 0;
    case WM_AUDIO_TRACK_RIPPED:
        return OnTrackRipped(payload.toString());
    case WM_TIMELINE_MUSIC_CHANGED:
        if (wParam != CTimelineCtrl::kFromTimeline) {
            // The album's music changed elsewhere: show it. The timeline is
            // told at once: its clips point into the album's list.
            FillMusicList();
            ShowMusicLength();
            SendMessage(m_timeline, WM_TIMELINE_MUSIC_CHANGED);
            return 1;
        }
        // The timeline moved clips: the album takes the row's order and times.
        if (m_album) {
            QList<_AUDIO_SOURCE> clips;
            for (_AUDIO_SOURCE* s : m_timeline->MusicTrack()->GetAudioSourceList())
                clips.append(*s);
            m_album->SetBackgroundMusicList(clips);
            SendMessage(m_timeline, WM_TIMELINE_MUSIC_CHANGED);
            FillMusicList();
            ShowMusicLength();
        }
        return 1;
    default:
        break;
    }
    return CAlbumPage::OnMessage(message, wParam, lParam, payload);
}
