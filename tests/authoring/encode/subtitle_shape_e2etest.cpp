// Captions keep their shape on a 16:9 disc: the subtitles spumux draws from
// the album's control file, laid over the picture by ffmpeg and measured as
// a player shows them (the picture stretched to its display shape), are as
// wide on a 16:9 picture as on a 4:3 one.

#include "authoring/encode/SubtitleFiles.h"
#include "mediaplatform/encoding/SubpictureMux.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The width in stored pixels of the bright pixels of a frame (the caption
// on a black picture), -1 when the frame cannot be read.
int brightWidth(const QString& png)
{
    QImage image(png);
    if (image.isNull())
        return -1;
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < 0 ? 0 : right - left + 1;
}

// The caption's width as shown on a PAL screen of the given shape.
double shownCaptionWidth(const QString& dir, bool wide, std::string* why)
{
    const QString tag = wide ? QStringLiteral("wide") : QStringLiteral("narrow");
    const QString picture = dir + "/" + tag + ".mpg";
    if (qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=black:s=720x576:r=25:d=2",
                                    "-aspect", wide ? "16:9" : "4:3", "-target", "pal-dvd", "-an", picture})
        != 0) {
        *why = "ffmpeg made no picture";
        return 0;
    }
    QFile srt(dir + "/" + tag + ".srt");
    srt.open(QIODevice::WriteOnly);
    srt.write("1\r\n00:00:00,100 --> 00:00:01,900\r\nWWWWWWWW\r\n\r\n");
    srt.close();
    QFile xml(dir + "/" + tag + ".xml");
    xml.open(QIODevice::WriteOnly);
    xml.write(SubpictureControlText(srt.fileName(), 28, QStringLiteral("DejaVuSans.ttf"), true, wide));
    xml.close();
    CSubpictureMux spu;
    const QString captioned = dir + "/" + tag + "-spu.mpg";
    if (spu.SubPictureMux(1, picture, captioned, xml.fileName(), nullptr) != 0) {
        *why = spu.LastError().toStdString();
        return 0;
    }
    const QString frame = dir + "/" + tag + ".png";
    if (qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-i", captioned, "-filter_complex", "[0:v][0:s]overlay",
                                    "-ss", "1", "-frames:v", "1", frame})
        != 0) {
        *why = "ffmpeg could not lay the captions over the picture";
        return 0;
    }
    const int stored = brightWidth(frame);
    if (stored <= 0) {
        *why = "no caption in the frame";
        return 0;
    }
    // 720 stored pixels fill the screen's width, 4/3 or 16/9 of its height.
    const double screenWidth = 576.0 * (wide ? 16.0 / 9.0 : 4.0 / 3.0);
    return stored * screenWidth / 720.0;
}

} // namespace

TEST(SubtitleShape, CaptionsOnA16x9PictureAreAsWideAsOnA4x3One)
{
    const QString dir = qfutest::freshDir("subtitle-shape");
    std::string why;
    const double narrow = shownCaptionWidth(dir, false, &why);
    ASSERT_GT(narrow, 0) << why;
    const double wide = shownCaptionWidth(dir, true, &why);
    ASSERT_GT(wide, 0) << why;
    EXPECT_NEAR(wide / narrow, 1.0, 0.06) << "4:3 " << narrow << " px, 16:9 " << wide << " px";
}
