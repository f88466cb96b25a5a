#include "mediaplatform/pellary/MemoryTuning.h"

#include <malloc.h>
#include <mutex>

namespace pellary {

namespace {

// The C library fixes its limit on arenas the first time a thread needs a
// new one after eight exist; a cap set later (once a renderer starts, after
// the program's other threads have come and gone) is never read, and a run
// of ten albums ended with 50 arenas, most keeping a heap's worth of freed
// pages (RSS 550-630 MB with 200 MB in use). So the cap is set here, while
// the program loads, before any thread exists.
struct ArenaCapAtLoad {
    ArenaCapAtLoad() { mallopt(M_ARENA_MAX, kArenaCap); }
} const arenaCapAtLoad;

} // namespace

void KeepLargeBuffersForReuse()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Blocks up to 64 MB come from the heap and freed memory is kept
        // (trimmed only past 256 MB free), so the next photo reuses it.
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
    });
}

bool ReturnSpareMemory()
{
    // One trim at a time: loaders side by side would only wait on each
    // other's arena locks to give back the same pages.
    static std::mutex trimming;
    std::unique_lock lock(trimming, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    // The free bytes count pages already given back as well, so once past
    // the bound every photo trims: a few milliseconds on the loader's thread,
    // and only where many renderers run side by side. Reading the figures
    // locks each arena in turn.
    if (mallinfo2().fordblks <= kKeptFreeBytes)
        return false;
    malloc_trim(0);
    return true;
}

} // namespace pellary
