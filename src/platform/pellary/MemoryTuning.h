#pragma once
// Frame rendering allocates and frees picture-sized buffers all the time
// (decoded photos, pan-and-zoom levels, frames). On this platform the C
// library hands large blocks straight back to the system and every fresh page
// costs a page fault on first touch, which made preparing a photo several
// times slower than the work itself. Renderers call this once to have freed
// blocks kept and reused instead.

namespace pellary {

void KeepLargeBuffersForReuse();

} // namespace pellary
