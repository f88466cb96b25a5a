#pragma once
// The album options page (dialog 160, the "Transition & Music" tab): the
// album-level settings of the photo album selected in the album list — the
// default transition and photo durations with the resulting lengths, the
// background colour, automatic pan and zoom, music fade and loop — the
// transition effects with a preview, and the timeline (control 1406) that shows
// the album's title, transitions, photos, credits and music clips in time.
//
// The page keeps one album at a time. Duration edits and check boxes write to
// the album at once; CommitSettings writes everything when the page is hidden,
// before a save (its edit committer), on WM_OPTIONS_COMMIT and before another
// album takes the page's place.

#include "album/pages/AlbumPage.h"
#include "platform/core/WinTypes.h"

#include <QImage>
#include <QList>

class IAlbumEditorCore;
class IAlbumList;
class IAlbumSheets;
class IPageSlots;
class CColorPickerButton;
class CHoverTipWnd;
class CDVDAlbumImage;
class CTimelineCtrl;
class CDragListCtrl;
class CTransitionDragList;
class CTransitionPreview;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QTreeWidget;

// Messages of the page's bars and of its sheet.
constexpr UINT WM_MATCH_AUDIO_BAR = 0xc1b;
constexpr UINT WM_RESET_DURATION_BAR = 0xc1c;
constexpr UINT WM_TRANSITION_MODE_BAR = 0xc1d;
constexpr UINT WM_OPTIONS_COMMIT = 0xd29;
constexpr UINT WM_OPTIONS_MUSIC_BAR = 0x18ae;

class AlbumOptionsOneDlg : public CAlbumPage {
    Q_OBJECT
public:
    static constexpr int IDD = 160;
    // How long the mouse rests on a list before its hint shows.
    static constexpr int kTipDelayMs = 1000;
    // Controls.
    static constexpr int IDC_MUSIC_LIST = 1087;
    static constexpr int IDC_TRANSITION_LIST = 1022;
    static constexpr int IDC_TRANSITION_SECONDS = 1095;
    static constexpr int IDC_PHOTO_SECONDS = 1099;
    static constexpr int IDC_AUDIO_LENGTH = 1106;
    static constexpr int IDC_SHOW_LENGTH = 1107;
    static constexpr int IDC_BACKGROUND = 1154;
    static constexpr int IDC_PAN_ZOOM = 1261;
    static constexpr int IDC_FADE = 1349;
    static constexpr int IDC_LOOP = 1354;
    static constexpr int IDC_PREVIEW = 1102;
    static constexpr int IDC_TIMELINE = 1406;
    static constexpr int IDC_MATCH_BAR = 1334;
    static constexpr int IDC_RESET_BAR = 1335;
    static constexpr int IDC_MODE_BAR = 1452;
    static constexpr int IDC_MUSIC_BAR = 1407;
    // Commands.
    static constexpr UINT ID_APPLY_TO_SELECTED = 33931;
    static constexpr UINT ID_APPLY_TO_ALL = 33932;
    static constexpr UINT ID_RANDOM_FROM_SUBSET = 33935;
    static constexpr UINT ID_SHOW_TOOLTIPS = 33943;
    static constexpr UINT ID_RANDOM_FROM_ALL = 33944;
    static constexpr UINT ID_NO_TRANSITIONS = 33945;

    // The page of site's photo albums.
    // The editor's roles the page uses: the editor (status, menus, the
    // timeline's photo editor), the album list, the sheets and the slot the
    // page puts itself in.
    AlbumOptionsOneDlg(IAlbumEditorCore& editor, IAlbumList& albums, IAlbumSheets& sheets, IPageSlots& pageSlots,
                       QWidget* parent = nullptr);
    ~AlbumOptionsOneDlg() override;

    BOOL OnInitDialog() override;

    // The photo album the page edits (null: none). The old album's edits are
    // written first; undo data of both albums is dropped.
    void SetAlbum(CDVDAlbumImage* album);
    CDVDAlbumImage* GetAlbum() const { return m_album; }

    BOOL RebuildTimeline();
    void RepaintTimeline();
    void RefreshDurations() { ShowSlideshowLength(); }
    void RefreshAll();
    void CommitSettings();

