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
// Cancel and every other way out follow the run dialogs' one cancel rule
// (CRunDialog): a run that ends while "Do you really want to cancel?" is
// open shows its success message or its failure.

#include "authoring/encode/VideoFileRun.h"
#include "authoring/jobs/RunProgressModel.h"
#include "authoring/ui/RunDialog.h"
#include "authoring/ui/RunDialogParts.h"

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

class CEncodeVideoDlg : public CRunDialog {
    Q_OBJECT
public:
    CEncodeVideoDlg(CDVDProject& project, QWidget* parent = nullptr);
    ~CEncodeVideoDlg() override;

    // The page that started the run: it receives WM_OPEN_OUTPUT_FOLDER after
    // a successful run.
    void SetOwner(QObject* owner) { m_owner = owner; }

    void OnOK();

    // For the owner and the tests.
    CVideoFileRun& GetRun() { return m_run; }
    QString GetStatusText() const;
    CSkinProgressBar* GetOverallBar() const { return m_controls.overall; }
    CSkinProgressBar* GetDetailedBar() const { return m_controls.detailed; }
    // The message the run's failure shows: its text in the current
    // language, then the detail.
    static QString FailureMessage(const RunFailure& failure);

private:
    void initialise() override;
    void startRefused() override;
    QPushButton* cancelButton() const override { return m_controls.cancel; }
    void apply(const RunDisplayUpdate& update);
    void onFailed(const RunFailure& failure);
    void onFinished();

    CDVDProject& m_project;
    CVideoFileRun m_run;
    CRunProgressModel m_model;
    QPointer<QObject> m_owner;
    RunDialogControls m_controls;
};
