#include "LargeBuffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Below this a block is an ordinary allocation, left as it is.
constexpr size_t kLargeBytes = size_t(1) << 20;

size_t pageBytes()
{
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return page;
}

// The system's huge page (2 MiB on x86-64), or 0 where there is none.
size_t hugePageBytes()
{
    static const size_t bytes = [] {
        size_t b = 0;
        if (FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size", "r")) {
            unsigned long long v = 0;
            if (std::fscanf(f, "%llu", &v) == 1)
                b = size_t(v);
            std::fclose(f);
        }
        return b;
    }();
    return bytes;
}

// Maps the block's whole pages in one call instead of a fault per page as
// they are first written. Advice only: a system without it (Linux before
// 5.14) or with the pages already there leaves the block as it was.
void populate(void* block, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    const uintptr_t page = uintptr_t(pageBytes());
    const uintptr_t begin = (uintptr_t(block) + page - 1) / page * page;
    const uintptr_t end = (uintptr_t(block) + bytes) / page * page;
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)block;
    (void)bytes;
#endif
}

// The length of the mapping of its own a block of bytes gets: whole pages,
// and a last huge page where rounding up to it wastes at most a quarter of
// the mapping (a 720 x 576 picture of 1.6 MB takes one). 0 where the block
// would hold no huge page: the heap serves it as well.
size_t mappingFor(size_t bytes)
{
    const size_t huge = hugePageBytes();
    if (huge == 0 || bytes < kLargeBytes)
        return 0;
    const size_t page = pageBytes();
    const size_t pages = (bytes + page - 1) / page * page;
    const size_t rounded = (pages + huge - 1) / huge * huge;
    const size_t length = (rounded - pages) * 4 <= rounded ? rounded : pages;
    return length >= huge ? length : 0;
}

// What a fresh block for bytes holds.
size_t capacityFor(size_t bytes)
{
    const size_t mapped = mappingFor(bytes);
    return mapped ? mapped : bytes;
}

// A block of capacity is given for a request of bytes when it holds them and
// is not much larger than a fresh block would be (a block kept for a
// canvas with its border serves the canvas without it, never half of it).
bool serves(size_t capacity, size_t bytes)
{
    const size_t fresh = capacityFor(bytes);
    return capacity >= bytes && capacity <= fresh + fresh / 16;
}

// A block mapped on its own and aligned to huge pages, which the system is
// asked to use: one fault then maps 2 MiB instead of 4 KiB. Touching 24 MB
// took 35-42 ms here against 76-92 ms in small pages, and 1.7 ms where the
// huge pages had been freed moments before. Null where the mapping fails.
unsigned char* mapHuge(size_t length)
{
    const size_t huge = hugePageBytes();
    // Mapped with a huge page's slack, then trimmed to an aligned start.
    void* raw = mmap(nullptr, length + huge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const uintptr_t start = uintptr_t(raw);
    const uintptr_t aligned = (start + huge - 1) / huge * huge;
    if (aligned > start)
        munmap(raw, aligned - start);
    const uintptr_t end = start + length + huge;
    if (end > aligned + length)
        munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    auto* block = reinterpret_cast<unsigned char*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(block, length, MADV_HUGEPAGE);
#endif
    populate(block, length);
    return block;
}

struct LargeBlock {
    size_t capacity;
    bool mapped; // a mapping of its own, else from the heap
};

struct KeptBlock {
    unsigned char* block;
    size_t capacity;
};

// Every large block handed out or kept, and the kept ones: blocks made warm
// ahead, and blocks freed while renders run, so the next picture of their
// size takes pages already mapped. Never destroyed: pictures may be freed as
// the process ends.
struct Blocks {
    std::mutex mutex;
    std::unordered_map<unsigned char*, LargeBlock> live;
    std::vector<KeptBlock> kept;
    size_t keptBytes = 0;
    int keepers = 0; // renders running
};

Blocks& blocks()
{
    static Blocks* b = new Blocks;
    return *b;
}

// A new block of bytes (registered when large), its pages mapped; null when
// out of memory.
unsigned char* newBlock(size_t bytes)
{
    if (const size_t length = mappingFor(bytes)) {
        if (unsigned char* block = mapHuge(length)) {
            Blocks& b = blocks();
            std::lock_guard lock(b.mutex);
            b.live.emplace(block, LargeBlock{length, true});
            return block;
        }
    }
    auto* block = static_cast<unsigned char*>(std::malloc(bytes == 0 ? 1 : bytes));
    if (block && bytes >= kLargeBytes) {
        populate(block, bytes);
        Blocks& b = blocks();
        std::lock_guard lock(b.mutex);
        b.live.emplace(block, LargeBlock{bytes, false});
    }
    return block;
}

// Returns a large block to the system; the caller has unregistered it.
void dropBlock(unsigned char* block, const LargeBlock& info)
{
    if (info.mapped)
        munmap(block, info.capacity);
    else
        std::free(block);
}

// A kept block for a request of bytes, or null.
unsigned char* takeKept(size_t bytes)
{
    Blocks& b = blocks();
    std::lock_guard lock(b.mutex);
    for (auto it = b.kept.begin(); it != b.kept.end(); ++it) {
        if (serves(it->capacity, bytes)) {
            unsigned char* block = it->block;
            b.keptBytes -= it->capacity;
            b.kept.erase(it);
            return block;
        }
    }
    return nullptr;
}

} // namespace

