#pragma once
// The "Background Music" page of the menu view (dialog 172): the project's
// menu music (added, deleted, played to hear it), and how long each menu
// page lasts (a fixed number of seconds, or as long as the music). Files too
// small to be music are refused one by one with a message. The music list is
// also kept in the settings, so that new projects start with it. Every
// change marks the project changed and its menu for a new encode.
//
// Hearing a file goes through the music player (mediaplatform/audio); the Play
// button shows "Stop[mm:ss/mm:ss]" while it plays. Hiding the page or the
// view stops it.

#include "authoring/ui/menu/MenuOptionPage.h"

#include <memory>

class IMusicPlayer;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CMenuMusicPage : public CMenuOptionPage {
    Q_OBJECT
public:
    CMenuMusicPage(IViewSite& site, QWidget* parent = nullptr);
    ~CMenuMusicPage() override;

    BOOL OnInitDialog() override;
    // The project's music into the list, then the duration options.
    void Reload();
    void LoadDurationOptions();
    void SaveDurationOptions();
    void OnAdd();
    void OnDelete();
    void OnPlay();
    void StartPreview();
    void StopPreview();
    bool IsPlaying() const { return m_playing; }
    // "Import From AudioCD": the ripping dialog, when the program has one.
    void OnImportAudioCD();
    // A track ripped from an audio CD (its WAV file).
    void OnTrackRipped(const QString& path);

    QListWidget* List() const { return m_list; }
    QPushButton* PlayButton() const { return m_play; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* ImportButton() const { return m_import; }
    QRadioButton* FixedRadio() const { return m_fixed; }
    QRadioButton* MusicRadio() const { return m_asMusic; }
    QSpinBox* DurationEdit() const { return m_duration; }

    // The Play button's text while playing: elapsed of length.
    static QString PlayTimeText(qint64 elapsedMs, int lengthSeconds);

protected:
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Appends an accepted file to the list and the project.
    void appendFile(const QString& path);
    void afterListChange();
    void saveMenuMusicSetting();
    void updatePlayText();

    QLabel* m_label = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_play = nullptr;
    QGroupBox* m_group = nullptr;
    QRadioButton* m_fixed = nullptr;
    QRadioButton* m_asMusic = nullptr;
    QSpinBox* m_duration = nullptr;
    std::unique_ptr<IMusicPlayer> m_player;
    int m_lengthSeconds = 0;
    bool m_playing = false;
    int m_timer = 0;
    bool m_loading = false;
};
