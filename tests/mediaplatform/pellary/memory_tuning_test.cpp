// Freed picture-sized blocks: kept for reuse while few, given back to the
// system once the arenas hold more than the bound (many renderers at once).

#include "mediaplatform/pellary/MemoryTuning.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <latch>
#include <malloc.h>
#include <string>
#include <thread>
#include <vector>

namespace {

double residentMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Allocates, touches and frees `count` blocks of 4 MB, as a photo loader
// does; a small block stays live after each, so the freed ones cannot merge
// into the end of the heap and leave with it. Returns the small blocks.
std::vector<void*> churn(int count)
{
    constexpr size_t kBlock = size_t(4) << 20;
    std::vector<void*> big, pins;
    for (int i = 0; i < count; ++i) {
        big.push_back(std::malloc(kBlock));
        std::memset(big.back(), i + 1, kBlock);
        pins.push_back(std::malloc(64));
    }
    for (void* p : big)
        std::free(p);
    return pins;
}

// The arenas the C library has made so far (its own report, one <heap> each).
int arenaCount()
{
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    if (!out)
        return -1;
    malloc_info(0, out);
    std::fclose(out);
    int count = 0;
    for (const char* at = text; (at = std::strstr(at, "<heap nr=")); ++at)
        ++count;
    std::free(text);
    return count;
}

// The sanitizers' allocator takes the C library's place: its arenas and
// its trimming are not the ones these tests hold to a bound.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SKIP_WITHOUT_GLIBC_MALLOC() GTEST_SKIP() << "the C library's allocator is replaced in this build"
#else
#define SKIP_WITHOUT_GLIBC_MALLOC() (void)0
#endif

} // namespace

// Many threads allocating at once, none of them a renderer (which used to set
// the cap, too late to count): they share the capped arenas.
TEST(MemoryTuning, ThreadsShareAtMostTheCappedArenas)
{
    SKIP_WITHOUT_GLIBC_MALLOC();
    const int threads = 4 * pellary::kArenaCap;
    std::latch allocated(threads);
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i)
        pool.emplace_back([&allocated] {
            void* p = std::malloc(1 << 20);
            std::memset(p, 1, 4096);
            allocated.arrive_and_wait(); // all alive at once: no arena is handed on
            std::free(p);
        });
    for (std::thread& t : pool)
        t.join();
    const int arenas = arenaCount();
    EXPECT_GE(arenas, 1);
    EXPECT_LE(arenas, pellary::kArenaCap);
}

TEST(MemoryTuning, FreedBlocksAreKeptUnderTheBoundAndGivenBackPastIt)
{
    SKIP_WITHOUT_GLIBC_MALLOC();
    pellary::KeepLargeBuffersForReuse();
    const size_t boundBlocks = pellary::kKeptFreeBytes / (size_t(4) << 20);

    // One renderer's worth: kept (and still resident) for the next photo.
    std::vector<void*> pins = churn(int(boundBlocks / 2));
    const double kept = residentMb();
    EXPECT_FALSE(pellary::ReturnSpareMemory());
    EXPECT_GT(residentMb(), kept - 8);

    // Many renderers' worth: the free pages go back.
    std::vector<void*> more = churn(int(boundBlocks * 2));
    pins.insert(pins.end(), more.begin(), more.end());
    const double before = residentMb();
    EXPECT_TRUE(pellary::ReturnSpareMemory());
    EXPECT_LT(residentMb(), before - double(pellary::kKeptFreeBytes >> 20));

    for (void* p : pins)
        std::free(p);
}
