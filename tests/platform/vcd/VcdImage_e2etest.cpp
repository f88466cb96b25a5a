// Whole images read back by readers we did not write: libcdio's cd-info and
// iso-info, and ffprobe on the files taken out of the image.
#include "platform/vcd/BinCueSink.h"
#include "platform/vcd/VcdImage.h"

#include "VcdTestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vcdtest;

namespace {

struct Made {
    QString dir, cue, bin, stream;
};

// A disc of one ffmpeg stream, written through the bin/cue sink.
Made MakeDisc(std::int32_t type, const QString& kind)
{
    Made m;
    m.dir = qfutest::freshDir();
    m.stream = MakeFfmpegStream(m.dir, kind, 3);
    m.cue = m.dir + "/disc.cue";
    m.bin = m.dir + "/disc.bin";
    VcdImagePtr im(VcdImageCreate(type));
    VcdImageSetText(im.get(), VolumeId, "HOLIDAY_2024");
    VcdImageSetText(im.get(), AlbumId, "ALBUM ONE");
    VcdImageSetText(im.get(), PublisherId, "GLENNARY TEST");
    if (VcdIsSvcdFamily(type))
        VcdImageSetFlag(im.get(), UpdateScanOffsets, 1);
    EXPECT_EQ(VcdImageAddSequence(im.get(), MpegSourceCreate(FileSourceOpen(m.stream)), "seq", "entry"), 0);
    EXPECT_EQ(VcdImageAddFile(im.get(), "extra/readme.txt", BufferSourceOpen(Bytes(5000, 'r')), false), 0);
    EXPECT_GT(VcdImageBeginOutput(im.get()), 0);
    VcdNotifyContext job;
    job.outputFlags = VcdOutputImageFiles;
    EXPECT_EQ(VcdImageWrite(im.get(), BinCueSinkCreate(m.cue, m.bin, &job), nullptr, &job), 0);
    VcdImageEndOutput(im.get());
    return m;
}

} // namespace

