#pragma once
// When the process's renderers first finished a frame: the benchmarks time
// "the first photo drawn after the Burn press" by it (the encoders report
// their progress only every half second). Every drawing thread notes each
// frame it finishes; only the first after a reset is kept, so the cost of a
// frame is one atomic read.

#include <cstdint>

namespace slideshow {

// Forgets the frame noted last; the next finished frame sets the clock.
void ResetFirstFrameClock();
// The steady clock's time of the first frame finished since the reset, in
// nanoseconds (std::chrono::steady_clock), or 0 when none was.
std::int64_t FirstFrameFinishedNs();
// Called by the drawing threads for every frame they finish.
void NoteFrameFinished();

} // namespace slideshow
