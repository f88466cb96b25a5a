#pragma once
// When a clip player may take what its media player says as the current
// clip's end. Between two clips the pipeline still speaks of the last one: an
// end, or a position past the out point, of the last clip could skip the next.

#include <QtGlobal>

namespace clipend {

// How far before a clip's out point (or length) its end may come.
inline constexpr qint64 kSlackMs = 500;

// An end reported at position is the clip's own: it has played to near its
// out point (outMs, 0: to the end) or, without one, its length (duration; 0
// when unknown, and then any end counts).
inline bool IsOwnEnd(qint64 position, qint64 outMs, qint64 duration)
{
    const qint64 end = outMs > 0 ? outMs : duration;
    return end <= 0 || position >= end - kSlackMs;
}

// A position well before the out point: the clip itself is playing, and its
// out point may count from then on.
inline bool IsWellBeforeOut(qint64 position, qint64 outMs)
{
    return outMs > 0 && position < outMs - kSlackMs;
}

} // namespace clipend
