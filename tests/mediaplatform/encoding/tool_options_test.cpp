#include "mediaplatform/encoding/DvdToolOptions.h"
#include "mediaplatform/encoding/ProgressParsers.h"

#include <gtest/gtest.h>

using namespace dvdenc;

TEST(MkisoOptions, VolumeLabelIsTheVolumeIdAndEveryValueOneArgument)
{
    IsoImageOptions o;
    o.joliet = true;
    o.volumeLabel = "MY DISC \"1\"";
    o.publisher = "Me & you; rm -rf /";
    o.graftList = "/tmp/a b/original.lst";
    const QStringList args = MkisoOptions(o, false).Arguments();
    EXPECT_EQ(args, (QStringList{"-quiet", "-dvd-video", "-input-charset", "utf-8", "-J", "-V", "MY DISC \"1\"", "-preparer", "MY DISC \"1\"",
                                 "-publisher", "Me & you; rm -rf /", "-graft-points", "-path-list",
                                 "/tmp/a b/original.lst", "."}));
    EXPECT_EQ(MkisoOptions(o, false).GetTool(), "genisoimage");
}

TEST(MkisoOptions, SizeRunAndEmptyTextsLeaveTheirOptionsOut)
{
    const QStringList args = MkisoOptions(IsoImageOptions(), true).Arguments();
    EXPECT_EQ(args, (QStringList{"-print-size", "-dvd-video", "-input-charset", "utf-8", "."}));
}

// genisoimage counts the volume texts in UTF-8 bytes and refuses a longer
// one after the whole encode: a text from an older project goes in cut to
// fit, between two characters.
TEST(MkisoOptions, VolumeTextsAreCutToTheBytesTheImageTakes)
{
    IsoImageOptions o;
    o.volumeLabel = QStringLiteral("Ferien ") + QString(20, QChar(0xC4));
    o.publisher = QString(70, QChar(0xD6));
    const QStringList args = MkisoOptions(o, false).Arguments();
    auto valueOf = [&args](const char* option) { return args.value(args.indexOf(option) + 1); };
    EXPECT_EQ(valueOf("-V"), QStringLiteral("Ferien ") + QString(12, QChar(0xC4)));
    EXPECT_EQ(valueOf("-preparer"), o.volumeLabel);
    EXPECT_EQ(valueOf("-publisher"), QString(64, QChar(0xD6)));
}

TEST(GraftList, DiscPathsEscapeEqualsAndBackslash)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"PHOTO FILES/album_01/0001_a.jpg", "PHOTO FILES/album_01/0001_a.jpg"},
        {"X/a=b.jpg", "X/a\\=b.jpg"},
        {"X/back\\slash.jpg", "X/back\\\\slash.jpg"},
        {"=\\=", "\\=\\\\\\="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeGraftPath(c.in), c.out) << c.in;
}

TEST(FfmpegOptions, EncoderGetsOneThreadTheGopPlanAndTheAspect)
{
    DvdVideoFormat f;
    const QStringList args = Mpeg2EncodeOptions(f, "/w/v.fifo", "/w/a.m2v", {0, 15, 25}).Arguments();
    auto valueOf = [&args](const char* option) { return args.value(args.indexOf(option) + 1); };
    EXPECT_EQ(valueOf("-threads"), "1");
    EXPECT_EQ(valueOf("-force_key_frames"), "0.000000,0.600000,1.000000");
    EXPECT_EQ(valueOf("-aspect"), "4:3");
    EXPECT_EQ(valueOf("-s"), "720x576");
    EXPECT_EQ(valueOf("-r"), "25");
    EXPECT_EQ(args.value(args.lastIndexOf("-f") + 1), "mpeg2video");
    EXPECT_EQ(args.last(), "/w/a.m2v");
    EXPECT_EQ(args.value(args.indexOf("-i") - 1), QString("yuv4mpegpipe"));
}

