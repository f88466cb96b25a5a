#pragma once
// A still MPEG-2 stream made from one encoded GOP: the GOP (a closed GOP of
// identical pictures, see StillGopEncodeOptions) is written copies times one
// after the other, each copy's GOP header carrying its own time code, and the
// stream ends with a sequence end code. Pure file work: no tool runs.

#include <QString>

namespace dvdenc {

// FALSE with the reason in why when the GOP file is not a single GOP of an
// MPEG-2 elementary stream (it must start with a sequence header and hold
// exactly one GOP header) or the output cannot be written. gopFrames is the
// GOP's picture count, framesPerSecond the time code's frame rate (25, or
// 30 for NTSC, whose time codes count 30).
bool ReplicateStillGop(const QString& gopFile, int gopFrames, int copies, int framesPerSecond,
                       const QString& output, QString* why);

} // namespace dvdenc
