#pragma once
// What every run shares (the DVD and the Video CD runs, the video-file and
// Blu-ray run, the web album run): one worker thread that holds the run's
// guard while it runs, the run's cancel state, its outcome and why it
// failed. A run derives from it and does its work in run(), which the
// worker calls; it asks through its handler and reports only by posting to
// its notify target (docs/runs.md).
//
// The outcome is set before the run's last message is posted, so a dialog
// that reads it when a question is answered knows whether the run is still
// going, even before that message has arrived.

#include "authoring/jobs/EncodeRunState.h"
#include "authoring/jobs/RunText.h"
#include "platform/messages/Messages.h"
#include "platform/sync/ManualResetEvent.h"

#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>

class CDVDProject;
class CZKWSingleFlag;
class IRunHandler;

class CRun {
public:
    enum class Outcome { NotRun, Running, Finished, Failed, Cancelled };

    CRun(const CRun&) = delete;
    CRun& operator=(const CRun&) = delete;

    // Starts the worker, posting to notifyTarget. FALSE when a run is
    // already going (this one, or another that holds the same guard).
    BOOL Start(const CPostTarget& notifyTarget);
    // Cancels: sets the run's cancel flag and event; the stages stop their
    // tools, and a question waiting in the handler returns.
    void Cancel();
    // Joins the worker.
    void Wait();
    // Cancels, keeps the calling thread's events flowing until the worker
    // has ended (its questions to a dialog on this thread are answered or
    // dropped), and joins it.
    void CancelAndWait();
    BOOL IsRunning() const { return m_running.load() ? TRUE : FALSE; }

    // The event a handler's wait watches: set when the run is cancelled.
    qfu::ManualResetEvent& CancelEvent() { return m_state.cancelEvent; }
    // Set while no worker runs.
    qfu::ManualResetEvent& EndedEvent() { return m_ended; }

    Outcome GetOutcome() const { return m_outcome.load(); }
    // Why the run ended early (empty unless it failed).
    RunFailure GetFailure() const;

protected:
    // guard: the process-wide flag that allows one such run at a time;
    // runName: the run's name in the log.
    CRun(CDVDProject& project, IRunHandler& handler, CZKWSingleFlag& guard, const char* runName);
    // Derived runs call stopAndJoin() first in their destructors: the
    // worker runs their run() and must have ended before their parts go.
    ~CRun();
    void stopAndJoin();

    // The run's work, on the worker thread. It ends by calling end().
    virtual void run() = 0;
    // On the starting thread, just before the worker starts: the derived
    // run resets what it reports and reads what it needs from the project.
    virtual void onStart() {}
    // The programs the run will start (authoring/encode/RunTools.h). The
    // worker looks them all up before run(): a missing one fails the run at
    // once, naming it, before anything is encoded.
    virtual QStringList requiredTools() const { return {}; }

    // The run is over (sets the outcome unless a failure set it already,
    // and clears IsRunning); call it before posting the run's last message.
    void end(Outcome outcome);
    // Settles the outcome while the worker still tidies up (before a last
    // message that comes ahead of end()); end() keeps it.
    void settleOutcome(Outcome outcome);
    // Records why the run failed; the first reason counts. Does not post.
    void recordFailure(const RunText& message, const QString& detail, bool close);
    // Records the failure, marks the run failed and posts WM_DVD_RUN_FAILED
    // with it (wParam: close, lParam: the string id, payload: the failure).
    void postFailure(const RunText& message, const QString& detail, bool close);
    // Posts the recorded failure (a run that tells it only at its end).
    void postRecordedFailure();
    // Forgets a recorded failure (a cancelled run has none).
    void clearFailure();

    CDVDProject& m_project;
    IRunHandler& m_handler;
    EncodeRunState m_state;
    CPostTarget m_notify;

private:
    // False (the failure posted, the run ended) when a required program is missing.
    bool toolsFound();

    CZKWSingleFlag& m_guard;
    const char* m_runName;
    std::thread m_thread;
    qfu::ManualResetEvent m_ended;
    std::atomic<bool> m_running{false};
    std::atomic<Outcome> m_outcome{Outcome::NotRun};
    mutable std::mutex m_failureMutex;
    RunFailure m_failure;
};
