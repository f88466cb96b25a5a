// The video frame reader: pictures in order at the size asked, and the
// video starting again after its end.

#include "platform/media/VideoFrameReader.h"
#include "support/TestEnv.h"

#include <QColor>
#include <QDir>

#include <gtest/gtest.h>

TEST(VideoFrameReader, PicturesInOrderCoverTheSizeAndLoop)
{
    const QString dir = qfutest::freshDir("vfr");
    const QString clip = dir + "/count.mp4";
    // Two seconds of 10 pictures a second, each a different grey.
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                          "color=c=black:s=320x180:r=10:d=2,geq=lum='N*12':cb=128:cr=128", "-c:v",
                                          "libx264", "-pix_fmt", "yuv420p", clip}),
              0);
    VideoFrameReader reader;
    QString why;
    ASSERT_TRUE(reader.Open(clip, QSize(96, 72), &why)) << why.toStdString();
    EXPECT_DOUBLE_EQ(reader.FrameRate(), 10);
    auto grey = [](const QImage& img) { return qGray(img.pixel(img.width() / 2, img.height() / 2)); };
    const QImage first = reader.PictureAt(0);
    ASSERT_EQ(first.size(), QSize(96, 72)); // 16:9 cut to cover 4:3
    const QImage later = reader.PictureAt(1.0);
    EXPECT_GT(grey(later), grey(first) + 60);
    // 2.05 s is past the end: the video has started again.
    const QImage again = reader.PictureAt(2.05);
    EXPECT_LT(std::abs(grey(again) - grey(first)), 12);
    // Going back in time reads from the start.
    EXPECT_LT(std::abs(grey(reader.PictureAt(0)) - grey(first)), 4);

    VideoFrameReader none;
    EXPECT_FALSE(none.Open(dir + "/missing.mp4", QSize(10, 10), &why));
    EXPECT_TRUE(none.PictureAt(0).isNull());
}

// A phone clip filmed upright (its pictures stored on their side, the turn in
// the display matrix) as a menu's moving background: the preview showed it
// lying. Each picture stands as a player shows it, then covers the size.
TEST(VideoFrameReader, TurnedClipsStandAsShown)
{
    const QString dir = qfutest::freshDir("vfr-turned");
    struct Case {
        const char* rotateTag; // the muxer's tag (it writes the display matrix from it)
        const char* stored;    // how the pictures are stored for that tag to stand them upright
    } cases[] = {{"0", "null"}, {"90", "transpose=clock"}, {"180", "hflip,vflip"}, {"270", "transpose=cclock"}};
    for (const Case& c : cases) {
        const QString stored = QDir(dir).filePath(QStringLiteral("stored-%1.mp4").arg(c.rotateTag));
        const QString path = QDir(dir).filePath(QStringLiteral("phone-%1.mp4").arg(c.rotateTag));
        // Upright 60 x 100: red above blue.
        ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-filter_complex",
                                              QStringLiteral("color=c=red:s=60x50:r=10:d=0.5[a];"
                                                             "color=c=blue:s=60x50:r=10:d=0.5[b];[a][b]vstack,%1")
                                                  .arg(c.stored),
                                              "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv444p", stored}),
                  0);
        ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-i", stored, "-c", "copy", "-metadata:s:v:0",
                                              QStringLiteral("rotate=%1").arg(c.rotateTag), path}),
                  0);
        VideoFrameReader reader;
        QString why;
        ASSERT_TRUE(reader.Open(path, QSize(96, 72), &why)) << c.rotateTag << " " << why.toStdString();
        const QImage picture = reader.PictureAt(0);
        ASSERT_EQ(picture.size(), QSize(96, 72)) << c.rotateTag;
        // Upright, 96 x 160 covers the size; its middle 72 rows are kept, the
        // colours' border in their middle.
        const QColor top = picture.pixelColor(48, 10), bottom = picture.pixelColor(48, 62);
        EXPECT_TRUE(top.red() > 200 && top.blue() < 60) << c.rotateTag << " " << top.name().toStdString();
        EXPECT_TRUE(bottom.blue() > 200 && bottom.red() < 60) << c.rotateTag << " " << bottom.name().toStdString();
    }
}
