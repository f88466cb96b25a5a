#pragma once
// Reads the MPEG tracks of a finished Video CD or Super Video CD image back
// through libcdio (the same library players and rippers use) and counts
// their pictures, so a run says the disc was made only when every track
// holds what the run put in. Each track's Form 2 payload is copied into a
// work file, probed like any album stream (StreamCheck.h) and removed.

#include "mediaplatform/encoding/StreamCheck.h"

#include <QString>

#include <vector>

namespace dvdenc {

struct VcdTrackReadBack {
    bool opened = false;
    QString error;                          // why the image could not be read
    std::vector<ProgramStreamInfo> tracks;  // tracks 2, 3, ... in order
};

// cuePath: the image's cue sheet; workFolder: where the track copies go.
VcdTrackReadBack ReadBackVcdTracks(const QString& cuePath, const QString& workFolder);

// Compares the tracks with the pictures planned for each (in track order).
// FALSE with a reason naming the track and both counts when a track is
// missing or holds another number of pictures.
bool CheckVcdTracks(const VcdTrackReadBack& readBack, const std::vector<int>& plannedFrames, QString* why);

} // namespace dvdenc
