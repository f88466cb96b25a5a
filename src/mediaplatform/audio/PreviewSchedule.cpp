#include "mediaplatform/audio/PreviewSchedule.h"

#include <algorithm>

namespace audio {

long long PreviewFadeLength(long long startMs, long long stopMs)
{
    const long long half = (stopMs - startMs) / 2;
    long long fade = kPreviewFadeMs;
    if (half - 1000 <= kPreviewFadeMs)
        fade = half - 1000;
    return std::max(0LL, fade);
}

QList<PreviewSegment> BuildPreviewSchedule(const PreviewInput& in)
{
    QList<PreviewSegment> out;
    const long long total = std::max(0, in.showMs);
    if (!in.clips.isEmpty()) {
        long long base = 0;
        bool repeat = in.loop;
        do {
            bool added = false;
            bool ended = false;
            long long lastStop = base;
            for (const PreviewClip& c : in.clips) {
                if (c.endMs <= c.startMs)
                    continue;
                PreviewSegment s;
                s.path = c.path;
                s.showStartMs = base + std::max(0, c.positionMs);
                s.showStopMs = s.showStartMs + (c.endMs - c.startMs);
                s.mediaStartMs = c.startMs;
                s.mediaStopMs = c.endMs;
                if (s.showStartMs >= total) {
                    ended = true;
                    break;
                }
                if (s.showStopMs > total) {
                    s.showStopMs = total;
                    s.mediaStopMs = s.mediaStartMs + (total - s.showStartMs);
                    if (in.fade && total - s.showStartMs <= kPreviewShortTailMs) {
                        ended = true;
                        break;
                    }
                }
                s.fadeMs = in.fade ? PreviewFadeLength(s.showStartMs, s.showStopMs) : 0;
                out.append(s);
                added = true;
                lastStop = s.showStopMs;
                if (s.showStopMs == total) {
                    ended = true;
                    break;
                }
            }
            // A pass that adds nothing (or does not move on) would repeat forever.
            if (ended || !added || lastStop <= base)
                repeat = false;
            base = lastStop;
        } while (repeat);
    }

    long long remaining = total;
    for (const PreviewAnnotation& a : in.annotations) {
        remaining = std::max(0LL, total - (long long)a.itemStartMs - a.itemDurationMs);
        const long long playEnd = std::min((long long)a.startMs + remaining, (long long)a.lengthMs);
        if (playEnd <= a.startMs || a.path.isEmpty())
            continue;
        PreviewSegment s;
        s.path = a.path;
        s.showStartMs = a.itemStartMs;
        s.showStopMs = a.itemStartMs + (playEnd - a.startMs);
        s.mediaStartMs = a.startMs;
        s.mediaStopMs = playEnd;
        s.annotation = true;
        out.append(s);
    }
    return out;
}

} // namespace audio
