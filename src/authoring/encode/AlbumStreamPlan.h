#pragma once
// What an album's disc stream is made of, worked out the same way by the
// encode (its key frames) and by the authoring file (its chapters), so the
// chapters dvdauthor is given always fall on GOP starts of the stream:
// the picture format of the project, the stream's frames, the chapter
// frames (each photo's first frame, or each clip's) and the key-frame grid.

#include "platform/encoding/DvdFormat.h"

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
};

// A photo album: title, photos (a chapter at each), credits.
AlbumStreamPlan PlanPhotoAlbumStream(const CDVDAlbumImage& album, const dvdenc::DvdVideoFormat& format);
// A video album: its clips in order (a chapter at each).
AlbumStreamPlan PlanVideoAlbumStream(const CDVDAlbumMovie& album, const dvdenc::DvdVideoFormat& format);
// Either, by the album's kind (an empty plan for anything else).
AlbumStreamPlan PlanAlbumStream(const CDVDAlbumBase& album, const dvdenc::DvdVideoFormat& format);
