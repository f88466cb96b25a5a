#include "LargeBuffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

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

struct WarmBlock {
    unsigned char* block;
    size_t bytes;
};

struct WarmPool {
    std::mutex mutex;
    std::vector<WarmBlock> blocks;
    size_t bytes = 0;
    ~WarmPool()
    {
        for (const WarmBlock& b : blocks)
            std::free(b.block);
    }
};

WarmPool& warmPool()
{
    static WarmPool pool;
    return pool;
}

// A warm block for a request of bytes, or null.
unsigned char* takeWarm(size_t bytes)
{
    WarmPool& pool = warmPool();
    std::lock_guard lock(pool.mutex);
    for (auto it = pool.blocks.begin(); it != pool.blocks.end(); ++it) {
        if (it->bytes >= bytes && bytes >= it->bytes - it->bytes / 16) {
            unsigned char* block = it->block;
            pool.bytes -= it->bytes;
            pool.blocks.erase(it);
            return block;
        }
    }
    return nullptr;
}

} // namespace

unsigned char* AllocateLargeBuffer(size_t bytes)
{
    if (bytes >= kLargeBytes)
        if (unsigned char* warm = takeWarm(bytes))
            return warm;
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block && bytes >= kLargeBytes)
        populate(block, bytes);
    return static_cast<unsigned char*>(block);
}

void WarmLargeBuffer(size_t bytes)
{
    if (bytes < kLargeBytes)
        return;
    WarmPool& pool = warmPool();
    {
        std::lock_guard lock(pool.mutex);
        if (pool.bytes + bytes > kWarmLargeBytes)
            return;
        pool.bytes += bytes; // held for this block while it is made
    }
    auto* block = static_cast<unsigned char*>(std::malloc(bytes));
    if (block) {
        populate(block, bytes);
        // Every page written: mapped or not, the first write is what costs.
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        for (size_t at = 0; at < bytes; at += page)
            block[at] = 0;
    }
    std::lock_guard lock(pool.mutex);
    if (block)
        pool.blocks.push_back({block, bytes});
    else
        pool.bytes -= bytes;
}

void ReleaseWarmLargeBuffers()
{
    std::vector<WarmBlock> blocks;
    {
        WarmPool& pool = warmPool();
        std::lock_guard lock(pool.mutex);
        blocks.swap(pool.blocks);
        // Blocks still being made stay counted until they are added.
        for (const WarmBlock& b : blocks)
            pool.bytes -= b.bytes;
    }
    for (const WarmBlock& b : blocks)
        std::free(b.block);
}

size_t WarmLargeBufferBytes()
{
    WarmPool& pool = warmPool();
    std::lock_guard lock(pool.mutex);
    return pool.bytes;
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
