// The engine's calls on a scripted recorder: recorder list, media state as
// the media checks read it, burns (progress, result, cancel, refusals) and
// blanking.
#include "BurnTestUtil.h"
#include "platform/burn/BurnEngine.h"
#include "platform/burn/FakeRecorder.h"
#include "platform/messages/MessageIds.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace qfu;
using namespace qfu::burn;
using namespace burntest;

namespace {

struct Rig {
    std::shared_ptr<FakeRecorder> drive;
    std::shared_ptr<FakeRecorder> second;
    std::unique_ptr<CBurnEngine> engine;
    MessageLog log;
    ManualResetEvent cancel;
    ManualResetEvent done;

    explicit Rig(MediaInfo media = FakeMedia(kProfileDvdRSeq, DiscStatus::Blank))
    {
        drive = std::make_shared<FakeRecorder>(QStringLiteral("PIONEER DVD-RW DVR-111D 1.23"), media);
        second = std::make_shared<FakeRecorder>(QStringLiteral("HL-DT-ST BD-RE BH16NS40 1.02"));
        auto backend = std::make_shared<FakeRecorderBackend>(QList<std::shared_ptr<Recorder>>{drive, second});
        engine = std::make_unique<CBurnEngine>(backend);
        EXPECT_TRUE(engine->Initialize(0));
        engine->SetEventCallback(log.callback());
        engine->SetNotifyEvent(&cancel, &done);
    }
};

} // namespace

TEST(BurnEngineFake, ListsRecordersAndAddressesTheChosenOne)
{
    Rig rig;
    EXPECT_EQ(rig.engine->GetCDBurnerCount(), 2);
    QString name;
    ASSERT_TRUE(rig.engine->GetCDBurnerName(1, name));
    EXPECT_EQ(name, QStringLiteral("HL-DT-ST BD-RE BH16NS40 1.02"));
    EXPECT_FALSE(rig.engine->GetCDBurnerName(2, name));
    EXPECT_FALSE(rig.engine->SetWorkCDBurner(-1));

    ASSERT_TRUE(rig.engine->GetWorkingBurnerName(name));
    EXPECT_TRUE(name.startsWith(QLatin1String("PIONEER")));
    EXPECT_TRUE(rig.engine->IsUnitReady());

    ASSERT_TRUE(rig.engine->SetWorkCDBurner(1));
    EXPECT_FALSE(rig.engine->IsUnitReady()); // the second drive is empty
    ASSERT_TRUE(rig.engine->GetWorkingBurnerName(name));
    EXPECT_TRUE(name.startsWith(QLatin1String("HL-DT-ST")));
}

TEST(BurnEngineFake, AnEngineWithoutRecordersStartsButHasNone)
{
    CBurnEngine engine(std::make_shared<FakeRecorderBackend>());
    EXPECT_TRUE(engine.Initialize(1));
    EXPECT_EQ(engine.GetCDBurnerCount(), 0);
    EXPECT_FALSE(engine.IsUnitReady());
    EXPECT_EQ(engine.GetDevice(), nullptr);
    CBurnEngine broken(std::make_shared<FakeRecorderBackend>(QList<std::shared_ptr<Recorder>>{}, false));
    EXPECT_FALSE(broken.Initialize(0));
}

