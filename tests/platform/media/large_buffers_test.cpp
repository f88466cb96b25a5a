// Picture-sized blocks whose pages are mapped when they are made: usable
// pictures of the asked size and format, copies that do not write through
// to the original, and small pictures that are ordinary ones.

#include "platform/media/LargeBuffers.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(LargeBuffers, PicturesOfEverySizeAreUsableAndCopiesStayApart)
{
    const struct {
        QSize size;
        QImage::Format format;
    } cases[] = {
        {QSize(1237, 928), QImage::Format_RGB32}, // a canvas: several megabytes
        {QSize(3001, 2001), QImage::Format_RGB32},
        {QSize(1237, 928), QImage::Format_BGR888}, // rows padded to 4 bytes
        {QSize(64, 48), QImage::Format_RGB32},     // small: an ordinary picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " format " << c.format);
        QImage image = NewLargeImage(c.size, c.format);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(image.format(), c.format);
        EXPECT_EQ(image.bytesPerLine() % 4, 0);
        EXPECT_GE(image.bytesPerLine(), c.size.width() * image.depth() / 8);
        image.fill(Qt::red);
        QImage copy = image;
        copy.setPixelColor(0, 0, Qt::blue);
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(copy.pixelColor(0, 0), QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(c.size.width() - 1, c.size.height() - 1), QColor(Qt::red));
    }
    EXPECT_TRUE(NewLargeImage(QSize(0, 10), QImage::Format_RGB32).isNull());
}

TEST(LargeBuffers, ABlockHoldsEveryByteAskedFor)
{
    for (const size_t bytes : {size_t(1), size_t(4096), size_t(3) << 20, (size_t(5) << 20) + 123}) {
        unsigned char* block = AllocateLargeBuffer(bytes);
        ASSERT_NE(block, nullptr);
        std::memset(block, 0xA5, bytes);
        EXPECT_EQ(block[0], 0xA5);
        EXPECT_EQ(block[bytes - 1], 0xA5);
        FreeLargeBuffer(block);
    }
}

// Kept blocks (made warm ahead, or freed during a render): taken by a
// request they hold that is about their size (never one much smaller, which
// would hold memory it does not use), bounded, and freed when released.
TEST(LargeBuffers, AKeptBlockGoesToTheNextRequestOfItsSize)
{
    ReleaseWarmLargeBuffers();
    const size_t canvas = size_t(1159) * 870 * 4; // a canvas with its border
    WarmLargeBuffer(canvas);
    WarmLargeBuffer(4096); // small blocks are ordinary allocations
    const size_t warm = WarmLargeBufferBytes();
    EXPECT_GE(warm, canvas);
    EXPECT_LE(warm, canvas + canvas / 8); // whole pages, or huge ones

    unsigned char* small = AllocateLargeBuffer(canvas / 2);
    EXPECT_EQ(WarmLargeBufferBytes(), warm);
    unsigned char* big = AllocateLargeBuffer(canvas + canvas / 8);
    EXPECT_EQ(WarmLargeBufferBytes(), warm);
    unsigned char* fits = AllocateLargeBuffer(size_t(1157) * 868 * 4); // the canvas without its border
    EXPECT_EQ(WarmLargeBufferBytes(), 0u);
    ASSERT_NE(fits, nullptr);
    std::memset(fits, 0x5A, size_t(1157) * 868 * 4);

    // Freed while renders run (two side by side), a block is kept and the
    // next request of its size takes it, with the bytes written before:
    // nothing clears it. The last render to end frees what is kept; with
    // none running, freed blocks go back to the system.
    BeginKeepingFreedLargeBuffers();
    BeginKeepingFreedLargeBuffers();
    FreeLargeBuffer(fits);
    EXPECT_EQ(WarmLargeBufferBytes(), warm);
    unsigned char* again = AllocateLargeBuffer(size_t(1157) * 868 * 4);
    EXPECT_EQ(again, fits);
    EXPECT_EQ(again[12345], 0x5A);
    EXPECT_EQ(WarmLargeBufferBytes(), 0u);
    FreeLargeBuffer(again);
    EndKeepingFreedLargeBuffers();
    EXPECT_EQ(WarmLargeBufferBytes(), warm);
    EndKeepingFreedLargeBuffers();
    EXPECT_EQ(WarmLargeBufferBytes(), 0u);
    for (unsigned char* b : {small, big})
        FreeLargeBuffer(b);
    EXPECT_EQ(WarmLargeBufferBytes(), 0u);

    // At most kWarmLargeBytes are kept, warm or freed; release frees them all.
    for (int i = 0; i < 5; ++i)
        WarmLargeBuffer(kWarmLargeBytes / 4);
    EXPECT_EQ(WarmLargeBufferBytes(), kWarmLargeBytes);
    BeginKeepingFreedLargeBuffers();
    unsigned char* one = AllocateLargeBuffer(kWarmLargeBytes / 4);
    unsigned char* more = AllocateLargeBuffer(kWarmLargeBytes / 4 + 4096);
    EXPECT_EQ(WarmLargeBufferBytes(), kWarmLargeBytes / 4 * 3);
    FreeLargeBuffer(one);  // fits beside the other three
    FreeLargeBuffer(more); // no room left: back to the system
    EXPECT_EQ(WarmLargeBufferBytes(), kWarmLargeBytes);
    EndKeepingFreedLargeBuffers();
    EXPECT_EQ(WarmLargeBufferBytes(), 0u);
}
