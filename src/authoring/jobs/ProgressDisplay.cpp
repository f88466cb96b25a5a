#include "authoring/jobs/ProgressDisplay.h"

#include <algorithm>

namespace encodeprogress {

QString Percent::text() const
{
    return QString::asprintf("%2d.%02d%%", whole, hundredths);
}

QString FormatClock(unsigned seconds)
{
    if (seconds >= 3600)
        return QString::asprintf("%2dh:%02dm:%02ds", int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    return QString::asprintf("%2dm:%02ds", int(seconds / 60 % 60), int(seconds % 60));
}

QString FormatEstimate(unsigned seconds)
{
    if (seconds >= 3600)
        return QString::asprintf("%dh:%02dm:%02ds", int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
    return QString::asprintf("%2dm:%02ds", int(seconds / 60 % 60), int(seconds % 60));
}

FramesProgress ComputeFramesProgress(unsigned n, unsigned stageFrames, unsigned lastReported, unsigned framesDone,
                                     unsigned runTotal)
{
    FramesProgress p;
    if (stageFrames == 0 || n <= lastReported)
        return p;
    p.accepted = true;
    const unsigned long long nn = n;
    p.album.whole = int(nn * 100 / stageFrames);
    p.album.hundredths = int(nn * 10000 / stageFrames % 100);
    if (p.album.whole >= 100) {
        p.album.whole = 100;
        p.album.hundredths = 0;
    }
    p.overall = OverallEncodePercent((unsigned long long)framesDone + n, runTotal);
    return p;
}

Percent OverallEncodePercent(unsigned long long d, unsigned runTotal)
{
    Percent p;
    if (runTotal == 0)
        return p;
    // 95 % of the frames done, in hundredths of a percent. Scaling the whole
    // percent and its hundredths each on its own took the text back (20.99 %
    // of the frames showed 19.94, 21.00 % then 19.00).
    const unsigned long long hundredths = std::min<unsigned long long>(d * 9500 / runTotal, 9500);
    p.whole = int(hundredths / 100);
    p.hundredths = int(hundredths % 100);
    return p;
}

CompileProgress ComputeCompileProgress(unsigned value)
{
    const unsigned b = value > 10000 ? 10000 : value;
    CompileProgress p;
    p.position = int(b / 100);
    p.text = QString::asprintf("%d.%02d%%", int(b / 100), int(b % 100));
    return p;
}

BurnProgress ComputeBurnProgress(long long written, long long total)
{
    BurnProgress p;
    if (total <= 0)
        return p;
    p.accepted = true;
    p.detail.whole = int(written * 100 / total);
    p.detail.hundredths = int(written * 10000 / total % 100);
    // 95 % for the encode, the last 5 % for the write.
    p.overall.whole = 95 - int(p.detail.whole * -0.05);
    p.overall.hundredths = int((written * 500 / total + 9500) % 100);
    return p;
}

} // namespace encodeprogress
