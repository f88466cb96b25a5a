#pragma once
// A point in time by which a wait must end, for the waits that loop over
// shorter sleeps: how many milliseconds are left, in the convention of the
// waits (kWaitInfinite for no limit, 0 once passed).

#include "platform/sync/ManualResetEvent.h"

#include <algorithm>
#include <chrono>

namespace qfu {

class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    // timeoutMs from now; kWaitInfinite (or any negative value): never.
    static Deadline after(int timeoutMs)
    {
        return Deadline(timeoutMs < 0 ? Clock::time_point::max()
                                      : Clock::now() + std::chrono::milliseconds(timeoutMs));
    }
    static Deadline never() { return Deadline(Clock::time_point::max()); }

    bool isInfinite() const { return m_at == Clock::time_point::max(); }
    bool hasPassed() const { return msLeft() == 0; }

    int msLeft() const
    {
        if (isInfinite())
            return kWaitInfinite;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_at - Clock::now()).count();
        return left > 0 ? int(std::min<long long>(left, 0x7fffffff)) : 0;
    }

    // The time left, but at most sliceMs: how long one round of a slicing
    // wait may sleep.
    int slice(int sliceMs) const
    {
        const int left = msLeft();
        return left < 0 ? sliceMs : std::min(left, sliceMs);
    }

private:
    explicit Deadline(Clock::time_point at)
        : m_at(at)
    {
    }
    Clock::time_point m_at;
};

} // namespace qfu
