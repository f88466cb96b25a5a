#include "FdCount.h"
#include "platform/process/Fifo.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace qfu;

using qfutest::sleepMs;

namespace {

QString makeFifo(const QString& name = QStringLiteral("tarv_wmq_yuv420_pp"))
{
    const QString path = QDir(qfutest::freshDir(QStringLiteral("fifo"))).filePath(name);
    QString error;
    EXPECT_TRUE(CreateFifo(path, &error)) << qPrintable(error);
    return path;
}

// Everything the reader gets until the writer has gone.
QByteArray readToTheEnd(int fd)
{
    QByteArray got;
    char buf[65536];
    for (;;) {
        qint64 n = 0;
        const IoResult r = ReadSome(fd, buf, sizeof buf, &n, nullptr);
        if (r != IoResult::Done) {
            EXPECT_EQ(r, IoResult::Closed);
            return got;
        }
        got.append(buf, n);
    }
}

} // namespace

TEST(Fifo, WriterIsNotConnectedUntilAReaderOpensThenConnectsPromptly)
{
    const QString path = makeFifo();
    UniqueFd writer;
    EXPECT_EQ(ConnectFifoWriter(path, writer, nullptr, 100), FifoConnect::NotConnected);
    EXPECT_FALSE(writer);

    QElapsedTimer sinceReaderOpened;
    std::thread reader([&] {
        sleepMs(100);
        sinceReaderOpened.start();
        UniqueFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
        char c = 0;
        ASSERT_EQ(::read(fd.get(), &c, 1), 1);
        EXPECT_EQ(c, 'x');
    });
    EXPECT_EQ(ConnectFifoWriter(path, writer, nullptr, 5000), FifoConnect::Connected);
    const qint64 delay = sinceReaderOpened.elapsed();
    ASSERT_TRUE(writer);
    EXPECT_EQ(WriteAll(writer.get(), "x", 1, nullptr), IoResult::Done);
    reader.join();
    // It retries every few milliseconds; the bound only tells a retry from a
    // wait of seconds, and holds on a machine busy with sixteen test jobs.
    EXPECT_LT(delay, 2000);
}

TEST(Fifo, CancelledConnectReturnsPromptlyAndLeaksNoDescriptor)
{
    for (const bool writerSide : {true, false}) {
        SCOPED_TRACE(writerSide ? "writer" : "reader");
        const QString path = makeFifo();
        const int before = qfutest::openDescriptorCount();
        ManualResetEvent cancel;
        QElapsedTimer sinceCancel;
        FifoConnect result = FifoConnect::Connected;
        std::thread connector([&] {
            UniqueFd fd;
            result = writerSide ? ConnectFifoWriter(path, fd, &cancel, kWaitInfinite)
                                : ConnectFifoReader(path, fd, &cancel, kWaitInfinite);
        });
        sleepMs(50);
        sinceCancel.start();
        cancel.set();
        connector.join();
        // The wait has no end of its own: returning at all is the point. The
        // bound leaves room for a loaded machine's scheduling (a wake-up
        // took 208 ms with 50 processes runnable on 8 cores).
        EXPECT_LT(sinceCancel.elapsed(), 2000);
        EXPECT_EQ(result, FifoConnect::Cancelled);
        EXPECT_STREQ(FifoConnectName(result), "cancelled");
        EXPECT_EQ(qfutest::openDescriptorCount(), before);
    }
}

