#pragma once
// CEncodeVideoDlg, "Encoding Photo Album" (dialog 5103): the window of the
// video-file and Blu-ray run. It starts the run (CVideoFileRun) when it
// initialises and shows what the run posts, decoded by the run progress
// model: the album being encoded, the album's and the whole project's
// progress, the elapsed time and the time left, and the size of the file
// being written. It is the run's handler (the run asks nothing today).
//
// At the end: a successful run shows the success message (the Blu-ray
// folder's or the video files'), tells the owner to open the output folder
// and closes; with "Shutdown the computer when done" ticked it asks for the
// power-off instead and stays. A failed run shows why and closes; a
// cancelled one closes.
//
// Cancel (after a question) and every other way out stop the run and wait,
// dispatching messages, until its worker has released the guard
// "VideoEncodeEx".

#include "authoring/encode/VideoFileRun.h"
#include "authoring/jobs/RunHandler.h"
#include "authoring/jobs/RunProgressModel.h"
#include "authoring/ui/RunDialogParts.h"
#include "platform/messages/Messages.h"

#include <QDialog>
#include <QPointer>

class CBitmapStatic;
class CDVDProject;
class CSkinProgressBar;
class QCheckBox;
class QLabel;
class QPushButton;

// Control ids of dialog 5103 (the ones it shares with dialog 146 keep their
// numbers).
constexpr int IDD_ENCODE_VIDEO_DLG = 5103;
constexpr int IDC_VIDEO_TIME_LEFT = 1191;
constexpr int IDC_VIDEO_FILE_SIZE = 1200;

class CEncodeVideoDlg : public CMessageReceiver<QDialog>, public IRunHandler {
    Q_OBJECT
public:
    CEncodeVideoDlg(CDVDProject& project, QWidget* parent = nullptr);
    ~CEncodeVideoDlg() override;

    // The page that started the run: it receives WM_OPEN_OUTPUT_FOLDER after
    // a successful run.
    void SetOwner(QObject* owner) { m_owner = owner; }

    // Initialises the controls and starts the run (DoModal calls it first).
    BOOL OnInitDialog();
    int DoModal();
    void OnCancel();
    void OnOK();

    // IRunHandler: the file outputs save no project and burn no disc.
    bool SaveProjectQuiet() override { return true; }
    bool WaitForMedium() override { return false; }
    int Ask(const RunText& question, UINT type) override;

    // For the owner and the tests.
    CVideoFileRun& GetRun() { return m_run; }
    QString GetStatusText() const;
    CSkinProgressBar* GetOverallBar() const { return m_controls.overall; }
    CSkinProgressBar* GetDetailedBar() const { return m_controls.detailed; }
    // The message the run's failure shows: its text in the current
    // language, then the detail.
    static QString FailureMessage(const RunFailure& failure);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void apply(const RunDisplayUpdate& update);
    void showElapsed();
    void onFailed(const RunFailure& failure);
    void onFinished();
    // Stops the run and waits for its worker (messages keep flowing).
    void cancelAndWait();

    CDVDProject& m_project;
    CVideoFileRun m_run;
    CRunProgressModel m_model;
    QPointer<QObject> m_owner;
    bool m_initialised = false;
    bool m_closing = false;
    bool m_cancelled = false;
    int m_timer = 0;
    RunDialogControls m_controls;
};
