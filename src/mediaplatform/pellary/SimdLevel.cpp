#include "mediaplatform/pellary/SimdLevel.h"

#include <atomic>

namespace pellary::detail {

namespace {

SimdLevel detect()
{
    // Also true only when the operating system saves the 256-bit registers.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? SimdLevel::Avx2 : SimdLevel::Sse2;
}

// A function-local static: set once, thread-safe, and ready even for callers
// that run before main.
std::atomic<SimdLevel>& current()
{
    static std::atomic<SimdLevel> level{supportedSimdLevel()};
    return level;
}

} // namespace

SimdLevel supportedSimdLevel()
{
    static const SimdLevel level = detect();
    return level;
}

SimdLevel simdLevel()
{
    return current().load(std::memory_order_relaxed);
}

SimdLevel setSimdLevelForTests(SimdLevel level)
{
    if (level == SimdLevel::Avx2 && supportedSimdLevel() != SimdLevel::Avx2)
        level = SimdLevel::Sse2;
    current().store(level, std::memory_order_relaxed);
    return level;
}

} // namespace pellary::detail
