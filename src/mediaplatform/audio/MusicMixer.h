#pragma once
// The album's music as one PCM stream: every clip decoded (libav*), cut to its
// trim range, resampled to the stream's rate and channel count, placed at its
// position on the album's timeline, repeated when the music loops, faded in
// at the start and out where the music ends, and written as 16-bit little-endian
// interleaved samples. The stream always has exactly the asked length, so the
// sound never runs short of the pictures: a clip that cannot be decoded is
// logged and left silent.

#include "mediaplatform/audio/PreviewSchedule.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace qfu {
class ManualResetEvent;
}

namespace audio {

struct MusicClip {
    QString path;
    int startMs = 0;    // trim start inside the file
    int endMs = 0;      // trim end inside the file
    int positionMs = 0; // where the clip starts on the album's timeline
};

struct MixPlan {
    QList<MusicClip> clips;
    bool loop = false;        // repeat the whole arrangement until the end
    bool fade = true;         // fade in at the start and out where the music ends
    int lengthSeconds = 0;    // length of the stream
    int sampleRate = 48000;
    int channels = 2;
    int fadeInMs = 1000;
    int fadeOutMs = 2000;
};

enum class MixResult { Done, Cancelled, WriteFailed };

// Writes the stream of plan into fd (blocking or not; a full pipe is waited
// on). Stops early when cancel (may be null) is set. The descriptor is left
// open.
MixResult mixToFd(const MixPlan& plan, int fd, qfu::ManualResetEvent* cancel);

// The same stream handed to write a block at a time (frames per channel);
// false from write stops the mix (Cancelled when cancel is set, otherwise
// WriteFailed).
using PcmWriter = std::function<bool(const int16_t* samples, int frames)>;
MixResult mixTo(const MixPlan& plan, const PcmWriter& write, qfu::ManualResetEvent* cancel);

// The number of bytes mixToFd writes for a plan.
long long streamBytes(const MixPlan& plan);

// Mixes the schedule's segments from fromMs to toMs as 16-bit interleaved
// samples, a block at a time, each segment faded in and out over its fadeMs.
// write gets every block (frames per channel); false from it stops the mix
// (Cancelled), as does cancel.
MixResult mixSegments(const QList<PreviewSegment>& segments, long long fromMs, long long toMs, int sampleRate,
                      int channels, const PcmWriter& write, qfu::ManualResetEvent* cancel);

} // namespace audio
