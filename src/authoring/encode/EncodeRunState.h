#pragma once
// The process-wide values of the disc runs (the DVD run, and the VCD/SVCD run
// when it comes): the window progress goes to, the cancel flag and event, the
// four stage events a stage signals as its parts end, how many of them the
// current stage uses, and the frame counters of the progress display. One
// run exists at a time; its worker holds the guard flag "DVDEncodeAndBurn"
// for its whole life, so the guard's release tells a dialog that the worker
// has left.
//
// The events are manual-reset and live for the whole program; a run resets
// them as it starts its stages.

#include "platform/messages/Messages.h"
#include "platform/sync/ManualResetEvent.h"
#include "platform/sync/SingleFlag.h"

#include <atomic>

// Posted by the DVD run to its window when it ends early with a reason the
// user must see: wParam 1 closes the window after the message (the run
// cannot go on at all), 0 leaves it open with a Close button; lParam the
// string id of the message (0: the text alone); payload the message text.
constexpr UINT WM_DVD_RUN_FAILED = 0x77e;

struct EncodeRunState {
    CPostTarget notifyWindow;
    std::atomic<int> cancelFlag{0};
    qfu::ManualResetEvent cancelEvent;
    qfu::ManualResetEvent stageEvents[4];
    std::atomic<int> stageEventCount{0};

    // Frame counters of the progress display: all frames of the run, frames
    // of the stages already finished, frames of the current stage and the
    // last count reported in it.
    std::atomic<unsigned> runTotalFrames{0};
    std::atomic<unsigned> framesDone{0};
    std::atomic<unsigned> stageFrames{0};
    std::atomic<unsigned> lastReportedFrames{0};
};

EncodeRunState& GetEncodeRunState();

// The guard of the DVD run ("DVDEncodeAndBurn").
CZKWSingleFlag& DvdEncodeGuard();

// Waits until the first n stage events are all set, keeping the calling
// thread's events flowing (a window keeps painting and receiving the run's
// messages). A cancel does not cut the wait short: the stage's parts watch
// the cancel event and set their stage events as they stop, and the caller
// must know they have. Returns 0 when the run was cancelled (flag or
// event), else 1.
int PumpMessagesUntilSignalled(int n, qfu::ManualResetEvent* const* events);

// Sets the cancel flag and event, and waits for the stage events the
// current stage uses. Returns 1.
int CancelEncodeAndWait();
