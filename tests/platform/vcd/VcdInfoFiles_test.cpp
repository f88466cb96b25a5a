#include "platform/vcd/VcdInfoFiles.h"

#include "platform/vcd/VcdImage.h"

#include "VcdTestSupport.h"

#include <gtest/gtest.h>

using namespace vcdtest;

namespace {

// A source whose stream information is set by hand (no bytes to scan).
std::unique_ptr<MpegSource> Stream(const MpegStreamInfo& info)
{
    auto s = MpegSourceCreate(BufferSourceOpen(SyntheticSequence(1)));
    MpegSourceScan(s.get(), true);
    const_cast<MpegStreamInfo&>(s->Info()) = info;
    return s;
}

MpegStreamInfo Info(double seconds, std::uint32_t packets = 100)
{
    MpegStreamInfo i;
    i.packets = packets;
    i.version = 2;
    i.video[0].seen = true;
    i.video[0].hsize = 480;
    i.video[0].vsize = 576;
    i.video[0].frame_rate = 25;
    i.audio[0].seen = true;
    i.audio[0].mode = 1;
    i.playing_time = seconds;
    return i;
}

std::string Str(const std::uint8_t* p, int n)
{
    return std::string(reinterpret_cast<const char*>(p), n);
}

} // namespace

TEST(VcdInfoFiles, InfoHeadersPerDiscType)
{
    struct Row {
        VcdDiscType type;
        const char* id;
        int version, profile;
    };
    for (const Row& r : {Row{Vcd10, "VIDEO_CD", 1, 0}, Row{Vcd11, "VIDEO_CD", 1, 1}, Row{Vcd20, "VIDEO_CD", 2, 0},
                         Row{Svcd, "SUPERVCD", 1, 0}, Row{HqVcd, "HQ-VCD  ", 1, 1}}) {
        VcdImagePtr im(VcdImageCreate(r.type));
        VcdImageSetText(im.get(), AlbumId, "ALBUM");
        VcdImageSetNumber(im.get(), VolumeCount, 2);
        std::uint8_t b[2048];
        VcdWriteInfo(*im, b);
        EXPECT_EQ(Str(b, 8), r.id);
        EXPECT_EQ(b[8], r.version);
        EXPECT_EQ(b[9], r.profile);
        EXPECT_EQ(Str(b + 10, 16), "ALBUM           ");
        EXPECT_EQ(Range(b + 26, 4), (Bytes{0, 2, 0, 1}));
        if (r.type == Vcd10) {
            EXPECT_EQ(Range(b + 30, 2018), Bytes(2018, 0));
        }
    }
}

TEST(VcdInfoFiles, InfoOfVcd20WithSegmentsAndPlaybackControl)
{
    VcdImagePtr im(VcdImageCreate(Vcd20));
    VcdImageSetNumber(im.get(), Restriction, 3);
    VcdImageSetFlag(im.get(), NextVolumeSequence2, 1);
    MpegStreamInfo seg = Info(1, 301); // 3 units
    seg.video[0].hsize = 352;
    seg.video[0].vsize = 288;
    seg.audio[0].layer = 2;
    ASSERT_EQ(VcdImageAddSegment(im.get(), Stream(seg), "seg"), 0);
    ASSERT_EQ(VcdImageAddSequence(im.get(), Stream(Info(5)), "pal", ""), 0);
    MpegStreamInfo ntsc = Info(5);
    ntsc.video[0].vsize = 480;
    ASSERT_EQ(VcdImageAddSequence(im.get(), Stream(ntsc), "ntsc", ""), 1);
    auto node = PbcNodeCreate(PbcEndList);
    node->id = "end";
    VcdImageAddPbcNode(im.get(), std::move(node));
    ASSERT_GT(VcdImageBeginOutput(im.get()), 0);
    std::uint8_t b[2048];
    VcdWriteInfo(*im, b);
    EXPECT_EQ(b[30], 0x01); // sequence 0 is PAL, sequence 1 is not
    EXPECT_EQ(b[43], 0x80 | 0x40 | 0x06);
    EXPECT_EQ(Range(b + 44, 4), (Bytes{0, 0, 0, 8}));
    EXPECT_EQ(Range(b + 48, 3), (Bytes{0x00, 0x05, 0x00})); // 225 + 150 = 00:05:00
    EXPECT_EQ(b[51], 8);
    EXPECT_EQ(Range(b + 52, 2), (Bytes{0, 1}));
    EXPECT_EQ(Range(b + 54, 2), (Bytes{0, 3}));
    EXPECT_EQ(Range(b + 56, 4), (Bytes{0x1E, 0x3E, 0x3E, 0x00}));
}