// What the DVD and CD media checks read for each disc they tell apart.
TEST(BurnEngineFake, MediaStatesReadAsTheChecksExpect)
{
    struct Case {
        const char* what;
        MediaInfo media;
        bool ready;
        int profile;     // -1: GetProfile fails
        int blank;       // -1: IsDiscEmpty fails
        int statusBits;  // byte 2 bits 0-1, -1: GetDiscInfo fails
        bool erasableBit;
    };
    const Case cases[] = {
        {"no disc", FakeNoDisc(), false, -1, -1, -1, false},
        {"blank DVD-R", FakeMedia(kProfileDvdRSeq, DiscStatus::Blank), true, 0x11, 1, 0, false},
        {"CD-R for a DVD (unsupported disc)", FakeMedia(kProfileCdR, DiscStatus::Blank), true, 0x09, 1, 0, false},
        {"DVD-ROM (unsupported disc)", FakeMedia(kProfileDvdRom, DiscStatus::Full), true, 0x10, 0, 2, false},
        {"DVD+RW (no simulation)", FakeMedia(kProfileDvdPlusRw, DiscStatus::Blank), true, 0x1a, 1, 0, true},
        {"DVD+R (no simulation)", FakeMedia(kProfileDvdPlusR, DiscStatus::Blank), true, 0x1b, 1, 0, false},
        {"used DVD-R", FakeMedia(kProfileDvdRSeq, DiscStatus::Full), true, 0x11, 0, 2, false},
        {"used DVD-RW", FakeMedia(kProfileDvdRwSeq, DiscStatus::Appendable), true, 0x14, 0, 1, true},
        {"used CD-RW", FakeMedia(kProfileCdRw, DiscStatus::Full), true, 0x0a, 0, 2, true},
        {"used CD-R", FakeMedia(kProfileCdR, DiscStatus::Appendable), true, 0x09, 0, 1, false},
        {"blank BD-R", FakeMedia(kProfileBdR, DiscStatus::Blank), true, 0x41, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(c.media);
        EXPECT_EQ(bool(rig.engine->IsUnitReady()), c.ready);
        int profile = -1;
        EXPECT_EQ(bool(rig.engine->GetProfile(profile)), c.profile >= 0);
        if (c.profile >= 0) {
            EXPECT_EQ(profile, c.profile);
        }
        int blank = -1;
        EXPECT_EQ(bool(rig.engine->IsDiscEmpty(blank)), c.blank >= 0);
        if (c.blank >= 0) {
            EXPECT_EQ(blank != 0, c.blank == 1);
        }
        _DISK_INFORMATION info;
        EXPECT_EQ(bool(rig.engine->GetDiscInfo(&info)), c.statusBits >= 0);
        if (c.statusBits >= 0) {
            EXPECT_EQ(info.data[2] & 3, c.statusBits);
            EXPECT_EQ((info.data[2] & 0x10) != 0, c.erasableBit);
        }
    }
}

TEST(BurnEngineFake, NotReadyReportsNoMediumInTheErrorCode)
{
    Rig rig(FakeNoDisc());
    BYTE code[5] = {};
    EXPECT_FALSE(rig.engine->GetErrorCode(code)); // nothing went wrong yet
    EXPECT_FALSE(rig.engine->IsUnitReady());
    ASSERT_TRUE(rig.engine->GetErrorCode(code));
    EXPECT_EQ(code[0], 4);
    EXPECT_EQ(code[1], 2);
    EXPECT_EQ(code[2], 2);
    EXPECT_EQ(code[3], 0x3a);
}

TEST(BurnEngineFake, DiscInformationCarriesTheCapacityAsLeadOutStart)
{
    // A blank 80-minute CD-R: last possible lead-out start 79:59:74, and the
    // capacity the VCD layout derives from it is that address less 150.
    Rig rig(FakeMedia(kProfileCdR, DiscStatus::Blank));
    _DISK_INFORMATION info;
    ASSERT_TRUE(CCorvash::ReadDiscInformation(rig.engine->GetDevice(), &info));
    EXPECT_EQ(info.data[21], 79);
    EXPECT_EQ(info.data[22], 59);
    EXPECT_EQ(info.data[23], 74);
    EXPECT_EQ(Msf(info.data[21], info.data[22], info.data[23]).sector() - 150, NominalCapacitySectors(kProfileCdR));

    unsigned long sectors = 0;
    ASSERT_TRUE(CCorvash::ReadDiscSpace(rig.engine->GetDevice(), sectors));
    EXPECT_EQ(qint64(sectors), NominalCapacitySectors(kProfileCdR));
    EXPECT_FALSE(CCorvash::ReadDiscSpace(nullptr, sectors));
}

TEST(BurnEngineFake, TrayCommandsReachTheDrive)
{
    Rig rig;
    EXPECT_TRUE(rig.engine->LoadUnload(0));
    EXPECT_EQ(rig.drive->ejectCount(), 1);
    EXPECT_FALSE(rig.engine->IsUnitReady()); // tray open
    EXPECT_TRUE(rig.engine->LoadUnload(1));
    EXPECT_EQ(rig.drive->loadCount(), 1);
    EXPECT_TRUE(rig.engine->IsUnitReady());

    EXPECT_TRUE(CCorvash::PreventRemove(rig.engine->GetDevice(), 1));
    EXPECT_TRUE(rig.drive->locked());
    EXPECT_FALSE(rig.engine->LoadUnload(0)); // a locked tray stays shut
    EXPECT_TRUE(CCorvash::PreventRemove(rig.engine->GetDevice(), 0));
    EXPECT_FALSE(rig.drive->locked());
}

TEST(BurnEngineFake, BurnsAStreamWithProgressToOneHundredPercent)
{
    Rig rig;
    const QByteArray data = patternBytes(300 * 2048);
    PipeFeeder feeder(data, 10000);
    rig.engine->SetDVDWriteSpeed(2);
    ASSERT_TRUE(rig.engine->Burn(CBurnStream::fromFd(feeder.takeReadEnd()), 300, FALSE, TRUE));
    ASSERT_TRUE(rig.done.wait(10000));
    const CBurnResult r = rig.engine->GetLastResult();
    EXPECT_EQ(r.status, CBurnResult::Succeeded) << qPrintable(r.reason);
    EXPECT_EQ(r.bytes, data.size());
    EXPECT_EQ(rig.drive->written(), data);
    EXPECT_EQ(rig.drive->lastWriteOptions().speedKBs, 5540); // DVD 4x
    EXPECT_FALSE(rig.drive->lastWriteOptions().simulate);

    const std::vector<UINT> m = rig.log.messages();
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.front(), WM_RECORDER_WRITING);
    EXPECT_EQ(m.back(), WM_RECORDER_DONE);
    const Posted lastProgress = rig.log.last(WM_RECORDER_PROGRESS);
    EXPECT_EQ(lastProgress.wParam, 300u);
    EXPECT_EQ(lastProgress.lParam, 300);
    EXPECT_TRUE(rig.log.has(WM_RECORDER_CLOSE_PHASE));
    EXPECT_FALSE(rig.log.has(WM_RECORDER_CANCELLED));
    // After the done event the engine takes the next job.
    EXPECT_FALSE(rig.engine->IsBusy());
}

