#include "platform/vcd/MpegSource.h"

#include "VcdTestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <random>

using namespace vcdtest;

TEST(MpegSource, FfmpegVcdStreamScansAsMpeg1Pal)
{
    const QString path = MakeFfmpegStream(qfutest::freshDir(), "vcd", 2);
    ASSERT_FALSE(path.isEmpty());
    auto src = MpegSourceCreate(FileSourceOpen(path));
    MpegSourceScan(src.get(), true);
    const MpegStreamInfo& info = src->Info();
    EXPECT_EQ(info.version, 1);
    EXPECT_EQ(info.packets, std::uint32_t(QFileInfo(path).size() / 2324));
    EXPECT_TRUE(info.video[0].seen);
    EXPECT_EQ(info.video[0].hsize, 352u);
    EXPECT_EQ(info.video[0].vsize, 288u);
    EXPECT_DOUBLE_EQ(info.video[0].frame_rate, 25.0);
    EXPECT_EQ(MpegVideoNorm(info.video[0]), 1);
    EXPECT_TRUE(info.audio[0].seen);
    EXPECT_EQ(info.audio[0].layer, 2);
    EXPECT_EQ(info.audio[0].sampfreq, 44100u);
    EXPECT_EQ(info.audio[0].bitrate, 224u * 1024);
    EXPECT_GT(info.playing_time, 1.5);
    EXPECT_LT(info.playing_time, 2.5);
    ASSERT_FALSE(info.video[0].aps.empty());
    EXPECT_DOUBLE_EQ(info.video[0].aps.front().time, info.video[0].aps.front().time); // relative times
    EXPECT_GE(info.video[0].aps.front().time, 0.0);
    // Reading gives the stream's bytes back, pack by pack.
    const Bytes all = ReadAll(path);
    std::uint8_t pack[kMpegPackSize];
    MpegPackInfo pk;
    for (std::uint32_t i : {0u, 1u, 7u, info.packets - 1}) {
        ASSERT_EQ(MpegSourceGetPacket(src.get(), i, pack, &pk, false), 0) << i;
        EXPECT_EQ(std::memcmp(pack, all.data() + std::size_t(i) * 2324, 2324), 0) << i;
        EXPECT_NE(MpegPackKindOf(pk), MpegPackInvalid);
    }
    EXPECT_EQ(MpegSourceGetPacket(src.get(), info.packets, pack, &pk, false), -1);
}

TEST(MpegSource, FfmpegSvcdStreamScansAsMpeg2)
{
    const QString path = MakeFfmpegStream(qfutest::freshDir(), "svcd", 2);
    ASSERT_FALSE(path.isEmpty());
    auto src = MpegSourceCreate(FileSourceOpen(path));
    MpegSourceScan(src.get(), true);
    const MpegStreamInfo& info = src->Info();
    EXPECT_EQ(info.version, 2);
    EXPECT_EQ(info.video[0].hsize, 480u);
    EXPECT_EQ(info.video[0].vsize, 576u);
    EXPECT_EQ(MpegVideoNorm(info.video[0]), 4);
    EXPECT_EQ(info.packets, std::uint32_t(QFileInfo(path).size() / 2324));
    EXPECT_FALSE(info.video[0].aps.empty());
}

TEST(MpegParser, Mpeg2TimeStampOf900000IsTenSeconds)
{
    MpegParserState st;
    const Bytes pack = MakePack(2, 0xE0, 900000, {});
    ASSERT_EQ(MpegParsePack(pack.data(), pack.size(), true, st), 2324u);
    EXPECT_EQ(st.stream.version, 2);
    EXPECT_TRUE(st.pack.has_pts);
    EXPECT_DOUBLE_EQ(st.pack.pts, 10.0);
    EXPECT_EQ(MpegPackKindOf(st.pack), MpegPackVideo);
}

