#include "platform/burn/LibburnBackend.h"

#include <mutex>

namespace qfu::burn {

namespace {

std::mutex g_mutex;
std::shared_ptr<RecorderBackend> g_backend;

} // namespace

std::shared_ptr<RecorderBackend> DefaultRecorderBackend()
{
    std::lock_guard lock(g_mutex);
    if (!g_backend)
        g_backend = std::make_shared<LibburnBackend>(true);
    return g_backend;
}

void SetDefaultRecorderBackend(std::shared_ptr<RecorderBackend> backend)
{
    std::lock_guard lock(g_mutex);
    g_backend = std::move(backend);
}

} // namespace qfu::burn
