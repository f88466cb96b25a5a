// The CD writer thread with a scripted writer: the mode-2 retry, chunks and
// the last partial chunk, failures reported with the producer stopped, and a
// cancel that ends the thread (and cdrdao, with a stand-in tool) at once.
#include "platform/vcd/BinCueSink.h"
#include "platform/vcd/CdWriterThread.h"
#include "platform/burn/CdrdaoWriter.h"
#include "platform/messages/MessageIds.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <mutex>
#include <unistd.h>

namespace {

class Recorder : public CMessageReceiver<QObject> {
public:
    QList<UINT> messages;
    QList<QVariant> payloads;
    LRESULT OnMessage(UINT m, WPARAM, LPARAM, const QVariant& payload) override
    {
        messages << m;
        payloads << payload;
        return 0;
    }
    int count(UINT m) const { return int(messages.count(m)); }
};

void pump(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    QCoreApplication::processEvents();
}

// A writer whose answers are scripted; it records the calls.
struct FakeWriter : ICdDaoWriter {
    std::mutex mutex;
    QStringList calls;
    std::vector<std::pair<long, int>> writes; // start sector, bytes
    int initFailuresInMode1 = 0;              // InitDAO fails this often in mode 1
    bool failInit = false;
    int failWriteAt = -1;                     // the write call that fails
    bool blockInWrite = false;                // waits for the stop event
    long leadout = -1;
    int mode = 0;

    void note(const QString& c)
    {
        std::lock_guard lock(mutex);
        calls << c;
    }
    void SetCueSheet(const std::vector<std::uint8_t>& sheet) override { note(QStringLiteral("sheet %1").arg(sheet.size())); }
    void SetCDWritingMode(int m) override
    {
        mode = m;
        note(QStringLiteral("mode %1").arg(m));
    }
    bool InitDAO(qfu::ManualResetEvent*) override
    {
        note("init");
        return !failInit && !(mode == 1 && initFailuresInMode1 > 0);
    }
    bool StartDAO(const CPostTarget&, qfu::ManualResetEvent*) override
    {
        note("start");
        return true;
    }
    bool WriteData(long start, const std::uint8_t*, int bytes, qfu::ManualResetEvent* stop) override
    {
        std::lock_guard lock(mutex);
        writes.emplace_back(start, bytes);
        if (blockInWrite) {
            mutex.unlock();
            stop->wait();
            mutex.lock();
            return false;
        }
        return int(writes.size()) - 1 != failWriteAt;
    }
    void SetLeadoutStart(long sectors) override { leadout = sectors; }
    bool FinishDAO(const CPostTarget&, qfu::ManualResetEvent*) override
    {
        note("finish");
        return true;
    }
    bool IsCDWritingRawMode() const override { return false; }
    bool ReadDiscCapacity(long* sectors, qfu::ManualResetEvent*) override
    {
        *sectors = 360000;
        return true;
    }
    QString LastError() const override { return QStringLiteral("scripted"); }
};

CdWriteRecord chunk(int sectors, CdWriteRecord::Kind kind)
{
    CdWriteRecord r;
    r.kind = kind;
    r.data.assign(std::size_t(sectors) * kCdSectorSize, 0x5a);
    return r;
}

} // namespace

TEST(CdWriterThread, RetriesInModeTwoAndWritesEveryChunkWithTheLastPartialOne)
{
    Recorder window;
    FakeWriter writer;
    writer.initFailuresInMode1 = 1;
    CdWriteQueue queue;
    CCdWriterThread thread(writer, queue, CPostTarget(&window));
    thread.SetTotalSectors(57);
    thread.Start(std::vector<std::uint8_t>(24, 0));
    ASSERT_TRUE(queue.Push(chunk(27, CdWriteRecord::FullChunk)));
    ASSERT_TRUE(queue.Push(chunk(27, CdWriteRecord::FullChunk)));
    ASSERT_TRUE(queue.Push(chunk(3, CdWriteRecord::LastChunk)));
    ASSERT_TRUE(queue.Push(CdWriteRecord{CdWriteRecord::End, {}}));
    ASSERT_TRUE(thread.Ended().wait(5000));
    thread.Join();
    pump([&] { return window.count(WM_CDWRITE_DONE) == 1; });

    EXPECT_EQ(thread.GetResult(), CCdWriterThread::Result::Done);
    EXPECT_EQ(writer.calls, (QStringList{"sheet 24", "mode 1", "init", "mode 2", "init", "start", "finish"}));
    ASSERT_EQ(writer.writes.size(), 3u);
    EXPECT_EQ(writer.writes[0], std::make_pair(0L, int(27 * kCdSectorSize)));
    EXPECT_EQ(writer.writes[1], std::make_pair(27L, int(27 * kCdSectorSize)));
    EXPECT_EQ(writer.writes[2], std::make_pair(54L, int(3 * kCdSectorSize)));
    EXPECT_EQ(writer.leadout, 57);
    // init, init, lead-in, three progress steps, lead-out, done.
    EXPECT_EQ(window.messages, (QList<UINT>{WM_CDWRITE_INIT, WM_CDWRITE_INIT, WM_CDWRITE_LEADIN, WM_CDWRITE_PROGRESS,
                                            WM_CDWRITE_PROGRESS, WM_CDWRITE_PROGRESS, WM_CDWRITE_LEADOUT,
                                            WM_CDWRITE_DONE}));
}

