#pragma once
// What an album's disc stream is made of, worked out the same way by the
// encode (its key frames) and by the authoring file (its chapters), so the
// chapters dvdauthor is given always fall on GOP starts of the stream:
// the picture format of the project, the stream's frames, the chapter
// frames (each photo's first frame, or each clip's) and the key-frame grid.

#include "mediaplatform/encoding/DvdFormat.h"

#include <QList>

class CDVDAlbumBase;
class CDVDAlbumImage;
class CDVDAlbumMovie;
class CDVDProject;

// The DVD picture format of the project: its TV system, its aspect
// correction and the encoding quality switch.
dvdenc::DvdVideoFormat DvdFormatForProject(const CDVDProject& project);

struct AlbumStreamPlan {
    int frames = 0;         // pictures of the whole stream
    QList<int> chapters;    // chapter frames that start GOPs (0 first)
    QList<int> keyFrames;   // every GOP start
    QList<int> cuts;        // where the stream may be cut into pieces: every GOP start
    // The cuts inside a photo's incoming transition: a piece that starts
    // there loads two photos, one after the other, before its first frame.
    // Ascending.
    QList<int> slowCuts;
};

// A DVD-Video title holds at most 99 chapters (each chapter here is one cell,
// well inside the 255 cells a program chain may hold).
constexpr int kMaxChaptersPerTitle = 99;
// Titles a DVD-Video disc can hold; every album is one title.
constexpr int kMaxDvdTitles = 99;

// The chapter rule of a title: all chapter frames when they fit, otherwise
// the first and then every k-th, k = ceil(count / max), so a long album still
// has evenly spread chapters and never more than max of them. The input is
// in order and starts with frame 0; so does the result.
QList<int> LimitChaptersPerTitle(const QList<int>& chapterFrames, int maxChapters = kMaxChaptersPerTitle);

// A photo album: title, photos (a chapter at each, thinned by the chapter
// rule for long albums), credits.
AlbumStreamPlan PlanPhotoAlbumStream(const CDVDAlbumImage& album, const dvdenc::DvdVideoFormat& format);
// A video album: its clips in order (a chapter at each, thinned likewise).
AlbumStreamPlan PlanVideoAlbumStream(const CDVDAlbumMovie& album, const dvdenc::DvdVideoFormat& format);
// Either, by the album's kind (an empty plan for anything else).
AlbumStreamPlan PlanAlbumStream(const CDVDAlbumBase& album, const dvdenc::DvdVideoFormat& format);