TEST(BurnEngineFake, PaddingFillsTheLastEccBlockWithZeros)
{
    Rig rig(FakeMedia(kProfileDvdRwRestricted, DiscStatus::Blank));
    rig.engine->SetPaddingDVD(TRUE);
    const QByteArray data = patternBytes(20 * 2048); // 20 sectors: 12 short of two blocks
    PipeFeeder feeder(data);
    ASSERT_TRUE(rig.engine->Burn(CBurnStream::fromFd(feeder.takeReadEnd()), 20, FALSE, FALSE));
    const QByteArray disc = rig.drive->written();
    ASSERT_EQ(disc.size(), 32 * 2048);
    EXPECT_EQ(disc.left(data.size()), data);
    EXPECT_EQ(disc.mid(data.size()), QByteArray(12 * 2048, '\0'));
    EXPECT_TRUE(rig.log.has(WM_RECORDER_PADDING));
    EXPECT_EQ(rig.log.last(WM_RECORDER_PROGRESS).wParam, 32u);
}

TEST(BurnEngineFake, ASimulatedBurnReadsEverythingAndWritesNothing)
{
    Rig rig;
    const QByteArray data = patternBytes(64 * 2048);
    PipeFeeder feeder(data);
    ASSERT_TRUE(rig.engine->Burn(CBurnStream::fromFd(feeder.takeReadEnd()), 64, TRUE, FALSE));
    EXPECT_TRUE(rig.engine->GetLastResult().simulated);
    EXPECT_TRUE(rig.drive->lastWriteOptions().simulate);
    EXPECT_EQ(rig.drive->lastBytesRead(), data.size());
    EXPECT_TRUE(rig.drive->written().isEmpty());
    int blank = 0;
    ASSERT_TRUE(rig.engine->IsDiscEmpty(blank));
    EXPECT_TRUE(blank);
}