TEST(CdWriterThread, FailuresAreReportedAndStopTheProducer)
{
    struct Case {
        const char* name;
        bool failInit;
        int failWriteAt;
    } cases[] = {{"both modes refused", true, -1}, {"second write fails", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder window;
        FakeWriter writer;
        writer.failInit = c.failInit;
        writer.failWriteAt = c.failWriteAt;
        CdWriteQueue queue;
        CCdWriterThread thread(writer, queue, CPostTarget(&window));
        thread.Start(std::vector<std::uint8_t>(24, 0));
        // The producer goes on until the queue refuses: the writer closed it.
        bool refused = false;
        for (int i = 0; i < 1000 && !refused; ++i)
            refused = !queue.Push(chunk(27, CdWriteRecord::FullChunk));
        EXPECT_TRUE(refused);
        ASSERT_TRUE(thread.Ended().wait(5000));
        thread.Join();
        pump([&] { return window.count(WM_CDWRITE_FAILED) == 1; });
        EXPECT_EQ(thread.GetResult(), CCdWriterThread::Result::Failed);
        EXPECT_EQ(window.count(WM_CDWRITE_FAILED), 1);
        EXPECT_EQ(window.count(WM_CDWRITE_DONE), 0);
        EXPECT_FALSE(writer.calls.contains("finish"));
        EXPECT_EQ(window.count(WM_CDWRITE_INIT), c.failInit ? 2 : 1);
    }
}

TEST(CdWriterThread, AnImageThatStopsHalfWayIsNeverClosedAsADisc)
{
    // The sink ends an incomplete image without the end record.
    Recorder window;
    FakeWriter writer;
    CdWriteQueue queue;
    CCdWriterThread thread(writer, queue, CPostTarget(&window));
    VcdNotifyContext job;
    job.window = CPostTarget(&window);
    job.outputFlags = VcdOutputBurn;
    job.cdWriteQueue = &queue;
    job.startCdWriter = [&](const std::vector<std::uint8_t>& sheet) { thread.Start(sheet); };
    BinCueSink sink(QString(), QString(), &job);
    ASSERT_EQ(sink.set_cuesheet({{0, CueTrackStart}, {300, CueLeadout}}, &job), 0);
    std::uint8_t sector[kCdSectorSize] = {};
    for (std::uint32_t lsn = 0; lsn < 40; ++lsn)
        ASSERT_EQ(sink.write(sector, lsn), 0);
    sink.free(false);
    ASSERT_TRUE(thread.Ended().wait(5000));
    thread.Join();
    EXPECT_EQ(thread.GetResult(), CCdWriterThread::Result::Stopped);
    EXPECT_FALSE(writer.calls.contains("finish"));
}

TEST(CdWriterThread, CancelEndsAWaitingWriteAndCdrdaoWithinTwoSeconds)
{
    // The scripted writer blocked in a write, and the cdrdao writer with a
    // stand-in cdrdao that reports some progress and then hangs.
    {
        Recorder window;
        FakeWriter writer;
        writer.blockInWrite = true;
        CdWriteQueue queue;
        CCdWriterThread thread(writer, queue, CPostTarget(&window));
        thread.Start(std::vector<std::uint8_t>(24, 0));
        ASSERT_TRUE(queue.Push(chunk(27, CdWriteRecord::FullChunk)));
        pump([&] { std::lock_guard l(writer.mutex); return !writer.writes.empty(); });
        QElapsedTimer t;
        t.start();
        thread.Stop();
        ASSERT_TRUE(thread.Ended().wait(2000));
        thread.Join();
        EXPECT_LT(t.elapsed(), 2000);
        EXPECT_EQ(thread.GetResult(), CCdWriterThread::Result::Stopped);
        EXPECT_EQ(window.count(WM_CDWRITE_FAILED), 0);
    }
    const QString bin = qfutest::freshDir("fakecdrdao");
    const QString work = qfutest::freshDir("cdwork");
    QFile script(bin + "/cdrdao");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho 'Wrote 1 of 2 MB (Buffers 100%  98%).' >&2\nexec sleep 60\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit() + ":" + oldPath);
    {
        Recorder window;
        CCdrdaoWriter writer(QStringLiteral("/dev/null"), 0, true, work);
        CdWriteQueue queue;
        CCdWriterThread thread(writer, queue, CPostTarget(&window));
        thread.SetTotalSectors(30);
        const std::vector<std::uint8_t> sheet{0x41, 0, 0, 0x24, 0, 0, 0, 0,    0x41, 1, 0, 0x21, 0, 0, 0, 0,
                                              0x41, 1, 1, 0x21, 0, 0, 2, 0,    0x41, 0xAA, 1, 0x24, 0, 0, 2, 30};
        thread.Start(sheet);
        ASSERT_TRUE(queue.Push(chunk(27, CdWriteRecord::FullChunk)));
        ASSERT_TRUE(queue.Push(chunk(3, CdWriteRecord::LastChunk)));
        ASSERT_TRUE(queue.Push(CdWriteRecord{CdWriteRecord::End, {}}));
        // cdrdao runs once the lead-out is asked for and reports its MB.
        pump([&] { return window.count(WM_CDWRITE_LEADOUT) == 1 && window.count(WM_CDWRITE_PROGRESS) >= 3; });
        EXPECT_EQ(window.count(WM_CDWRITE_PROGRESS), 3);
        EXPECT_TRUE(QFile::exists(work + "/cdwrite.cue"));
        EXPECT_EQ(QFileInfo(work + "/cdwrite.bin").size(), qint64(30 * kCdSectorSize));
        QElapsedTimer t;
        t.start();
        thread.Stop();
        ASSERT_TRUE(thread.Ended().wait(2000));
        thread.Join();
        EXPECT_LT(t.elapsed(), 2000);
        EXPECT_EQ(thread.GetResult(), CCdWriterThread::Result::Stopped);
        EXPECT_FALSE(QFile::exists(work + "/cdwrite.bin"));
    }
    qputenv("PATH", oldPath);
    // No cdrdao (or sleep) is left: the runner killed the tool's group.
    QStringList children;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLocal8Bit(stat.readAll());
        const QStringList rest = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1 && rest[1] == QString::number(::getpid()))
            children << text;
    }
    EXPECT_TRUE(children.isEmpty()) << children.join(' ').toStdString();
}

