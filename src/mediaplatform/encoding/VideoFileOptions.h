#pragma once
// The ffmpeg command of one album of the video-file and Blu-ray run: a
// photo album's sound (16-bit PCM) and its frames (yuv4mpeg), each from a
// FIFO, or a video album's timeline, encoded as the output profile says into
// one file.
//
// The options come in the profile's order: the PCM input (its channels and
// rate); the frame input; then the title as metadata, the output's frame
// rate, video bit rate, size, aspect and encoder, its channels, sample rate,
// audio bit rate and encoder, and the container. Around them the command
// has what this ffmpeg needs to run unattended and exactly: no keyboard,
// errors only, progress as "key=value" lines on standard output, both
// inputs read on their own threads, 4:2:0 pictures, and the sound padded or
// cut to the pictures' length to the sample. A Blu-ray stream (profile
// format "mpegts") gets the stream layout a Blu-ray folder needs: 192-byte
// packets, the PMT at PID 0x100, video at 0x1011, sound at 0x1100, and an
// H.264 stream within the Blu-ray limits (level 4.1, an I picture every
// second, buffer and rate limits, access unit delimiters).

#include "mediaplatform/encoding/CmdOpts.h"

#include <QString>

class CAVOutputProfile;

namespace videoenc {

struct AlbumInputs {
    QString pcm;            // 16-bit little-endian PCM
    int pcmChannels = 2;
    QString pcmRate = QStringLiteral("48000");
    QString frames;         // yuv4mpeg stream
    QString title;          // the album's name, as it is
    qint64 exactSamples = 0; // the sound's length in output samples (0: as it comes)
};

// The encoder ffmpeg knows for a profile's audio codec name: "mp3" (in any
// letter case) is "libmp3lame", "aac" is ffmpeg's own "aac" encoder (the
// encoder library the old name "libfaac" stood for is not part of ffmpeg any
// more); any other name is passed on unchanged.
QString AudioEncoderName(const QString& codec);

// Whether the profile makes a Blu-ray stream (an M2TS transport stream).
bool IsBlurayStream(const CAVOutputProfile& profile);

// The command; the output file goes last.
CFFMpegOpts AlbumVideoFileOptions(const CAVOutputProfile& profile, const AlbumInputs& inputs,
                                  const QString& output);

// The command of a video album: its timeline's inputs and filter graph
// (CTimelineProject::VideoOutputSourceArguments, "[v]" and "[a]") instead of
// the two FIFOs; the same output options.
CFFMpegOpts TimelineVideoFileOptions(const CAVOutputProfile& profile, const QStringList& timelineArguments,
                                     const QString& title, const QString& output);

} // namespace videoenc
