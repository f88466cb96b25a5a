#pragma once
// The state one disc run owns: its cancel flag and event, and the stage
// events a stage signals as its parts end. Each run has its own; nothing of
// it is process-wide.
//
// What is process-wide is the guard "DVDEncodeAndBurn": one disc run at a
// time. The worker holds it for its whole life, so its release tells a
// dialog that the worker has left.

#include "platform/sync/ManualResetEvent.h"
#include "platform/sync/SingleFlag.h"

#include <atomic>

struct EncodeRunState {
    std::atomic<bool> cancelled{false};
    qfu::ManualResetEvent cancelEvent;
    qfu::ManualResetEvent stageEvents[4];

    // Ready for a new run: nothing cancelled, no stage going.
    void reset()
    {
        cancelled = false;
        cancelEvent.reset();
        for (auto& e : stageEvents)
            e.reset();
    }
    void cancel()
    {
        cancelled = true;
        cancelEvent.set();
    }
    bool isCancelled() const { return cancelled.load() || cancelEvent.isSet(); }
};

// The guard of the disc runs ("DVDEncodeAndBurn").
CZKWSingleFlag& DvdEncodeGuard();
