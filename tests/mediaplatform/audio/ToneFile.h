#pragma once
// Sine tone files for the sound tests, made by ffmpeg.

#include "support/TestEnv.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace audiotest {

// A sine tone file of the given pitch and length, made by ffmpeg.
inline QString tone(const QString& dir, int hz, double seconds, const char* ext = "mp3", int rate = 44100)
{
    const QString path = QStringLiteral("%1/tone%2_%3.%4").arg(dir).arg(hz).arg(seconds).arg(ext);
    if (QFile::exists(path))
        return path;
    QString out;
    EXPECT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                          QStringLiteral("sine=frequency=%1:sample_rate=%2:duration=%3")
                                              .arg(hz)
                                              .arg(rate)
                                              .arg(seconds),
                                          "-ac", "2", path},
                               &out),
              0)
        << out.toStdString();
    return path;
}

} // namespace audiotest
