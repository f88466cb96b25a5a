#include "LargeBuffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Below this a block is an ordinary allocation, left as it is.
constexpr size_t kLargeBytes = size_t(1) << 20;

// Maps the block's whole pages in one call instead of a fault per page as
// they are first written. Advice only: a system without it (Linux before
// 5.14) or with the pages already there leaves the block as it was.
void populate(void* block, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (uintptr_t(block) + page - 1) / page * page;
    const uintptr_t end = (uintptr_t(block) + bytes) / page * page;
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)block;
    (void)bytes;
#endif
}

} // namespace

unsigned char* AllocateLargeBuffer(size_t bytes)
{
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block && bytes >= kLargeBytes)
        populate(block, bytes);
    return static_cast<unsigned char*>(block);
}

void FreeLargeBuffer(unsigned char* block)
{
    std::free(block);
}

QImage NewLargeImage(QSize size, QImage::Format format)
{
    if (size.isEmpty())
        return QImage();
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype bytesPerLine = ((qsizetype(size.width()) * depth + 31) / 32) * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(size.height());
    if (bytes < kLargeBytes)
        return QImage(size, format);
    unsigned char* block = AllocateLargeBuffer(bytes);
    if (!block)
        return QImage();
    return QImage(block, size.width(), size.height(), bytesPerLine, format,
                  [](void* b) { FreeLargeBuffer(static_cast<unsigned char*>(b)); }, block);
}
