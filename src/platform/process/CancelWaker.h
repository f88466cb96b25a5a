#pragma once
// Turns "cancel" into something poll() can wait on: a descriptor that becomes
// readable when a cancel event is set or cancel() is called. Lets the tool
// runner and the FIFO code sleep in poll() over their pipes and still react to
// a cancel at once, without a Qt event loop.

#include "platform/process/UniqueFd.h"
#include "platform/sync/ManualResetEvent.h"

#include <atomic>

namespace qfu {

class CancelWaker : private ManualResetEvent::Listener {
public:
    // event may be null (then only cancel() cancels).
    explicit CancelWaker(ManualResetEvent* event = nullptr);
    ~CancelWaker();
    CancelWaker(const CancelWaker&) = delete;
    CancelWaker& operator=(const CancelWaker&) = delete;

    // Thread-safe.
    void cancel();
    bool isCancelled() const;

    // Readable after a cancel; add it to poll() with POLLIN.
    int fd() const { return m_fd.get(); }

    // Call when fd() polled readable: clears a wake-up that no longer means
    // cancel (the event was set and reset again) and tells whether cancelled.
    bool acknowledge();

    // Sleeps up to timeoutMs (kWaitInfinite: no limit) unless cancelled.
    // True when cancelled.
    bool sleep(int timeoutMs);

private:
    void onEventSet() override;
    void wake();

    ManualResetEvent* m_event;
    UniqueFd m_fd;
    std::atomic<bool> m_cancelled{false};
};

} // namespace qfu
