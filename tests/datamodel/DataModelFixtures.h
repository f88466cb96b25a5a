#pragma once
// Tiny media made at test time for the data-model tests: JPEG photos (QImage),
// WAV music written byte by byte (silence of a given length), and a short
// video clip made by ffmpeg.

#include "support/TestEnv.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>

namespace dmtest {

inline QString makeJpeg(const QString& dir, const QString& name, int w = 64, int h = 48,
                        QColor colour = QColor(200, 40, 40))
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = QDir(dir).filePath(name);
    img.save(path, "JPEG", 90);
    return path;
}

// A 16-bit PCM WAV of `ms` milliseconds of silence.
inline QString makeWav(const QString& dir, const QString& name, int ms, int rate = 48000,
                       int channels = 2)
{
    const QString path = QDir(dir).filePath(name);
    const std::uint32_t frames = std::uint32_t(qint64(rate) * ms / 1000);
    const std::uint32_t dataBytes = frames * std::uint32_t(channels) * 2;
    QByteArray b;
    auto u32 = [&b](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xff)); };
    auto u16 = [&b](std::uint16_t v) { b.append(char(v & 0xff)); b.append(char(v >> 8)); };
    b.append("RIFF");
    u32(36 + dataBytes);
    b.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(std::uint16_t(channels));
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate * channels * 2));
    u16(std::uint16_t(channels * 2));
    u16(16);
    b.append("data");
    u32(dataBytes);
    b.append(QByteArray(qsizetype(dataBytes), '\0'));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(b);
    return path;
}

// A file of exactly `bytes` bytes (content irrelevant).
inline QString makeFileOfSize(const QString& dir, const QString& name, qint64 bytes)
{
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(qsizetype(bytes), 'x'));
    return path;
}

// A 1-second 160 x 120 MPEG-4 clip with sound. (An MP4 keeps exact stream
// durations; an MPEG programme stream's are estimates that vary with how the
// encoder split its work.) Empty when ffmpeg failed.
inline QString makeVideo(const QString& dir, const QString& name)
{
    const QString path = QDir(dir).filePath(name);
    const int rc = qfutest::runTool(QStringLiteral("ffmpeg"),
                                    {"-y", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1",
                                     "-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-t", "1",
                                     "-c:v", "mpeg4", "-c:a", "aac", path});
    return rc == 0 ? path : QString();
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace dmtest
