#pragma once
// Inside the NeroAPI loading layer: an entry of the loaded library by name.

namespace qfu::nero {

// The entry's address, or null when no library is loaded or it lacks the entry.
void* resolve(const char* name);

template <class F>
F entry(const char* name)
{
    return reinterpret_cast<F>(resolve(name));
}

} // namespace qfu::nero
