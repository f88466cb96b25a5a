#include "platform/vcd/BinCueSink.h"

#include "platform/vcd/VcdImage.h"
#include "platform/messages/MessageIds.h"

#include "VcdTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <thread>

using namespace vcdtest;

namespace {

QString ReadText(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Counts the messages it receives.
class Counter : public CMessageReceiver<QObject> {
public:
    LRESULT OnMessage(UINT message, WPARAM, LPARAM, const QVariant&) override
    {
        ++counts[message];
        return 0;
    }
    std::map<UINT, int> counts;
};

Bytes Sector(std::uint32_t lsn)
{
    Bytes s(kCdSectorSize);
    VcdBuildSector(s.data(), lsn, nullptr, 0, 0, 0x20, 0);
    return s;
}

} // namespace

TEST(BinCueSink, CueTextAndRawCueSheetOfTwoTracks)
{
    const QString dir = qfutest::freshDir();
    VcdNotifyContext job;
    job.outputFlags = VcdOutputImageFiles;
    auto sink = BinCueSinkCreate(dir + "/v.cue", dir + "/v.bin", &job);
    ASSERT_EQ(sink->set_cuesheet({{0, CueTrackStart}, {300, CuePregapStart}, {450, CueTrackStart},
                                  {1675, CueLeadout}},
                                 &job),
              0);
    for (std::uint32_t lsn = 0; lsn < 3; ++lsn) {
        Bytes s = Sector(lsn);
        EXPECT_EQ(sink->write(s.data(), lsn), 0);
    }
    const Bytes& raw = sink->RawCueSheet();
    ASSERT_EQ(raw.size(), 6u * 8);
    EXPECT_EQ(Bytes(raw.begin(), raw.begin() + 8), (Bytes{0x41, 0, 0, 0x24, 0, 0, 0, 0}));       // lead-in
    EXPECT_EQ(Bytes(raw.begin() + 8, raw.begin() + 16), (Bytes{0x41, 1, 0, 0x21, 0, 0, 0, 0}));  // track 1 pregap
    EXPECT_EQ(Bytes(raw.begin() + 16, raw.begin() + 24), (Bytes{0x41, 1, 1, 0x21, 0, 0, 2, 0})); // 00:02:00
    EXPECT_EQ(Bytes(raw.begin() + 24, raw.begin() + 32), (Bytes{0x41, 2, 0, 0x21, 0, 0, 6, 0}));  // 450
    EXPECT_EQ(Bytes(raw.begin() + 32, raw.begin() + 40), (Bytes{0x41, 2, 1, 0x21, 0, 0, 8, 0}));  // 600
    EXPECT_EQ(Bytes(raw.begin() + 40, raw.begin() + 48), (Bytes{0x41, 0xAA, 1, 0x24, 0, 0, 24, 25})); // 1825
    EXPECT_EQ(sink->free(true), 0);
    sink.reset();
    EXPECT_EQ(ReadText(dir + "/v.cue"), QString("FILE \"v.bin\" BINARY\r\n"
                                                 "  TRACK 01 MODE2/2352\r\n"
                                                 "    FLAGS DCP\r\n"
                                                 "    INDEX 01 00:00:00\r\n"
                                                 "  TRACK 02 MODE2/2352\r\n"
                                                 "    FLAGS DCP\r\n"
                                                 "    INDEX 00 00:04:00\r\n"
                                                 "    INDEX 01 00:06:00\r\n"));
    EXPECT_EQ(QFileInfo(dir + "/v.bin").size(), 3 * 2352);
    EXPECT_FALSE(QFileInfo::exists(dir + "/v.bin.part"));
}

// The cue names its bin relative to itself: the pair moved to another folder
// is still read (by libcdio's cd-info) with its tracks.
TEST(BinCueSink, TheMovedPairIsStillAnImage)
{
    const QString dir = qfutest::freshDir();
    VcdNotifyContext job;
    job.outputFlags = VcdOutputImageFiles;
    {
        VcdImagePtr im(VcdImageCreate(Vcd20));
        VcdImageAddSequence(im.get(), MpegSourceCreate(BufferSourceOpen(SyntheticSequence(10))), "s", "");
        VcdImageBeginOutput(im.get());
        ASSERT_EQ(VcdImageWrite(im.get(), BinCueSinkCreate(dir + "/v.cue", dir + "/v.bin", &job), nullptr, &job), 0);
    }
    EXPECT_TRUE(ReadText(dir + "/v.cue").startsWith("FILE \"v.bin\" BINARY\r\n"));
    const QString moved = qfutest::freshDir();
    ASSERT_TRUE(QFile::rename(dir + "/v.cue", moved + "/v.cue"));
    ASSERT_TRUE(QFile::rename(dir + "/v.bin", moved + "/v.bin"));
    QString out;
    ASSERT_EQ(qfutest::runTool("cd-info", {"--no-device-info", "--no-cddb", "--cue-file", moved + "/v.cue"}, &out), 0)
        << qPrintable(out);
    EXPECT_TRUE(out.contains("XA sectors")) << qPrintable(out);
    EXPECT_TRUE(out.contains(QRegularExpression("\\n\\s*2: 00:04:00")) || out.contains(" 2: ")) << qPrintable(out);
}

TEST(BinCueSink, ListWithoutLeadoutIsRefused)
{
    const QString dir = qfutest::freshDir();
    VcdNotifyContext job;
    job.outputFlags = VcdOutputImageFiles;
    auto sink = BinCueSinkCreate(dir + "/v.cue", dir + "/v.bin", &job);
    EXPECT_EQ(sink->set_cuesheet({{0, CueTrackStart}}, &job), -1);
    EXPECT_EQ(sink->set_arg("sector", nullptr), -2);
    EXPECT_EQ(sink->set_arg("colour", nullptr), -1);
    EXPECT_EQ(sink->free(false), -1);
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
}

TEST(BinCueSink, SectorsOf2336Bytes)
{
    const QString dir = qfutest::freshDir();
    VcdNotifyContext job;
    job.outputFlags = VcdOutputImageFiles;
    auto sink = BinCueSinkCreate(dir + "/v.cue", dir + "/v.bin", &job);
    const std::string v = "2336";
    ASSERT_EQ(sink->set_arg("sector", &v), 0);
    sink->set_cuesheet({{0, CueTrackStart}, {2, CueLeadout}}, &job);
    for (std::uint32_t lsn = 0; lsn < 2; ++lsn) {
        Bytes s = Sector(lsn);
        sink->write(s.data(), lsn);
    }
    EXPECT_EQ(sink->free(true), 0);
    EXPECT_EQ(QFileInfo(dir + "/v.bin").size(), 2 * 2336);
    EXPECT_TRUE(ReadText(dir + "/v.cue").contains("MODE2/2336"));
}

TEST(BinCueSink, BurningOnlyWritesNoFilesButFeedsTheWriter)
{
    const QString dir = qfutest::freshDir();
    CdWriteQueue queue;
    std::vector<std::uint8_t> sheetSeen;
    VcdNotifyContext job;
    job.outputFlags = VcdOutputBurn;
    job.cdWriteQueue = &queue;
    job.rawCdWriting = true;
    job.startCdWriter = [&](const std::vector<std::uint8_t>& sheet) { sheetSeen = sheet; };
    auto sink = BinCueSinkCreate(dir + "/v.cue", dir + "/v.bin", &job);
    // The writer's side: takes records until the end record.
    std::vector<CdWriteRecord> got;
    std::thread writer([&] {
        CdWriteRecord r;
        while (queue.Pop(r)) {
            const bool end = r.kind == CdWriteRecord::End;
            got.push_back(std::move(r));
            if (end)
                break;
        }
    });
    ASSERT_EQ(sink->set_cuesheet({{0, CueTrackStart}, {3000, CueLeadout}}, &job), 0);
    EXPECT_EQ(sheetSeen.size(), 4u * 8);
    Bytes first;
    for (std::uint32_t lsn = 0; lsn < 3000; ++lsn) {
        Bytes s = Sector(lsn);
        const Bytes before = s;
        ASSERT_EQ(sink->write(s.data(), lsn), 0);
        if (lsn == 0) {
            EXPECT_NE(s, before); // scrambled in place
            first = before;
        }
    }
    EXPECT_EQ(sink->free(true), 0);
    writer.join();
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
    // 3000 sectors: 111 full chunks of 27, a last chunk of 3, the end.
    ASSERT_EQ(got.size(), 113u);
    EXPECT_EQ(got[0].kind, CdWriteRecord::FullChunk);
    EXPECT_EQ(got[0].data.size(), 27u * 2352);
    EXPECT_EQ(got[111].kind, CdWriteRecord::LastChunk);
    EXPECT_EQ(got[111].data.size(), 3u * 2352);
    EXPECT_EQ(got[112].kind, CdWriteRecord::End);
    // Unscrambling the first sector gives it back.
    Bytes back(got[0].data.begin(), got[0].data.begin() + 2352);
    ScrambleRawSector(back.data());
    EXPECT_EQ(back, first);
}

TEST(BinCueSink, AnEmptyLastChunkStillPrecedesTheEnd)
{
    CdWriteQueue queue;
    VcdNotifyContext job;
    job.outputFlags = VcdOutputBurn;
    job.cdWriteQueue = &queue;
    auto sink = BinCueSinkCreate("/nonexistent/v.cue", "/nonexistent/v.bin", &job);
    sink->set_cuesheet({{0, CueTrackStart}, {27, CueLeadout}}, &job);
    for (std::uint32_t lsn = 0; lsn < 27; ++lsn) {
        Bytes s = Sector(lsn);
        sink->write(s.data(), lsn);
    }
    EXPECT_EQ(sink->free(true), 0);
    CdWriteRecord r;
    ASSERT_TRUE(queue.Pop(r));
    EXPECT_EQ(r.kind, CdWriteRecord::FullChunk);
    ASSERT_TRUE(queue.Pop(r));
    EXPECT_EQ(r.kind, CdWriteRecord::LastChunk);
    EXPECT_TRUE(r.data.empty());
    ASSERT_TRUE(queue.Pop(r));
    EXPECT_EQ(r.kind, CdWriteRecord::End);
    // A writer that stopped makes the next chunk fail instead of waiting.
    queue.Close();
    EXPECT_FALSE(queue.Push(CdWriteRecord{}));
}

TEST(BinCueSink, MessagesToTheJobWindow)
{
    Counter window;
    const QString dir = qfutest::freshDir();
    {
        VcdNotifyContext job;
        job.window = CPostTarget(&window);
        job.outputFlags = VcdOutputImageFiles;
        VcdImagePtr im(VcdImageCreate(Vcd20));
        VcdImageAddSequence(im.get(), MpegSourceCreate(BufferSourceOpen(SyntheticSequence(10))), "s", "");
        const std::int64_t total = VcdImageBeginOutput(im.get());
        ASSERT_EQ(VcdImageWrite(im.get(), BinCueSinkCreate(dir + "/v.cue", dir + "/v.bin", &job), nullptr, &job), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.counts[WM_CUESHEET_WRITTEN], 1);
        EXPECT_EQ(window.counts[WM_IMAGE_PROGRESS], total);
        EXPECT_EQ(window.counts[WM_IMAGE_WRITTEN], 1);
        EXPECT_EQ(QFileInfo(dir + "/v.bin").size(), total * 2352);
    }
    {
        // Without image files requested nothing tells of them.
        window.counts.clear();
        CdWriteQueue queue;
        std::thread drain([&] {
            CdWriteRecord r;
            while (queue.Pop(r) && r.kind != CdWriteRecord::End) {
            }
        });
        VcdNotifyContext job;
        job.window = CPostTarget(&window);
        job.outputFlags = VcdOutputBurn;
        job.cdWriteQueue = &queue;
        VcdImagePtr im(VcdImageCreate(Vcd20));
        VcdImageAddSequence(im.get(), MpegSourceCreate(BufferSourceOpen(SyntheticSequence(10))), "s", "");
        VcdImageBeginOutput(im.get());
        const QString other = qfutest::freshDir();
        ASSERT_EQ(VcdImageWrite(im.get(), BinCueSinkCreate(other + "/v.cue", other + "/v.bin", &job), nullptr, &job), 0);
        drain.join();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.counts[WM_CUESHEET_WRITTEN], 0);
        EXPECT_EQ(window.counts[WM_IMAGE_WRITTEN], 0);
        EXPECT_TRUE(QDir(other).entryList(QDir::Files).isEmpty());
    }
}

