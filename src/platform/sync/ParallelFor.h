#pragma once
// ForEachIndexInParallel: runs body(i) for every i in [0, count), shared out
// over the processors (the caller's thread is one of them), and returns when
// every call has returned. For short, independent pieces of work the caller
// waits for anyway (checking a list of files before a run): each worker
// takes the next index as it becomes free, so a slow file holds up only its
// own worker. The body must be safe to call from several threads at once.

#include <functional>

namespace qfu {

// maxThreads 0: as many threads as the machine has processors; never more
// threads than indices.
void ForEachIndexInParallel(int count, const std::function<void(int)>& body, int maxThreads = 0);

} // namespace qfu
