#pragma once
// What every run dialog does alike (the DVD run's, the Video CD run's, the
// video-file run's and the web album run's): it starts its run when it
// initialises, answers the run's questions as its handler, shows the run's
// end, and every way out (Cancel, Close, Escape, the window's close box)
// goes through one cancel rule:
//
// - While the run works, Cancel asks "Do you really want to cancel?". The
//   question holds nothing back: the run goes on while it is open.
// - The answer is judged against the run as it is when the answer comes. A
//   run still working is cancelled on Yes (the dialog waits, events flowing,
//   until its worker has ended) and closes as cancelled; No changes nothing.
// - A run that ended while the question was open (or that reached its end
//   before it saw the cancel) is not treated as cancelled: the dialog shows
//   how it ended - the success message, the failure - as it would have
//   without the question, whatever the answer was.
// - Once the run has ended and its end is shown, the same button closes at
//   once, without a question.
//
// When it closes, the window it was opened over takes the focus back.
//
// A derived dialog builds its controls, maps the run's messages to its
// display and hands its end handling to runEnded(), which shows it now or,
// while the question is open, once it is answered.

#include "authoring/jobs/Run.h"
#include "authoring/jobs/RunHandler.h"
#include "platform/messages/Messages.h"

#include <QDialog>

#include <functional>
#include <vector>

class QPushButton;

// What the disc run dialogs tell the page that opened them (the burn page).
class IRunDialogOwner {
public:
    // The dialog while it is open (null when it goes).
    virtual void SetRunDialog(QDialog* dialog) = 0;
    // 0 when a run starts, 1 when its dialog ended it (finished or cancelled).
    virtual void SetRunCancelled(int cancelled) = 0;

protected:
    ~IRunDialogOwner() = default;
};

class CRunDialog : public CMessageReceiver<QDialog>, public IRunHandler {
    Q_OBJECT
public:
    // Initialises the controls and starts the run (DoModal calls it first).
    BOOL OnInitDialog();
    // Runs the dialog; returns at once when it closed while it initialised
    // (a run that could not start).
    int DoModal();
    // Cancel, Close, Escape and the close box: the cancel rule above.
    void OnCancel();

    // IRunHandler, for runs that neither save nor burn; a question is asked
    // on the UI thread with this dialog as owner.
    bool SaveProjectQuiet() override { return true; }
    bool WaitForMedium() override { return false; }
    int Ask(const RunText& question, UINT type) override;

protected:
    // run: the derived dialog's run (a member constructed after this base:
    // only its address is kept here). owner: the page told about the run
    // (may be null). dialogId: the dialog's id in the language file.
    CRunDialog(CRun& run, IRunDialogOwner* owner, int dialogId, QWidget* parent);
    ~CRunDialog() override;

    // Before the run starts: the controls' start values.
    virtual void initialise() = 0;
    // The run refused to start (another run holds its guard).
    virtual void startRefused() = 0;
    // The button that cancels (disabled while a cancel is waited for).
    virtual QPushButton* cancelButton() const = 0;
    // The cancel question's string id.
    virtual UINT cancelQuestionId() const { return 152; }
    // A question's text in the current language.
    virtual QString translate(const RunText& text) const;
    // What DoModal returns for a cancelled run.
    virtual int cancelledResult() const { return QDialog::Rejected; }

    // The elapsed-time clock: tick each second from now until the run
    // finishes (stopClock) or the dialog closes.
    void startClock(std::function<void()> tick);
    void stopClock();

    // The run's end as the dialog shows it: now, or once the cancel
    // question is answered when it is open. show may close the dialog.
    void runEnded(std::function<void()> show);
    // The dialog closes with result (the run has ended or is cancelled).
    void closeWith(int result);
    // Cancels the run and waits for its worker while events flow.
    void cancelRunAndWait();
    // For derived destructors: the run must not outlive the window.
    void stopRunForGood();
    bool isClosing() const { return m_closing; }

    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // After the question: the ends that came meanwhile, shown in order.
    void showHeldEnds();
    void showEnd(const std::function<void()>& show);
    // The run has ended but its last message may not have come yet: the
    // messages it posted are handled now.
    void takeLastMessages();
    // After the dialog has closed: the window that started the run takes
    // the focus back.
    void giveFocusBack();

    CRun& m_run;
    IRunDialogOwner* m_owner;
    int m_dialogId;
    bool m_initialised = false;
    bool m_closing = false;
    bool m_asking = false;
    bool m_endShown = false;
    bool m_showingEnd = false;
    int m_clockTimer = 0;
    std::function<void()> m_clockTick;
    std::vector<std::function<void()>> m_heldEnds;
};
