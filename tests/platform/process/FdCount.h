#pragma once
// Counts the open descriptors of this test process, to show that an
// operation leaks none.

#include <dirent.h>

namespace qfutest {

inline int openDescriptorCount()
{
    DIR* d = opendir("/proc/self/fd");
    if (!d)
        return -1;
    int n = 0;
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.')
            ++n;
    closedir(d);
    return n - 1; // the listing's own descriptor
}

} // namespace qfutest
