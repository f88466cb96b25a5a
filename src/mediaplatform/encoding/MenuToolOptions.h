#pragma once
// The command lines of the disc-menu encode: the menu music as one AC-3
// track of an exact length, one GOP of a still page, and a page with a
// moving background under its drawn overlay. Argument vectors, never a
// shell string (see CmdOpts.h).
//
// A still page is encoded as a single closed GOP of identical pictures,
// which ReplicateStillGop (StillStream.h) repeats to the page's length: the
// pictures of such a GOP do not depend on anything outside it, so the
// repeated stream is exactly what encoding every picture would give, at a
// fraction of the cost. The multiplexer then lays the music beside it
// (FfmpegMuxOptions).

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

// One closed GOP of gopFrames pictures of a still picture (any size; it is
// scaled to the format's frame), as an MPEG-2 elementary stream. The
// picture is coded at high quality: the GOP's I-frame is what the viewer
// looks at for the whole page.
CFFMpegOpts StillGopEncodeOptions(const DvdVideoFormat& format, const QString& picture, int gopFrames,
                                  const QString& m2vOutput);

// A page with a moving background: the video (looped as long as needed,
// scaled and cut to cover renderSize, the square-pixel frame of the menu,
// then to the format's frame) with the overlay picture (transparent where
// the background shows) over it, frames pictures long, with the music track
// beside it, multiplexed for DVD.
CFFMpegOpts MenuMotionEncodeOptions(const DvdVideoFormat& format, const QString& video, int renderWidth,
                                    int renderHeight, const QString& overlay, const QString& ac3, int frames,
                                    const QString& output);

} // namespace dvdenc