unsigned char* AllocateLargeBuffer(size_t bytes)
{
    if (bytes >= kLargeBytes)
        if (unsigned char* kept = takeKept(bytes))
            return kept;
    return newBlock(bytes);
}

void WarmLargeBuffer(size_t bytes)
{
    if (bytes < kLargeBytes)
        return;
    const size_t capacity = capacityFor(bytes);
    Blocks& b = blocks();
    {
        std::lock_guard lock(b.mutex);
        if (b.keptBytes + capacity > kWarmLargeBytes)
            return;
        b.keptBytes += capacity; // held for this block while it is made
    }
    unsigned char* block = newBlock(bytes);
    if (block) {
        // Every page written: mapped or not, the first write is what costs.
        const size_t page = pageBytes();
        for (size_t at = 0; at < bytes; at += page)
            block[at] = 0;
    }
    std::lock_guard lock(b.mutex);
    if (block)
        b.kept.push_back({block, capacity});
    else
        b.keptBytes -= capacity;
}

void ReleaseWarmLargeBuffers()
{
    std::vector<std::pair<unsigned char*, LargeBlock>> dropped;
    {
        Blocks& b = blocks();
        std::lock_guard lock(b.mutex);
        // Blocks still being made stay counted until they are added.
        for (const KeptBlock& k : b.kept) {
            b.keptBytes -= k.capacity;
            auto it = b.live.find(k.block);
            dropped.emplace_back(k.block, it->second);
            b.live.erase(it);
        }
        b.kept.clear();
    }
    for (const auto& [block, info] : dropped)
        dropBlock(block, info);
}

void BeginKeepingFreedLargeBuffers()
{
    Blocks& b = blocks();
    std::lock_guard lock(b.mutex);
    ++b.keepers;
}

void EndKeepingFreedLargeBuffers()
{
    {
        Blocks& b = blocks();
        std::lock_guard lock(b.mutex);
        if (--b.keepers > 0)
            return;
    }
    ReleaseWarmLargeBuffers();
}

size_t WarmLargeBufferBytes()
{
    Blocks& b = blocks();
    std::lock_guard lock(b.mutex);
    return b.keptBytes;
}

void FreeLargeBuffer(unsigned char* block)
{
    if (!block)
        return;
    LargeBlock info{};
    {
        Blocks& b = blocks();
        std::lock_guard lock(b.mutex);
        auto it = b.live.find(block);
        if (it == b.live.end()) {
            std::free(block); // a small block, from the heap
            return;
        }
        if (b.keepers > 0 && b.keptBytes + it->second.capacity <= kWarmLargeBytes) {
            b.kept.push_back({block, it->second.capacity});
            b.keptBytes += it->second.capacity;
            return;
        }
        info = it->second;
        b.live.erase(it);
    }
    dropBlock(block, info);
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