TEST(CdrdaoWriter, CueTextAndToolLines)
{
    // Lead-in, track 1 (index 0 before the image, index 1 at 0), track 2
    // with its pre-gap, lead-out.
    const std::vector<std::uint8_t> sheet{0x41, 0,    0, 0x24, 0, 0, 0, 0,  0x41, 1, 0, 0x21, 0, 0, 0, 0,
                                          0x41, 1,    1, 0x21, 0, 0, 2, 0,  0x41, 2, 0, 0x21, 0, 0, 6, 0,
                                          0x41, 2,    1, 0x21, 0, 0, 8, 0,  0x41, 0xAA, 1, 0x24, 0, 1, 0, 0};
    EXPECT_EQ(CCdrdaoWriter::CueTextFromSheet(sheet, "cdwrite.bin"),
              QStringLiteral("FILE \"cdwrite.bin\" BINARY\n"
                             "  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n"
                             "  TRACK 02 MODE2/2352\n    INDEX 00 00:04:00\n    INDEX 01 00:06:00\n"));
    int done = 0, total = 0;
    EXPECT_TRUE(CCdrdaoWriter::ParseWroteLine("Wrote 12 of 345 MB (Buffers 100%  97%).", &done, &total));
    EXPECT_EQ(done, 12);
    EXPECT_EQ(total, 345);
    EXPECT_FALSE(CCdrdaoWriter::ParseWroteLine("Starting write at speed 8...", &done, &total));
    long sectors = 0;
    EXPECT_TRUE(CCdrdaoWriter::ParseCapacityLine("Total Capacity         : 79:59:74 (703 MB)", &sectors));
    EXPECT_EQ(sectors, 79L * 4500 + 59 * 75 + 74);
    // Numbers no disc has are not a capacity (they would overflow the count).
    sectors = 7;
    EXPECT_FALSE(CCdrdaoWriter::ParseCapacityLine("Total Capacity : 9999999999999999:59:74 (703 MB)", &sectors));
    EXPECT_FALSE(CCdrdaoWriter::ParseCapacityLine("Total Capacity : 79:599:74", &sectors));
    EXPECT_EQ(sectors, 7);
    CCdrdaoWriter writer("/dev/sr0", 8, true, "/tmp");
    writer.SetCDWritingMode(2);
    EXPECT_EQ(writer.WriteArguments("a.cue"),
              (QStringList{"write", "--device", "/dev/sr0", "--driver", "generic-mmc-raw", "-n", "--speed", "8",
                           "--simulate", "a.cue"}));
}
