// The pure parts of the video-file run: its progress texts, the output file
// names, the ffmpeg command of an album and the multiplexer's meta file.

#include "VideoNamesFixture.h"

#include "authoring/encode/VideoFileNames.h"
#include "authoring/jobs/VideoFileProgress.h"
#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "platform/bluray/MuxMeta.h"
#include "mediaplatform/encoding/VideoFileOptions.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace encodeprogress;

TEST(VideoFileProgress, SizesInKilobytesWithThousandsSeparated)
{
    const struct {
        long long bytes;
        const char* text;
    } cases[] = {
        {0, "0 KB"},
        {1023, "0 KB"},
        {1024 * 999, "999 KB"},
        {1024 * 1000, "1,000 KB"},
        {1025024, "1,001 KB"},
        {1024LL * 1000000, "1,000,000 KB"},
        {1500000000, "1,464,843 KB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFileSizeKb(c.bytes).toStdString(), c.text) << c.bytes;
}

TEST(VideoFileProgress, PercentagesNeverPassAHundredAndNeedFrames)
{
    VideoFramesProgress p = ComputeVideoFramesProgress(50, 200, 100, 400);
    ASSERT_TRUE(p.accepted);
    EXPECT_EQ(p.album.text(), "25.00%");
    EXPECT_EQ(p.overall.text(), "37.50%");
    p = ComputeVideoFramesProgress(1, 3, 0, 3);
    EXPECT_EQ(p.album.text(), "33.33%");
    // Beyond the album's frames: 100.00 on both bars.
    p = ComputeVideoFramesProgress(260, 200, 300, 400);
    EXPECT_EQ(p.album.text(), "100.00%");
    EXPECT_EQ(p.overall.text(), "100.00%");
    EXPECT_FALSE(ComputeVideoFramesProgress(10, 0, 0, 400).accepted);
    EXPECT_FALSE(ComputeVideoFramesProgress(10, 100, 0, 0).accepted);

    EXPECT_EQ(TimeLeftMs(25, 60000), 180000u);
    EXPECT_EQ(TimeLeftMs(0, 60000), 0u);
    EXPECT_EQ(TimeLeftMs(100, 60000), 0u);
    // An hour exactly: the clock has a leading blank, the estimate none.
    EXPECT_EQ(FormatClock(3600), " 1h:00m:00s");
    EXPECT_EQ(FormatEstimate(3600), "1h:00m:00s");
}

namespace {

class VideoFileNames : public VideoNamesFixture {
protected:
    void SetUp() override
    {
        VideoNamesFixture::SetUp();
        album = project.AllocImageAlbum(nullptr);
        project.AddAlbum(album);
    }
    QString name() const
    {
        return MakeVideoOutputFileName(project, *album, group->Get_pActiveAVOutputProfile(), false);
    }
    static void touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    CDVDAlbumImage* album = nullptr;
};

TEST_F(VideoFileNames, ProjectAndAlbumNameThenAFreeCounterAndNoForbiddenCharacters)
{
    album->Set_strAlbumName("a:b*?");
    // A project never saved: the album's name alone.
    EXPECT_EQ(name(), dir + "/out/MP4/a_b__.mp4");
    ASSERT_TRUE(project.SaveToFile(dir + "/Holiday.wmq"));
    const QString first = name();
    EXPECT_EQ(first, dir + "/out/MP4/Holiday_a_b__.mp4");
    touch(first);
    EXPECT_EQ(name(), dir + "/out/MP4/Holiday_a_b___0001.mp4");
    touch(dir + "/out/MP4/Holiday_a_b___0001.mp4");
    EXPECT_EQ(name(), dir + "/out/MP4/Holiday_a_b___0002.mp4");
    // Blu-ray: the album's stream in the work folder.
    CAVOutputProfileBlueRay bluray;
    EXPECT_EQ(MakeVideoOutputFileName(project, *album, &bluray, true), album->Get_strEncodeFileAllName() + ".m2ts");
    EXPECT_TRUE(MakeVideoOutputFileName(project, *album, nullptr, false).isEmpty());
}

TEST(VideoFileCommand, ProfileValuesInOrderWithTheTitleAsItIs)
{
    CAVOutputProfileManager& m = CDVDProject::GetAVOutputProfileManager();
    m.InitProfileManager();
    CAVOutputProfile* mp4 = m.FindGroup("MP4")->Get_pActiveAVOutputProfile();
    ASSERT_NE(mp4, nullptr);
    videoenc::AlbumInputs in;
    in.pcm = "/w/pcm";
    in.pcmChannels = 1;
    in.pcmRate = "44100";
    in.frames = "/w/yuv";
    in.title = "a \"b\" & c";
    in.exactSamples = 4800;
    const QStringList a = videoenc::AlbumVideoFileOptions(*mp4, in, "/o/x.mp4.part").Arguments();
    const auto after = [&a](const QString& option, int from = 0) {
        const int i = a.indexOf(option, from);
        return i >= 0 && i + 1 < a.size() ? a[i + 1] : QString();
    };
    EXPECT_EQ(after("-metadata"), "title=a \"b\" & c");
    EXPECT_EQ(after("-f"), "s16le");
    EXPECT_EQ(after("-ac"), "1");
    EXPECT_EQ(after("-ar"), "44100");
    EXPECT_LT(a.indexOf("/w/pcm"), a.indexOf("/w/yuv"));
    EXPECT_EQ(after("-r"), "25.000");
    EXPECT_EQ(after("-vf"), "fps=25.000");
    EXPECT_EQ(after("-b:v"), mp4->Get_strVideoBitRate() + "k");
    EXPECT_EQ(after("-s"), QString("%1x%2").arg(mp4->Get_nVideoWidth()).arg(mp4->Get_nVideoHeight()));
    EXPECT_EQ(after("-vcodec"), "libx264");
    EXPECT_EQ(after("-ac", a.indexOf("/w/yuv")), QString::number(mp4->Get_nAudioChannel()));
    EXPECT_EQ(after("-acodec"), "aac");
    EXPECT_EQ(after("-af"), "apad=whole_len=4800,atrim=end_sample=4800");
    EXPECT_EQ(after("-f", a.indexOf("-acodec")), "mp4");
    EXPECT_EQ(a.last(), "/o/x.mp4.part");

    CAVOutputProfileBlueRay bluray;
    const QStringList b = videoenc::AlbumVideoFileOptions(bluray, in, "/o/album.m2ts").Arguments();
    EXPECT_EQ(b[b.indexOf("-r") + 1], "24000/1001");
    EXPECT_TRUE(b.contains("-mpegts_m2ts_mode"));
    EXPECT_EQ(b[b.indexOf("-acodec") + 1], "ac3");
    EXPECT_TRUE(b[b.indexOf("-x264-params") + 1].contains("keyint=24"));

    EXPECT_EQ(videoenc::AudioEncoderName("MP3"), "libmp3lame");
    EXPECT_EQ(videoenc::AudioEncoderName("Aac"), "aac");
    EXPECT_EQ(videoenc::AudioEncoderName("ac3"), "ac3");
}

TEST(BlurayMeta, TheMetaTextNamesEveryStreamTwiceAndReadsBack)
{
    const QString text = bdmv::BuildMuxMeta({"/t/album_0001.m2ts", "/t/album_0002.m2ts"}, 23.976);
    EXPECT_EQ(text,
              "MUXOPT --no-pcr-on-video-pid --new-audio-pes --blu-ray --vbr  --auto-chapters=5 --vbv-len=500\n"
              "V_MPEG4/ISO/AVC, \"/t/album_0001.m2ts\"+\"/t/album_0002.m2ts\", fps=23.976, insertSEI, contSPS, "
              "track=1, lang=und\n"
              "A_AC3, \"/t/album_0001.m2ts\"+\"/t/album_0002.m2ts\", track=2, lang=und\n");
    bdmv::MuxMeta meta;
    QString why;
    ASSERT_TRUE(bdmv::ParseMuxMeta(text, &meta, &why)) << why.toStdString();
    EXPECT_EQ(meta.streams, (QStringList{"/t/album_0001.m2ts", "/t/album_0002.m2ts"}));
    EXPECT_DOUBLE_EQ(meta.fps, 23.976);
    EXPECT_EQ(meta.autoChapterMinutes, 5);
    EXPECT_FALSE(bdmv::ParseMuxMeta("MUXOPT --blu-ray\n", &meta, &why));
    EXPECT_FALSE(bdmv::ParseMuxMeta("V_MPEG4/ISO/AVC, \"a\", fps=25\nA_AC3, \"b\", track=2\n", &meta, &why));
}

} // namespace