TEST(VcdImageRoad, LibcdioReadsAVcd20ImageAndItsSequencePlays)
{
    const Made m = MakeDisc(Vcd20, "vcd");
    ASSERT_FALSE(m.stream.isEmpty());
    QString out;
    ASSERT_EQ(CdInfo(m.cue, &out),
              0)
        << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression(R"(^\s*1:\s+00:02:00\s+000000 XA)", QRegularExpression::MultilineOption)))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression(R"(^\s*2:\s+\S+\s+\d+ XA)", QRegularExpression::MultilineOption)));
    EXPECT_FALSE(out.contains(QRegularExpression(R"(^\s*3:\s)", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(out.contains("ISO 9660")) << out.toStdString();
    EXPECT_TRUE(out.contains(QRegularExpression(R"(^Volume\s*: HOLIDAY_2024$)", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(out.contains("Disc mode is listed as: CD DATA (Mode 2)"));
    EXPECT_TRUE(out.contains("Video CD")) << out.toStdString();
    for (const char* name : {"/VCD/", "info.vcd", "entries.vcd", "/MPEGAV/", "avseq01.dat", "readme.txt"})
        EXPECT_TRUE(out.contains(name, Qt::CaseInsensitive)) << name;

    BinReader r{ReadAll(m.bin)};
    std::uint32_t extent = 0, size = 0;
    ASSERT_TRUE(r.Find("MPEGAV/AVSEQ01.DAT;1", &extent, &size));
    const Bytes stream = ReadAll(m.stream);
    const std::uint32_t packs = std::uint32_t(stream.size() / 2324);
    EXPECT_EQ(size, (packs + 75) * 2048);
    // Without its margins the file is the stream, pack for pack.
    const Bytes payload = r.Extract(extent + 30, packs, true);
    EXPECT_TRUE(payload == stream);
    const QString extracted = m.dir + "/avseq01.mpg";
    WriteBytes(extracted, r.Extract(extent, size / 2048, true));
    const int frames = ProbeFrames(m.stream);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(ProbeFrames(extracted), frames);

    // Track 1 as a plain ISO image for iso-info.
    const QString iso = m.dir + "/track1.iso";
    WriteBytes(iso, r.Extract(0, 300, false));
    ASSERT_EQ(qfutest::runTool("iso-info", {"--no-header", "-l", "-i", iso}, &out), 0) << out.toStdString();
    for (const char* name : {"INFO.VCD", "ENTRIES.VCD", "AVSEQ01.DAT", "README.TXT"})
        EXPECT_TRUE(out.contains(name, Qt::CaseInsensitive)) << name << out.toStdString();
    ASSERT_EQ(qfutest::runTool("iso-info", {"--no-header", "-d", "-i", iso}, &out), 0);
    EXPECT_TRUE(out.contains("HOLIDAY_2024")) << out.toStdString();
    EXPECT_TRUE(out.contains("CD-RTOS CD-BRIDGE")) << out.toStdString();
}

TEST(VcdImageRoad, LibcdioReadsAnSvcdImage)
{
    const Made m = MakeDisc(Svcd, "svcd");
    ASSERT_FALSE(m.stream.isEmpty());
    QString out;
    ASSERT_EQ(CdInfo(m.cue, &out),
              0);
    EXPECT_TRUE(out.contains("Super Video CD")) << out.toStdString();
    for (const char* name : {"/SVCD/", "info.svd", "tracks.svd", "search.dat", "/MPEG2/", "avseq01.mpg",
                             "scandata.dat"})
        EXPECT_TRUE(out.contains(name, Qt::CaseInsensitive)) << name;
    BinReader r{ReadAll(m.bin)};
    std::uint32_t extent = 0, size = 0;
    ASSERT_TRUE(r.Find("MPEG2/AVSEQ01.MPG;1", &extent, &size));
    const QString extracted = m.dir + "/avseq01.mpg";
    WriteBytes(extracted, r.Extract(extent, size / 2048, true));
    const int frames = ProbeFrames(m.stream);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(ProbeFrames(extracted), frames);
}

TEST(VcdImageRoad, AStillSegmentFromMjpegtools)
{
    const QString dir = qfutest::freshDir();
    const QString still = MakeVcdStill(dir);
    ASSERT_FALSE(still.isEmpty());
    const Bytes stillBytes = ReadAll(still);
    const QString stream = MakeFfmpegStream(dir, "vcd", 1);
    VcdImagePtr im(VcdImageCreate(Vcd20));
    ASSERT_EQ(VcdImageAddSegment(im.get(), MpegSourceCreate(FileSourceOpen(still)), "segment-001-001"), 0);
    ASSERT_EQ(VcdImageAddSequence(im.get(), MpegSourceCreate(FileSourceOpen(stream)), "Sequence-0001-01",
                                  "Chapter-0001-01"),
              0);
    const MpegStreamInfo& info = im->segments[0].info();
    EXPECT_TRUE(info.video[1].seen);
    EXPECT_EQ(info.video[1].vsize, 288u);
    auto play = PbcNodeCreate(PbcPlayList);
    play->id = "playlist-album-001-001";
    play->item_ids = {"segment-001-001"};
    play->wait_time = 5;
    ASSERT_EQ(VcdImageAddPbcNode(im.get(), std::move(play)), 0);
    ASSERT_GT(VcdImageBeginOutput(im.get()), 0);
    const QString cue = dir + "/disc.cue", bin = dir + "/disc.bin";
    VcdNotifyContext job;
    job.outputFlags = VcdOutputImageFiles;
    ASSERT_EQ(VcdImageWrite(im.get(), BinCueSinkCreate(cue, bin, &job), nullptr, &job), 0);
    EXPECT_FALSE(QFileInfo::exists(still)); // a written segment's file is removed

    QString out;
    ASSERT_EQ(CdInfo(cue, &out),
              0);
    for (const char* name : {"/SEGMENT/", "item0001.dat", "lot.vcd", "psd.vcd", "lot_x.vcd", "psd_x.vcd"})
        EXPECT_TRUE(out.contains(name, Qt::CaseInsensitive)) << name << out.toStdString();

    BinReader r{ReadAll(bin)};
    std::uint32_t extent = 0, size = 0;
    ASSERT_TRUE(r.Find("SEGMENT/ITEM0001.DAT;1", &extent, &size));
    const std::uint32_t packs = std::uint32_t(stillBytes.size() / 2324);
    EXPECT_EQ(size, packs * 2048);
    EXPECT_EQ(r.Extract(extent, packs, true), stillBytes);
    // Subheaders: the still's video on channel 2, coding 0x1F; the pack with
    // the sequence end code ends a record; the last pack ends the file.
    bool sawEnd = false;
    for (std::uint32_t i = 0; i < packs; ++i) {
        const std::uint8_t* sub = r.Sector(extent + i) + 16;
        EXPECT_EQ(sub[0], 1);
        if (sub[2] & 0x02) {
            EXPECT_EQ(sub[1], 2);
            EXPECT_EQ(sub[3], 0x1F);
        }
        sawEnd = sawEnd || (sub[2] & 0x01);
    }
    EXPECT_TRUE(sawEnd);
    EXPECT_TRUE(r.Sector(extent + packs - 1)[18] & 0x80);
    // INFO lists one segment unit of a PAL still without sound.
    const std::uint8_t* infoVcd = r.Sector(150) + 24;
    EXPECT_EQ(infoVcd[54] << 8 | infoVcd[55], 1);
    EXPECT_EQ(infoVcd[56], 5 << 2);
    const QString item = dir + "/item0001.mpg";
    WriteBytes(item, r.Extract(extent, packs, true));
    EXPECT_EQ(ProbeFrames(item), 1);
}