TEST(VcdInfoFiles, Vcd20WithoutSegmentsOrPlaybackControl)
{
    VcdImagePtr im(VcdImageCreate(Vcd20));
    VcdImageAddSequence(im.get(), Stream(Info(5)), "s", "");
    VcdImageBeginOutput(im.get());
    std::uint8_t b[2048];
    VcdWriteInfo(*im, b);
    EXPECT_EQ(Range(b + 44, 4), Bytes(4, 0));
    EXPECT_EQ(b[51], 0);
    EXPECT_EQ(Range(b + 52, 4), Bytes(4, 0));
    // ENTRIES: one sequence 150 sectors after a 300-sector track 1.
    VcdWriteEntries(*im, b);
    EXPECT_EQ(Str(b, 8), "ENTRYVCD");
    EXPECT_EQ(b[8], 2);
    EXPECT_EQ(Range(b + 10, 6), (Bytes{0, 1, 0x02, 0x00, 0x08, 0x00}));
}

TEST(VcdInfoFiles, EntriesIdOfSvcd)
{
    VcdImagePtr im(VcdImageCreate(Svcd));
    std::uint8_t b[2048];
    VcdWriteEntries(*im, b);
    EXPECT_EQ(Str(b, 8), "ENTRYVCD");
    EXPECT_EQ(b[8], 1);
    VcdImageSetFlag(im.get(), SvcdEntrySvd, 1);
    VcdWriteEntries(*im, b);
    EXPECT_EQ(Str(b, 8), "ENTRYSVD");
}

TEST(VcdInfoFiles, TracksSearchAndScandata)
{
    VcdImagePtr im(VcdImageCreate(Svcd));
    MpegStreamInfo a = Info(12.5);
    for (int i = 0; i < 13; ++i)
        a.video[0].aps.push_back({std::uint32_t(i * 10), double(i)});
    VcdImageAddSequence(im.get(), Stream(a), "a", "");
    ASSERT_GT(VcdImageBeginOutput(im.get()), 0);
    std::uint8_t b[2048];
    VcdWriteTracks(*im, b);
    EXPECT_EQ(Str(b, 8), "TRACKSVD");
    EXPECT_EQ(Range(b + 8, 3), (Bytes{1, 0, 1}));
    EXPECT_EQ(Range(b + 11, 3), (Bytes{0x00, 0x12, 0x37}));
    EXPECT_EQ(b[14], 1 | 7 << 2); // one audio stream, PAL video on 0xE0
    EXPECT_EQ(VcdSearchPoints(*im), 25u);
    EXPECT_EQ(VcdScandataSize(*im), 19u + 6 + 75);
    std::vector<std::uint8_t> s(2048);
    VcdWriteSearch(*im, s.data(), s.size());
    EXPECT_EQ(Str(s.data(), 8), "SEARCHSV");
    EXPECT_EQ(Range(s.data() + 8, 5), (Bytes{1, 0, 0, 25, 1}));
    // t = 0 and 0.5 pick the access point at 0 s (ties keep the current one),
    // t = 1.0 the one at 1 s: sector 300 + 150 + 10 = 460, + 150 = 00:08:10.
    const std::uint32_t first = im->iso_size + im->sequences[0].start;
    std::uint8_t msf[3];
    VcdMsf(first + 150, msf);
    EXPECT_EQ(Range(s.data() + 13, 3), Range(msf, 3));
    EXPECT_EQ(Range(s.data() + 16, 3), Range(msf, 3));
    EXPECT_EQ(Range(s.data() + 19, 3), (Bytes{0x00, 0x08, 0x10}));
    VcdWriteScandata(*im, s.data(), s.size());
    EXPECT_EQ(Str(s.data(), 8), "SCAN_VCD");
    EXPECT_EQ(Range(s.data() + 8, 11), (Bytes{1, 0, 0, 25, 0, 1, 0, 0, 0x00, 0x12, 0x37}));
    EXPECT_EQ(Range(s.data() + 19, 2), (Bytes{0, 3}));
    EXPECT_EQ(Range(s.data() + 21, 3), (Bytes{2, 0, 3}));
    EXPECT_EQ(Range(s.data() + 24, 3), Range(msf, 3));
    EXPECT_EQ(Range(s.data() + 24 + 6, 3), (Bytes{0x00, 0x08, 0x10}));
}

