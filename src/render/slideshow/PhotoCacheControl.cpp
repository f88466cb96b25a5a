#include "render/slideshow/PhotoCacheControl.h"

#include <atomic>
#include <mutex>

namespace {
std::atomic<IPhotoCacheControl*> g_cache{nullptr};
std::mutex g_pauseLock;
int g_pauses = 0;
}

IPhotoCacheControl* GetImageCacheWorker()
{
    return g_cache.load();
}

void SetImageCacheWorker(IPhotoCacheControl* cache)
{
    g_cache.store(cache);
}

void HoldPhotoCachePause(IPhotoCacheControl* cache)
{
    if (!cache)
        return;
    std::lock_guard lock(g_pauseLock);
    if (g_pauses++ == 0)
        cache->SetPaused(TRUE);
}

void ReleasePhotoCachePause(IPhotoCacheControl* cache)
{
    if (!cache)
        return;
    std::lock_guard lock(g_pauseLock);
    if (g_pauses > 0 && --g_pauses == 0)
        cache->SetPaused(FALSE);
}
