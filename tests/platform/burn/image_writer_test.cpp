// The image-only path: the ISO stream from the FIFO into an image file.
#include "BurnTestUtil.h"
#include "IsoFixtures.h"
#include "platform/burn/BurnEngine.h"
#include "platform/messages/MessageIds.h"
#include "platform/process/Fifo.h"
#include "support/SmallFileSystem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace qfu;
using namespace burntest;

namespace {

struct WriterRig {
    QString dir;
    QString fifo;
    QString image;
    CDiscImageWriter writer;
    MessageLog log;
    ManualResetEvent cancel;
    ManualResetEvent done;

    WriterRig()
    {
        dir = qfutest::freshDir(QStringLiteral("imagewriter"));
        fifo = dir + QStringLiteral("/tarv_wmq_mkiso_pp");
        image = dir + QStringLiteral("/My Slideshow.iso");
        EXPECT_TRUE(CreateFifo(fifo));
        writer.SetDiscImageFileName(image);
        writer.SetNotifyEvent(&cancel, &done);
        writer.SetEventCallback(log.callback());
    }

    // Files in the folder other than the FIFO.
    QStringList leftovers() const
    {
        QStringList files = QDir(dir).entryList(QDir::Files | QDir::System | QDir::Hidden);
        files.removeAll(QStringLiteral("tarv_wmq_mkiso_pp"));
        return files;
    }
};

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

TEST(DiscImageWriter, WritesTheGenisoimageStreamAsTheImageFile)
{
    // Past 8 MiB twice: the disk is started on what was written while the
    // stream goes on, and the image is still the stream byte for byte.
    const QString folder = makeSourceFolder(qint64(20) << 20);
    const DWORD sectors = isoSectors(folder);
    WriterRig rig;
    IsoStreamer streamer(folder, rig.fifo);
    ASSERT_TRUE(rig.writer.Write(CBurnStream::fromPath(rig.fifo, 10000), sectors, TRUE));
    ASSERT_TRUE(rig.done.wait(60000));
    EXPECT_TRUE(streamer.join().succeeded());
    const CBurnResult r = rig.writer.GetLastResult();
    ASSERT_EQ(r.status, CBurnResult::Succeeded) << qPrintable(r.reason);
    expectSameImage(readFile(rig.image), referenceImage(folder));
    EXPECT_EQ(rig.leftovers(), QStringList{QStringLiteral("My Slideshow.iso")});

    const std::vector<UINT> m = rig.log.messages();
    ASSERT_GE(m.size(), 3u);
    EXPECT_EQ(m.front(), WM_IMAGE_WRITE_BEGIN);
    EXPECT_EQ(m.back(), WM_IMAGE_WRITE_DONE);
    const Posted last = rig.log.last(WM_IMAGE_WRITE_PROGRESS);
    EXPECT_EQ(last.wParam, WPARAM(sectors));
    EXPECT_EQ(last.lParam, LPARAM(sectors));
}

TEST(DiscImageWriter, CancelLeavesNoPartialImageAndKeepsAnOlderOne)
{
    WriterRig rig;
    writeFile(rig.image, "older image");
    PipeFeeder feeder(patternBytes(1024 * 1024), 64 * 1024, 10, true);
    ASSERT_TRUE(rig.writer.Write(CBurnStream::fromFd(feeder.takeReadEnd()), 100000, TRUE));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(stopsWithinTwoSeconds([&] { rig.cancel.set(); }, rig.done));
    EXPECT_EQ(rig.writer.GetLastResult().status, CBurnResult::Cancelled);
    EXPECT_EQ(rig.log.messages().back(), WM_IMAGE_WRITE_CANCELLED);
    EXPECT_EQ(readFile(rig.image), QByteArray("older image"));
    EXPECT_EQ(rig.leftovers(), QStringList{QStringLiteral("My Slideshow.iso")});
}

TEST(DiscImageWriter, ATruncatedStreamFailsWithoutAnImage)
{
    WriterRig rig;
    PipeFeeder feeder(patternBytes(10 * 2048));
    EXPECT_FALSE(rig.writer.Write(CBurnStream::fromFd(feeder.takeReadEnd()), 12, FALSE));
    const CBurnResult r = rig.writer.GetLastResult();
    EXPECT_EQ(r.status, CBurnResult::Failed);
    EXPECT_TRUE(r.reason.contains(QLatin1String("ended after 20480 of 24576 bytes"))) << qPrintable(r.reason);
    EXPECT_TRUE(rig.done.isSet());
    EXPECT_TRUE(rig.leftovers().isEmpty());
    EXPECT_FALSE(rig.log.has(WM_IMAGE_WRITE_DONE));
}

TEST(DiscImageWriter, RefusalsSetTheDoneEvent)
{
    {
        WriterRig rig;
        rig.writer.SetDiscImageFileName(rig.dir + QStringLiteral("/no such folder/x.iso"));
        PipeFeeder feeder(patternBytes(2048));
        EXPECT_FALSE(rig.writer.Write(CBurnStream::fromFd(feeder.takeReadEnd()), 1, FALSE));
        EXPECT_EQ(rig.writer.GetLastResult().status, CBurnResult::Refused);
        EXPECT_TRUE(rig.done.isSet());
    }
    {
        // More than any file system here holds.
        WriterRig rig;
        PipeFeeder feeder(patternBytes(2048));
        EXPECT_FALSE(rig.writer.Write(CBurnStream::fromFd(feeder.takeReadEnd()), 0xffffffffu, FALSE));
        EXPECT_TRUE(rig.writer.GetLastResult().reason.contains(QLatin1String("Not enough space")));
        // 2048 bytes short of 8 TiB need 8,388,608 whole megabytes (a part of
        // one counts), as the run's message beside it says.
        EXPECT_TRUE(rig.writer.GetLastResult().reason.contains(QLatin1String("it needs 8388608 MB")))
            << qPrintable(rig.writer.GetLastResult().reason);
        EXPECT_TRUE(rig.done.isSet());
    }
    {
        WriterRig rig;
        rig.writer.SetDiscImageFileName(QString());
        EXPECT_FALSE(rig.writer.Write(CBurnStream::fromPath(rig.fifo, 100), 1, FALSE));
        EXPECT_TRUE(rig.done.isSet());
    }
}

TEST(DiscImageWriter, AStreamThatNeverComesEndsAfterTheConnectTimeout)
{
    WriterRig rig;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(rig.writer.Write(CBurnStream::fromPath(rig.fifo, 300), 10, FALSE));
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(rig.writer.GetLastResult().status, CBurnResult::Failed);
    EXPECT_TRUE(rig.done.isSet());
    EXPECT_TRUE(rig.leftovers().isEmpty());
}

// The disk fills while the image is written (the space was there when the
// write began): the failure names the cause as the system gave it, and no
// part of the image is left.
TEST(DiscImageWriter, ADiskThatFillsNamesItsCause)
{
    const QString dir = qfutest::SmallFileSystemFolder();
    if (dir.isEmpty()) {
        QFU_RUN_ON_SMALL_FILE_SYSTEM(1024);
        return;
    }
    const QString fifo = dir + QStringLiteral("/tarv_wmq_mkiso_pp");
    ASSERT_TRUE(CreateFifo(fifo));
    CDiscImageWriter writer;
    ManualResetEvent cancel, done;
    writer.SetDiscImageFileName(dir + QStringLiteral("/disc.iso"));
    writer.SetNotifyEvent(&cancel, &done);
    const DWORD sectors = 256; // 512 KiB: room for it when the write begins
    ASSERT_TRUE(writer.Write(CBurnStream::fromPath(fifo, 10000), sectors, TRUE));
    // The stream's writing end opens once the writer has made its file and
    // reads: then something else takes nearly all the rest of the disk.
    IgnoreSigPipe();
    UniqueFd stream(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(stream.isValid());
    {
        QFile filler(dir + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(64 * 1024, 'x');
        while (filler.write(block) > 0) {
        }
        // A few KiB stay free: the write that fills the disk is cut short
        // before one fails outright.
        ASSERT_TRUE(filler.resize(filler.size() - 10000));
    }
    const QByteArray data = patternBytes(qint64(sectors) * 2048);
    // In pieces smaller than a file's write buffer, as a slow tool writes.
    for (qint64 at = 0; at < data.size(); at += 3000)
        WriteAll(stream.get(), data.constData() + at, std::min<qint64>(3000, data.size() - at), nullptr);
    stream.reset();
    ASSERT_TRUE(done.wait(60000));
    const CBurnResult r = writer.GetLastResult();
    EXPECT_EQ(r.status, CBurnResult::Failed);
    EXPECT_TRUE(r.reason.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << qPrintable(r.reason);
    EXPECT_FALSE(r.reason.contains(QLatin1String("Unknown error"))) << qPrintable(r.reason);
    const QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList{QStringLiteral("filler")});
}
