// A file fed into a FIFO while it is written: the reader gets the finished
// file byte for byte when the writer appended and renamed it, and the feed
// says no when the writer made its file anew, when the reader left, or when
// it was cancelled.

#include "FdCount.h"
#include "platform/process/Fifo.h"
#include "platform/process/GrowingFileFeed.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace qfu;
using qfutest::sleepMs;

namespace {

QByteArray pattern(int size, int seed)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 31 + seed) >> 2);
    return data;
}

void append(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Reads the FIFO to its end (or until stop) on a thread of its own.
struct Reader {
    explicit Reader(const QString& fifo, qint64 leaveAfter = -1)
        : thread([this, fifo, leaveAfter] {
            UniqueFd fd;
            if (ConnectFifoReader(fifo, fd, &stop, kWaitInfinite) != FifoConnect::Connected)
                return;
            char buf[65536];
            for (;;) {
                qint64 n = 0;
                if (ReadSome(fd.get(), buf, sizeof buf, &n, &stop) != IoResult::Done)
                    return;
                got.append(buf, n);
                if (leaveAfter >= 0 && got.size() >= leaveAfter)
                    return;
            }
        })
    {
    }
    ~Reader()
    {
        stop.set();
        thread.join();
    }
    ManualResetEvent stop;
    QByteArray got;
    std::thread thread;
};

} // namespace

TEST(GrowingFileFeed, TheReaderGetsTheFinishedFileOnlyWhenItIsTheFileThatGrew)
{
    struct Case {
        const char* name;
        // Writes the file at final (its temporary name is final + ".part");
        // returns the finished content. fed waits until the feed has taken
        // that many bytes.
        std::function<QByteArray(const QString& final, const std::function<void(qint64)>& fed)> write;
        bool whole;
        const char* why; // one of these, split by '|' (the feed may see the cut or not)
    };
    const Case cases[] = {
        {"appended in blocks, then renamed",
         [](const QString& final, const std::function<void(qint64)>&) {
             QByteArray all;
             for (int i = 0; i < 12; ++i) {
                 const QByteArray block = pattern(100000 + i * 977, i);
                 append(final + ".part", block);
                 all += block;
                 sleepMs(2);
             }
             EXPECT_TRUE(QFile::rename(final + ".part", final));
             return all;
         },
         true, ""},
        {"never under the temporary name",
         [](const QString& final, const std::function<void(qint64)>&) {
             const QByteArray all = pattern(3 << 20, 5);
             append(final, all);
             return all;
         },
         true, ""},
        {"begun, then made anew under the final name",
         [](const QString& final, const std::function<void(qint64)>& fed) {
             append(final + ".part", pattern(200000, 1));
             fed(200000);
             QFile::remove(final + ".part");
             const QByteArray all = pattern(300000, 2);
             append(final, all);
             return all;
         },
         false, "made anew"},
        {"cut short in place and written again",
         [](const QString& final, const std::function<void(qint64)>& fed) {
             append(final + ".part", pattern(200000, 3));
             fed(200000);
             QFile f(final + ".part");
             EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.close();
             sleepMs(30);
             const QByteArray all = pattern(150000, 4);
             append(final + ".part", all);
             EXPECT_TRUE(QFile::rename(final + ".part", final));
             return all;
         },
         false, "cut short|holds 150000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = qfutest::freshDir(QStringLiteral("feed"));
        const QString fifo = dir + "/stream_pp", final = dir + "/album.mpg";
        ASSERT_TRUE(CreateFifo(fifo));
        Reader reader(fifo);
        GrowingFileFeed feed(final + ".part", fifo, nullptr);
        const QByteArray written = c.write(final, [&feed](qint64 bytes) {
            QElapsedTimer clock;
            clock.start();
            while (feed.BytesFed() < bytes && clock.elapsed() < 20000)
                sleepMs(1);
        });
        QString why;
        EXPECT_EQ(feed.Drain(final, &why), c.whole) << why.toStdString();
        bool named = false;
        for (const QString& part : QString::fromLatin1(c.why).split('|'))
            named = named || why.contains(part);
        EXPECT_TRUE(named) << why.toStdString();
        if (c.whole) {
            // The reader sees the end only on Close.
            feed.Close();
            reader.thread.join();
            EXPECT_EQ(reader.got.size(), written.size());
            EXPECT_TRUE(reader.got == written);
            EXPECT_EQ(feed.BytesFed(), written.size());
            reader.thread = std::thread([] {});
        }
    }
}

TEST(GrowingFileFeed, AReaderThatLeavesOrACancelEndsTheFeedWithoutAHang)
{
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled while no reader came" : "reader left early");
        const QString dir = qfutest::freshDir(QStringLiteral("feed"));
        const QString fifo = dir + "/stream_pp", final = dir + "/album.mpg";
        ASSERT_TRUE(CreateFifo(fifo));
        const int before = qfutest::openDescriptorCount();
        ManualResetEvent cancel;
        std::unique_ptr<Reader> reader;
        if (!cancelled)
            reader = std::make_unique<Reader>(fifo, 100000);
        {
            GrowingFileFeed feed(final + ".part", fifo, &cancel);
            append(final + ".part", pattern(4 << 20, 7));
            if (cancelled) {
                sleepMs(30);
                cancel.set();
            }
            QElapsedTimer clock;
            clock.start();
            QString why;
            EXPECT_FALSE(feed.Drain(final + ".part", &why));
            EXPECT_FALSE(why.isEmpty());
            // Not a wait of its own: returning at all is the point.
            EXPECT_LT(clock.elapsed(), 5000);
        }
        reader.reset();
        EXPECT_EQ(qfutest::openDescriptorCount(), before);
    }
}
