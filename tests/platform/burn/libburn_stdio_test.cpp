// Real burns through libburn onto stdio: pseudo-drives, fed by genisoimage
// through a FIFO the way the DVD run streams its ISO image.
#include "BurnTestUtil.h"
#include "IsoFixtures.h"
#include "platform/burn/BurnEngine.h"
#include "platform/burn/LibburnBackend.h"
#include "platform/messages/MessageIds.h"
#include "platform/process/Fifo.h"
#include "platform/process/ToolRunner.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace qfu;
using namespace qfu::burn;
using namespace burntest;

namespace {

struct StdioRig {
    QString dir;
    QString disc; // the pseudo-drive's file
    QString fifo;
    std::shared_ptr<LibburnBackend> backend;
    std::unique_ptr<CBurnEngine> engine;
    MessageLog log;
    ManualResetEvent cancel;
    ManualResetEvent done;

    explicit StdioRig(PseudoMedium medium = {})
    {
        dir = qfutest::freshDir(QStringLiteral("stdio"));
        disc = dir + QStringLiteral("/disc.iso");
        fifo = dir + QStringLiteral("/tarv_wmq_mkiso_pp");
        EXPECT_TRUE(CreateFifo(fifo));
        backend = std::make_shared<LibburnBackend>(false);
        backend->addPseudoDrive(disc, medium);
        engine = std::make_unique<CBurnEngine>(backend);
        EXPECT_TRUE(engine->Initialize(0));
        EXPECT_EQ(engine->GetCDBurnerCount(), 1);
        engine->SetEventCallback(log.callback());
        engine->SetNotifyEvent(&cancel, &done);
    }
};

} // namespace

TEST(LibburnStdio, APseudoDriveStandsForABlankDvdR)
{
    StdioRig rig;
    QString name;
    ASSERT_TRUE(rig.engine->GetCDBurnerName(0, name));
    EXPECT_EQ(name, QStringLiteral("Image file: ") + rig.disc);
    EXPECT_TRUE(rig.engine->IsUnitReady());
    int profile = 0;
    ASSERT_TRUE(rig.engine->GetProfile(profile));
    EXPECT_EQ(profile, kProfileDvdRSeq);
    int blank = 0;
    ASSERT_TRUE(rig.engine->IsDiscEmpty(blank));
    EXPECT_TRUE(blank);
    unsigned long sectors = 0;
    ASSERT_TRUE(CCorvash::ReadDiscSpace(rig.engine->GetDevice(), sectors));
    EXPECT_EQ(qint64(sectors), NominalCapacitySectors(kProfileDvdRSeq));
    EXPECT_TRUE(rig.engine->LoadUnload(1)); // no tray: nothing to do
}

TEST(LibburnStdio, ARealScanStillListsThePseudoDrivesLast)
{
    LibburnBackend backend(true);
    backend.addPseudoDrive(qfutest::freshDir() + QStringLiteral("/x.iso"));
    ASSERT_TRUE(backend.start());
    const auto list = backend.recorders();
    ASSERT_FALSE(list.isEmpty());
    EXPECT_TRUE(list.last()->isImageFile());
    for (int i = 0; i + 1 < list.size(); ++i)
        EXPECT_FALSE(list[i]->isImageFile()); // real drives, if this machine has any
}

TEST(LibburnStdio, BurnsAGenisoimageStreamByteForByte)
{
    const QString folder = makeSourceFolder();
    const DWORD sectors = isoSectors(folder);
    ASSERT_GT(sectors, 0u);
    StdioRig rig;
    IsoStreamer streamer(folder, rig.fifo);
    ASSERT_TRUE(rig.engine->Burn(CBurnStream::fromPath(rig.fifo, 10000), sectors, FALSE, TRUE));
    ASSERT_TRUE(rig.done.wait(60000));
    EXPECT_TRUE(streamer.join().succeeded());
    const CBurnResult r = rig.engine->GetLastResult();
    ASSERT_EQ(r.status, CBurnResult::Succeeded) << qPrintable(r.reason);
    EXPECT_EQ(r.bytes, qint64(sectors) * 2048);

    const QByteArray burnt = readFile(rig.disc);
    EXPECT_EQ(burnt.size(), qint64(sectors) * 2048);
    expectSameImage(burnt, referenceImage(folder));

    // Read back with a reader this project did not write.
    QString out;
    ASSERT_EQ(qfutest::runTool(QStringLiteral("isoinfo"), {QStringLiteral("-d"), QStringLiteral("-i"), rig.disc}, &out), 0);
    EXPECT_TRUE(out.contains(QLatin1String("Volume id: SLIDESHOW"))) << qPrintable(out);

    const Posted last = rig.log.last(WM_RECORDER_PROGRESS);
    EXPECT_EQ(last.wParam, WPARAM(sectors)); // 100 %
    EXPECT_EQ(last.lParam, LPARAM(sectors));
    EXPECT_EQ(rig.log.messages().back(), WM_RECORDER_DONE);
    EXPECT_TRUE(rig.log.has(WM_RECORDER_WRITING));
}

