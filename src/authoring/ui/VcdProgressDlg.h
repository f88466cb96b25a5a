#pragma once
// CDlgProgress, "Writing Video CD" / "Writing SVCD" (dialog 217): the window
// of the Video CD run. It starts the run (CVcdEncodeRun) when it
// initialises, shows what the run posts through CVcdProgressModel (status
// line, one bar with its text, the help link after a failed burn), answers
// the run's questions as its handler, and cancels it by the run dialogs'
// one cancel rule (CRunDialog): Cancel asks first while the run works; a run
// that ends while the question is open shows its end; once the run is done
// the same button closes at once. The CD writer ends with the run.

#include "authoring/encode/VcdEncodeRun.h"
#include "authoring/jobs/VcdProgressModel.h"
#include "authoring/ui/RunDialog.h"

#include <functional>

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

class CDlgProgress : public CRunDialog {
    Q_OBJECT
public:
    CDlgProgress(IRunDialogOwner* owner, CDVDProject& project, QWidget* parent = nullptr);
    ~CDlgProgress() override;

    // What the run makes (see VcdJobRecord); set before DoModal.
    void SetJob(const VcdJobRecord& job);
    // An engine that burns the written cue image itself (NeroAPI's front
    // end): called on the UI thread once the image is written; the dialog
    // then ends as after a burn.
    void SetImageBurner(std::function<void(const QString& cuePath)> burner) { m_imageBurner = std::move(burner); }
    // The bar and its text, for such an engine's progress (UI thread).
    void SetProgressPos(int percent);
    void SetProgressText(const QString& text);

    CVcdEncodeRun& GetRun() { return m_run; }
    QString GetStatusText() const;
    QString GetBarText() const;
    // The run is done: the button closes without asking.
    bool IsDone() const { return m_done; }
    bool IsShowingClose() const { return m_showClose; }
    QPushButton* OpenFolderButton() const { return m_openFolder; }
    bool IsHelpLinkVisible() const;

    bool SaveProjectQuiet() override;
    bool WaitForMedium() override { return true; }

private:
    void initialise() override;
    void startRefused() override;
    QPushButton* cancelButton() const override { return m_cancel; }
    UINT cancelQuestionId() const override { return 57396; }
    void startModel();
    void apply(const VcdDisplayUpdate& update);
    // The run's end: the button becomes Close, the computer is shut down,
    // or the window closes, as the update says.
    void showEnd(const VcdDisplayUpdate& update);

    CDVDProject& m_project;
    CVcdEncodeRun m_run;
    CVcdProgressModel m_model;
    VcdJobRecord m_job;
    std::function<void(const QString&)> m_imageBurner;
    bool m_done = false;
    bool m_showClose = false;
    CBitmapStatic* m_hint = nullptr;
    QLabel* m_status = nullptr;
    CSkinProgressBar* m_bar = nullptr;
    QCheckBox* m_shutdown = nullptr;
    CLinkLabel* m_help = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_openFolder = nullptr;
};
