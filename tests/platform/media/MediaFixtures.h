#pragma once
// Small picture and sound fixtures made at test time (QImage, ffmpeg,
// exiftool), and pixel checks for the media tests.

#include "support/TestEnv.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>

namespace mediatest {

// A w x h picture split into four quadrants: red top-left, green top-right,
// yellow bottom-left, white bottom-right (no blue: the fitting tests use a
// blue background). Orientation and rotation tests read which colour ends up
// where.
inline QImage quadrants(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::yellow);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::white);
    return img;
}

// The quadrants with per-pixel noise: decodes like a photo (slowly), made
// without spawning a process (ThreadSanitizer loses track of the spawning
// thread's locks after Qt's process start).
inline QImage noisyQuadrants(int w, int h)
{
    QImage img = quadrants(w, h);
    quint32 seed = 12345;
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = int(seed >> 27) - 16;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) - n, 255), qBound(0, qBlue(c) + n, 255));
        }
    }
    return img;
}

inline QString saveImage(const QImage& img, const QString& dir, const QString& name, int quality = 92)
{
    const QString path = QDir(dir).filePath(name);
    EXPECT_TRUE(img.save(path, nullptr, quality)) << path.toStdString();
    return path;
}

// Runs ffmpeg quietly with the given arguments (output overwritten).
inline void ffmpeg(const QStringList& args)
{
    QString out;
    const int rc = qfutest::runTool(QStringLiteral("ffmpeg"),
                                    QStringList{"-v", "error", "-y", "-nostdin"} + args, &out);
    ASSERT_EQ(rc, 0) << out.toStdString();
}

inline void exiftool(const QStringList& args)
{
    QString out;
    const int rc = qfutest::runTool(QStringLiteral("exiftool"),
                                    QStringList{"-q", "-overwrite_original"} + args, &out);
    ASSERT_EQ(rc, 0) << out.toStdString();
}

inline QString writeText(const QString& dir, const QString& name)
{
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("This is a plain text file, not media.\nSecond line of text.\n");
    return path;
}

// True when the colours differ by at most tol in each channel (JPEG noise).
inline bool near(QColor a, QColor b, int tol = 24)
{
    return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol
        && std::abs(a.blue() - b.blue()) <= tol;
}

inline QColor at(const QImage& img, int x, int y)
{
    return img.pixelColor(x, y);
}

} // namespace mediatest
