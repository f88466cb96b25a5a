#include "platform/sync/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

struct ParallelCase {
    int count;
    int maxThreads;
};

class ParallelFor : public ::testing::TestWithParam<ParallelCase> {};

// Every index is given exactly once, whatever the count against the threads
// (none, fewer than the threads, many more), and all have run on return.
TEST_P(ParallelFor, EveryIndexRunsOnceBeforeItReturns)
{
    const ParallelCase c = GetParam();
    std::vector<std::atomic<int>> calls(std::size_t(std::max(c.count, 0)));
    std::mutex lock;
    std::set<std::thread::id> threads;
    qfu::ForEachIndexInParallel(
        c.count,
        [&](int i) {
            ASSERT_GE(i, 0);
            ASSERT_LT(i, c.count);
            ++calls[std::size_t(i)];
            std::lock_guard<std::mutex> hold(lock);
            threads.insert(std::this_thread::get_id());
        },
        c.maxThreads);
    for (const auto& n : calls)
        EXPECT_EQ(n.load(), 1);
    // Never more threads than indices or than asked for.
    EXPECT_LE(int(threads.size()), std::max(1, std::min(c.count, c.maxThreads > 0 ? c.maxThreads : 1 << 20)));
}

INSTANTIATE_TEST_SUITE_P(Counts, ParallelFor,
                         ::testing::Values(ParallelCase{0, 0}, ParallelCase{1, 0}, ParallelCase{3, 8},
                                           ParallelCase{500, 0}, ParallelCase{500, 1}, ParallelCase{37, 4}));

// A slow index holds up only its own worker: while it runs, the other
// worker takes every index left (the slow one waits for them, and would wait
// in vain if its worker owned a share of the indices).
TEST(ParallelForSharing, ASlowIndexDoesNotHoldTheOthersBack)
{
    constexpr int kCount = 40;
    std::mutex lock;
    std::condition_variable changed;
    int others = 0;
    bool allOthersWhileSlow = false;
    qfu::ForEachIndexInParallel(
        kCount,
        [&](int i) {
            std::unique_lock<std::mutex> hold(lock);
            if (i == 0) {
                allOthersWhileSlow =
                    changed.wait_for(hold, std::chrono::seconds(20), [&] { return others == kCount - 1; });
                return;
            }
            ++others;
            changed.notify_all();
        },
        2);
    EXPECT_TRUE(allOthersWhileSlow);
    EXPECT_EQ(others, kCount - 1);
}

} // namespace
