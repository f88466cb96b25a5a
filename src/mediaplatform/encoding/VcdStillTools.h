#pragma once
// The still pictures of Video CD and Super Video CD segments, made with
// mjpegtools: mpeg2enc encodes one picture (a yuv4mpeg frame given as bytes)
// into a still sequence ("-f 6": MPEG-1 VCD still, 704 or 352 wide; "-f 7":
// MPEG-2 SVCD still, 480 wide), and mplex joins the stills of one segment
// (a VCD photo's high- and low-resolution still, or a menu page's one still)
// into the program stream the disc image takes.
//
// Both fail with the tool's last error lines in why, and leave no output
// behind when they fail or are cancelled.

#include "platform/sync/ManualResetEvent.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vcdstill {

enum class StillKind {
    VcdHigh,   // 704 x 576 / 480, MPEG-1
    VcdNormal, // 352 x 288 / 240, MPEG-1
    Svcd,      // 480 x 576 / 480, MPEG-2
};

// Size in KB that mpeg2enc aims a still of kind at. A VCD high-resolution
// still must stay below the player's still buffer, which mpeg2enc sizes from
// this target; 60 KB leaves room for the few bytes a picture overshoots.
int TargetKilobytes(StillKind kind);

// The most bytes a still of kind may take: the player's still buffer that
// mplex checks it against ("Illegal VCD still"); 0 where mplex sets none.
// mpeg2enc overshoots its target on a detailed picture, so a still is
// measured against this before it is multiplexed.
qint64 StillBudgetBytes(StillKind kind);

// The smaller targets a still of kind is tried at when it came out larger
// than its buffer, before its picture is made coarser: mpeg2enc's rate
// control lands a few bytes to a few KB above its target on a detailed
// picture, and a target just below the buffer keeps the picture's detail.
// Empty where the kind has no buffer.
QList<int> SmallerTargetKilobytes(StillKind kind);

// The mpeg2enc arguments for one still (without the input, which is stdin);
// targetKb 0: the kind's own target.
QStringList StillEncoderArguments(StillKind kind, int aspectCode, const QString& output, int targetKb = 0);
// The mplex arguments for a segment of the given stills.
QStringList StillMultiplexArguments(bool svcd, const QStringList& stills, const QString& output);

// Encodes the yuv4mpeg stream y4m (one frame of the kind's size); targetKb
// 0: the kind's own target. mpeg2enc declares its target as the decoder's
// buffer, which mplex checks the still against: a still aimed below the
// kind's buffer declares the whole buffer (StillBudgetBytes), which it needs
// at most.
bool EncodeStill(const QByteArray& y4m, StillKind kind, int aspectCode, const QString& output,
                 qfu::ManualResetEvent* cancel, QString* why, int targetKb = 0);

// Sets the decoder buffer size every sequence header of the MPEG-1 video
// stream in file declares to bytes (in its 2 KB units). False when the file
// cannot be read or written or holds no sequence header.
bool DeclareVideoBufferSize(const QString& file, qint64 bytes);
// Multiplexes stills into one segment stream.
bool MultiplexStills(bool svcd, const QStringList& stills, const QString& output, qfu::ManualResetEvent* cancel,
                     QString* why);

} // namespace vcdstill
