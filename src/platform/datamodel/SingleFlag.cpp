#include "datamodel/SingleFlag.h"

#include <QHash>

#include <chrono>
#include <condition_variable>
#include <mutex>

// Every flag object of one name shares one state, so a second object made
// with the same name (another part of the program) sees the first one's locks.
struct CZKWSingleFlag::Shared {
    QString name;
    mutable std::mutex lock;
    mutable std::condition_variable freed;
    int count = 0;
};

namespace {

std::mutex g_registryLock;
QHash<QString, std::weak_ptr<CZKWSingleFlag::Shared>>& registry()
{
    static QHash<QString, std::weak_ptr<CZKWSingleFlag::Shared>> r;
    return r;
}

} // namespace

CZKWSingleFlag::CZKWSingleFlag(const QString& name)
{
    std::lock_guard<std::mutex> guard(g_registryLock);
    auto& r = registry();
    m_shared = r.value(name).lock();
    if (!m_shared) {
        m_shared = std::make_shared<Shared>();
        m_shared->name = name;
        r.insert(name, m_shared);
    }
}

CZKWSingleFlag::~CZKWSingleFlag()
{
    std::lock_guard<std::mutex> guard(g_registryLock);
    const QString name = m_shared->name;
    m_shared.reset();
    auto& r = registry();
    if (r.value(name).expired())
        r.remove(name);
}

QString CZKWSingleFlag::GetName() const
{
    return m_shared->name;
}

void CZKWSingleFlag::Lock()
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    ++m_shared->count;
}

void CZKWSingleFlag::Unlock()
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    if (m_shared->count > 0 && --m_shared->count == 0)
        m_shared->freed.notify_all();
}

BOOL CZKWSingleFlag::IsLocked() const
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    return m_shared->count > 0 ? TRUE : FALSE;
}

BOOL CZKWSingleFlag::WaitForSingleExit(int timeoutMs) const
{
    std::unique_lock<std::mutex> guard(m_shared->lock);
    auto isFree = [this] { return m_shared->count == 0; };
    if (timeoutMs < 0) {
        m_shared->freed.wait(guard, isFree);
        return TRUE;
    }
    return m_shared->freed.wait_for(guard, std::chrono::milliseconds(timeoutMs), isFree) ? TRUE : FALSE;
}
