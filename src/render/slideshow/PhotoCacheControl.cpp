#include "render/slideshow/PhotoCacheControl.h"

#include <atomic>

namespace {
std::atomic<IPhotoCacheControl*> g_cache{nullptr};
}

IPhotoCacheControl* GetImageCacheWorker()
{
    return g_cache.load();
}

void SetImageCacheWorker(IPhotoCacheControl* cache)
{
    g_cache.store(cache);
}