TEST(LibburnStdio, ASimulationWritesNothingAndTheFollowingWriteIsReal)
{
    const QString folder = makeSourceFolder();
    const DWORD sectors = isoSectors(folder);
    StdioRig rig;
    {
        IsoStreamer streamer(folder, rig.fifo);
        ASSERT_TRUE(rig.engine->Burn(CBurnStream::fromPath(rig.fifo, 10000), sectors, TRUE, FALSE))
            << qPrintable(rig.engine->GetLastResult().reason);
        EXPECT_TRUE(streamer.join().succeeded());
    }
    EXPECT_TRUE(rig.engine->GetLastResult().simulated);
    EXPECT_EQ(rig.engine->GetLastResult().bytes, qint64(sectors) * 2048); // the whole stream was read
    // libburn's test write on a stdio drive creates the file but writes no byte.
    EXPECT_EQ(QFileInfo(rig.disc).size(), 0);

    rig.done.reset();
    {
        IsoStreamer streamer(folder, rig.fifo);
        ASSERT_TRUE(rig.engine->Burn(CBurnStream::fromPath(rig.fifo, 10000), sectors, FALSE, FALSE))
            << qPrintable(rig.engine->GetLastResult().reason);
        EXPECT_TRUE(streamer.join().succeeded());
    }
    EXPECT_TRUE(rig.done.isSet());
    expectSameImage(readFile(rig.disc), referenceImage(folder));
}

TEST(LibburnStdio, BurnAndImageFileTogether)
{
    const QString folder = makeSourceFolder();
    const DWORD sectors = isoSectors(folder);
    StdioRig rig;
    const QString image = rig.dir + QStringLiteral("/copy.iso");
    IsoStreamer streamer(folder, rig.fifo);
    ASSERT_TRUE(rig.engine->Burn(CBurnStream::fromPath(rig.fifo, 10000), sectors, image, TRUE, FALSE, FALSE))
        << qPrintable(rig.engine->GetLastResult().reason);
    EXPECT_TRUE(streamer.join().succeeded());
    EXPECT_TRUE(rig.engine->GetLastResult().imageError.isEmpty());
    EXPECT_EQ(readFile(image), readFile(rig.disc));
    expectSameImage(readFile(image), referenceImage(folder));
}

TEST(LibburnStdio, CancelStopsAStreamingBurnWithinTwoSeconds)
{
    StdioRig rig;
    // A slow, endless stream announced as 200 MB.
    PipeFeeder feeder(patternBytes(1024 * 1024), 64 * 1024, 10, true);
    ASSERT_TRUE(rig.engine->Burn(CBurnStream::fromFd(feeder.takeReadEnd()), 100000, FALSE, TRUE));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_TRUE(rig.engine->IsBusy());
    ASSERT_GT(rig.log.count(WM_RECORDER_PROGRESS), 0);
    ASSERT_TRUE(stopsWithinTwoSeconds([&] { rig.cancel.set(); }, rig.done));
    EXPECT_EQ(rig.engine->GetLastResult().status, CBurnResult::Cancelled);
    EXPECT_EQ(rig.log.messages().back(), WM_RECORDER_CANCELLED);
    EXPECT_LT(QFileInfo(rig.disc).size(), qint64(100000) * 2048);
}

