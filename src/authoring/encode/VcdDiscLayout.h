#pragma once
// The disc layout of a Video CD 2.0 or Super Video CD: after the albums and
// the menu pages are encoded, the layout fills a VcdImage with the
// play-back control (one selection list per menu page; a play list per photo
// on a Video CD, per album on a Super Video CD), the menu pages and photo
// stills as segments, the album streams (SVCD) or the placeholder sequence
// (VCD) as tracks, and the photo, music and extra files as files of the ISO
// 9660 track; checks the size against the disc and writes the image through
// the bin/cue sink, which also feeds the CD writer when the run burns.
//
// Item ids: "Selection-menu-PP", "segment-menu-PP", "playlist-album-NNN-KKK"
// and "segment-NNN-KKK" (VCD photo KKK of album NNN), "playlist-album-NNN"
// and "Sequence-album-NN" (SVCD album), "Sequence-0001-01" (the VCD
// placeholder).

#include "authoring/jobs/RunText.h"
#include "platform/vcd/VcdPbc.h"
#include "platform/messages/Messages.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CDVDProject;
class ICdDaoWriter;
class IRunHandler;
namespace qfu {
class ManualResetEvent;
}

// What the run hands the layout.
struct VcdJobRecord {
    CPostTarget window;       // every message of the layout, the sink and the CD writer
    long totalSectors = 0;    // written by the layout before the image
    int albumsPerPage = 1;
    int albumCount = 0;
    QString cuePath;          // lower case, ".cue"
    QString binPath;          // the same with ".bin"
    unsigned outputFlags = 0; // VcdOutputFlags
    ICdDaoWriter* writer = nullptr; // the recorder, when burning
};

// The sectors of a disc without a recorder to ask: 74 minutes less the
// lead-in's 150 sectors.
constexpr long kDefaultCdCapacitySectors = 74L * 60 * 75 - 150;

// The play-back control nodes of the layout (pure; for the layout and tests).
// albumPhotos: the photos of each album in project order, -1 for a video
// album. waitSeconds: each album's photo plus transition time.
struct VcdAlbumShape {
    int photos = -1; // -1: a video album
    int waitSeconds = 0;
};
// Every album of project in order.
std::vector<VcdAlbumShape> VcdAlbumShapes(const CDVDProject& project);
// The albums (project indexes from 0) the disc menu offers: on a Super Video
// CD every album; on a Video CD the photo albums with photos, because a video
// album cannot be on a Video CD and an album without photos has nothing to
// play: a menu choice never leads to a play list that is not on the disc.
std::vector<int> VcdMenuAlbums(const std::vector<VcdAlbumShape>& albums, bool svcd);
std::vector<std::unique_ptr<PbcNode>> VcdMenuSelections(const std::vector<VcdAlbumShape>& albums, int albumsPerPage,
                                                        bool svcd);
std::vector<std::unique_ptr<PbcNode>> VcdAlbumPlayLists(const std::vector<VcdAlbumShape>& albums, int albumsPerPage,
                                                        bool svcd);

struct VcdLayoutResult {
    int result = 0;        // 1 written, 0 failed (the window closes), -1 failed (it stays)
    bool cancelled = false;
    RunFailure failure;    // for 0 and -1 where the user has not been told yet
};

// Lays the disc out and writes it. Questions (the capacity retry, the too
// small disc, a missing file) go to handler.
VcdLayoutResult BuildVcdDiscImage(CDVDProject& project, VcdJobRecord& job, bool svcd, IRunHandler& handler,
                                  qfu::ManualResetEvent* cancel);