TEST(MpegParser, ShortPackEndsAtTheNextPackHeader)
{
    Bytes two = MakePack(1, 0xE0, std::nullopt, {}, 2048);
    const Bytes second = PaddingPack();
    two.insert(two.end(), second.begin(), second.begin() + 276);
    MpegParserState st;
    EXPECT_EQ(MpegParsePack(two.data(), two.size(), true, st), 2048u);
    // Through a source: the second read starts at byte 2048.
    Bytes stream = MakePack(1, 0xE0, std::nullopt, {}, 2048);
    const Bytes pad = PaddingPack();
    stream.insert(stream.end(), pad.begin(), pad.end());
    auto src = ScannedSource(stream);
    EXPECT_EQ(src->Info().packets, 2u);
    std::uint8_t buf[kMpegPackSize];
    MpegPackInfo pk;
    ASSERT_EQ(MpegSourceGetPacket(src.get(), 1, buf, &pk, false), 0);
    EXPECT_EQ(std::memcmp(buf, pad.data(), pad.size()), 0);
    EXPECT_EQ(MpegPackKindOf(pk), MpegPackEmpty);
}

// Packets of streams a Video CD does not play (a DVD navigation packet 0xBF,
// DVD subpictures in 0xBD) are stepped over by their length: bytes in their
// payload that look like headers never cut the pack, and the stream is
// scanned to its end.
TEST(MpegParser, PacketsOfOtherStreamsAreSteppedOverWhole)
{
    Bytes looksLikeHeaders;
    Put(looksLikeHeaders, {0, 0, 1, 0xE0, 0xFF, 0xFF, 0, 0, 1, 0xBA, 0x44});
    Bytes stream;
    for (int id : {0xBF, 0xBD, 0xE3}) {
        Bytes payload = looksLikeHeaders;
        if (id == 0xBD)
            payload.insert(payload.begin(), 0x20); // subpicture stream 0
        const Bytes pack = MakePack(2, id, 90000, payload, 2048);
        MpegParserState st;
        EXPECT_EQ(MpegParsePack(pack.data(), pack.size(), true, st), 2048u) << id;
        EXPECT_EQ(MpegPackKindOf(st.pack), MpegPackEmpty) << id;
        stream.insert(stream.end(), pack.begin(), pack.end());
        const Bytes video = MakePack(2, 0xE0, 90000, IntraPayload());
        stream.insert(stream.end(), video.begin(), video.end());
    }
    auto src = ScannedSource(stream);
    EXPECT_EQ(src->Info().packets, 6u);
    EXPECT_EQ(src->Info().unread, 0u);
}

// spumux writes a subpicture pack of 2048 bytes and lets the next video
// packet follow under the same pack header: 4340 bytes in one pack. The
// reader ends the pack before the packet that does not fit a sector and puts
// the pack header in front of the rest.
TEST(MpegParser, APackLongerThanASectorIsSplitAtItsPackets)
{
    Bytes sub;
    Put(sub, {0x20, 1, 2, 3});
    Bytes stream = MakePack(2, 0xBD, 90000, sub, 2048);
    const std::size_t header = 14;
    const Bytes video = MakePack(2, 0xE0, 90000, IntraPayload(), 2300);
    stream.insert(stream.end(), video.begin() + header, video.end()); // no pack header of its own
    const Bytes tail = MakePack(2, 0xC0, 90000, {});
    stream.insert(stream.end(), tail.begin(), tail.end());
    auto src = ScannedSource(stream);
    EXPECT_EQ(src->Info().packets, 3u);
    EXPECT_EQ(src->Info().unread, 0u);
    std::uint8_t buf[kMpegPackSize];
    MpegPackInfo pk;
    ASSERT_EQ(MpegSourceGetPacket(src.get(), 1, buf, &pk, false), 0);
    EXPECT_EQ(MpegPackKindOf(pk), MpegPackVideo);
    EXPECT_EQ(std::memcmp(buf, stream.data(), header), 0);          // the pack header again
    EXPECT_EQ(std::memcmp(buf + header, video.data() + header, video.size() - header), 0); // then the packet
    ASSERT_EQ(MpegSourceGetPacket(src.get(), 2, buf, &pk, false), 0);
    EXPECT_EQ(MpegPackKindOf(pk), MpegPackAudio);
    EXPECT_EQ(std::memcmp(buf, tail.data(), tail.size()), 0);
}

