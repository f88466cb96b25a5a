#pragma once
// The processor time the calling thread has used, in milliseconds. A test
// that asks whether the UI thread kept its event loop turning compares this
// between two turns: wall-clock gaps also hold the time a loaded machine gave
// to other processes, which says nothing about the code under test.

#include <time.h>

namespace qfutest {

inline double threadProcessorMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

} // namespace qfutest
