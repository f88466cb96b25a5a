// The DVD run burning through the engine, with the real tools: a burn to a
// libburn image-file pseudo-drive from the genisoimage stream, copies with
// the prompt and the disc check between them, and a cancel in the middle of
// a burn on a slow scripted recorder.

#include "authoring/encode/RunFixtures.h"

#include "app/lang/StringTable.h"
#include "authoring/encode/DvdEncodeRun.h"
#include "platform/ui/GuiCall.h"
#include "authoring/ui/disc/MediaChecks.h"
#include "platform/burn/BurnEngine.h"
#include "platform/burn/FakeRecorder.h"
#include "platform/burn/LibburnBackend.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace runtest;
using qfu::burn::DiscStatus;
using qfu::burn::FakeMedia;
using qfu::burn::FakeRecorder;
using qfu::burn::FakeRecorderBackend;
using qfu::burn::LibburnBackend;
using qfu::burn::RecorderBackend;
using qfu::burn::kProfileDvdRSeq;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

struct BurnRun : ::testing::Test {
    SmallProject p{2, 1, false};
    runtest::Recorder posted;
    // The disc checks' own boxes (none are expected).
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    ScriptedHandler handler;
    QString disc = p.dir + "/disc.iso";
    std::unique_ptr<CBurnEngine> engine;
    QString log;
    QString logPath = qfutest::tempHome() + "/burnrun.log";

    void SetUp() override
    {
        _PROJECT_OPTIONS_DATA* o = p.project.GetOptionsData();
        o->bOutputBurnDVD = 1;
        o->bCreateImageFile = 1;
        o->nSimulateWriting = 1;
        o->nCopies = 1;
    }
    void usePseudoDrive()
    {
        auto backend = std::make_shared<LibburnBackend>(false);
        backend->addPseudoDrive(disc);
        useBackend(backend);
    }
    void useBackend(std::shared_ptr<RecorderBackend> backend)
    {
        engine = std::make_unique<CBurnEngine>(backend);
        ASSERT_TRUE(engine->Initialize(0));
        ASSERT_TRUE(engine->SetWorkCDBurner(0));
    }
    // Runs to the end; cancelWhen is asked after each delivered message.
    CDvdEncodeRun::Outcome run(const std::function<bool()>& cancelWhen = {}, qint64* cancelToEndMs = nullptr)
    {
        LogOpen(logPath);
        const qint64 from = QFileInfo(logPath).size();
        CDvdEncodeRun r(p.project, handler);
        r.SetBurnEngine(engine.get(), false);
        // The real disc check, on this (the UI) thread, as the dialog asks it.
        handler.checkMedium = [this, &r] {
            CBurnEngine* e = engine.get();
            _PROJECT_OPTIONS_DATA* o = p.project.GetOptionsData();
            return AskOnGuiThread([e, o] { return int(LoadAndCheckRecorderMedia(e, o)); }, &r.CancelEvent(), 0) != 0;
        };
        EXPECT_TRUE(r.Start(CPostTarget(&posted)));
        QElapsedTimer sinceCancel;
        EXPECT_TRUE(pumpUntil(
            [&] {
                if (cancelWhen && !sinceCancel.isValid() && cancelWhen()) {
                    r.Cancel();
                    sinceCancel.start();
                }
                return !r.IsRunning();
            },
            120000));
        if (cancelToEndMs && sinceCancel.isValid())
            *cancelToEndMs = sinceCancel.elapsed();
        r.Wait();
        QCoreApplication::processEvents();
        EXPECT_TRUE(QApplication::allWidgets().isEmpty());
        QFile f(logPath);
        f.open(QIODevice::ReadOnly);
        f.seek(from);
        log = QString::fromUtf8(f.readAll());
        return r.GetOutcome();
    }
};

