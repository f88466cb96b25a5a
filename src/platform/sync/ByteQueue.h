#pragma once
// A bounded stream of bytes from one thread to another in the same process:
// what a FIFO between two threads carried, without a system call per read
// and per write. Measured here, moving a joined album stream through two
// FIFOs (join -> multiplex -> check) cost the multiplexer more processor
// time than its own work: in this virtual machine every pipe read or write
// is dear, and reader and writer contend for the pipe's lock.
//
// One writer and one reader, and the stream goes one way: a waiting reader
// is woken once a step of 256 KiB is queued (or what it asked for, or the
// end), a waiting writer once as much room is free, so the two do not wake
// each other for every small read and write. So the writer must never wait
// for an answer from the reader. The writer ends the stream with finish(),
// in success or failure alike; the reader that stops early calls leave(),
// after which the writer's writes end at once. Waits end when the given
// cancel event is set.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace qfu {

class ManualResetEvent;

class ByteQueue {
public:
    enum class Result {
        Done,      // the bytes were moved
        Closed,    // write: the reader has left; read: the stream has ended
        Cancelled, // the cancel event was set
    };

    explicit ByteQueue(std::int64_t capacity = std::int64_t(4) << 20);
    ByteQueue(const ByteQueue&) = delete;
    ByteQueue& operator=(const ByteQueue&) = delete;

    // Writes all size bytes, waiting for room as the reader takes them.
    Result write(const void* data, std::int64_t size, ManualResetEvent* cancel = nullptr);
    // The end of the stream: the reader gets what is queued, then Closed.
    void finish();

    // Takes what is queued, at most capacity bytes, waiting for at least one
    // byte. got is 0 unless the result is Done.
    Result read(void* buffer, std::int64_t capacity, std::int64_t* got, ManualResetEvent* cancel = nullptr);
    // The reader stops: whatever is queued is dropped and writes end.
    void leave();

    // The reader left before it had read the whole stream.
    bool readerLeftEarly() const;

private:
    class CancelWake;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    // Left uninitialised: only bytes written are ever read. Clearing the two
    // 4 MiB rings of an album's multiplex cost the thread starting the album
    // 70-110 ms of processor time in page faults at a load average of 12 to
    // 19, beside the album's first photo; the writer now faults each page in
    // as it first fills it.
    std::unique_ptr<unsigned char[]> m_ring;
    std::int64_t m_capacity = 0;
    std::int64_t m_head = 0; // where the next read starts
    std::int64_t m_size = 0; // bytes queued
    std::int64_t m_readerWants = 0, m_writerWants = 0; // what a waiting side waits for
    bool m_finished = false;
    bool m_left = false, m_leftEarly = false;
};

} // namespace qfu
