#pragma once
// CDlgProgress, "Writing Video CD" / "Writing SVCD" (dialog 217): the window
// of the Video CD run. It starts the run (CVcdEncodeRun) when it
// initialises, shows what the run posts through CVcdProgressModel (status
// line, one bar with its text, the help link after a failed burn), answers
// the run's questions as its handler, and cancels it: Cancel asks first
// while the run works; once the run is done the same button closes at once.
//
// Every way out cancels the run and waits, dispatching messages, until its
// worker has ended; the CD writer ends with it.

#include "authoring/encode/VcdEncodeRun.h"
#include "authoring/jobs/RunHandler.h"
#include "authoring/jobs/VcdProgressModel.h"
#include "authoring/ui/EncodeDlg.h"
#include "platform/messages/Messages.h"

#include <QDialog>

class CBitmapStatic;
class CLinkLabel;
class CSkinProgressBar;
class QCheckBox;
class QLabel;
class QPushButton;

constexpr int IDD_VCD_PROGRESS_DLG = 217;
constexpr int IDC_VCD_STATUS = 1263;
constexpr int IDC_VCD_PROGRESS = 1264;
constexpr int IDC_VCD_HELP_LINK = 1342;

class CDlgProgress : public CMessageReceiver<QDialog>, public IRunHandler {
    Q_OBJECT
public:
    CDlgProgress(IRunDialogOwner* owner, CDVDProject& project, QWidget* parent = nullptr);
    ~CDlgProgress() override;

    // What the run makes (see VcdJobRecord); set before DoModal.
    void SetJob(const VcdJobRecord& job);

    BOOL OnInitDialog();
    int DoModal();
    void OnCancel();

    CVcdEncodeRun& GetRun() { return m_run; }
    QString GetStatusText() const;
    QString GetBarText() const;
    // The run is done: the button closes without asking.
    bool IsDone() const { return m_done; }
    bool IsShowingClose() const { return m_showClose; }
    bool IsHelpLinkVisible() const;

    bool SaveProjectQuiet() override;
    bool WaitForMedium() override { return true; }
    int Ask(const RunText& question, UINT type) override;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void startModel();
    void apply(const VcdDisplayUpdate& update);
    void closeNow();

    IRunDialogOwner* m_owner;
    CDVDProject& m_project;
    CVcdEncodeRun m_run;
    CVcdProgressModel m_model;
    VcdJobRecord m_job;
    bool m_initialised = false;
    bool m_done = false;
    bool m_showClose = false;
    bool m_closing = false;
    CBitmapStatic* m_hint = nullptr;
    QLabel* m_status = nullptr;
    CSkinProgressBar* m_bar = nullptr;
    QCheckBox* m_shutdown = nullptr;
    CLinkLabel* m_help = nullptr;
    QPushButton* m_cancel = nullptr;
};