TEST(VcdInfoFiles, ShortSequencesScanPoints)
{
    VcdImagePtr im(VcdImageCreate(Svcd));
    VcdImageAddSequence(im.get(), Stream(Info(0.2)), "a", "");
    VcdImageAddSequence(im.get(), Stream(Info(0.2)), "b", "");
    EXPECT_EQ(VcdSearchPoints(*im), 1u);
    EXPECT_EQ(VcdScandataSize(*im), 19u + 12 + 6); // two scan points
}

TEST(VcdInfoFiles, AlternativeTracksLayout)
{
    VcdImagePtr im(VcdImageCreate(Svcd));
    VcdImageSetFlag(im.get(), SvcdAltTracksFormat, 1);
    MpegStreamInfo a = Info(5999);
    a.ogt[0] = a.ogt[2] = true;
    a.audio[1].seen = true;
    VcdImageAddSequence(im.get(), Stream(a), "a", "");
    VcdImageAddSequence(im.get(), Stream(Info(2)), "b", "");
    std::uint8_t b[2048];
    VcdWriteTracks(*im, b);
    EXPECT_EQ(Range(b + 11, 5), (Bytes{0x99, 0x59, 0x00, 0x11, 0x22}));
    EXPECT_EQ(Range(b + 16, 5), (Bytes{0x00, 0x01, 0x00, 0x00, 0x02})); // 6001 s less 6000
}

TEST(VcdInfoFiles, TypeCodesAndTime)
{
    MpegStreamInfo i;
    EXPECT_EQ(VcdVideoType(i), 0);
    i.video[1].seen = true;
    EXPECT_EQ(VcdVideoType(i), 1);
    i.video[1].vsize = 576;
    EXPECT_EQ(VcdVideoType(i), 5);
    i.video[2].seen = true;
    EXPECT_EQ(VcdVideoType(i), 2);
    i.audio[0].seen = true;
    i.audio[0].mode = 3;
    EXPECT_EQ(VcdAudioType(i, false), 3);
    i.audio[0].mode = 4;
    EXPECT_EQ(VcdAudioType(i, false), 1);
    i.audio[2].seen = true;
    EXPECT_EQ(VcdAudioType(i, true), 3);
    i.ogt[0] = i.ogt[1] = true;
    EXPECT_EQ(VcdOgtType(i, true), 2);
    EXPECT_EQ(VcdOgtType(i, false), 0);
    i.ogt[3] = true;
    EXPECT_EQ(VcdOgtType(i, true), 3);
    std::uint8_t t[3];
    VcdPutTime(t, 61.5);
    EXPECT_EQ(Range(t, 3), (Bytes{0x01, 0x01, 0x37}));
}
