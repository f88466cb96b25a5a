#pragma once
// Waits that keep the calling thread's Qt event loop running, for the places
// where a window (or a worker with queued events) must wait for threads to
// finish while its own events - paint, timers, posted progress messages, the
// Cancel button - keep being delivered.
//
// Wake-up is prompt: the wait sleeps inside the event dispatcher and the
// awaited events wake the dispatcher the moment they are set; a posted event
// or timer wakes it just as well. (A safety tick every 200 ms re-checks in case
// a dispatcher ever swallows a wake-up.)
//
// Nesting: a handler delivered during a pumping wait may start another pumping
// wait (e.g. Cancel pressed while a stage is awaited: it signals the cancel
// event and waits for the workers). The inner wait runs its own loop on the
// same stack; the outer one cannot return before the inner has returned, and
// re-checks its own events as soon as it gets control back. So a nested wait
// never deadlocks the outer one, but an inner wait for something that only the
// outer caller's continuation would produce never ends - don't do that.
// PumpingWaitDepth() tells how many pumping waits are active on this thread,
// for callers that prefer to refuse nesting.
//
// On a thread without an event dispatcher (a plain std::thread worker) the
// waits deliver the events posted to that thread's objects and otherwise sleep
// until an awaited event changes.

#include "platform/sync/ManualResetEvent.h"

#include <vector>

namespace qfu {

struct PumpWaitOptions {
    enum class OnCancel {
        // Return 0 as soon as the cancel event is set.
        Return,
        // Go on until all events are set, then return 0 because the cancel
        // event was set. A caller that cancels stages and must know they have
        // ended (and released their pipes and files) waits this way.
        WaitForAll,
    };
    OnCancel onCancel = OnCancel::Return;
    // False holds mouse and keyboard input back while waiting (it is delivered
    // after the wait), so a click cannot start new work in the middle of it.
    bool dispatchUserInput = true;
};

// Waits until every event is set while the thread's events keep flowing.
// Returns 1 when all events are set, 0 when cancelEvent (may be null) was set
// (see PumpWaitOptions::OnCancel).
int PumpingWaitAll(const std::vector<ManualResetEvent*>& events, ManualResetEvent* cancelEvent,
                   const PumpWaitOptions& options = {});

// Lets the thread's events flow for ms milliseconds (the "wait two seconds,
// dispatching messages" of a run). Returns early, with false, when
// cancelEvent (may be null) is set.
bool PumpingSleep(int ms, ManualResetEvent* cancelEvent = nullptr);

// How many pumping waits are active on the calling thread.
int PumpingWaitDepth();

} // namespace qfu
