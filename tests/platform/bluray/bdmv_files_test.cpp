// The pure parts of the Blu-ray folder writer: picture types in elementary
// streams, the EP map's coarse and fine entries, the chapter plan, and the
// headers of the files.

#include "platform/bluray/BdmvFiles.h"

#include <gtest/gtest.h>

using namespace bdmv;

namespace {

uint32_t be32(const QByteArray& b, int at)
{
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint8_t(b[at + 3]);
}

uint16_t be16(const QByteArray& b, int at)
{
    return uint16_t(uint8_t(b[at]) << 8 | uint8_t(b[at + 1]));
}

ClipFacts clip(int index, double seconds, double entryEvery)
{
    ClipFacts c;
    c.name = QStringLiteral("%1").arg(index, 5, 10, QLatin1Char('0'));
    c.scan.video = {0x1011, StreamTypeH264};
    c.inTime = 126000; // 1.4 s, where ffmpeg starts
    c.outTime = c.inTime + uint64_t(seconds * 90000);
    for (double t = 0; t < seconds; t += entryEvery)
        c.scan.entryPoints << EntryPoint{c.inTime + uint64_t(t * 90000), uint32_t(t * 1000), uint32_t(t * 1000 + 10)};
    return c;
}

} // namespace

TEST(BdmvPictures, IntraPicturesAreFoundInH264AndMpeg2Streams)
{
    struct Case {
        uint8_t type;
        QByteArray es;
        bool intra;
    } cases[] = {
        // AUD, then an IDR slice.
        {StreamTypeH264, QByteArray::fromHex("0000000109f00000000165888400"), true},
        // A non-IDR slice: first_mb 0 (1), slice_type 7 (0001000) = I.
        {StreamTypeH264, QByteArray::fromHex("000000010990000000014188"), true},
        // slice_type 5 (00110) = P; slice_type 6 (00111) = B.
        {StreamTypeH264, QByteArray::fromHex("000000010930000000014198"), false},
        {StreamTypeH264, QByteArray::fromHex("00000001419c"), false},
        // SPS and PPS only: no slice, no picture type.
        {StreamTypeH264, QByteArray::fromHex("0000000167640028000000016800"), false},
        // MPEG-2 picture headers: coding type 1 (I) and 2 (P).
        {StreamTypeMpeg2Video, QByteArray::fromHex("000001b3140000000001000008"), true},
        {StreamTypeMpeg2Video, QByteArray::fromHex("0000010000100000"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsIntraPicture(c.type, reinterpret_cast<const uint8_t*>(c.es.constData()), int(c.es.size())), c.intra)
            << c.es.toHex().constData();
}

TEST(BdmvEpMap, CoarseEntriesStartWhereTheUpperBitsChangeAndFineEntriesRebuildEveryPoint)
{
    QList<EntryPoint> points;
    // Every 0.5 s over 20 s, packets growing fast enough to cross 2^17.
    for (int i = 0; i < 40; ++i)
        points << EntryPoint{uint64_t(126000 + i * 45000), uint32_t(i * 9000), uint32_t(i * 9000 + 5)};
    const QByteArray cpi = BuildEpMap(0x1011, points);
    ASSERT_GE(cpi.size(), 4);
    EXPECT_EQ(be32(cpi, 0), uint32_t(cpi.size() - 4));
    EXPECT_EQ(be16(cpi, 4) & 0x0f, 1); // EP map
    const int map = 6;                 // the EP map starts after the CPI type
    EXPECT_EQ(uint8_t(cpi[map + 1]), 1);
    EXPECT_EQ(be16(cpi, map + 2), 0x1011);
    const uint64_t bits = uint64_t(be16(cpi, map + 4)) << 32 | be32(cpi, map + 6);
    const int type = int(bits >> 34 & 0xf), coarse = int(bits >> 18 & 0xffff), fine = int(bits & 0x3ffff);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(fine, 40);
    const int stream = map + int(be32(cpi, map + 10));
    const int fineStart = stream + int(be32(cpi, stream));
    EXPECT_EQ(fineStart, stream + 4 + coarse * 8);

    // Rebuild each point as a reader does and compare.
    QList<EntryPoint> rebuilt;
    for (int c = 0; c < coarse; ++c) {
        const uint32_t w = be32(cpi, stream + 4 + c * 8);
        const uint32_t spnCoarse = be32(cpi, stream + 8 + c * 8);
        const int firstFine = int(w >> 14);
        const int nextFine = c + 1 < coarse ? int(be32(cpi, stream + 4 + (c + 1) * 8) >> 14) : fine;
        for (int f = firstFine; f < nextFine; ++f) {
            const uint32_t e = be32(cpi, fineStart + f * 4);
            EXPECT_GE(int(e >> 28 & 7), 1);
            const uint64_t pts = uint64_t(w & 0x3ffe) << 19 | uint64_t(e >> 17 & 0x7ff) << 9;
            rebuilt << EntryPoint{pts, (spnCoarse & 0xFFFE0000u) | (e & 0x1ffff), 0};
        }
    }
    ASSERT_EQ(rebuilt.size(), points.size());
    for (int i = 0; i < points.size(); ++i) {
        EXPECT_EQ(rebuilt[i].spn, points[i].spn) << i;
        EXPECT_EQ(rebuilt[i].pts, points[i].pts & ~uint64_t(0x1ff)) << i;
    }
    EXPECT_GT(coarse, 1);
    EXPECT_EQ(BuildEpMap(0x1011, {}), QByteArray(4, '\0'));
}

TEST(BdmvChapters, MarksAtEveryClipAndEveryFiveMinutesOnEntryPoints)
{
    // 7 min and 4 min, I pictures every second: title times 0 (clip 0),
    // 300 s, 420 s (clip 1), 600 s (180 s into clip 1).
    const QList<ClipFacts> clips{clip(0, 420, 1.0), clip(1, 240, 1.0)};
    const QList<PlayMark> marks = PlanChapterMarks(clips, 300);
    ASSERT_EQ(marks.size(), 4);
    EXPECT_EQ(marks[0], (PlayMark{0, 126000}));
    EXPECT_EQ(marks[1], (PlayMark{0, 126000 + 300 * 90000}));
    EXPECT_EQ(marks[2], (PlayMark{1, 126000}));
    EXPECT_EQ(marks[3], (PlayMark{1, 126000 + 180 * 90000}));

    // With I pictures every 7 s a mark moves back to the one before it; one
    // that would land on the clip's start is kept once.
    const QList<PlayMark> sparse = PlanChapterMarks({clip(0, 20, 7.0), clip(1, 10, 7.0)}, 12);
    EXPECT_EQ(sparse, (QList<PlayMark>{{0, 126000}, {0, 126000 + 7 * 90000}, {1, 126000}}));
    // Without an interval: the clip starts only.
    EXPECT_EQ(PlanChapterMarks(clips, 0).size(), 2);
}

TEST(BdmvFiles, HeadersAndStartAddressesPointAtTheirSections)
{
    const QByteArray index = BuildIndexBdmv(VideoFormatCode(1080, false), FrameRateCode(23.976));
    EXPECT_TRUE(index.startsWith("INDX0200"));
    EXPECT_EQ(be32(index, 8), 78u);
    EXPECT_EQ(uint8_t(index[45]), 0x61); // 1080p, 23.976
    EXPECT_EQ(be16(index, 78 + 4 + 24), 1); // one title

    const QByteArray mobj = BuildMovieObjectBdmv();
    EXPECT_TRUE(mobj.startsWith("MOBJ0200"));
    EXPECT_EQ(be16(mobj, 48), 1);                                 // one movie object
    EXPECT_EQ(mobj.mid(54, 4), QByteArray::fromHex("22800000")); // Play PlayList
    EXPECT_EQ(be32(mobj, 58), 0u);                               // number 0

    ClipFacts c = clip(0, 6, 1.0);
    c.scan.pmtPid = 0x100;
    c.scan.pcrPid = 0x1011;
    c.scan.sourcePackets = 1234;
    c.audio << ClipAudio{{0x1100, StreamTypeAc3}, 3, 1, "und"};
    const QByteArray mpls = BuildPlaylist({c}, PlanChapterMarks({c}, 300));
    EXPECT_TRUE(mpls.startsWith("MPLS0200"));
    const uint32_t list = be32(mpls, 8), marks = be32(mpls, 12);
    EXPECT_EQ(be16(mpls, int(list) + 6), 1);                           // one play item
    EXPECT_EQ(mpls.mid(int(list) + 12, 9), QByteArray("00000M2TS"));
    EXPECT_EQ(be32(mpls, int(list) + 24), 63000u);                     // in time, 45 kHz
    EXPECT_EQ(be32(mpls, int(list) + 28), 63000u + 6 * 45000);         // out time
    EXPECT_EQ(marks, list + 4 + be32(mpls, int(list)));
    EXPECT_EQ(be16(mpls, int(marks) + 4), 1);                          // one chapter

    const QByteArray clpi = BuildClipInfo(c);
    EXPECT_TRUE(clpi.startsWith("HDMV0200"));
    EXPECT_EQ(be32(clpi, 56), 1234u);                                  // source packets
    const uint32_t seq = be32(clpi, 8), prog = be32(clpi, 12), cpi = be32(clpi, 16), mark = be32(clpi, 20);
    EXPECT_EQ(be16(clpi, int(seq) + 12), 0x1011);                      // PCR PID
    EXPECT_EQ(be16(clpi, int(prog) + 10), 0x100);                      // PMT PID
    EXPECT_EQ(uint8_t(clpi[int(prog) + 12]), 2);                       // two streams
    EXPECT_EQ(mark, cpi + 4 + be32(clpi, int(cpi)));
    EXPECT_EQ(int(mark) + 4, clpi.size());
}
