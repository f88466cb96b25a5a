#pragma once
// Runs a question on the UI thread for a worker and waits for its answer:
// the prompts between copies and the disc checks ask the user, which only
// the UI thread may do, while the run's worker waits. The wait ends early
// when the cancel event is set (the run's dialog or owner is cancelling and
// may be waiting for the worker), so no thread ever waits on the other.

#include "platform/sync/ManualResetEvent.h"

#include <functional>

// On the UI thread: runs ask at once. Elsewhere: queues it to the UI
// thread's event loop and waits; returns cancelledAnswer when cancel is set
// first (a question not yet asked by then is dropped; one already showing
// runs to its end, its answer unused).
int AskOnGuiThread(const std::function<int()>& ask, qfu::ManualResetEvent* cancel, int cancelledAnswer);
