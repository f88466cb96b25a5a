#pragma once
// A clip as a phone records it held upright: its pictures stored lying on
// their side (wider than high) with a quarter turn in the stream's display
// matrix, and a sound track. Players show it turned upright.

#include "support/TestEnv.h"

#include <QDir>
#include <QString>

namespace qfutest {

// Writes "phone.mp4" of `seconds` (25 pictures a second) into `dir`: stored
// 320 x 180, shown 180 x 320. Empty when ffmpeg failed.
inline QString makePhoneClip(const QString& dir, int seconds)
{
    const QString stored = QDir(dir).filePath(QStringLiteral("stored.mp4"));
    const QString path = QDir(dir).filePath(QStringLiteral("phone.mp4"));
    const QString length = QString::number(seconds);
    if (runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x180:rate=25", "-f", "lavfi",
                           "-i", "sine", "-t", length, "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                           "-c:a", "aac", stored}) != 0)
        return {};
    // The muxer writes the display matrix from the stream's rotate tag.
    if (runTool("ffmpeg", {"-v", "error", "-y", "-i", stored, "-c", "copy", "-metadata:s:v:0", "rotate=90", path}) != 0)
        return {};
    return path;
}

} // namespace qfutest
