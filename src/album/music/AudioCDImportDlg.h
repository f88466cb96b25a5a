#pragma once
// "Import Audio CD Tracks" (dialog 233): the tracks of the audio CD in the
// chosen drive with their lengths; the ticked ones are ripped to WAV files
// (in the temporary folder's "AudioCD/DISC#<id>" folder) and each finished
// file goes to the target window as WM_AUDIO_TRACK_RIPPED with its path. A
// ticked track can be listened to first. The status line says at the end
// whether every track was ripped, an error stopped the run or it was
// cancelled.
//
// With NeroAPI as the burn engine the caller hands over NeroAPI's drive list
// (SetNeroDevices) and the dialog reads discs and extracts tracks through
// NeroAPI instead (AudioCDImportNero.cpp, docs/music-tools.md).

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
struct NERO_SCSI_DEVICE_INFO;
struct NERO_SCSI_DEVICE_INFOS;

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
    // NeroAPI mode: the burn view's NeroAPI drive list (it outlives the
    // dialog); null keeps the program's own drive access. Before DoModal.
    void SetNeroDevices(const NERO_SCSI_DEVICE_INFOS* devices) { m_neroDevices = devices; }
    bool NeroMode() const { return m_neroDevices != nullptr; }

    BOOL OnInitDialog();
    int DoModal();

    void ReadTOC();
    // NeroAPI mode: the selected drive's audio tracks, and the ticked ones
    // extracted to track_NN.wav files in the project's temporary folder.
    void ReadNeroTOC();
    void NeroExtract();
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
    // A row for the next audio track, unticked.
    void AddTrackRow(int start, int sectors);
    // NeroAPI mode.
    void FillNeroDrives();
    const NERO_SCSI_DEVICE_INFO* CurrentNeroDevice() const;
    void NeroRip(const QList<int>& rows, bool forListening);
    void NeroEject();
    bool NeroMediumChanged();
    static BOOL NeroProgress(void* dialog, DWORD percent);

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
    const NERO_SCSI_DEVICE_INFOS* m_neroDevices = nullptr;
    bool m_neroCancel = false; // ends the extraction in progress and the run
    int m_neroRow = -1;        // the row being extracted
};
