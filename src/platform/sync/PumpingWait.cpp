#include "platform/sync/PumpingWait.h"

#include "platform/sync/Deadline.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace qfu {

namespace {

thread_local int t_depth = 0;

// How long a wait may sleep before it re-checks on its own, and how long a
// wait that holds user input back sleeps between two rounds of other events.
constexpr int kSafetyTickMs = 200;
constexpr int kNoInputSliceMs = 20;
// On a thread without a dispatcher nothing but the awaited events can wake
// the wait, so this only bounds the delay of events posted to the thread.
constexpr int kPlainThreadSliceMs = 50;

// Wakes the sleeping dispatcher of the waiting thread when an awaited event
// is set. wakeUp() is thread-safe and, if it comes before the dispatcher
// blocks, makes the next blocking round return at once, so no set() is lost
// between the check and the sleep.
class DispatcherWaker : public EventChangeSignal {
public:
    DispatcherWaker(std::vector<ManualResetEvent*> events, QAbstractEventDispatcher* dispatcher)
        : EventChangeSignal(std::move(events))
        , m_dispatcher(dispatcher)
    {
    }
    void onEventSet() override
    {
        EventChangeSignal::onEventSet();
        if (m_dispatcher)
            m_dispatcher->wakeUp();
    }

private:
    QAbstractEventDispatcher* m_dispatcher;
};

struct DepthGuard {
    DepthGuard() { ++t_depth; }
    ~DepthGuard() { --t_depth; }
};

// Runs the thread's events until done() holds (true) or the deadline passes
// (false). done() is tested after every round of events.
bool pumpUntil(std::vector<ManualResetEvent*> watched, const std::function<bool()>& done,
               const Deadline& deadline, bool dispatchUserInput)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    DispatcherWaker waker(std::move(watched), dispatcher);
    DepthGuard depth;

    std::unique_ptr<QTimer> tick;
    std::unique_ptr<QTimer> end;
    if (dispatcher) {
        tick = std::make_unique<QTimer>();
        tick->start(kSafetyTickMs);
        if (!deadline.isInfinite()) {
            end = std::make_unique<QTimer>();
            end->setSingleShot(true);
            end->setTimerType(Qt::PreciseTimer);
            end->start(std::max(0, deadline.msLeft()));
        }
    }

    for (;;) {
        const unsigned seen = waker.generation();
        if (done())
            return true;
        if (deadline.hasPassed())
            return false;
        if (!dispatcher) {
            QCoreApplication::sendPostedEvents();
            waker.waitPast(seen, deadline.slice(kPlainThreadSliceMs));
        } else if (dispatchUserInput) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        } else {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            waker.waitPast(seen, deadline.slice(kNoInputSliceMs));
        }
    }
}

} // namespace

int PumpingWaitAll(const std::vector<ManualResetEvent*>& events, ManualResetEvent* cancelEvent,
                   const PumpWaitOptions& options)
{
    std::vector<ManualResetEvent*> watched = events;
    if (cancelEvent)
        watched.push_back(cancelEvent);
    bool cancelled = false;
    auto done = [&] {
        cancelled = cancelEvent && cancelEvent->isSet();
        if (cancelled && options.onCancel == PumpWaitOptions::OnCancel::Return)
            return true;
        return std::all_of(events.begin(), events.end(), [](ManualResetEvent* e) { return e->isSet(); });
    };
    pumpUntil(std::move(watched), done, Deadline::never(), options.dispatchUserInput);
    return cancelled ? 0 : 1;
}

bool PumpingSleep(int ms, ManualResetEvent* cancelEvent)
{
    std::vector<ManualResetEvent*> watched;
    if (cancelEvent)
        watched.push_back(cancelEvent);
    const Deadline deadline = Deadline::after(std::max(0, ms));
    const bool cancelled =
        pumpUntil(std::move(watched), [&] { return cancelEvent && cancelEvent->isSet(); }, deadline, true);
    return !cancelled;
}

int PumpingWaitDepth()
{
    return t_depth;
}

} // namespace qfu