    // Commands of the bars and menus.
    void MatchSlideshowToAudio();
    void UndoMatch();
    void ResetDurations();
    void RandomFromAll();
    void RandomFromSubset();
    void NoTransitions();
    BOOL OnCommand(UINT id);
    void OnInitMenuPopup(QMenu* popup);
    void FillTransitionList();
    // Effect selected in the list (its catalogue index), -1 without one.
    int SelectedTransition() const;

    // --- background music (AlbumOptionsMusic.cpp) ---------------------------
    // The music bar's buttons, in bar order.
    enum MusicButton { MusicAdd, MusicRemove, MusicUp, MusicDown, MusicTrim, MusicPlay, MusicEarlier, MusicLater,
                       MusicFromCD, MusicRecord, MusicMore };
    BOOL AddMusic();
    void AddMusicFromFileDialog();
    void RemoveMusic();
    void MoveMusicUp();
    void MoveMusicDown();
    void ShiftMusic(int seconds);
    void OpenTrimDialog(BOOL play);
    void ImportAudioCD();
    void RecordSound();
    // A ripped or recorded file for the album (string 149 without one).
    LRESULT OnTrackRipped(const QString& path);
    // Appends path when it passes the size rule ("Invalid File" otherwise;
    // a missing file is skipped quietly). TRUE when added.
    BOOL AddMusicFile(const QString& path);
    CDragListCtrl* MusicList() const { return m_music; }
    CHoverTipWnd* HoverTip() const { return m_tip; }
    QWidget* MusicBarHost() const { return m_musicBar; }
    int SelectedMusicRow() const;
    void SelectMusicRow(int row);

    CTimelineCtrl* GetTimeline() const { return m_timeline; }
    CTransitionDragList* GetTransitionList() const { return m_transitions; }
    CTransitionPreview* GetPreview() const { return m_preview; }
    QSpinBox* TransitionSecondsEdit() const { return m_transitionSeconds; }
    QSpinBox* PhotoSecondsEdit() const { return m_photoSeconds; }
    QString SlideshowLengthText() const;
    QString MusicLengthText() const;
    bool IsUndoAvailable() const;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload) override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    IAlbumEditorCore& m_editor;
    IAlbumList& m_albums;
    IAlbumSheets& m_sheets;
    IPageSlots& m_slots;
    void BuildControls();
    void SetUpBars();
    void ShowAlbumSettings();
    void ShowSlideshowLength();
    int ShowMusicLength();
    BOOL FillMusicList();
    void UpdateUndoButton();
    void OnMusicSelectionChanged();
    void ShowMusicMenu(const QPoint& globalPos);
    void ShowOptionsMoreMenu();
    // string 150 without a selected row, 149 without an album; FALSE then.
    bool CheckMusicSelection();
    void NotifyTimelineOfMusic();
    void OnDurationEdited(int controlId);
    void OnLoopClicked();
    void OnBackgroundClicked();
    void OnPageShown(bool shown);
    void RetranslateTexts();
    // The music list's column headers in the language in use, the columns fitted to them.
    void ShowMusicHeaders();
    void ApplyTooltips();
    QList<QImage> TransitionIcons() const;

    CDVDAlbumImage* m_album = nullptr;
    bool m_updating = true;
    bool m_initialised = false;
    COLORREF m_background = 0;

    CDragListCtrl* m_music = nullptr;
    CTransitionDragList* m_transitions = nullptr;
    QSpinBox* m_transitionSeconds = nullptr;
    QSpinBox* m_photoSeconds = nullptr;
    QLineEdit* m_audioLength = nullptr;
    QLineEdit* m_showLength = nullptr;
    CColorPickerButton* m_backgroundButton = nullptr;
    // The usage hints of the music and transition lists.
    CHoverTipWnd* m_tip = nullptr;
    QCheckBox* m_panZoom = nullptr;
    QCheckBox* m_fade = nullptr;
    QCheckBox* m_loop = nullptr;
    CTransitionPreview* m_preview = nullptr;
    CTimelineCtrl* m_timeline = nullptr;
    QWidget* m_matchBar = nullptr;
    QWidget* m_resetBar = nullptr;
    QWidget* m_modeBar = nullptr;
    QWidget* m_musicBar = nullptr;
    bool m_musicFromTimeline = false;
};
