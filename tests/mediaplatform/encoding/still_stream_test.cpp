// A still stream from one GOP: the GOP repeated with its own time codes, a
// stream ffprobe reads as that many pictures; files that are not one GOP
// refused.

#include "mediaplatform/encoding/MenuToolOptions.h"
#include "mediaplatform/encoding/StillStream.h"
#include "platform/process/ToolRunner.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

TEST(StillStream, OneGopRepeatedIsAStreamOfThatManyPictures)
{
    const QString dir = qfutest::freshDir("still");
    QImage picture(720, 576, QImage::Format_RGB32);
    picture.fill(QColor(30, 80, 160));
    ASSERT_TRUE(picture.save(dir + "/page.png"));
    dvdenc::DvdVideoFormat f;
    f.aspectCode = 2;
    qfu::ToolCommand cmd = dvdenc::StillGopEncodeOptions(f, dir + "/page.png", 15, dir + "/gop.m2v").ToCommand();
    ASSERT_TRUE(qfu::RunTool(cmd).succeeded());
    QString why;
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
