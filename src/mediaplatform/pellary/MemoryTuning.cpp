#include "mediaplatform/pellary/MemoryTuning.h"

#include <malloc.h>
#include <mutex>

namespace pellary {

void KeepLargeBuffersForReuse()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Blocks up to 64 MB come from the heap and freed memory is kept
        // (trimmed only past 256 MB free), so the next photo reuses it.
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        // Kept memory is kept per arena, and every drawing thread of an album
        // in pieces would get its own: eight arenas keep an eight-piece album
        // below the 550 MB it reached without a cap, at the same speed.
        mallopt(M_ARENA_MAX, 8);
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
