#pragma once
// The random generator a run owns. Seeded from its project's seed when the
// run starts, it gives every album, in album order, the seed of its
// slideshow's random choices (transitions, pan-and-zoom presets), and each
// slideshow draws from a generator of its own seeded with that: the same
// project seed makes the same shows whether the albums are encoded one after
// another or side by side, and whatever other run goes on beside it.

#include <random>

class CDVDProject;

class RunRandom {
public:
    // Starts the sequence again from project's seed.
    void Seed(const CDVDProject& project);
    // The next album's seed; never 0 (which asks the renderer for the clock).
    unsigned NextAlbumSeed();

private:
    std::mt19937 m_engine;
};
