#pragma once
// A manual-reset event: stays signalled from set() until reset(), waking every
// waiter. Runs are cancelled through one (signalled means stop) and their
// stages report completion through others. Thread-safe; not copyable.
//
// Besides blocking waits, an event tells registered listeners the moment it is
// set, so a thread that waits on something else as well (an event loop, a
// poll() over pipes) can be woken without sleeping in slices.

#include <condition_variable>
#include <mutex>
#include <vector>

namespace qfu {

// Timeout value meaning "wait as long as it takes".
constexpr int kWaitInfinite = -1;

class ManualResetEvent {
public:
    // Told when the event becomes set. onEventSet() runs on the setting thread
    // while the event's lock is held: it must be quick (wake something up) and
    // must not call back into the event.
    class Listener {
    public:
        virtual void onEventSet() = 0;

    protected:
        ~Listener() = default;
    };

    explicit ManualResetEvent(bool initiallySet = false);
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void set();
    void reset();
    bool isSet() const;

    // Waits until the event is set or timeoutMs passed (kWaitInfinite: no limit).
    // True when the event is set.
    bool wait(int timeoutMs = kWaitInfinite) const;

    // After removeListener() returns, the listener is never called again, so
    // it may be destroyed. A listener added to a set event is not called.
    void addListener(Listener* listener);
    void removeListener(Listener* listener);

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_set;
    std::vector<Listener*> m_listeners;
};

// Waits until every event is set. True when they are; false on timeout.
// An empty list is satisfied at once.
bool WaitAll(const std::vector<ManualResetEvent*>& events, int timeoutMs = kWaitInfinite);

// Waits until any event is set. The index of the first set event in list
// order, or -1 on timeout (or for an empty list).
int WaitAny(const std::vector<ManualResetEvent*>& events, int timeoutMs = kWaitInfinite);

// Registers one listener on several events for the lifetime of the object;
// the waits of this layer use it to sleep until something changes.
class EventChangeSignal : public ManualResetEvent::Listener {
public:
    explicit EventChangeSignal(std::vector<ManualResetEvent*> events);
    ~EventChangeSignal();
    EventChangeSignal(const EventChangeSignal&) = delete;
    EventChangeSignal& operator=(const EventChangeSignal&) = delete;

    // A counter that grows with every set() of a watched event; read it before
    // testing the events, then sleep with waitPast().
    unsigned generation() const;
    // Sleeps until the generation differs from seen or until timeoutMs passed.
    void waitPast(unsigned seen, int timeoutMs) const;

    void onEventSet() override;

private:
    std::vector<ManualResetEvent*> m_events;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    unsigned m_generation = 0;
};

} // namespace qfu
