#include "platform/sync/SingleFlag.h"

#include "platform/sync/PumpingWait.h"

#include <QHash>

#include <mutex>

struct CZKWSingleFlag::State {
    explicit State(const QString& n)
        : name(n)
        , released(true)
    {
    }
    const QString name;
    mutable std::mutex mutex;
    int count = 0;
    // Set while the count is 0, so waiting for the release is an event wait.
    qfu::ManualResetEvent released;
};

namespace {

// Process-wide registry of the live flags by name. A function-local static, so
// flags that are themselves statics (built at start-up, destroyed at exit)
// find it constructed before them and destroyed after them.
struct Registry {
    std::mutex mutex;
    QHash<QString, std::weak_ptr<CZKWSingleFlag::State>> byName;
};

Registry& registry()
{
    static Registry r;
    return r;
}

std::shared_ptr<CZKWSingleFlag::State> findState(const QString& name)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.byName.value(name).lock();
}

} // namespace

CZKWSingleFlag::CZKWSingleFlag(const QString& name)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    m_state = r.byName.value(name).lock();
    if (!m_state) {
        m_state = std::make_shared<State>(name);
        r.byName.insert(name, m_state);
    }
}

CZKWSingleFlag::~CZKWSingleFlag()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const QString name = m_state->name;
    m_state.reset();
    if (r.byName.value(name).expired())
        r.byName.remove(name);
}

QString CZKWSingleFlag::GetName() const
{
    return m_state->name;
}

int CZKWSingleFlag::Lock()
{
    std::lock_guard lock(m_state->mutex);
    if (++m_state->count == 1)
        m_state->released.reset();
    return m_state->count;
}

BOOL CZKWSingleFlag::TryLock()
{
    std::lock_guard lock(m_state->mutex);
    if (m_state->count != 0)
        return FALSE;
    m_state->count = 1;
    m_state->released.reset();
    return TRUE;
}

int CZKWSingleFlag::Unlock()
{
    std::lock_guard lock(m_state->mutex);
    if (m_state->count > 0 && --m_state->count == 0)
        m_state->released.set();
    return m_state->count;
}

BOOL CZKWSingleFlag::IsLocked() const
{
    return GetRefCount() > 0;
}

int CZKWSingleFlag::GetRefCount() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->count;
}

BOOL CZKWSingleFlag::WaitForSingleExit(BOOL bPumpMessages, int timeoutMs)
{
    if (!bPumpMessages)
        return m_state->released.wait(timeoutMs) ? TRUE : FALSE;
    if (timeoutMs < 0)
        return qfu::PumpingWaitAll({&m_state->released}, nullptr);
    // A bounded pumping wait: a pumping sleep that the release cuts short.
    const bool sleptToTheEnd = qfu::PumpingSleep(timeoutMs, &m_state->released);
    return !sleptToTheEnd || m_state->released.isSet() ? TRUE : FALSE;
}

BOOL CZKWSingleFlag::IsLocked(const QString& name)
{
    return GetRefCount(name) > 0;
}

int CZKWSingleFlag::GetRefCount(const QString& name)
{
    const auto state = findState(name);
    if (!state)
        return 0;
    std::lock_guard lock(state->mutex);
    return state->count;
}

CZKWSingleFlagAutoLock::CZKWSingleFlagAutoLock(CZKWSingleFlag& flag)
    : m_flag(flag)
    , m_countAtLock(flag.Lock())
{
}

CZKWSingleFlagAutoLock::~CZKWSingleFlagAutoLock()
{
    m_flag.Unlock();
}
