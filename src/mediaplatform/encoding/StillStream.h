#pragma once
// A still MPEG-2 stream made from one encoded GOP: the GOP (a closed GOP of
// identical pictures, EncodeStillGop) is written copies times one after the
// other, each copy's GOP header carrying its own time code, and the stream
// ends with a sequence end code. No tool runs.

#include "mediaplatform/encoding/DvdFormat.h"

#include <QString>

class QImage;

namespace dvdenc {

// The drawn page (format's frame size) as one closed GOP of gopFrames
// identical pictures into gopFile, inside the program (CMpeg2FrameEncoder's
// OpenStill; the page turned into 4:2:0 with libswscale's Lanczos filter,
// as ffmpeg's command line did it). False with the reason in why.
bool EncodeStillGop(const QImage& page, const DvdVideoFormat& format, int gopFrames, const QString& gopFile,
                    QString* why);

// FALSE with the reason in why when the GOP file is not a single GOP of an
// MPEG-2 elementary stream (it must start with a sequence header and hold
// exactly one GOP header) or the output cannot be written. gopFrames is the
// GOP's picture count, framesPerSecond the time code's frame rate (25, or
// 30 for NTSC, whose time codes count 30).
bool ReplicateStillGop(const QString& gopFile, int gopFrames, int copies, int framesPerSecond,
                       const QString& output, QString* why);

} // namespace dvdenc
