#include "platform/sync/ManualResetEvent.h"

#include "platform/sync/Deadline.h"

#include <algorithm>
#include <chrono>

namespace qfu {

ManualResetEvent::ManualResetEvent(bool initiallySet)
    : m_set(initiallySet)
{
}

void ManualResetEvent::set()
{
    std::lock_guard lock(m_mutex);
    if (m_set)
        return;
    m_set = true;
    m_changed.notify_all();
    for (Listener* l : m_listeners)
        l->onEventSet();
}

void ManualResetEvent::reset()
{
    std::lock_guard lock(m_mutex);
    m_set = false;
}

bool ManualResetEvent::isSet() const
{
    std::lock_guard lock(m_mutex);
    return m_set;
}

bool ManualResetEvent::wait(int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    if (timeoutMs < 0) {
        m_changed.wait(lock, [this] { return m_set; });
        return true;
    }
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_set; });
}

void ManualResetEvent::addListener(Listener* listener)
{
    std::lock_guard lock(m_mutex);
    m_listeners.push_back(listener);
}

void ManualResetEvent::removeListener(Listener* listener)
{
    std::lock_guard lock(m_mutex);
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it != m_listeners.end())
        m_listeners.erase(it);
}

EventChangeSignal::EventChangeSignal(std::vector<ManualResetEvent*> events)
    : m_events(std::move(events))
{
    for (ManualResetEvent* e : m_events)
        e->addListener(this);
}

EventChangeSignal::~EventChangeSignal()
{
    for (ManualResetEvent* e : m_events)
        e->removeListener(this);
}

unsigned EventChangeSignal::generation() const
{
    std::lock_guard lock(m_mutex);
    return m_generation;
}

void EventChangeSignal::waitPast(unsigned seen, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    auto changed = [&] { return m_generation != seen; };
    if (timeoutMs < 0)
        m_changed.wait(lock, changed);
    else
        m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), changed);
}

void EventChangeSignal::onEventSet()
{
    // Called under the setting event's lock; this lock is never held while an
    // event's lock is taken, so the order is always event -> signal.
    std::lock_guard lock(m_mutex);
    ++m_generation;
    m_changed.notify_all();
}

bool WaitAll(const std::vector<ManualResetEvent*>& events, int timeoutMs)
{
    const Deadline deadline = Deadline::after(timeoutMs);
    EventChangeSignal signal(events);
    for (;;) {
        const unsigned seen = signal.generation();
        if (std::all_of(events.begin(), events.end(), [](ManualResetEvent* e) { return e->isSet(); }))
            return true;
        const int left = deadline.msLeft();
        if (left == 0)
            return false;
        signal.waitPast(seen, left);
    }
}

int WaitAny(const std::vector<ManualResetEvent*>& events, int timeoutMs)
{
    if (events.empty())
        return -1;
    const Deadline deadline = Deadline::after(timeoutMs);
    EventChangeSignal signal(events);
    for (;;) {
        const unsigned seen = signal.generation();
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i]->isSet())
                return int(i);
        const int left = deadline.msLeft();
        if (left == 0)
            return -1;
        signal.waitPast(seen, left);
    }
}

} // namespace qfu
