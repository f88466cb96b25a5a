#pragma once
// What the engine and the image writer share to run their jobs: one job at a
// time on a thread the host owns and joins, the stop event that Cancel() and
// the caller's cancel event set, the result, and where progress messages go
// (posted to a CPostTarget and told to an optional callback).

#include "platform/burn/BurnEngine.h"
#include "platform/sync/ManualResetEvent.h"

#include <functional>
#include <mutex>
#include <thread>

namespace qfu::burn {

class JobHost {
public:
    JobHost() = default;
    ~JobHost(); // stops a running job and joins its thread
    JobHost(const JobHost&) = delete;
    JobHost& operator=(const JobHost&) = delete;

    void setNotifyTarget(const CPostTarget& target);
    void setCallback(CBurnEventCallback callback);
    // Posts to the target and tells the callback (any thread).
    void post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Runs body on the host's thread as the next job. False (logged as
    // "<what> refused") when a job is still running.
    bool start(const char* what, std::function<void()> body);
    // Ends the job: the result becomes final, the host idle, then done is set.
    void finish(const CBurnResult& result, ManualResetEvent* done);
    // Waits for the job's thread (not from the job itself).
    void join();

    // Set by cancel(); a job watches it (bridged from the caller's event).
    ManualResetEvent& stopEvent() { return m_stop; }
    void cancel() { m_stop.set(); }
    bool isBusy() const;
    bool waitIdle(int timeoutMs) { return m_idle.wait(timeoutMs); }
    CBurnResult result() const;

private:
    mutable std::mutex m_mutex;
    CPostTarget m_notify;
    CBurnEventCallback m_callback;
    CBurnResult m_result;
    bool m_busy = false;
    ManualResetEvent m_idle{true};
    ManualResetEvent m_stop;
    std::thread m_worker;
};

} // namespace qfu::burn
