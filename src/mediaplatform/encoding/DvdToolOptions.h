#pragma once
// The command lines of the DVD road, built in one place: the MPEG-2 encode of
// rendered frames, the AC-3 encode of album sound, the multiplexers (ffmpeg's
// DVD muxer, mplex as the retry), the subpicture multiplexer, the DVD
// compiler and the ISO image maker. Every builder returns an argument vector
// (CCmdOpts); none goes through a shell.

#include "mediaplatform/encoding/CmdOpts.h"
#include "mediaplatform/encoding/DvdFormat.h"

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace dvdenc {

// What ffmpeg is told on every run: no keyboard, errors only, overwrite.
QStringList FfmpegCommonOptions();
// Progress as "key=value" lines on stdout ("frame=N" among them) four times
// a second: what ParseFfmpegProgressFrame reads.
QStringList FfmpegProgressOptions();

// The MPEG-2 encoder settings of a DVD video stream (rate, size, bit rates,
// buffer, GOP plan, aspect, one encoder thread), without input and output.
QStringList Mpeg2EncoderSettings(const DvdVideoFormat& format, const QList<int>& keyFrames);
// AC-3 at 192 kb/s (2 channels) or MPEG-1 Layer II at 224 kb/s (VCD/SVCD).
QStringList AudioEncoderSettings(bool ac3);

// Rendered frames (a yuv4mpeg stream, from a FIFO or file) to an MPEG-2
// elementary stream.
CFFMpegOpts Mpeg2EncodeOptions(const DvdVideoFormat& format, const QString& yuv4mpegInput,
                               const QString& m2vOutput, const QList<int>& keyFrames);
// A photo album's stream in one ffmpeg run: rendered frames (yuv4mpeg) and
// its sound (16-bit PCM) - FIFOs or files - encoded with the settings above
// and multiplexed by ffmpeg's muxer for the disc format into programOutput;
// the same encoded streams also go unmultiplexed into videoOutput and
// audioOutput, for the multiplexer retry. The sound is padded or cut to
// exactly samples samples. Progress as ffmpeg -progress lines.
struct AlbumStreamFiles {
    QString frames;        // yuv4mpeg input
    QString pcm;           // s16le input
    QString programOutput; // the multiplexed stream
    QString videoOutput;   // the MPEG-2 elementary stream
    QString audioOutput;   // the AC-3 (or MP2) stream
};
CFFMpegOpts AlbumStreamEncodeOptions(const DvdVideoFormat& format, const AlbumStreamFiles& files, int sampleRate,
                                     int channels, qint64 samples, bool ac3, int discFormat,
                                     const QList<int>& keyFrames);
// A file name as one output of ffmpeg's tee muxer ("\", "|", "[", "]" and
// "'" escaped).
QString EscapeTeeName(const QString& path);

// 16-bit little-endian PCM (a FIFO or file) to an AC-3 (or MP2) file of
// exactly exactSamples samples (padded with silence or cut; 0: as it comes),
// so the sound lasts as long as the pictures to the sample.
CFFMpegOpts AudioEncodeOptions(int sampleRate, int channels, const QString& pcmInput,
                               const QString& output, bool ac3, qint64 exactSamples = 0);

// Multiplexing an elementary video stream and an audio file into a program
// stream for disc format 0 DVD, 1 VCD, 2 SVCD: ffmpeg (version 0) and
// mjpegtools' mplex (version 1, the retry). videoFromPipe: the video comes
// through a FIFO while it is being written (its format is named, as nothing
// can be probed ahead).
CFFMpegOpts FfmpegMuxOptions(const QString& video, const QString& audio, const QString& output,
                             int discFormat, bool videoFromPipe = false);
CCmdOpts MplexOptions(const QString& video, const QString& audio, const QString& output, int discFormat);

// spumux adding the subpicture stream described by a control file as
// subpicture stream number stream (0 to 31); the program stream comes on
// stdin and goes out on stdout, VIDEO_FORMAT set by the caller.
CCmdOpts SpumuxOptions(const QString& controlFile, int stream = 0);

// dvdauthor compiling an authoring file into a DVD-Video folder.
CCmdOpts DvdauthorOptions(const QString& dvdFolder, const QString& authoringFile);

// The ISO image of a DVD folder. genisoimage runs with the DVD folder as its
// working folder and "." as the source: it looks for "VIDEO_TS" in the text
// of the source path and fails when any folder above the DVD root holds
// those letters.
struct IsoImageOptions {
    bool joliet = false;
    QString volumeLabel;  // the volume id (-V) and the preparer text
    QString publisher;
    QString graftList;    // empty: no extra files
};
// printSize: the size run (-print-size, the size in 2048-byte sectors on
// stdout); otherwise the image goes to stdout.
CMkisoOpts MkisoOptions(const IsoImageOptions& options, bool printSize);

// The graft-list form of a path on the disc: "=" and "\" escaped with "\"
// (genisoimage reads the first unescaped "=" as the separator).
QString EscapeGraftPath(const QString& path);

// Environment values for an ffmpeg that reads raw frames from a pipe: the
// C library keeps freed picture-sized blocks for reuse instead of handing
// them back to the system (a pipe delivers a frame in pieces, and its packet
// grows by reallocation; every fresh page costs a fault on this platform,
// which doubled the encoder's time). Added to env unless it sets its own.
void AddFrameReaderTuning(QProcessEnvironment& env);

// The VIDEO_FORMAT value of a picture format: "PAL" or "NTSC".
QString VideoFormatName(bool pal);

} // namespace dvdenc
