#include "authoring/encode/DiscRun.h"

#include "authoring/jobs/RunMessages.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/sync/PumpingWait.h"

CDiscRun::CDiscRun(CDVDProject& project, IRunHandler& handler)
    : m_project(project)
    , m_handler(handler)
{
    m_ended.set();
}

CDiscRun::~CDiscRun()
{
    stopAndJoin();
}

void CDiscRun::stopAndJoin()
{
    if (m_running.load())
        Cancel();
    Wait();
}

BOOL CDiscRun::Start(const CPostTarget& notifyTarget)
{
    if (m_running.load() || DvdEncodeGuard().IsLocked())
        return FALSE;
    Wait();
    m_state.reset();
    m_notify = notifyTarget;
    m_failure = RunFailure();
    m_outcome = Outcome::Running;
    m_running = true;
    m_ended.reset();
    onStart();
    // The guard is taken here, on the starting thread, so that a second
    // start right after this one is refused; the worker releases it.
    DvdEncodeGuard().Lock();
    m_thread = std::thread([this] {
        // Leaving the worker in any way releases the guard and tells
        // CancelAndWait that the run is over.
        struct Release {
            qfu::ManualResetEvent& ended;
            ~Release()
            {
                DvdEncodeGuard().Unlock();
                ended.set();
            }
        } release{m_ended};
        run();
    });
    return TRUE;
}

void CDiscRun::Cancel()
{
    m_state.cancel();
}

void CDiscRun::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CDiscRun::CancelAndWait()
{
    Cancel();
    qfu::PumpWaitOptions options;
    qfu::PumpingWaitAll({&m_ended}, nullptr, options);
    Wait();
}

void CDiscRun::postFailure(const RunText& message, const QString& detail, bool close, const char* runName)
{
    m_failure = RunFailure{message, detail, close};
    m_outcome = Outcome::Failed;
    if (!detail.isEmpty())
        LogError("The %s run failed: %s", runName, qUtf8Printable(detail));
    m_notify.Post(WM_DVD_RUN_FAILED, close ? 1 : 0, LPARAM(message.stringId), QVariant::fromValue(m_failure));
}