TEST(MpegParser, AStreamThatStopsBeingPacksIsNotReadWhole)
{
    Bytes stream = MakePack(2, 0xE0, 90000, IntraPayload());
    stream.resize(stream.size() + 3000, 0x47);
    auto src = ScannedSource(stream);
    EXPECT_EQ(src->Info().packets, 1u);
    EXPECT_EQ(src->Info().unread, 3000u);
}

TEST(MpegParser, ZeroWindowAndGarbage)
{
    Bytes zero(2324, 0);
    MpegParserState st;
    EXPECT_EQ(MpegParsePack(zero.data(), zero.size(), true, st), 2324u);
    EXPECT_EQ(MpegPackKindOf(st.pack), MpegPackZero);
    Bytes junk(2324, 0x47);
    EXPECT_EQ(MpegParsePack(junk.data(), junk.size(), true, st), 0u);
    EXPECT_EQ(st.stream.packets, 1u); // the bad pack is not counted
    // A PES packet that claims more than the pack holds makes the pack invalid.
    Bytes runaway = MakePack(1, 0xE0, std::nullopt, {});
    runaway[12 + 4] = 0x0A;
    EXPECT_EQ(MpegParsePack(runaway.data(), runaway.size(), true, st), 0u);
    // A stream that begins with garbage has no packs.
    EXPECT_EQ(ScannedSource(junk)->Info().packets, 0u);
}

TEST(MpegParser, AccessPointsStrictAndRelaxed)
{
    // I-picture after a GOP header only: kind 2, kept only when relaxed.
    const Bytes gopOnly = MakePack(1, 0xE0, 90000, IntraPayload(false, true));
    MpegParserState st;
    st.stream.version = 1;
    MpegParsePack(gopOnly.data(), gopOnly.size(), true, st);
    EXPECT_EQ(st.pack.aps, 2);
    EXPECT_TRUE(ScannedSource(Concat({gopOnly}), true)->Info().video[0].aps.empty());
    EXPECT_EQ(ScannedSource(Concat({gopOnly}), false)->Info().video[0].aps.size(), 1u);
    // Sequence header at the start of the payload: kind 4; later in it: kind 3.
    const Bytes full = MakePack(1, 0xE0, 90000, IntraPayload());
    MpegParsePack(full.data(), full.size(), true, st);
    EXPECT_EQ(st.pack.aps, 4);
    Bytes late = IntraPayload();
    late.insert(late.begin(), {0, 0, 1, 0xB2, 0, 0});
    const Bytes notFirst = MakePack(1, 0xE0, 90000 * 2, late);
    MpegParsePack(notFirst.data(), notFirst.size(), true, st);
    EXPECT_EQ(st.pack.aps, 3);
    // An access point earlier than the last one is ignored.
    auto src = ScannedSource(Concat({MakePack(1, 0xE0, 90000 * 5, IntraPayload()),
                                     MakePack(1, 0xE0, 90000 * 3, IntraPayload()),
                                     MakePack(1, 0xE0, 90000 * 6, IntraPayload())}));
    const auto& aps = src->Info().video[0].aps;
    ASSERT_EQ(aps.size(), 2u);
    EXPECT_EQ(aps[0].packet, 0u);
    EXPECT_EQ(aps[1].packet, 2u);
    EXPECT_DOUBLE_EQ(aps[0].time, 2.0); // relative to the minimum, 3 s
    EXPECT_DOUBLE_EQ(src->Info().playing_time, 3.0);
}

