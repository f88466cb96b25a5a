#include "authoring/jobs/VideoFileProgress.h"

namespace encodeprogress {

namespace {

Percent percentOf(long long part, long long whole)
{
    Percent p;
    p.whole = int(part * 100 / whole);
    p.hundredths = int(part * 10000 / whole % 100);
    if (p.whole > 99) {
        p.whole = 100;
        p.hundredths = 0;
    }
    return p;
}

} // namespace

VideoFramesProgress ComputeVideoFramesProgress(long long frames, long long albumFrames, long long doneFrames,
                                               long long totalFrames)
{
    VideoFramesProgress p;
    if (albumFrames <= 0 || totalFrames <= 0 || frames < 0)
        return p;
    p.accepted = true;
    p.album = percentOf(frames, albumFrames);
    p.overall = percentOf(frames + doneFrames, totalFrames);
    return p;
}

unsigned long long TimeLeftMs(int overallPercent, unsigned long long elapsedMs)
{
    if (overallPercent <= 0)
        return 0;
    const int left = overallPercent >= 100 ? 0 : 100 - overallPercent;
    return (unsigned long long)left * elapsedMs / unsigned(overallPercent);
}

QString FormatFileSizeKb(long long bytes)
{
    const long long kb = bytes < 0 ? 0 : bytes / 1024;
    // Groups of three digits: exactly 1000 and 1,000,000 kilobytes get their
    // separators too.
    if (kb < 1000)
        return QString::asprintf("%d KB", int(kb));
    if (kb < 1000000)
        return QString::asprintf("%d,%03d KB", int(kb / 1000), int(kb % 1000));
    return QString::asprintf("%d,%03d,%03d KB", int(kb / 1000000), int(kb / 1000 % 1000), int(kb % 1000));
}

} // namespace encodeprogress
