#include "authoring/jobs/Run.h"

#include "authoring/jobs/RunMessages.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/process/ToolRunner.h"
#include "platform/sync/PumpingWait.h"
#include "platform/sync/SingleFlag.h"

CRun::CRun(CDVDProject& project, IRunHandler& handler, CZKWSingleFlag& guard, const char* runName)
    : m_project(project)
    , m_handler(handler)
    , m_guard(guard)
    , m_runName(runName)
{
    m_ended.set();
}

CRun::~CRun()
{
    stopAndJoin();
}

void CRun::stopAndJoin()
{
    if (m_running.load())
        Cancel();
    Wait();
}

BOOL CRun::Start(const CPostTarget& notifyTarget)
{
    if (m_running.load() || m_guard.IsLocked())
        return FALSE;
    Wait();
    m_state.reset();
    m_notify = notifyTarget;
    clearFailure();
    m_outcome = Outcome::Running;
    m_running = true;
    m_ended.reset();
    onStart();
    // The guard is taken here, on the starting thread, so that a second
    // start right after this one is refused; the worker releases it.
    m_guard.Lock();
    m_thread = std::thread([this] {
        // Leaving the worker in any way ends the run, releases the guard and
        // tells CancelAndWait that the run is over.
        struct Release {
            CRun& run;
            ~Release()
            {
                if (run.m_running.load())
                    run.end(run.m_state.isCancelled() ? Outcome::Cancelled : Outcome::Failed);
                run.m_guard.Unlock();
                run.m_ended.set();
            }
        } release{*this};
        if (toolsFound())
            run();
    });
    return TRUE;
}

void CRun::Cancel()
{
    m_state.cancel();
}

void CRun::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CRun::CancelAndWait()
{
    Cancel();
    qfu::PumpWaitOptions options;
    qfu::PumpingWaitAll({&m_ended}, nullptr, options);
    Wait();
}

RunFailure CRun::GetFailure() const
{
    std::lock_guard<std::mutex> lock(m_failureMutex);
    return m_failure;
}

void CRun::end(Outcome outcome)
{
    settleOutcome(outcome);
    m_running = false;
}

void CRun::settleOutcome(Outcome outcome)
{
    Outcome running = Outcome::Running;
    m_outcome.compare_exchange_strong(running, outcome);
}

void CRun::recordFailure(const RunText& message, const QString& detail, bool close)
{
    {
        std::lock_guard<std::mutex> lock(m_failureMutex);
        if (!m_failure.message.isEmpty())
            return; // the first reason is the one that counts
        m_failure = RunFailure{message, detail, close};
    }
    if (!detail.isEmpty() || !message.literal.isEmpty())
        LogError("The %s run failed (%u): %s %s", m_runName, message.stringId, qUtf8Printable(message.literal),
                 qUtf8Printable(detail));
}

void CRun::postFailure(const RunText& message, const QString& detail, bool close)
{
    {
        std::lock_guard<std::mutex> lock(m_failureMutex);
        m_failure = RunFailure{message, detail, close};
    }
    m_outcome = Outcome::Failed;
    if (!detail.isEmpty())
        LogError("The %s run failed: %s", m_runName, qUtf8Printable(detail));
    m_notify.Post(WM_DVD_RUN_FAILED, close ? 1 : 0, LPARAM(message.stringId), QVariant::fromValue(GetFailure()));
}

bool CRun::toolsFound()
{
    for (const QString& tool : requiredTools()) {
        if (!qfu::FindProgram(tool).isEmpty())
            continue;
        postFailure(RunText::id(IDS_RUN_TOOL_MISSING, {tool}), QStringLiteral("program not found: %1").arg(tool),
                    false);
        end(Outcome::Failed);
        return false;
    }
    return true;
}

void CRun::postRecordedFailure()
{
    const RunFailure failure = GetFailure();
    m_notify.Post(WM_DVD_RUN_FAILED, failure.close ? 1 : 0, LPARAM(failure.message.stringId),
                  QVariant::fromValue(failure));
}

void CRun::clearFailure()
{
    std::lock_guard<std::mutex> lock(m_failureMutex);
    m_failure = RunFailure();
}
