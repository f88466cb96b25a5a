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

// The mpeg2enc arguments for one still (without the input, which is stdin).
QStringList StillEncoderArguments(StillKind kind, int aspectCode, const QString& output);
// The mplex arguments for a segment of the given stills.
QStringList StillMultiplexArguments(bool svcd, const QStringList& stills, const QString& output);

// Encodes the yuv4mpeg stream y4m (one frame of the kind's size).
bool EncodeStill(const QByteArray& y4m, StillKind kind, int aspectCode, const QString& output,
                 qfu::ManualResetEvent* cancel, QString* why);
// Multiplexes stills into one segment stream.
bool MultiplexStills(bool svcd, const QStringList& stills, const QString& output, qfu::ManualResetEvent* cancel,
                     QString* why);

} // namespace vcdstill
