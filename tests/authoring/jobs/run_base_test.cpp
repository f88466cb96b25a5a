// The run base on a run of its own: one run per guard at a time, a worker
// that leaves without saying how it ended ends as failed or cancelled, the
// first reason of a failure counts and a new start forgets it.

#include "authoring/encode/RunFixtures.h"

#include "authoring/jobs/Run.h"
#include "authoring/jobs/RunMessages.h"
#include "platform/messages/MessageIds.h"
#include "platform/sync/SingleFlag.h"

#include <gtest/gtest.h>

using namespace runtest;

namespace {

CZKWSingleFlag& TestRunGuard()
{
    static CZKWSingleFlag flag(QStringLiteral("RunBaseTest"));
    return flag;
}

// Waits until released (or cancelled), then does what it is told.
class GatedRun : public CRun {
public:
    enum class Then { Finish, Leave, FailTwice };

    GatedRun(CDVDProject& project, IRunHandler& handler)
        : CRun(project, handler, TestRunGuard(), "test")
    {
    }
    ~GatedRun() { stopAndJoin(); }

    Then then = Then::Finish;
    qfu::ManualResetEvent release;

private:
    void run() override
    {
        while (!release.wait(10) && !m_state.isCancelled()) {
        }
        switch (then) {
        case Then::Finish:
            end(Outcome::Finished);
            m_notify.Post(WM_RUN_FINISHED);
            break;
        case Then::Leave:
            break; // the base ends it
        case Then::FailTwice:
            recordFailure(RunText::text(QStringLiteral("first")), QStringLiteral("one"), true);
            recordFailure(RunText::text(QStringLiteral("second")), QStringLiteral("two"), true);
            end(Outcome::Failed);
            postRecordedFailure();
            break;
        }
    }
};

struct RunBase : ::testing::Test {
    CDVDProject project;
    ScriptedHandler handler;
    Recorder recorder;
};

TEST_F(RunBase, OneRunPerGuardAtATime)
{
    GatedRun first(project, handler);
    GatedRun second(project, handler);
    ASSERT_TRUE(first.Start(CPostTarget(&recorder)));
    EXPECT_EQ(first.GetOutcome(), CRun::Outcome::Running);
    EXPECT_FALSE(first.Start(CPostTarget(&recorder)));
    EXPECT_FALSE(second.Start(CPostTarget(&recorder)));
    first.release.set();
    ASSERT_TRUE(pumpUntil([&] { return recorder.has(WM_RUN_FINISHED); }));
    first.Wait();
    EXPECT_EQ(first.GetOutcome(), CRun::Outcome::Finished);
    EXPECT_FALSE(TestRunGuard().IsLocked());
    second.release.set();
    EXPECT_TRUE(second.Start(CPostTarget(&recorder)));
    second.Wait();
    EXPECT_EQ(second.GetOutcome(), CRun::Outcome::Finished);
}

TEST_F(RunBase, AWorkerThatLeavesWithoutItsEndEndsAsFailedOrCancelled)
{
    const struct {
        bool cancel;
        CRun::Outcome outcome;
    } table[] = {{false, CRun::Outcome::Failed}, {true, CRun::Outcome::Cancelled}};
    for (const auto& t : table) {
        GatedRun run(project, handler);
        run.then = GatedRun::Then::Leave;
        ASSERT_TRUE(run.Start(CPostTarget(&recorder)));
        if (t.cancel)
            run.CancelAndWait();
        else
            run.release.set();
        run.Wait();
        EXPECT_EQ(run.GetOutcome(), t.outcome) << t.cancel;
        EXPECT_FALSE(run.IsRunning());
        EXPECT_TRUE(run.EndedEvent().isSet());
        EXPECT_FALSE(TestRunGuard().IsLocked());
    }
}

TEST_F(RunBase, TheFirstReasonOfAFailureCountsAndANewStartForgetsIt)
{
    GatedRun run(project, handler);
    run.then = GatedRun::Then::FailTwice;
    run.release.set();
    ASSERT_TRUE(run.Start(CPostTarget(&recorder)));
    ASSERT_TRUE(pumpUntil([&] { return recorder.has(WM_DVD_RUN_FAILED); }));
    run.Wait();
    EXPECT_EQ(run.GetOutcome(), CRun::Outcome::Failed);
    EXPECT_EQ(run.GetFailure().message.literal, "first");
    const Posted* failed = recorder.first(WM_DVD_RUN_FAILED);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->wParam, WPARAM(1)); // close
    EXPECT_EQ(failed->payload.value<RunFailure>().detail, "one");

    run.then = GatedRun::Then::Finish;
    ASSERT_TRUE(run.Start(CPostTarget(&recorder)));
    EXPECT_TRUE(run.GetFailure().message.isEmpty());
    run.Wait();
    EXPECT_EQ(run.GetOutcome(), CRun::Outcome::Finished);
}

} // namespace
