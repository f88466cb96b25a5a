#pragma once
// Memory for picture-sized buffers that is quicker to touch the first time.
// Fresh memory costs a page fault per 4 KiB when first written, and in a
// virtual machine a fault is dear: 24 MB took 155-240 ms to touch here at a
// load average of 28, and a renderer's first photo (its decode buffers,
// canvas and levels are all new) spent more of its processor time in those
// faults than in the decoding. Such blocks are mapped on their own in huge
// pages where the system has them (one fault per 2 MiB), have their pages
// mapped in one call when they are made, and are kept for the next picture
// of their size when freed.

#include <QImage>
#include <QSize>

#include <cstddef>

// An uninitialised block of at least bytes; free it with FreeLargeBuffer.
// Null when out of memory.
unsigned char* AllocateLargeBuffer(size_t bytes);
void FreeLargeBuffer(unsigned char* block);

// Blocks kept for the next allocation of about their size on any thread:
// blocks made and touched ahead by a thread that would otherwise wait (a
// frame's drawing thread while its photo loads), whose faults are paid off
// the path of the one who needs them, and, while a render runs, freed blocks
// (a renderer's next photo has the same sizes). A block is taken for a
// request it holds when a fresh block for that request would not be more
// than a sixteenth smaller. At most kWarmLargeBytes are kept; beyond that a
// warm block is not made and a freed one goes back to the system.
inline constexpr size_t kWarmLargeBytes = size_t(64) << 20;
void WarmLargeBuffer(size_t bytes);
// Frees the kept blocks nobody took.
void ReleaseWarmLargeBuffers();
// Bytes held in kept blocks.
size_t WarmLargeBufferBytes();
// Freed blocks are kept from the first Begin to the last End (renders run
// side by side); the last End frees the kept blocks.
void BeginKeepingFreedLargeBuffers();
void EndKeepingFreedLargeBuffers();

// An uninitialised picture of size and format in such a block (freed with
// the picture's last copy). Small pictures are ordinary QImages. Null when
// out of memory.
QImage NewLargeImage(QSize size, QImage::Format format);
