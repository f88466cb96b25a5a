#pragma once
// What the disc runs (DVD, Video CD) share: one worker thread that holds the
// disc runs' guard while it runs, the run's cancel state, its outcome and
// why it failed. A run derives from it and does its work in run(), which
// the worker calls; it reports only by posting to its notify target.

#include "authoring/encode/EncodeRunState.h"
#include "authoring/jobs/RunText.h"
#include "platform/messages/Messages.h"
#include "platform/sync/ManualResetEvent.h"

#include <atomic>
#include <thread>

class CDVDProject;
class IRunHandler;

class CDiscRun {
public:
    enum class Outcome { NotRun, Running, Finished, Failed, Cancelled };

    CDiscRun(const CDiscRun&) = delete;
    CDiscRun& operator=(const CDiscRun&) = delete;

    // Starts the worker, posting to notifyTarget. FALSE when a run is
    // already going (this one or another: the guard is held).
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
    // Why the run ended early (empty unless Failed).
    RunFailure GetFailure() const { return m_failure; }

protected:
    CDiscRun(CDVDProject& project, IRunHandler& handler);
    // Derived runs call this first in their destructors: the worker runs
    // their run() and must have ended before their parts go.
    ~CDiscRun();
    void stopAndJoin();

    // The run's work, on the worker thread.
    virtual void run() = 0;
    // On the starting thread, just before the worker starts.
    virtual void onStart() {}
    // Records the failure and posts WM_DVD_RUN_FAILED with it (wParam: close).
    void postFailure(const RunText& message, const QString& detail, bool close, const char* runName);

    CDVDProject& m_project;
    IRunHandler& m_handler;
    EncodeRunState m_state;
    CPostTarget m_notify;
    std::atomic<bool> m_running{false};
    std::atomic<Outcome> m_outcome{Outcome::NotRun};
    RunFailure m_failure;

private:
    std::thread m_thread;
    qfu::ManualResetEvent m_ended;
};
