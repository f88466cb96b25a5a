#include "platform/sync/ByteQueue.h"
#include "platform/sync/ManualResetEvent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

using qfu::ByteQueue;

namespace {

std::vector<unsigned char> pattern(size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>((i * 7919u) >> 5);
    return bytes;
}

} // namespace

// A stream many times the ring's size, written and read in uneven steps that
// wrap around the ring's end, arrives whole and in order; then the end.
TEST(ByteQueue, AStreamLargerThanTheRingArrivesWholeAndInOrder)
{
    const struct {
        std::int64_t ring, writeStep, readStep;
    } cases[] = {
        {1000, 333, 77},   // reads smaller than writes
        {1000, 77, 4096},  // reads larger than the ring
        {4096, 10000, 1},  // writes larger than the ring, byte by byte reads
    };
    const std::vector<unsigned char> sent = pattern(100000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ring);
        ByteQueue queue(c.ring);
        std::thread writer([&] {
            for (size_t at = 0; at < sent.size();) {
                const auto n = std::min<size_t>(sent.size() - at, size_t(c.writeStep));
                ASSERT_EQ(queue.write(sent.data() + at, std::int64_t(n)), ByteQueue::Result::Done);
                at += n;
            }
            queue.finish();
        });
        std::vector<unsigned char> received, buffer(size_t(c.readStep));
        std::int64_t got = 0;
        ByteQueue::Result r;
        while ((r = queue.read(buffer.data(), c.readStep, &got)) == ByteQueue::Result::Done) {
            ASSERT_GT(got, 0);
            ASSERT_LE(got, c.readStep);
            received.insert(received.end(), buffer.begin(), buffer.begin() + got);
        }
        writer.join();
        EXPECT_EQ(r, ByteQueue::Result::Closed);
        EXPECT_EQ(got, 0);
        EXPECT_TRUE(received == sent);
        queue.leave(); // after the end: not early
        EXPECT_FALSE(queue.readerLeftEarly());
    }
}

// A reader that leaves while a writer waits for room frees the writer, which
// learns the reader is gone; so does every later write.
TEST(ByteQueue, AReaderThatLeavesEndsTheWriter)
{
    ByteQueue queue(100);
    const std::vector<unsigned char> bytes = pattern(1000);
    ByteQueue::Result result = ByteQueue::Result::Done;
    std::thread writer([&] { result = queue.write(bytes.data(), 1000); });
    unsigned char first[10];
    std::int64_t got = 0;
    ASSERT_EQ(queue.read(first, 10, &got), ByteQueue::Result::Done);
    queue.leave();
    writer.join();
    EXPECT_EQ(result, ByteQueue::Result::Closed);
    EXPECT_EQ(queue.write(bytes.data(), 1), ByteQueue::Result::Closed);
    EXPECT_TRUE(queue.readerLeftEarly());
    // Data that was queued but not read when the writer finished counts too.
    ByteQueue unread(100);
    ASSERT_EQ(unread.write(bytes.data(), 50), ByteQueue::Result::Done);
    unread.finish();
    unread.leave();
    EXPECT_TRUE(unread.readerLeftEarly());
}

// The cancel event ends a reader waiting on an empty queue and a writer
// waiting on a full one, and a wait that starts after it was set at once.
TEST(ByteQueue, ACancelEndsEitherWait)
{
    for (bool writing : {false, true}) {
        SCOPED_TRACE(writing ? "writer" : "reader");
        ByteQueue queue(16);
        qfu::ManualResetEvent cancel;
        const std::vector<unsigned char> bytes = pattern(64);
        ByteQueue::Result result = ByteQueue::Result::Done;
        std::thread waiter([&] {
            unsigned char buffer[16];
            std::int64_t got = 0;
            result = writing ? queue.write(bytes.data(), 64, &cancel) : queue.read(buffer, 16, &got, &cancel);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        cancel.set();
        waiter.join();
        EXPECT_EQ(result, ByteQueue::Result::Cancelled);
        unsigned char buffer[16];
        std::int64_t got = 0;
        EXPECT_EQ(writing ? queue.write(bytes.data(), 64, &cancel) : queue.read(buffer, 16, &got, &cancel),
                  ByteQueue::Result::Cancelled);
    }
}
