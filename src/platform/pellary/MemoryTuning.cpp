#include "platform/pellary/MemoryTuning.h"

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

} // namespace pellary
