#pragma once
// The multiplexer's meta file ("temp.meta"): what the Blu-ray run asks of the
// folder writer, in the text form Blu-ray multiplexers read:
//
//   MUXOPT --no-pcr-on-video-pid --new-audio-pes --blu-ray --vbr  --auto-chapters=5 --vbv-len=500
//   V_MPEG4/ISO/AVC, "a.m2ts"+"b.m2ts", fps=23.976, insertSEI, contSPS, track=1, lang=und
//   A_AC3, "a.m2ts"+"b.m2ts", track=2, lang=und
//
// Each stream file serves as both the video and the sound track; the files
// are joined in order into one title, with a chapter every
// "--auto-chapters" minutes.

#include <QString>
#include <QStringList>

namespace bdmv {

struct MuxMeta {
    QStringList streams;
    double fps = 0;
    int autoChapterMinutes = 0;
    QByteArray language = "und";
};

// The text for the stream files (full paths) at a frame rate.
QString BuildMuxMeta(const QStringList& streams, double fps);

// Reads a meta text: FALSE with why when it has no video track or its
// audio track names other files.
bool ParseMuxMeta(const QString& text, MuxMeta* meta, QString* why);

} // namespace bdmv
