#pragma once
// CEncodeDlg, "Burning Photo Album" (dialog 146): the window of the DVD run.
// It starts the run (CDvdEncodeRun) when it initialises, shows what the run
// posts (status line, overall and detailed progress, elapsed and estimated
// time, disc size) through the run progress model, answers the run's
// questions as its handler (on the UI thread), and cancels it. It closes by
// itself when the run has finished; when the run ends early with a reason,
// it shows the reason and turns its Cancel button into Close.
//
// Cancel, Close and the end of the run follow the run dialogs' one cancel
// rule (CRunDialog): a run that ends while "Do you really want to cancel?"
// is open shows how it ended.

#include "authoring/encode/DvdEncodeRun.h"
#include "authoring/jobs/RunMessages.h"
#include "authoring/jobs/RunProgressModel.h"
#include "authoring/ui/RunDialog.h"
#include "authoring/ui/RunDialogParts.h"

class CBitmapStatic;
class CBurnEngine;
class CDVDProject;
class CSkinProgressBar;
class QCheckBox;
class QLabel;
class QPushButton;

// Control ids of dialog 146.
constexpr int IDD_ENCODE_DLG = 146;
constexpr int IDC_ENCODE_STATUS = 1066;
constexpr int IDC_ENCODE_OVERALL = 1065;
constexpr int IDC_ENCODE_DETAILED = 1069;
constexpr int IDC_ENCODE_ELAPSED = 1190;
constexpr int IDC_ENCODE_ESTIMATED = 1191;
constexpr int IDC_ENCODE_ALBUMS = 1197;
constexpr int IDC_ENCODE_IMAGES = 1198;
constexpr int IDC_ENCODE_DISC_SIZE = 1200;
constexpr int IDC_ENCODE_PLAY_TIME = 1244;
constexpr int IDC_ENCODE_SHUTDOWN = 1186;
constexpr int IDC_ENCODE_HINT = 1453;
constexpr UINT kEncodeClockTimer = 2346;

class CEncodeDlg : public CRunDialog {
    Q_OBJECT
public:
    CEncodeDlg(IRunDialogOwner* owner, CDVDProject& project, QWidget* parent = nullptr);
    ~CEncodeDlg() override;

    // The engine that burns the disc (null: the image file only), and
    // whether DVD tracks are padded.
    void SetBurnEngine(CBurnEngine* engine, bool paddingDvd);
    // An engine that burns the folder itself (see CDvdEncodeRun::SetFolderBurner).
    void SetFolderBurner(IDvdFolderBurner* burner) { m_run.SetFolderBurner(burner); }
    // The integrated engine (see CDvdEncodeRun::SetTreeBurner).
    void SetTreeBurner(IDvdTreeBurner* burner) { m_run.SetTreeBurner(burner); }

    void OnOK();

    // For the owner and the tests.
    CDvdEncodeRun& GetRun() { return m_run; }
    const CRunProgressModel& GetProgressModel() const { return m_model; }
    QString GetStatusText() const;
    // The run ended early and the dialog now offers Close.
    bool IsShowingClose() const { return m_ended; }
    CSkinProgressBar* GetOverallBar() const { return m_controls.overall; }
    CSkinProgressBar* GetDetailedBar() const { return m_controls.detailed; }

    // The operations the burning engines' callbacks use.
    void SetProgressText(const QString& text);
    void ShowWritingProgress(int percent);

    // The run's questions (IRunHandler), asked on the UI thread.
    bool SaveProjectQuiet() override;
    bool WaitForMedium() override;

private:
    void initialise() override;
    void startRefused() override;
    QPushButton* cancelButton() const override { return m_controls.cancel; }
    void apply(const RunDisplayUpdate& update);
    void setStatus(const QString& text);
    void showEstimate(unsigned ms);
    void onRunFailed(const RunFailure& failure);
    void showErrorInfo(const QString& text);
    void onRunFinished(unsigned elapsedMs);

    CDVDProject& m_project;
    CDvdEncodeRun m_run;
    CRunProgressModel m_model;
    CBurnEngine* m_burnEngine = nullptr;
    bool m_ended = false;
    RunDialogControls m_controls;
};