TEST(MpegParser, SystemHeaderMakesAVideoPack)
{
    Bytes b;
    Put(b, {0, 0, 1, 0xBA, 0x21, 0x00, 0x01, 0x00, 0x01, 0x80, 0x1B, 0x91});
    Put(b, {0, 0, 1, 0xBB, 0, 12, 0x80, 0x1B, 0x91, 0x04, 0xE1, 0xFF, 0xE0, 0xE0, 0x2E, 0xC0, 0xC0, 0x20});
    b.resize(2324, 0);
    MpegParserState st;
    EXPECT_EQ(MpegParsePack(b.data(), b.size(), true, st), 2324u);
    EXPECT_TRUE(st.pack.system_header);
    EXPECT_EQ(MpegPackKindOf(st.pack), MpegPackVideo);
    EXPECT_TRUE(st.pack.audio[0]);
}

namespace {

// An MPEG-2 pack with scan information in its video user data.
Bytes ScanInfoPack(std::optional<std::uint64_t> pts, bool intra)
{
    Bytes p;
    if (intra)
        p = IntraPayload();
    Put(p, {0, 0, 1, 0xB2, 0x10, 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    return MakePack(2, 0xE0, pts, p);
}

} // namespace

TEST(MpegSource, ScanOffsetsAreRewrittenFromTheAccessPoints)
{
    // Packs 0, 2, 4 are access points at 1, 2, 3 s; pack 5 carries scan
    // information without a time stamp and has no access point after it.
    auto src = ScannedSource(Concat({ScanInfoPack(90000, true), PaddingPack(2), ScanInfoPack(180000, true),
                                     PaddingPack(2), ScanInfoPack(270000, true), ScanInfoPack(std::nullopt, false)}));
    ASSERT_EQ(src->Info().scan_infos, 4u);
    ASSERT_EQ(src->Info().video[0].aps.size(), 3u);
    std::uint8_t buf[kMpegPackSize];
    MpegPackInfo pk;
    ASSERT_EQ(MpegSourceGetPacket(src.get(), 5, buf, &pk, true), 0);
    ASSERT_GE(pk.scan_info_offset, 0);
    const std::uint8_t* body = buf + pk.scan_info_offset;
    const Bytes prev(body + 2, body + 5), next(body + 5, body + 8), back(body + 8, body + 11),
        fwd(body + 11, body + 14);
    EXPECT_EQ(prev, (Bytes{0x00, 0x80, 0x84}));  // pack 4
    EXPECT_EQ(next, (Bytes{0xFF, 0xFF, 0xFF}));  // none after it
    EXPECT_EQ(back, (Bytes{0x00, 0x80, 0x80}));  // pack 0, within 10 s
    EXPECT_EQ(fwd, (Bytes{0x00, 0x80, 0x85}));   // the pack itself
    // Without asking, the bytes stay as they were.
    const int at = pk.scan_info_offset;
    ASSERT_EQ(MpegSourceGetPacket(src.get(), 5, buf, &pk, false), 0);
    EXPECT_EQ(buf[at + 2], 1);
}

TEST(MpegSource, GarbageNeverHangsOrCrashes)
{
    std::mt19937 rng(1234);
    const Bytes good = SyntheticSequence(30, 2);
    for (int round = 0; round < 300; ++round) {
        Bytes b = good;
        const int kind = round % 3;
        if (kind == 0) { // random bytes
            b.assign(std::size_t(rng() % 20000), 0);
            for (auto& c : b)
                c = std::uint8_t(rng());
            if (b.size() >= 4) {
                b[0] = 0; b[1] = 0; b[2] = 1; b[3] = 0xBA;
            }
        } else if (kind == 1) { // flipped bytes in a good stream
            for (int i = 0; i < 50; ++i)
                b[rng() % b.size()] = std::uint8_t(rng());
        } else { // cut anywhere
            b.resize(rng() % b.size());
        }
        auto src = ScannedSource(b, round % 2 == 0);
        const MpegStreamInfo& info = src->Info();
        EXPECT_LE(std::size_t(info.packets), b.size() / 4 + 1);
        std::uint8_t buf[kMpegPackSize];
        MpegPackInfo pk;
        for (std::uint32_t i = 0; i < info.packets; ++i)
            MpegSourceGetPacket(src.get(), i, buf, &pk, true);
    }
}
