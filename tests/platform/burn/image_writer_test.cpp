// The image-only path: the ISO stream from the FIFO into an image file.
#include "BurnTestUtil.h"
#include "IsoFixtures.h"
#include "platform/burn/BurnEngine.h"
#include "platform/messages/MessageIds.h"
#include "platform/process/Fifo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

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
    const QString folder = makeSourceFolder();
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
