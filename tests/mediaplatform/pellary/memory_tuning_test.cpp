// Freed picture-sized blocks: kept for reuse while few, given back to the
// system once the arenas hold more than the bound (many renderers at once).

#include "mediaplatform/pellary/MemoryTuning.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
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

} // namespace

TEST(MemoryTuning, FreedBlocksAreKeptUnderTheBoundAndGivenBackPastIt)
{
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
