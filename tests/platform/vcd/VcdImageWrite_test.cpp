#include "platform/vcd/VcdImage.h"

#include "VcdTestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vcdtest;

namespace {

struct Sub {
    int fn, ch, sm, ci;
};

Sub SubOf(const Bytes& s)
{
    return {s[16], s[17], s[18], s[19]};
}

// A laid-out image of one sequence of n synthetic packs.
VcdImagePtr OneSequence(std::int32_t type, std::uint32_t n)
{
    VcdImagePtr im(VcdImageCreate(type));
    VcdImageAddSequence(im.get(), MpegSourceCreate(BufferSourceOpen(SyntheticSequence(n))), "seq", "");
    VcdImageBeginOutput(im.get());
    return im;
}

bool CueIs(const VcdCueEntry& e, std::uint32_t lsn, std::uint32_t type)
{
    return e.lsn == lsn && e.type == type;
}

} // namespace

TEST(VcdImageWrite, Vcd20OneSequence)
{
    auto im = OneSequence(Vcd20, 1000);
    CaptureSink::Log log;
    ASSERT_EQ(VcdImageWrite(im.get(), std::make_unique<CaptureSink>(log), nullptr, nullptr), 0);
    ASSERT_EQ(log.cues.size(), 4u);
    EXPECT_TRUE(CueIs(log.cues[0], 0, CueTrackStart));
    EXPECT_TRUE(CueIs(log.cues[1], 300, CuePregapStart));
    EXPECT_TRUE(CueIs(log.cues[2], 450, CueTrackStart));
    EXPECT_TRUE(CueIs(log.cues[3], 1675, CueLeadout));
    EXPECT_TRUE(log.inOrder);
    EXPECT_EQ(log.freed, 1);
    ASSERT_EQ(log.sectors.size(), 1675u);
    const auto& s = log.sectors;
    EXPECT_EQ(s[16][18], 0x09); // primary volume descriptor
    EXPECT_EQ(s[17][18], 0x89); // terminator
    EXPECT_EQ(s[150][18], 0x88); // INFO
    EXPECT_EQ(s[151][18], 0x88); // ENTRIES
    for (int lsn : {16, 17, 150, 151})
        EXPECT_EQ(s[lsn][16], 0) << lsn;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s[150].data() + 24), 8), "VIDEO_CD");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s[16].data() + 25), 5), "CD001");
    EXPECT_EQ(SubOf(s[299]).sm, 0x08); // the fill up to the minimum track 1
    for (int lsn = 300; lsn < 450; ++lsn) {
        EXPECT_EQ(SubOf(s[lsn]).sm, 0x20) << lsn;
        EXPECT_EQ(SubOf(s[lsn]).fn, 0) << lsn;
    }
    for (int lsn = 450; lsn < 480; ++lsn) {
        EXPECT_EQ(SubOf(s[lsn]).sm, 0x60) << lsn;
        EXPECT_EQ(SubOf(s[lsn]).fn, 1) << lsn;
    }
    const Sub pack = SubOf(s[480]);
    EXPECT_EQ(pack.fn, 1);
    EXPECT_EQ(pack.ch, 1);
    EXPECT_EQ(pack.sm, 0x62);
    EXPECT_EQ(pack.ci, 0x0F);
    EXPECT_EQ(SubOf(s[1479]).sm, 0x63); // the last pack ends its record
    EXPECT_EQ(SubOf(s[1480]).sm, 0x60);
    EXPECT_EQ(SubOf(s[1523]).sm, 0x60);
    EXPECT_EQ(SubOf(s[1524]).sm, 0xE0);
    for (int lsn = 1525; lsn < 1675; ++lsn)
        EXPECT_EQ(SubOf(s[lsn]).sm, 0x20) << lsn;
    // Every sector carries its own address.
    for (int lsn : {0, 449, 480, 1674}) {
        std::uint8_t msf[3];
        VcdMsf(std::uint32_t(lsn) + 150, msf);
        EXPECT_EQ(std::memcmp(s[lsn].data() + 12, msf, 3), 0) << lsn;
    }
}

TEST(VcdImageWrite, SvcdOneSequence)
{
    auto im = OneSequence(Svcd, 1000);
    EXPECT_EQ(im->iso_size, 300u);
    CaptureSink::Log log;
    ASSERT_EQ(VcdImageWrite(im.get(), std::make_unique<CaptureSink>(log), nullptr, nullptr), 0);
    ASSERT_EQ(log.sectors.size(), 300u + 150 + 1000 + 150);
    EXPECT_TRUE(CueIs(log.cues[2], 450, CueTrackStart));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(log.sectors[150].data() + 24), 8), "SUPERVCD");
    for (int lsn = 450; lsn < 1450; ++lsn) {
        const Sub sub = SubOf(log.sectors[lsn]);
        ASSERT_EQ(sub.fn, 1) << lsn;
        ASSERT_EQ(sub.ci, 0x80) << lsn;
    }
    EXPECT_EQ(SubOf(log.sectors[1449]).sm, 0xE3); // last pack, no rear margin
}

