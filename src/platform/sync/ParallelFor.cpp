#include "platform/sync/ParallelFor.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace qfu {

void ForEachIndexInParallel(int count, const std::function<void(int)>& body, int maxThreads)
{
    if (count <= 0)
        return;
    const int wanted = maxThreads > 0 ? maxThreads : QThread::idealThreadCount();
    const int threads = std::clamp(wanted, 1, count);
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < count; i = next++)
            body(i);
    };
    std::vector<std::thread> pool;
    pool.reserve(std::size_t(threads - 1));
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
}

} // namespace qfu
