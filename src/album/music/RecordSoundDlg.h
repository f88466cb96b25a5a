#pragma once
// "Record Sound from Input Source" (dialog 308): records from a sound input
// into a WAV file while the elapsed time runs. The user picks the input and
// the recording level and names the file (proposed: "record_00001.wav" and
// up in the remembered folder). Every file recorded in the dialog is kept
// for the caller, in order; a recording that fails to start or to finish is
// reported and not kept.

#include "platform/core/WinTypes.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class CBitmapStatic;
class CDVDProject;
class CSoundRecording;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

class CRecordSoundDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 308;

    // project: its work folder holds the recordings by default.
    explicit CRecordSoundDlg(CDVDProject& project, QWidget* parent = nullptr);
    ~CRecordSoundDlg() override;

    BOOL OnInitDialog();
    int DoModal();

    void StartRecording();
    void StopRecording();
    void BrowseOutputFile();
    // Trims the output file text, gives it ".wav" and a folder, makes the
    // folder and shows the result; returns it.
    QString NormaliseOutputPath();

    const QStringList& RecordedFiles() const { return m_recorded; }
    QString LastRecordedFile() const { return m_last; }
    bool IsRecording() const;

    // "%02d:%02d:%02d.%03d" of ms.
    static QString DurationText(qint64 ms);
    // folder + "record_%05d.wav" with the first number from 1 whose file
    // does not exist.
    static QString FirstFreeName(const QString& folder);

    QLineEdit* OutputEdit() const { return m_output; }
    QPushButton* StartButton() const { return m_start; }
    QPushButton* StopButton() const { return m_stop; }
    QLabel* DurationLabel() const { return m_duration; }
    QComboBox* InputCombo() const { return m_inputs; }

public slots:
    void accept() override;
    void reject() override;

private:
    void SetRecordingState(bool recording);
    void SaveFolderAndStop();
    void OnDurationTimer();
    QString DefaultFolder() const;

    CDVDProject& m_project;
    std::unique_ptr<CSoundRecording> m_recording;
    CBitmapStatic* m_hint = nullptr;
    QComboBox* m_inputs = nullptr;
    QSlider* m_volume = nullptr;
    QLineEdit* m_output = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
    QLabel* m_duration = nullptr;
    QTimer* m_timer = nullptr;
    QStringList m_recorded;
    QString m_last;
    bool m_initDone = false;
};
