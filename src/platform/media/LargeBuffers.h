#pragma once
// Memory for picture-sized buffers that is quicker to touch the first time.
// Fresh memory costs a page fault per 4 KiB when first written, and in a
// virtual machine a fault is dear: 24 MB took 155-240 ms to touch here at a
// load average of 28, and a renderer's first photo (its decode buffers,
// canvas and levels are all new) spent more of its processor time in those
// faults than in the decoding. Such blocks have their pages mapped in one
// call when they are made (100-158 ms for the same 24 MB).

#include <QImage>
#include <QSize>

#include <cstddef>

// An uninitialised block of at least bytes; free it with FreeLargeBuffer.
// Null when out of memory.
unsigned char* AllocateLargeBuffer(size_t bytes);
void FreeLargeBuffer(unsigned char* block);

// Blocks made and touched ahead by a thread that would otherwise wait (a
// frame's drawing thread while its photo loads), for the next allocation of
// about their size on any thread: their faults are paid off the path of the
// one who needs them. A block is taken for a request of at most its size and
// at least 15/16 of it. At most kWarmLargeBytes are held; beyond that a warm
// block is not made.
inline constexpr size_t kWarmLargeBytes = size_t(64) << 20;
void WarmLargeBuffer(size_t bytes);
// Frees the warm blocks nobody took.
void ReleaseWarmLargeBuffers();
// Bytes held in warm blocks.
size_t WarmLargeBufferBytes();

// An uninitialised picture of size and format in such a block (freed with
// the picture's last copy). Small pictures are ordinary QImages. Null when
// out of memory.
QImage NewLargeImage(QSize size, QImage::Format format);