TEST(LibburnStdio, CancelWhileWaitingForTheStreamSetsDone)
{
    StdioRig rig;
    // Nobody writes into the FIFO.
    ASSERT_TRUE(rig.engine->Burn(CBurnStream::fromPath(rig.fifo, 60000), 100, FALSE, TRUE));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(stopsWithinTwoSeconds([&] { rig.engine->Cancel(); }, rig.done));
    EXPECT_EQ(rig.engine->GetLastResult().status, CBurnResult::Cancelled);
}

TEST(LibburnStdio, ThePseudoMediumCapacityIsEnforced)
{
    PseudoMedium cd;
    cd.profile = kProfileCdR;
    cd.capacitySectors = 100;
    StdioRig rig(cd);
    unsigned long sectors = 0;
    ASSERT_TRUE(CCorvash::ReadDiscSpace(rig.engine->GetDevice(), sectors));
    EXPECT_EQ(sectors, 100u);
    PipeFeeder feeder(patternBytes(200 * 2048));
    EXPECT_FALSE(rig.engine->Burn(CBurnStream::fromFd(feeder.takeReadEnd()), 200, FALSE, FALSE));
    EXPECT_EQ(rig.engine->GetLastResult().status, CBurnResult::Refused);
    EXPECT_FALSE(QFileInfo::exists(rig.disc));

    // Unknown size: the stream is cut at the capacity and the burn fails.
    rig.done.reset();
    PipeFeeder more(patternBytes(200 * 2048));
    EXPECT_FALSE(rig.engine->Burn(CBurnStream::fromFd(more.takeReadEnd()), 0, FALSE, FALSE));
    EXPECT_EQ(rig.engine->GetLastResult().status, CBurnResult::Failed);
    EXPECT_TRUE(rig.done.isSet());
}

TEST(LibburnStdio, AnImageFilePseudoDriveCannotBeBlanked)
{
    StdioRig rig;
    EXPECT_FALSE(rig.engine->BlankCDRWDisc(0));
}

TEST(LibburnStdio, ABurnOverALongerOldImageLeavesOnlyTheNewData)
{
    StdioRig rig;
    {
        QFile old(rig.disc);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100 * 2048, 'x'));
    }
    const QByteArray data = patternBytes(10 * 2048);
    {
        // A test write leaves the old file as it was.
        PipeFeeder feeder(data);
        ASSERT_TRUE(rig.engine->Burn(CBurnStream::fromFd(feeder.takeReadEnd()), 10, TRUE, FALSE))
            << qPrintable(rig.engine->GetLastResult().reason);
        EXPECT_EQ(QFileInfo(rig.disc).size(), 100 * 2048);
    }
    PipeFeeder feeder(data);
    ASSERT_TRUE(rig.engine->Burn(CBurnStream::fromFd(feeder.takeReadEnd()), 10, FALSE, FALSE))
        << qPrintable(rig.engine->GetLastResult().reason);
    EXPECT_EQ(readFile(rig.disc), data);
}

TEST(LibburnStdio, TwoEnginesBurnTwoPseudoDrivesAtOnce)
{
    StdioRig a;
    StdioRig b;
    const QByteArray dataA = patternBytes(3000 * 2048);
    const QByteArray dataB = patternBytes(2000 * 2048).toUpper();
    PipeFeeder feedA(dataA, 64 * 1024, 1);
    PipeFeeder feedB(dataB, 64 * 1024, 1);
    ASSERT_TRUE(a.engine->Burn(CBurnStream::fromFd(feedA.takeReadEnd()), 3000, FALSE, TRUE));
    ASSERT_TRUE(b.engine->Burn(CBurnStream::fromFd(feedB.takeReadEnd()), 2000, FALSE, TRUE));
    ASSERT_TRUE(a.done.wait(30000));
    ASSERT_TRUE(b.done.wait(30000));
    EXPECT_TRUE(a.engine->GetLastResult().succeeded()) << qPrintable(a.engine->GetLastResult().reason);
    EXPECT_TRUE(b.engine->GetLastResult().succeeded()) << qPrintable(b.engine->GetLastResult().reason);
    EXPECT_EQ(readFile(a.disc), dataA);
    EXPECT_EQ(readFile(b.disc), dataB);
}