TEST(BurnEngineFake, RefusesDiscsItMustNotWrite)
{
    struct Case {
        const char* what;
        MediaInfo media;
        BOOL simulate;
        DWORD sectors;
        const char* reasonPart;
    };
    const Case cases[] = {
        {"no disc", FakeNoDisc(), FALSE, 10, "no disc"},
        {"read-only disc", FakeMedia(kProfileDvdRom, DiscStatus::Full), FALSE, 10, "cannot be written"},
        {"used DVD-R", FakeMedia(kProfileDvdRSeq, DiscStatus::Full), FALSE, 10, "not empty"},
        {"test write on DVD+R", FakeMedia(kProfileDvdPlusR, DiscStatus::Blank), TRUE, 10, "test write"},
        {"too large for a DVD", FakeMedia(kProfileDvdRSeq, DiscStatus::Blank), FALSE, 2295105, "disc holds only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(c.media);
        PipeFeeder feeder(patternBytes(10 * 2048));
        EXPECT_FALSE(rig.engine->Burn(CBurnStream::fromFd(feeder.takeReadEnd()), c.sectors, c.simulate, FALSE));
        EXPECT_TRUE(rig.done.isSet());
        const CBurnResult r = rig.engine->GetLastResult();
        EXPECT_EQ(r.status, CBurnResult::Refused);
        EXPECT_TRUE(r.reason.contains(QLatin1String(c.reasonPart), Qt::CaseInsensitive)) << qPrintable(r.reason);
        EXPECT_EQ(rig.drive->writeCount(), 0);
    }
}

TEST(BurnEngineFake, ANonBlankRewritableDiscIsOverwritten)
{
    Rig rig(FakeMedia(kProfileDvdPlusRw, DiscStatus::Full));
    const QByteArray data = patternBytes(8 * 2048);
    PipeFeeder feeder(data);
    EXPECT_TRUE(rig.engine->Burn(CBurnStream::fromFd(feeder.takeReadEnd()), 8, FALSE, FALSE));
    EXPECT_EQ(rig.drive->written(), data);
}

TEST(BurnEngineFake, AFailingDriveGivesItsReasonAndSetsTheDoneEvent)
{
    Rig rig;
    rig.drive->setWriteFailure(100 * 1024, QStringLiteral("Write error at sector 50 (medium error)."));
    PipeFeeder feeder(patternBytes(300 * 2048));
    ASSERT_TRUE(rig.engine->Burn(CBurnStream::fromFd(feeder.takeReadEnd()), 300, FALSE, TRUE));
    ASSERT_TRUE(rig.done.wait(10000));
    const CBurnResult r = rig.engine->GetLastResult();
    EXPECT_EQ(r.status, CBurnResult::Failed);
    EXPECT_EQ(r.reason, QStringLiteral("Write error at sector 50 (medium error)."));
    EXPECT_FALSE(rig.log.has(WM_RECORDER_DONE));
}

TEST(BurnEngineFake, AStreamShorterThanAnnouncedFails)
{
    Rig rig;
    PipeFeeder feeder(patternBytes(50 * 2048));
    EXPECT_FALSE(rig.engine->Burn(CBurnStream::fromFd(feeder.takeReadEnd()), 60, FALSE, FALSE));
    const CBurnResult r = rig.engine->GetLastResult();
    EXPECT_EQ(r.status, CBurnResult::Failed);
    EXPECT_TRUE(r.reason.contains(QLatin1String("ended after"))) << qPrintable(r.reason);
    EXPECT_TRUE(rig.done.isSet());
}

TEST(BurnEngineFake, AStreamLongerThanAnnouncedFails)
{
    Rig rig;
    PipeFeeder feeder(patternBytes(50 * 2048));
    EXPECT_FALSE(rig.engine->Burn(CBurnStream::fromFd(feeder.takeReadEnd()), 40, FALSE, FALSE));
    EXPECT_TRUE(rig.engine->GetLastResult().reason.contains(QLatin1String("more than the announced")));
}

TEST(BurnEngineFake, AStreamOfUnknownSizeIsHeldToTheDiscCapacity)
{
    MediaInfo small = FakeMedia(kProfileDvdRSeq, DiscStatus::Blank);
    small.freeSectors = 16;
    Rig rig(small);
    PipeFeeder feeder(patternBytes(40 * 2048));
    EXPECT_FALSE(rig.engine->Burn(CBurnStream::fromFd(feeder.takeReadEnd()), 0, FALSE, FALSE));
    const CBurnResult r = rig.engine->GetLastResult();
    EXPECT_EQ(r.status, CBurnResult::Failed);
    EXPECT_TRUE(r.reason.contains(QLatin1String("does not fit"))) << qPrintable(r.reason);
}

TEST(BurnEngineFake, CancelEventStopsTheBurnPromptlyAndSetsDone)
{
    Rig rig;
    rig.drive->setWriteDelayPerChunkMs(50);
    PipeFeeder feeder(patternBytes(4 * 1024 * 1024), 64 * 1024, 0, true);
    ASSERT_TRUE(rig.engine->Burn(CBurnStream::fromFd(feeder.takeReadEnd()), 1000000, FALSE, TRUE));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(rig.engine->IsBusy());
    EXPECT_FALSE(rig.engine->IsUnitReady()); // busy with this engine's job
    ASSERT_TRUE(stopsWithinTwoSeconds([&] { rig.cancel.set(); }, rig.done));
    EXPECT_EQ(rig.engine->GetLastResult().status, CBurnResult::Cancelled);
    EXPECT_EQ(rig.log.messages().back(), WM_RECORDER_CANCELLED);
}

TEST(BurnEngineFake, ASecondJobWhileOneRunsIsRefused)
{
    Rig rig;
    rig.drive->setWriteDelayPerChunkMs(50);
    PipeFeeder feeder(patternBytes(1024 * 1024), 64 * 1024, 0, true);
    ASSERT_TRUE(rig.engine->Burn(CBurnStream::fromFd(feeder.takeReadEnd()), 100000, FALSE, TRUE));
    PipeFeeder other(patternBytes(2048));
    EXPECT_FALSE(rig.engine->Burn(CBurnStream::fromFd(other.takeReadEnd()), 1, FALSE, TRUE));
    EXPECT_FALSE(rig.engine->BlankCDRWDisc(0));
    rig.engine->Cancel();
    EXPECT_TRUE(rig.engine->WaitIdle(2000));
    EXPECT_EQ(rig.engine->GetLastResult().status, CBurnResult::Cancelled);
}

TEST(BurnEngineFake, BlankingReportsProgressAndItsResult)
{
    Rig rig(FakeMedia(kProfileCdRw, DiscStatus::Full));
    rig.drive->setBlankBehaviour(200);
    ASSERT_TRUE(rig.engine->BlankCDRWDisc(1));
    EXPECT_FALSE(rig.engine->IsUnitReady()); // as the erase dialog polls it
    ASSERT_TRUE(rig.done.wait(5000));
    EXPECT_TRUE(rig.engine->IsUnitReady());
    EXPECT_EQ(rig.engine->GetLastResult().status, CBurnResult::Succeeded);
    EXPECT_TRUE(rig.drive->lastBlankFull());
    EXPECT_EQ(rig.log.count(WM_RECORDER_PERCENT), 10);
    EXPECT_EQ(rig.log.last(WM_RECORDER_PERCENT).wParam, 100u);
    EXPECT_EQ(rig.log.last(WM_RECORDER_PERCENT).lParam, 100);
    int blank = 0;
    ASSERT_TRUE(rig.engine->IsDiscEmpty(blank));
    EXPECT_TRUE(blank);
}

TEST(BurnEngineFake, BlankingFailuresAndTimeOutsAreReported)
{
    {
        Rig rig(FakeMedia(kProfileCdRw, DiscStatus::Full));
        rig.drive->setBlankBehaviour(100, QStringLiteral("Erase failed: medium error."));
        ASSERT_TRUE(rig.engine->BlankCDRWDisc(0));
        ASSERT_TRUE(rig.done.wait(5000));
        EXPECT_EQ(rig.engine->GetLastResult().status, CBurnResult::Failed);
        EXPECT_EQ(rig.engine->GetLastResult().reason, QStringLiteral("Erase failed: medium error."));
    }
    {
        Rig rig(FakeMedia(kProfileCdRw, DiscStatus::Full));
        rig.drive->setBlankBehaviour(3000);
        rig.engine->SetBlankTimeoutMs(500);
        QElapsedTimer t;
        t.start();
        ASSERT_TRUE(rig.engine->BlankCDRWDisc(1));
        ASSERT_TRUE(rig.done.wait(5000));
        EXPECT_LT(t.elapsed(), 2000);
        EXPECT_EQ(rig.engine->GetLastResult().status, CBurnResult::Failed);
        EXPECT_TRUE(rig.engine->GetLastResult().reason.contains(QLatin1String("in time")));
    }
    {
        Rig rig(FakeMedia(kProfileCdR, DiscStatus::Full));
        EXPECT_FALSE(rig.engine->BlankCDRWDisc(0)); // a CD-R cannot be erased
        EXPECT_EQ(rig.drive->blankCount(), 0);
    }
}

// A recorder that stops reading early and still says it wrote well has not
// written the image: the burn fails and says so.
TEST(BurnEngineFake, ARecorderThatStopsReadingEarlyFails)
{
    class EarlyStop : public FakeRecorder {
    public:
        using FakeRecorder::FakeRecorder;
        OpResult writeTrack(TrackSource& source, const WriteOptions&,
                            const std::function<void(const WriteProgress&)>&, const ManualResetEvent&) override
        {
            std::vector<unsigned char> buffer(4 * 2048);
            source.read(buffer.data(), int(buffer.size()));
            return {OpResult::Status::Done, {}};
        }
    };
    auto drive = std::make_shared<EarlyStop>(QStringLiteral("EARLY"), FakeMedia(kProfileDvdRSeq, DiscStatus::Blank));
    CBurnEngine engine(std::make_shared<FakeRecorderBackend>(QList<std::shared_ptr<Recorder>>{drive}));
    ASSERT_TRUE(engine.Initialize(0));
    PipeFeeder feeder(patternBytes(64 * 2048));
    EXPECT_FALSE(engine.Burn(CBurnStream::fromFd(feeder.takeReadEnd()), 64, FALSE, FALSE));
    const CBurnResult r = engine.GetLastResult();
    EXPECT_EQ(r.status, CBurnResult::Failed);
    EXPECT_TRUE(r.reason.contains(QLatin1String("took only 8192 of the 131072 bytes"))) << qPrintable(r.reason);
}