TEST_F(BurnRun, ThePseudoDriveGetsTheImageByteForByte)
{
    usePseudoDrive();
    ASSERT_EQ(run(), CDvdEncodeRun::Outcome::Finished) << log.toStdString();
    const QByteArray burnt = readAll(disc);
    const QByteArray image = readAll(p.image());
    ASSERT_FALSE(image.isEmpty());
    EXPECT_EQ(burnt.size(), qint64(posted.first(WM_MKISO_SIZE)->wParam) * 2048);
    EXPECT_TRUE(burnt == image);
    // The primary volume descriptor of a DVD-Video image.
    EXPECT_EQ(burnt.mid(16 * 2048 + 1, 5), QByteArray("CD001"));

    // Progress ends at 100 %.
    const Posted* last = nullptr;
    for (const Posted& m : posted.posted)
        if (m.message == WM_RECORDER_PROGRESS)
            last = &m;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(qint64(last->wParam), qint64(last->lParam));
    EXPECT_TRUE(posted.has(WM_RECORDER_DONE));
    EXPECT_TRUE(posted.has(WM_RUN_FINISHED));
    EXPECT_TRUE(prompts.calls().isEmpty());
    EXPECT_TRUE(handler.asked.isEmpty());
    EXPECT_EQ(childProcesses(), QStringList());
    EXPECT_TRUE(guardReleased());
}

TEST_F(BurnRun, TwoCopiesPromptCheckAndWriteTheImageOnlyOnce)
{
    usePseudoDrive();
    p.project.GetOptionsData()->nCopies = 2;
    handler.answers = {IDOK};
    ASSERT_EQ(run(), CDvdEncodeRun::Outcome::Finished) << log.toStdString();
    EXPECT_EQ(posted.count(WM_MKISO_SIZE), 2);
    EXPECT_EQ(posted.count(WM_RECORDER_DONE), 2);
    ASSERT_EQ(handler.asked.size(), 1);
    EXPECT_TRUE(handler.asked[0].first.literal.startsWith("Successfully make disc 01 of 02.\nPlease insert another disc"));
    EXPECT_EQ(handler.asked[0].second, UINT(MB_OKCANCEL));
    EXPECT_EQ(handler.mediumChecks.load(), 1);
    EXPECT_EQ(log.count("and write the image file"), 1);
    EXPECT_EQ(log.count("Disc profile:"), 1); // the check between the copies
    // Each copy is a new stream (genisoimage stamps its time): the disc holds
    // the second, the image the first, of the same size.
    EXPECT_EQ(QFileInfo(disc).size(), QFileInfo(p.image()).size());
    EXPECT_TRUE(posted.has(WM_RUN_FINISHED));
}

TEST_F(BurnRun, CancelAtThePromptAfterTheFirstOfThreeEndsTheRun)
{
    usePseudoDrive();
    p.project.GetOptionsData()->nCopies = 3;
    handler.answers = {IDCANCEL};
    ASSERT_EQ(run(), CDvdEncodeRun::Outcome::Finished) << log.toStdString();
    EXPECT_EQ(posted.count(WM_MKISO_SIZE), 1);
    ASSERT_EQ(handler.asked.size(), 1);
    EXPECT_TRUE(handler.asked[0].first.literal.startsWith("Successfully make disc 01 of 03."));
    EXPECT_TRUE(posted.has(WM_RUN_FINISHED));
    EXPECT_TRUE(guardReleased());
}

TEST_F(BurnRun, CancelInTheMiddleOfABurnStopsWithinTwoSeconds)
{
    auto slow = std::make_shared<FakeRecorder>("SLOW DRIVE", FakeMedia(kProfileDvdRSeq, DiscStatus::Blank));
    slow->setWriteDelayPerChunkMs(300);
    useBackend(std::make_shared<FakeRecorderBackend>(QList<std::shared_ptr<qfu::burn::Recorder>>{slow}));
    qint64 cancelToEnd = -1;
    const auto outcome = run([&] { return posted.has(WM_RECORDER_PROGRESS); }, &cancelToEnd);
    EXPECT_EQ(outcome, CDvdEncodeRun::Outcome::Cancelled) << log.toStdString();
    EXPECT_GE(cancelToEnd, 0);
    EXPECT_LT(cancelToEnd, qfutest::workBoundMs(2000));
    EXPECT_TRUE(posted.has(WM_RECORDER_CANCELLED));
    EXPECT_EQ(engine->GetLastResult().status, CBurnResult::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(p.image()));
    EXPECT_FALSE(posted.has(WM_RUN_FINISHED));
    EXPECT_EQ(childProcesses(), QStringList());
    EXPECT_TRUE(guardReleased());
}

} // namespace