TEST(VcdImageWrite, ProgressAndAbort)
{
    auto im = OneSequence(Vcd20, 300);
    std::vector<VcdProgressInfo> seen;
    CaptureSink::Log log;
    ASSERT_EQ(VcdImageWrite(im.get(), std::make_unique<CaptureSink>(log),
                            [&](const VcdProgressInfo& p) {
                                seen.push_back(p);
                                return 0;
                            },
                            nullptr),
              0);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front().sectors_written, 0u);
    EXPECT_EQ(seen.front().total_tracks, 2u);
    EXPECT_EQ(seen.back().sectors_written, 300u + 150 + 375 + 150);
    EXPECT_EQ(seen.back().total_sectors, 300u + 150 + 375);
    EXPECT_EQ(seen.back().current_track, 2u);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i].sectors_written - seen[i - 1].sectors_written, 75u);

    // Stopping at the first call: the cue list went out, no sector did.
    auto im2 = OneSequence(Vcd20, 300);
    CaptureSink::Log stopped;
    EXPECT_EQ(VcdImageWrite(im2.get(), std::make_unique<CaptureSink>(stopped),
                            [](const VcdProgressInfo&) { return 1; }, nullptr),
              1);
    EXPECT_EQ(stopped.cues.size(), 4u);
    EXPECT_TRUE(stopped.sectors.empty());
    EXPECT_EQ(stopped.freed, 0);
    EXPECT_EQ(VcdImageLastError(im2.get()).code, VcdError::Aborted);
    EXPECT_EQ(VcdImageWrite(im2.get(), nullptr, nullptr, nullptr), -1);
}

TEST(VcdImageWrite, SinkFailureStopsTheImage)
{
    auto im = OneSequence(Vcd20, 300);
    CaptureSink::Log log;
    log.failAt = 500;
    EXPECT_EQ(VcdImageWrite(im.get(), std::make_unique<CaptureSink>(log), nullptr, nullptr), 1);
    EXPECT_EQ(log.sectors.size(), 500u); // nothing after the failed sector
    EXPECT_EQ(log.freed, 0);
    EXPECT_EQ(VcdImageLastError(im.get()).code, VcdError::SinkFailed);
    EXPECT_EQ(VcdImageLastError(im.get()).detail, "test sink failed");
}

TEST(VcdImageWrite, SegmentsAndFilesInTrackOne)
{
    const QString dir = qfutest::freshDir();
    const QString segPath = dir + "/still.mpg";
    {
        QFile f(segPath);
        f.open(QIODevice::WriteOnly);
        const Bytes b = SyntheticSequence(3);
        f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size()));
    }
    VcdImagePtr im(VcdImageCreate(Vcd20));
    ASSERT_EQ(VcdImageAddSegment(im.get(), MpegSourceCreate(FileSourceOpen(segPath)), "still"), 0);
    Bytes text(3000);
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = std::uint8_t('a' + i % 26);
    ASSERT_EQ(VcdImageAddFile(im.get(), "extra/notes.txt", BufferSourceOpen(text), false), 0);
    Bytes raw(2336 * 2, 0x5A);
    ASSERT_EQ(VcdImageAddFile(im.get(), "raw.dat", BufferSourceOpen(raw), true), 0);
    VcdImageAddSequence(im.get(), MpegSourceCreate(BufferSourceOpen(SyntheticSequence(10))), "seq", "");
    ASSERT_GT(VcdImageBeginOutput(im.get()), 0);
    CaptureSink::Log log;
    ASSERT_EQ(VcdImageWrite(im.get(), std::make_unique<CaptureSink>(log), nullptr, nullptr), 0);
    const std::uint32_t seg = im->segments[0].start;
    EXPECT_EQ(seg, 225u);
    EXPECT_EQ(SubOf(log.sectors[seg]).sm, 0x62);
    EXPECT_EQ(SubOf(log.sectors[seg]).fn, 1);
    EXPECT_EQ(SubOf(log.sectors[seg + 2]).sm, 0xE2); // the last pack ends the file
    EXPECT_EQ(SubOf(log.sectors[seg + 3]).sm, 0x60); // the rest of the unit is empty
    EXPECT_EQ(SubOf(log.sectors[seg + 149]).sm, 0x60);
    EXPECT_FALSE(QFileInfo::exists(segPath)); // a written segment's file is gone
    const VcdCustomFile& notes = im->custom_files[0];
    EXPECT_EQ(SubOf(log.sectors[notes.start]).sm, 0x08);
    EXPECT_EQ(SubOf(log.sectors[notes.start + 1]).sm, 0x88);
    EXPECT_EQ(log.sectors[notes.start + 1][24 + 951], text[2999]);
    EXPECT_EQ(log.sectors[notes.start + 1][24 + 952], 0); // zero-padded
    const VcdCustomFile& r = im->custom_files[1];
    EXPECT_EQ(std::memcmp(log.sectors[r.start + 1].data() + 16, raw.data(), 2336), 0);
    EXPECT_TRUE(log.inOrder);
    EXPECT_EQ(log.sectors.size(), std::size_t(im->iso_size + im->relative_end + im->leadout_pregap));
}

TEST(VcdImageWrite, AnUnreadablePackStopsTheImage)
{
    // The stream shrinks after it was scanned: its packs can no longer be read.
    const QString path = qfutest::freshDir() + "/seq.mpg";
    const Bytes b = SyntheticSequence(50);
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size()));
    }
    VcdImagePtr im(VcdImageCreate(Vcd20));
    VcdImageAddSequence(im.get(), MpegSourceCreate(FileSourceOpen(path)), "seq", "");
    ASSERT_GT(VcdImageBeginOutput(im.get()), 0);
    QFile(path).resize(2324 * 10 + 5);
    CaptureSink::Log log;
    EXPECT_EQ(VcdImageWrite(im.get(), std::make_unique<CaptureSink>(log), nullptr, nullptr), 1);
    EXPECT_EQ(VcdImageLastError(im.get()).code, VcdError::InvalidPack);
    EXPECT_EQ(log.freed, 0);
}
