#include "platform/burn/JobHost.h"

#include "platform/log/Log.h"

namespace qfu::burn {

JobHost::~JobHost()
{
    cancel();
    join();
}

void JobHost::setNotifyTarget(const CPostTarget& target)
{
    std::lock_guard lock(m_mutex);
    m_notify = target;
}

void JobHost::setCallback(CBurnEventCallback callback)
{
    std::lock_guard lock(m_mutex);
    m_callback = std::move(callback);
}

void JobHost::post(UINT message, WPARAM wParam, LPARAM lParam) const
{
    CPostTarget target;
    CBurnEventCallback callback;
    {
        std::lock_guard lock(m_mutex);
        target = m_notify;
        callback = m_callback;
    }
    target.Post(message, wParam, lParam);
    if (callback)
        callback(message, wParam, lParam);
}

bool JobHost::start(const char* what, std::function<void()> body)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_busy) {
            LogError("%s refused: another job is running", what);
            return false;
        }
        m_busy = true;
        m_result = CBurnResult{};
        m_result.status = CBurnResult::Running;
    }
    join(); // the previous job's thread has ended: reap it
    m_stop.reset();
    m_idle.reset();
    m_worker = std::thread(std::move(body));
    return true;
}

void JobHost::finish(const CBurnResult& result, ManualResetEvent* done)
{
    {
        std::lock_guard lock(m_mutex);
        m_result = result;
        m_busy = false;
    }
    m_idle.set();
    if (done)
        done->set();
}

void JobHost::join()
{
    if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id())
        m_worker.join();
}

bool JobHost::isBusy() const
{
    std::lock_guard lock(m_mutex);
    return m_busy;
}

CBurnResult JobHost::result() const
{
    std::lock_guard lock(m_mutex);
    return m_result;
}

} // namespace qfu::burn