TEST(BinCueSink, AFailedImageLeavesNoFiles)
{
    const QString dir = qfutest::freshDir();
    VcdNotifyContext job;
    job.outputFlags = VcdOutputImageFiles;
    VcdImagePtr im(VcdImageCreate(Vcd20));
    VcdImageAddSequence(im.get(), MpegSourceCreate(BufferSourceOpen(SyntheticSequence(200))), "s", "");
    VcdImageBeginOutput(im.get());
    int calls = 0;
    EXPECT_EQ(VcdImageWrite(im.get(), BinCueSinkCreate(dir + "/v.cue", dir + "/v.bin", &job),
                            [&](const VcdProgressInfo&) { return ++calls > 5 ? 1 : 0; }, &job),
              1);
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
    // A .bin that cannot be written stops the image with the reason.
    VcdImageBeginOutput(im.get());
    EXPECT_EQ(VcdImageWrite(im.get(), BinCueSinkCreate(dir + "/no/v.cue", dir + "/no/v.bin", &job), nullptr, &job),
              1);
    EXPECT_EQ(VcdImageLastError(im.get()).code, VcdError::SinkFailed);
    EXPECT_TRUE(VcdImageLastError(im.get()).detail.contains("v.cue") ||
                VcdImageLastError(im.get()).detail.contains("v.bin"));
}

TEST(BinCueSink, ScramblerAndBcd)
{
    const Bytes head(ScramblerTable(), ScramblerTable() + 16);
    EXPECT_EQ(head, (Bytes{0x01, 0x80, 0x00, 0x60, 0x00, 0x28, 0x00, 0x1E, 0x80, 0x08, 0x60, 0x06, 0xA8, 0x02, 0xFE,
                           0x81}));
    EXPECT_EQ(ToBcd(59), 0x59);
    EXPECT_EQ(ToBcd(100), 100);
    EXPECT_EQ(ToBcd(-1), 0xFF);
}
