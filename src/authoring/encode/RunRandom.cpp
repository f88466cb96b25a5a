#include "authoring/encode/RunRandom.h"

#include "datamodel/DVDProject.h"

void RunRandom::Seed(const CDVDProject& project)
{
    m_engine.seed(project.GetRandomSeed());
}

unsigned RunRandom::NextAlbumSeed()
{
    const unsigned seed = unsigned(m_engine());
    return seed ? seed : 1u;
}
