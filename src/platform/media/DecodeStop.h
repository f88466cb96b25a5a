#pragma once
// A stop that the photo decodes of one thread look at between bands of rows.
// A photo loader whose owner is stopping (a cancelled encode, a preview that
// seeks) drops the photo in hand instead of finishing it: a 24 MP photo
// decodes for tens of milliseconds quiet and several times that on a busy
// machine, and the owner's end waits for it.

#include <atomic>

// While it lives, the decodes of the calling thread stop once *stop is set.
class ScopedDecodeStop {
public:
    explicit ScopedDecodeStop(const std::atomic<bool>* stop);
    ~ScopedDecodeStop();
    ScopedDecodeStop(const ScopedDecodeStop&) = delete;
    ScopedDecodeStop& operator=(const ScopedDecodeStop&) = delete;

private:
    const std::atomic<bool>* m_previous;
};

// True when the calling thread's decodes are to stop.
bool DecodeStopRequested();
