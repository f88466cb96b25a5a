#include "render/slideshow/FirstFrameClock.h"

#include <atomic>
#include <chrono>

namespace slideshow {

namespace {

std::atomic<std::int64_t> g_firstFrameNs{0};

} // namespace

void ResetFirstFrameClock()
{
    g_firstFrameNs.store(0, std::memory_order_relaxed);
}

std::int64_t FirstFrameFinishedNs()
{
    return g_firstFrameNs.load(std::memory_order_relaxed);
}

void NoteFrameFinished()
{
    if (g_firstFrameNs.load(std::memory_order_relaxed) != 0)
        return;
    std::int64_t expected = 0;
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    g_firstFrameNs.compare_exchange_strong(expected, now, std::memory_order_relaxed);
}

} // namespace slideshow
