#pragma once
// The timeline's music preview as a schedule: which part of which file plays
// when, and how each piece fades. A pure function of the album's clips, the
// show's length and the pictures' sound annotations, so that what the preview
// plays can be checked without playing it.
//
// Music: the clips in track order; a clip plays [startMs, endMs) of its file
// from positionMs in the show; a clip that reaches past the show's end is cut
// there (with fade on, a remainder of 6 s or less is left out). With loop the
// clips repeat, each pass starting where the previous pass's last clip
// stopped, until the show's end; a pass that adds nothing ends the repetition.
// With fade every piece fades in and out over 3 s, or over half its length
// less a second when it is shorter than 8 s (never below 0).
//
// Annotations: each annotated photo's sound starts with its photo and plays
// from its start point at most until the show's time after that photo runs out,
// never past its file's end.

#include <QList>
#include <QString>

namespace audio {

struct PreviewClip {
    QString path;
    int startMs = 0;    // trim start inside the file
    int endMs = 0;      // trim end inside the file
    int positionMs = 0; // where it starts in the show
};

struct PreviewAnnotation {
    QString path;
    int startMs = 0;        // start point inside the file
    int lengthMs = 0;       // length of the whole file
    int itemStartMs = 0;    // where its photo starts in the show
    int itemDurationMs = 0; // how long its photo lasts
};

struct PreviewInput {
    QList<PreviewClip> clips;
    QList<PreviewAnnotation> annotations;
    int showMs = 0;
    bool loop = true;
    bool fade = true;
};

struct PreviewSegment {
    QString path;
    long long showStartMs = 0;
    long long showStopMs = 0;
    long long mediaStartMs = 0;
    long long mediaStopMs = 0;
    long long fadeMs = 0; // fade in and out length; 0 plays at full volume throughout
    bool annotation = false;
    bool operator==(const PreviewSegment&) const = default;
};

inline constexpr long long kPreviewFadeMs = 3000;
inline constexpr long long kPreviewShortTailMs = 6000;

// The fade of a piece from start to stop (ms): 3 s, or half the piece less
// one second when that is shorter; never negative.
long long PreviewFadeLength(long long startMs, long long stopMs);

QList<PreviewSegment> BuildPreviewSchedule(const PreviewInput& input);

} // namespace audio
