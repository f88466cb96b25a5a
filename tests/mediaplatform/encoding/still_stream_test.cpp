// A still stream from one GOP: the drawn page encoded as one closed GOP
// inside the program, read back by ffprobe and ffmpeg (its pictures, their
// types, the aspect and the page's colours); the GOP repeated with its own
// time codes, a stream ffprobe reads as that many pictures; files that are
// not one GOP refused.

#include "mediaplatform/encoding/StillStream.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

TEST(StillStream, OneGopRepeatedIsAStreamOfThatManyPictures)
{
    const QString dir = qfutest::freshDir("still");
    // A page of two colours: the top half blue, the bottom half orange.
    QImage picture(720, 576, QImage::Format_RGB32);
    picture.fill(QColor(30, 80, 160));
    for (int y = 288; y < 576; ++y)
        for (int x = 0; x < 720; ++x)
            picture.setPixel(x, y, qRgb(230, 140, 40));
    dvdenc::DvdVideoFormat f;
    f.aspectCode = 2;
    QString why;
    ASSERT_TRUE(dvdenc::EncodeStillGop(picture, f, 15, dir + "/gop.m2v", &why)) << why.toStdString();
    QString probed;
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries",
                                 "stream=codec_name,width,height,display_aspect_ratio:frame=pict_type", "-of",
                                 "csv=p=0", dir + "/gop.m2v"},
                     &probed);
    EXPECT_TRUE(probed.contains("mpeg2video,720,576,4:3")) << probed.toStdString();
    EXPECT_EQ(probed.count(QLatin1Char('I')), 1) << probed.toStdString();
    EXPECT_EQ(probed.count(QLatin1Char('P')), 14) << probed.toStdString();
    // The last picture shows the page: both colours within a few levels.
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-i", dir + "/gop.m2v", "-vf", "select=eq(n\\,14)",
                                          "-frames:v", "1", dir + "/last.png"}),
              0);
    const QImage last(dir + "/last.png");
    ASSERT_EQ(last.size(), QSize(720, 576));
    const auto near = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) <= 6 && qAbs(qGreen(a) - qGreen(b)) <= 6 && qAbs(qBlue(a) - qBlue(b)) <= 6;
    };
    EXPECT_TRUE(near(last.pixel(360, 100), qRgb(30, 80, 160))) << std::hex << last.pixel(360, 100);
    EXPECT_TRUE(near(last.pixel(360, 470), qRgb(230, 140, 40))) << std::hex << last.pixel(360, 470);
    ASSERT_TRUE(dvdenc::ReplicateStillGop(dir + "/gop.m2v", 15, 4, 25, dir + "/still.m2v", &why))
        << why.toStdString();
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-count_frames", "-show_entries", "stream=nb_read_frames", "-of",
                                 "default=nw=1:nk=1", dir + "/still.m2v"},
                     &out);
    EXPECT_EQ(out.trimmed(), "60");
    // Each copy's GOP header counts on: the fourth starts at 45 pictures,
    // 1 s 20 pictures (00:00:01:20).
    QFile still(dir + "/still.m2v");
    ASSERT_TRUE(still.open(QIODevice::ReadOnly));
    const QByteArray data = still.readAll();
    QList<qsizetype> gops;
    for (qsizetype i = data.indexOf(QByteArray("\x00\x00\x01\xb8", 4)); i >= 0;
         i = data.indexOf(QByteArray("\x00\x00\x01\xb8", 4), i + 4))
        gops << i;
    ASSERT_EQ(gops.size(), 4);
    const auto bits = [&data](qsizetype at) {
        return (quint32(quint8(data[at + 4])) << 24) | (quint32(quint8(data[at + 5])) << 16) |
               (quint32(quint8(data[at + 6])) << 8) | quint32(quint8(data[at + 7]));
    };
    const quint32 tc = bits(gops[3]) >> 7;
    EXPECT_EQ((tc >> 6) & 0x3f, 1u);  // seconds
    EXPECT_EQ(tc & 0x3f, 20u);        // pictures
    EXPECT_TRUE(bits(gops[3]) & (1u << 6)); // closed
    EXPECT_TRUE(data.endsWith(QByteArray("\x00\x00\x01\xb7", 4)));

    // Not one GOP: refused, nothing written.
    QFile junk(dir + "/junk.m2v");
    junk.open(QIODevice::WriteOnly);
    junk.write("not a stream");
    junk.close();
    EXPECT_FALSE(dvdenc::ReplicateStillGop(dir + "/junk.m2v", 15, 2, 25, dir + "/out.m2v", &why));
    EXPECT_TRUE(why.contains("sequence header"));
    EXPECT_FALSE(QFile::exists(dir + "/out.m2v"));
}