TEST(FfmpegOptions, SoundIsPaddedOrCutToTheExactSampleCount)
{
    const QStringList args = AudioEncodeOptions(48000, 2, "/w/p.fifo", "/w/a.ac3", true, 288000).Arguments();
    EXPECT_EQ(args.value(args.indexOf("-af") + 1), "apad=whole_len=288000,atrim=end_sample=288000");
    EXPECT_EQ(args.value(args.indexOf("-c:a") + 1), "ac3");
    EXPECT_FALSE(AudioEncodeOptions(48000, 2, "p", "a.mp2", false).Arguments().contains("-af"));
}

TEST(MuxOptions, DvdMuxAndMplexRetryByDiscFormat)
{
    const QStringList ff = FfmpegMuxOptions("v.m2v", "a.ac3", "o.mpg", 0).Arguments();
    EXPECT_EQ(ff.value(ff.indexOf("-f") + 1), "dvd");
    EXPECT_EQ(ff.value(ff.indexOf("-fflags") + 1), "+genpts");
    EXPECT_EQ(ff.value(ff.indexOf("-c") + 1), "copy");
    EXPECT_EQ(MplexOptions("v.m2v", "a.ac3", "o.mpg", 0).Arguments(),
              (QStringList{"-v", "1", "-f", "8", "-o", "o.mpg", "v.m2v", "a.ac3"}));
    EXPECT_EQ(MplexOptions("v", "a", "o", 1).Arguments()[3], "1");
    EXPECT_EQ(MplexOptions("v", "a", "o", 2).Arguments()[3], "4");
}

TEST(ProgressParsers, ToolLinesAsTheToolsPrintThem)
{
    int v = -1;
    EXPECT_TRUE(ParseFfmpegProgressFrame("frame=123", &v));
    EXPECT_EQ(v, 123);
    EXPECT_FALSE(ParseFfmpegProgressFrame("fps=25.0", &v));
    EXPECT_FALSE(ParseFfmpegProgressFrame("frame=abc", &v));
    EXPECT_TRUE(IsFfmpegProgressEnd("progress=end"));

    EXPECT_TRUE(ParseMkisoPercent(" 45.67% done, estimate finish Fri Dec 12 05:00:00 2025", &v));
    EXPECT_EQ(v, 45);
    EXPECT_TRUE(ParseMkisoPercent("100.00% done, estimate finish", &v));
    EXPECT_EQ(v, 100);
    EXPECT_FALSE(ParseMkisoPercent("Total extents written = 2799", &v));

    EXPECT_EQ(ParseMkisoPrintSize("Total translation table size: 0\n2799\n"), 2799);
    EXPECT_EQ(ParseMkisoPrintSize("no size here"), -1);

    EXPECT_TRUE(ParseDvdauthorProgress("STAT: VOBU 11 at 4MB, 2 PGCs", 8LL * 1024 * 1024, &v));
    EXPECT_EQ(v, 4500);
    EXPECT_TRUE(ParseDvdauthorProgress("STAT: VOBU 999 at 400MB, 2 PGCs", 8LL * 1024 * 1024, &v));
    EXPECT_EQ(v, 9000);
    EXPECT_FALSE(ParseDvdauthorProgress("STAT: VOBU 11 at 4MB, 2 PGCs", 0, &v));
    EXPECT_TRUE(ParseDvdauthorProgress("STAT: fixing VOBU at 4MB (5/11, 45%)", 0, &v));
    EXPECT_EQ(v, 9450);
    EXPECT_FALSE(ParseDvdauthorProgress("INFO: dvdauthor creating VTS", 100, &v));
    // A count of megabytes whose bytes overflow any integer fills the bar.
    EXPECT_TRUE(ParseDvdauthorProgress("STAT: VOBU 1 at 99999999999999MB, 1 PGCs", 8LL * 1024 * 1024, &v));
    EXPECT_EQ(v, 9000);
    EXPECT_TRUE(ParseDvdauthorProgress("STAT: VOBU 1 at " + QString(400, '9') + "MB, 1 PGCs", 1LL << 62, &v));
    EXPECT_EQ(v, 9000);

    EXPECT_TRUE(IsToolErrorLine("ERR:  Cannot pick button masks"));
    EXPECT_FALSE(IsToolErrorLine("WARN: something"));
}
