#pragma once
// "Import Audio CD Tracks" (dialog 233): the tracks of the audio CD in the
// chosen drive with their lengths; the ticked ones are ripped to WAV files
// (in the temporary folder's "AudioCD/DISC#<id>" folder) and each finished
// file goes to the target window as WM_AUDIO_TRACK_RIPPED with its path. A
// ticked track can be listened to first. The status line says at the end
// whether every track was ripped, an error stopped the run or it was
// cancelled.

#include "platform/core/WinTypes.h"
#include "platform/messages/Messages.h"

#include <QDialog>
#include <QList>

#include <memory>

class CBitmapStatic;
class CDVDProject;
class CIconButton;
class IClipAudioPlayer;
class QComboBox;
class QTimer;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace cdaudio {
class CCdMediaWatch;
class CCdRipRun;
struct Track;
}

class CAudioCDImportDlg : public CMessageReceiver<QDialog> {
    Q_OBJECT
public:
    static constexpr int IDD = 233;
    enum Column { ColumnNumber, ColumnTitle, ColumnLength, ColumnStatus };
    enum RunState { Idle = 0, Ripping = 1, Playing = 2 };

    // project: its work folders hold the ripped and the listened tracks.
    explicit CAudioCDImportDlg(CDVDProject& project, QWidget* parent = nullptr);
    ~CAudioCDImportDlg() override;

    // Where each ripped file goes (message: WM_AUDIO_TRACK_RIPPED, the path
    // as payload).
    void SetTarget(QObject* target, UINT message);

    BOOL OnInitDialog();
    int DoModal();

    void ReadTOC();
    void OnExtract();
    void OnPlay();
    void StopRun();
    void OnEject();
    void UpdateSummary();
    // The timer's look at the drive: a changed medium is read again (only
    // while nothing runs).
    void CheckMedium();
    static constexpr int kMediaPollMs = 1000;

    int State() const { return m_state; }
    QTreeWidget* TrackList() const { return m_list; }
    QComboBox* DriveCombo() const { return m_drives; }
    QLabel* StatusLine() const { return m_status; }
    QPushButton* ExtractButton() const { return m_extract; }
    CIconButton* PlayButton() const { return m_play; }
    CIconButton* StopButton() const { return m_stopButton; }
    CIconButton* EjectButton() const { return m_eject; }
    // The folder the disc's tracks are ripped to.
    QString DiscFolder() const;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload) override;

public slots:
    void reject() override;

private:
    void UpdateButtons();
    void EnableControls();
    void SetRowStatus(int row, const QString& text);
    QList<int> CheckedRows() const;
    bool CheckRows();
    void StartRip(const QList<int>& rows, bool forListening);
    void PlayNextListened();
    QString CurrentDrive() const;

    CDVDProject& m_project;
    QObject* m_target = nullptr;
    UINT m_targetMessage = 0;
    int m_state = Idle;
    quint32 m_discId = 0;
    QList<int> m_starts;   // each row's first sector
    QList<int> m_lengths;  // each row's sectors
    std::unique_ptr<cdaudio::CCdRipRun> m_run;
    std::unique_ptr<cdaudio::CCdMediaWatch> m_watch; // the shown drive's medium
    QTimer* m_mediaTimer = nullptr;
    bool m_runForListening = false;
    QStringList m_toListen;
    std::unique_ptr<IClipAudioPlayer> m_player;
    int m_playingRow = -1;

    CBitmapStatic* m_hint = nullptr;
    QTreeWidget* m_list = nullptr;
    QComboBox* m_drives = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_extract = nullptr;
    QPushButton* m_refresh = nullptr;
    CIconButton* m_play = nullptr;
    CIconButton* m_stopButton = nullptr;
    CIconButton* m_eject = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_cancelText = nullptr;
    QString m_extractText = QStringLiteral("&Extract");
    bool m_initDone = false;
};
