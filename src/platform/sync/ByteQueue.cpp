#include "platform/sync/ByteQueue.h"

#include "platform/sync/ManualResetEvent.h"

#include <algorithm>
#include <cstring>

namespace qfu {

// Wakes the queue's waiter when the cancel event is set. The event calls it
// under its own lock, so the queue never asks the event anything while it
// holds its lock: the cancel is read from this flag instead.
class ByteQueue::CancelWake : public ManualResetEvent::Listener {
public:
    CancelWake(ByteQueue& queue, ManualResetEvent* cancel)
        : m_queue(queue)
        , m_cancel(cancel)
    {
        if (m_cancel) {
            m_cancel->addListener(this);
            // Asked outside the queue's lock; written under it, as the
            // listener writes it.
            if (m_cancel->isSet()) {
                std::lock_guard<std::mutex> lock(m_queue.m_mutex);
                m_set = true;
            }
        }
    }
    ~CancelWake()
    {
        if (m_cancel)
            m_cancel->removeListener(this);
    }
    CancelWake(const CancelWake&) = delete;
    CancelWake& operator=(const CancelWake&) = delete;

    void onEventSet() override
    {
        std::lock_guard<std::mutex> lock(m_queue.m_mutex);
        m_set = true;
        m_queue.m_changed.notify_all();
    }
    // Read under the queue's lock.
    bool isSet() const { return m_set; }

private:
    ByteQueue& m_queue;
    ManualResetEvent* m_cancel;
    bool m_set = false;
};

namespace {
// The most a write copies before the reader may take it, and the most
// either side waits for.
constexpr std::int64_t kStep = std::int64_t(256) << 10;

// Neither side waits for more than half the ring: while the reader waits for
// less than half to be queued, more than half is free for the writer.
std::int64_t half(std::int64_t ring)
{
    return std::max<std::int64_t>(1, ring / 2);
}
} // namespace

ByteQueue::ByteQueue(std::int64_t capacity)
    : m_ring(std::make_unique_for_overwrite<unsigned char[]>(size_t(std::max<std::int64_t>(capacity, 1))))
    , m_capacity(std::max<std::int64_t>(capacity, 1))
{
}

ByteQueue::Result ByteQueue::write(const void* data, std::int64_t size, ManualResetEvent* cancel)
{
    const auto* p = static_cast<const unsigned char*>(data);
    const std::int64_t ring = m_capacity;
    CancelWake wake(*this, cancel);
    std::unique_lock<std::mutex> lock(m_mutex);
    while (size > 0) {
        // Woken once a step's room is free (or all that is left to write),
        // not for every read: each wake-up is a pair of context switches.
        m_writerWants = std::min({size, half(ring), kStep});
        m_changed.wait(lock, [&] { return wake.isSet() || m_left || ring - m_size >= m_writerWants; });
        m_writerWants = 0;
        if (wake.isSet())
            return Result::Cancelled;
        if (m_left)
            return Result::Closed;
        // The free part of the ring belongs to the writer until it is
        // counted in, so the copy runs without the lock and the reader takes
        // what was counted in meanwhile; in steps, so it can start early.
        const std::int64_t tail = (m_head + m_size) % ring;
        const std::int64_t run = std::min({size, ring - m_size, ring - tail, kStep});
        lock.unlock();
        std::memcpy(m_ring.get() + tail, p, size_t(run));
        lock.lock();
        if (m_left)
            return Result::Closed;
        p += run;
        size -= run;
        m_size += run;
        if (m_readerWants > 0 && m_size >= m_readerWants)
            m_changed.notify_all();
    }
    return Result::Done;
}

void ByteQueue::finish()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_finished = true;
    m_changed.notify_all();
}

ByteQueue::Result ByteQueue::read(void* buffer, std::int64_t capacity, std::int64_t* got, ManualResetEvent* cancel)
{
    *got = 0;
    auto* out = static_cast<unsigned char*>(buffer);
    const std::int64_t ring = m_capacity;
    CancelWake wake(*this, cancel);
    std::unique_lock<std::mutex> lock(m_mutex);
    // Woken once a step is queued (or what was asked for), not for every
    // write; at the end of the stream with whatever is left.
    m_readerWants = std::min({capacity, half(ring), kStep});
    m_changed.wait(lock, [&] { return wake.isSet() || m_size >= m_readerWants || m_finished || m_left; });
    m_readerWants = 0;
    if (wake.isSet())
        return Result::Cancelled;
    if (m_size == 0)
        return Result::Closed;
    // The counted-in part belongs to the reader until it is counted out: the
    // copy runs without the lock, in at most two runs.
    std::int64_t head = m_head;
    std::int64_t n = std::min(capacity, m_size);
    lock.unlock();
    while (n > 0) {
        const std::int64_t run = std::min(n, ring - head);
        std::memcpy(out + *got, m_ring.get() + head, size_t(run));
        *got += run;
        n -= run;
        head = (head + run) % ring;
    }
    lock.lock();
    m_head = head;
    m_size -= *got;
    if (m_writerWants > 0 && ring - m_size >= m_writerWants)
        m_changed.notify_all();
    return Result::Done;
}

void ByteQueue::leave()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_left)
        m_leftEarly = !m_finished || m_size > 0;
    m_left = true;
    m_size = 0;
    m_changed.notify_all();
}

bool ByteQueue::readerLeftEarly() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_leftEarly;
}

} // namespace qfu
