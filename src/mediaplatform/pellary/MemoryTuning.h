#pragma once
// Frame rendering allocates and frees picture-sized buffers all the time
// (decoded photos, pan-and-zoom levels, frames). On this platform the C
// library hands large blocks straight back to the system and every fresh page
// costs a page fault on first touch, which made preparing a photo several
// times slower than the work itself. Renderers call this once to have freed
// blocks kept and reused instead.

#include <cstddef>

namespace pellary {

void KeepLargeBuffersForReuse();

// Freed memory is kept per arena, and the threads of albums and pieces side
// by side would each get one. At most this many exist in a program that
// links this file (set when it loads): albums in pieces share them, and the
// freed photo-sized blocks each keeps (up to a heap of 64 MB that the C
// library does not trim) stay bounded. Measured on 10 albums in flight two at
// a time in three pieces each, against an unbounded count (400-660 MB):
// 4 arenas peaked at 313-335 MB but took 6 % more processor time than 8
// (334-389 MB); 6 peaked at 326-348 MB at the processor time of the
// unbounded count.
inline constexpr int kArenaCap = 6;

// Kept blocks are kept per arena, and many renderers side by side (an album
// in pieces) each keep their own: past this many free bytes in all arenas
// together, the spare pages go back to the system. One renderer alone keeps
// far less, so it keeps all of them.
inline constexpr std::size_t kKeptFreeBytes = std::size_t(64) << 20;

// Gives the arenas' free pages back when they hold more than
// kKeptFreeBytes; photo loaders call it after each photo. True when it did.
bool ReturnSpareMemory();

} // namespace pellary