TEST(Fifo, ReaderConnectsWhenTheWriterDeliversAndReadsEverything)
{
    const QString path = makeFifo(QStringLiteral("tarv_wmq_mkiso_pp"));
    UniqueFd reader;
    EXPECT_EQ(ConnectFifoReader(path, reader, nullptr, 50), FifoConnect::NotConnected);

    // More than a pipe holds, so both sides wait for each other on the way.
    QByteArray data(3 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    IoResult written = IoResult::Failed;
    std::thread writerThread([&] {
        UniqueFd w;
        ASSERT_EQ(ConnectFifoWriter(path, w, nullptr, 5000), FifoConnect::Connected);
        written = WriteAll(w.get(), data.constData(), data.size(), nullptr);
    });
    ASSERT_EQ(ConnectFifoReader(path, reader, nullptr, 5000), FifoConnect::Connected);
    const QByteArray got = readToTheEnd(reader.get());
    writerThread.join();
    EXPECT_EQ(written, IoResult::Done);
    EXPECT_EQ(got, data);
}

// The image stream's holder: the writer connects before the real reader
// and fills the pipe; the reader that connects later gets every byte, and
// the writer's end is the reader's end of data. A path that is not a FIFO
// is refused without a descriptor.
TEST(Fifo, AHeldFifoLetsTheWriterStartBeforeItsReaderConnects)
{
    const QString path = makeFifo(QStringLiteral("tarv_wmq_mkiso_pp"));
    UniqueFd holder;
    QString error;
    ASSERT_TRUE(HoldFifoOpen(path, holder, &error)) << qPrintable(error);
    UniqueFd writer;
    ASSERT_EQ(ConnectFifoWriter(path, writer, nullptr, 0), FifoConnect::Connected);

    QByteArray data(1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(i * 13);
    IoResult written = IoResult::Failed;
    std::thread writerThread([&] {
        written = WriteAll(writer.get(), data.constData(), data.size(), nullptr);
        writer.reset();
    });
    sleepMs(50); // the writer is blocked on the full pipe meanwhile
    UniqueFd reader;
    ASSERT_EQ(ConnectFifoReader(path, reader, nullptr, 5000), FifoConnect::Connected);
    const QByteArray got = readToTheEnd(reader.get());
    writerThread.join();
    EXPECT_EQ(written, IoResult::Done);
    EXPECT_EQ(got, data);

    const QString file = QDir(qfutest::freshDir(QStringLiteral("fifo"))).filePath(QStringLiteral("plain"));
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    UniqueFd refused;
    EXPECT_FALSE(HoldFifoOpen(file, refused, &error));
    EXPECT_FALSE(refused);
    EXPECT_TRUE(error.contains(QStringLiteral("not a FIFO"))) << qPrintable(error);
}

TEST(Fifo, WriterLearnsThatTheReaderLeftInsteadOfDying)
{
    const QString path = makeFifo();
    UniqueFd readEnd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    UniqueFd writer;
    ASSERT_EQ(ConnectFifoWriter(path, writer, nullptr, 1000), FifoConnect::Connected);
    readEnd.reset();
    const QByteArray frame(622080, 'y');
    EXPECT_EQ(WriteAll(writer.get(), frame.constData(), frame.size(), nullptr), IoResult::Closed);
}

TEST(Fifo, BlockedWriteEndsOnCancel)
{
    const QString path = makeFifo();
    UniqueFd readEnd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    UniqueFd writer;
    ASSERT_EQ(ConnectFifoWriter(path, writer, nullptr, 1000), FifoConnect::Connected);
    ManualResetEvent cancel;
    std::thread canceller([&] {
        sleepMs(50);
        cancel.set();
    });
    const QByteArray big(4 * 1024 * 1024, 'z'); // nobody reads: the pipe fills
    EXPECT_EQ(WriteAll(writer.get(), big.constData(), big.size(), &cancel), IoResult::Cancelled);
    canceller.join();
}

TEST(Fifo, CreateReplacesAStaleFifoButNoOtherFile)
{
    const QString path = makeFifo();
    EXPECT_TRUE(CreateFifo(path)); // left over from a crashed run
    const QString plain = QDir(qfutest::freshDir()).filePath(QStringLiteral("album.mpg"));
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QString error;
    EXPECT_FALSE(CreateFifo(plain, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not a FIFO")));
    EXPECT_FALSE(RemoveFifo(plain));
    EXPECT_TRUE(QFile::exists(plain));
    EXPECT_TRUE(RemoveFifo(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(RemoveFifo(path)); // nothing there: fine

    UniqueFd fd;
    EXPECT_EQ(ConnectFifoWriter(path, fd, nullptr, 50, &error), FifoConnect::Failed);
}
