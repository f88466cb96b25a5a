#pragma once
// "Album Default" page of the Options dialog (dialog 317): the defaults every
// new photo album takes from the Transition settings section — the default
// music list (with a preview of one file), music fade, loop and random order,
// the transition and photo durations, pan and zoom, the background colour,
// the list tooltips, and the default transition subset (its own dialog).
// Nothing is stored before OnOK.

#include "platform/core/WinTypes.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class CColorPickerButton;
class IMusicPlayer;
class QCheckBox;
class QPushButton;
class QSpinBox;
class QTimer;
class QTreeWidget;

class CMusicOptionsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDD = 317;

    explicit CMusicOptionsPage(QWidget* parent = nullptr);
    ~CMusicOptionsPage() override;

    BOOL OnInitDialog();
    // Writes the page into the Transition section and saves it.
    void OnOK();
    // The section's defaults for the durations, colour, loop, pan and zoom,
    // fade and whole-duration pan and zoom; the music list stays.
    void OnReset();

    void OnAdd();
    void OnRemove();
    void OnMoveUp();
    void OnMoveDown();
    void OnPlay();
    void OnSubset();

    const QStringList& MusicList() const { return m_music; }
    QTreeWidget* MusicView() const { return m_view; }
    QPushButton* PlayButton() const { return m_play; }
    QSpinBox* TransitionSeconds() const { return m_transition; }
    QSpinBox* PhotoSeconds() const { return m_photo; }
    QCheckBox* LoopCheck() const { return m_loop; }
    bool IsPlaying() const { return m_playing; }

private:
    void FillMusicList();
    int SelectedRow() const;
    void SelectRow(int row);
    void StartPreview(const QString& path);
    void StopPreview();
    void ShowPlayTime();
    void LoadFields();

    QStringList m_music;
    QTreeWidget* m_view = nullptr;
    QSpinBox* m_transition = nullptr;
    QSpinBox* m_photo = nullptr;
    QCheckBox* m_fade = nullptr;
    QCheckBox* m_loop = nullptr;
    QCheckBox* m_panZoom = nullptr;
    QCheckBox* m_random = nullptr;
    QCheckBox* m_tooltips = nullptr;
    QCheckBox* m_wholePanZoom = nullptr;
    CColorPickerButton* m_colour = nullptr;
    QPushButton* m_play = nullptr;
    std::unique_ptr<IMusicPlayer> m_player;
    QTimer* m_timer = nullptr;
    bool m_playing = false;
    QString m_playIdleText; // the Play button's text while nothing plays
    int m_totalSeconds = 0;
    qint64 m_startMs = 0;
};
