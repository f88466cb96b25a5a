// The video frame reader: pictures in order at the size asked, and the
// video starting again after its end.

#include "platform/media/VideoFrameReader.h"
#include "support/TestEnv.h"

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
