#pragma once
// CEncodeDlg, "Burning Photo Album" (dialog 146): the window of the DVD run.
// It starts the run (CDvdEncodeRun) when it initialises, shows what the run
// posts (status line, overall and detailed progress, elapsed and estimated
// time, disc size) through the run progress model, answers the run's
// questions as its handler (on the UI thread), and cancels it. It closes by
// itself when the run has finished; when the run ends early with a reason,
// it shows the reason and turns its Cancel button into Close.
//
// Every way out (the end of the run, Cancel, Close, destruction) cancels the
// run and waits, dispatching messages, until its worker has ended.

#include "authoring/encode/DvdEncodeRun.h"
#include "authoring/jobs/RunHandler.h"
#include "authoring/jobs/RunMessages.h"
#include "authoring/jobs/RunProgressModel.h"
#include "authoring/ui/RunDialogParts.h"
#include "platform/messages/Messages.h"

#include <QDialog>

class CBitmapStatic;
class CBurnEngine;
class CDVDProject;
class CSkinProgressBar;
class QCheckBox;
class QLabel;
class QPushButton;

// What the run dialogs tell the page that opened them (the burn page).
class IRunDialogOwner {
public:
    // The dialog while it is open (null when it goes).
    virtual void SetRunDialog(QDialog* dialog) = 0;
    // 0 when a run starts, 1 when its dialog ended it (finished or cancelled).
    virtual void SetRunCancelled(int cancelled) = 0;

protected:
    ~IRunDialogOwner() = default;
};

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

class CEncodeDlg : public CMessageReceiver<QDialog>, public IRunHandler {
    Q_OBJECT
public:
    CEncodeDlg(IRunDialogOwner* owner, CDVDProject& project, QWidget* parent = nullptr);
    ~CEncodeDlg() override;

    // The engine that burns the disc (null: the image file only), and
    // whether DVD tracks are padded.
    void SetBurnEngine(CBurnEngine* engine, bool paddingDvd);

    // Initialises the controls and starts the run (DoModal calls it first).
    BOOL OnInitDialog();
    int DoModal();

    void OnCancel();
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
    int Ask(const RunText& question, UINT type) override;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void apply(const RunDisplayUpdate& update);
    void setStatus(const QString& text);
    void showElapsed();
    void showEstimate(unsigned ms);
    void onRunFailed(const RunFailure& failure);
    void showErrorInfo(const QString& text);
    void onRunFinished(unsigned elapsedMs);
    // Cancels the run and waits for its worker (messages keep flowing).
    void stopRunAndWait();

    IRunDialogOwner* m_owner;
    CDVDProject& m_project;
    CDvdEncodeRun m_run;
    CRunProgressModel m_model;
    CBurnEngine* m_burnEngine = nullptr;
    bool m_initialised = false;
    bool m_ended = false;
    bool m_closing = false;
    int m_timer = 0;
    RunDialogControls m_controls;
};
