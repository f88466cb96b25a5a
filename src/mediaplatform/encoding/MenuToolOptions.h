#pragma once
// The command lines of the disc-menu encode: the menu music as one AC-3
// track of an exact length, and a page with a moving background under its
// drawn overlay. Argument vectors, never a shell string (see CmdOpts.h).
// A still page needs no tool: StillStream.h encodes it inside the program.

#include "mediaplatform/encoding/CmdOpts.h"
#include "mediaplatform/encoding/DvdFormat.h"

#include <QString>
#include <QStringList>

namespace dvdenc {

// The music of a menu page: files played one after the other, repeated
// until the page's length when they are shorter, cut to exactly
// samples (48 kHz) with a fade-out over the last second; silence without
// files. AC-3, 192 kb/s, stereo.
CFFMpegOpts MenuMusicEncodeOptions(const QStringList& musicFiles, const QList<qint64>& fileLengthsMs,
                                   qint64 samples, const QString& ac3Output);

// A page with a moving background: the video (looped as long as needed,
// scaled and cut to cover renderSize, the square-pixel frame of the menu,
// then to the format's frame) with the overlay picture (transparent where
// the background shows) over it, frames pictures long, with the music track
// beside it, multiplexed for DVD.
CFFMpegOpts MenuMotionEncodeOptions(const DvdVideoFormat& format, const QString& video, int renderWidth,
                                    int renderHeight, const QString& overlay, const QString& ac3, int frames,
                                    const QString& output);

} // namespace dvdenc
