#include "platform/messages/Messages.h"
#include "platform/sync/PumpingWait.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using qfu::ManualResetEvent;
using qfu::PumpingWaitAll;
using qfu::PumpWaitOptions;

using qfutest::sleepMs;

namespace {

constexpr UINT kProgress = 0x500;
constexpr UINT kStop = 0x501;

// Ends a wait that would otherwise hang the suite: after ms it sets the given
// events and notes that it had to.
class Watchdog {
public:
    Watchdog(std::vector<ManualResetEvent*> events, int ms)
        : m_thread([this, events, ms] {
            if (!m_done.wait(ms)) {
                m_fired = true;
                for (ManualResetEvent* e : events)
                    e->set();
            }
        })
    {
    }
    ~Watchdog()
    {
        m_done.set();
        m_thread.join();
    }
    bool fired() const { return m_fired; }

private:
    ManualResetEvent m_done;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

} // namespace

TEST(PumpingWait, ReturnsOneWhenAllSetWhileTimersAndPostedMessagesFlow)
{
    ManualResetEvent stage0, stage1;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    int progress = 0;
    CMessageReceiver<QObject> dialog;
    dialog.MapMessage(kProgress, [&](WPARAM w, LPARAM, const QVariant&) {
        progress = int(w);
        return LRESULT(0);
    });
    const CPostTarget target(&dialog);

    QElapsedTimer sinceLastSet;
    std::thread worker([&] {
        for (int i = 1; i <= 10; ++i) {
            target.Post(kProgress, i);
            sleepMs(10);
        }
        stage0.set();
        sleepMs(50);
        sinceLastSet.start();
        stage1.set();
    });
    Watchdog watchdog({&stage0, &stage1}, 5000);
    const int r = PumpingWaitAll({&stage0, &stage1}, nullptr);
    const qint64 wakeDelay = sinceLastSet.elapsed();
    worker.join();
    EXPECT_EQ(r, 1);
    EXPECT_FALSE(watchdog.fired());
    EXPECT_EQ(progress, 10);
    EXPECT_GE(ticks, 1); // timers ran (a thread waiting for a processor misses ticks)
    EXPECT_LT(wakeDelay, 190); // woken by the set, not by a 200 ms slice
}

TEST(PumpingWait, ReturnsZeroWhenCancelled)
{
    ManualResetEvent never, cancel;
    QTimer::singleShot(30, [&] { cancel.set(); });
    Watchdog watchdog({&never}, 5000);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(PumpingWaitAll({&never}, &cancel), 0);
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_FALSE(watchdog.fired());

    // Already cancelled: at once.
    EXPECT_EQ(PumpingWaitAll({&never}, &cancel), 0);
}

TEST(PumpingWait, WaitForAllKeepsWaitingAfterCancelAndStillReportsIt)
{
    ManualResetEvent stage, cancel;
    // The clock starts before the worker: a worker that ran before the clock
    // started would make the wait look shorter than it was.
    QElapsedTimer t;
    t.start();
    std::thread worker([&] {
        sleepMs(20);
        cancel.set();
        sleepMs(80);
        stage.set(); // the stage notices the cancel and ends a little later
    });
    PumpWaitOptions o;
    o.onCancel = PumpWaitOptions::OnCancel::WaitForAll;
    EXPECT_EQ(PumpingWaitAll({&stage}, &cancel, o), 0);
    EXPECT_TRUE(stage.isSet());
    worker.join();
    EXPECT_GE(t.elapsed(), 90);
}

TEST(PumpingWait, NestedStopFromADeliveredEventDoesNotDeadlock)
{
    // The worker runs until cancelled, then signals that it has ended.
    ManualResetEvent cancel, workerDone;
    std::thread worker([&] {
        cancel.wait();
        sleepMs(20);
        workerDone.set();
    });
    Watchdog watchdog({&cancel, &workerDone}, 5000);

    // Cancel pressed while the dialog waits for the worker: the handler cancels
    // and waits for the worker itself, inside the outer wait.
    int nestedResult = -1;
    int depthInside = 0;
    CMessageReceiver<QObject> dialog;
    dialog.MapMessage(kStop, [&](WPARAM, LPARAM, const QVariant&) {
        cancel.set();
        depthInside = qfu::PumpingWaitDepth() + 1;
        nestedResult = PumpingWaitAll({&workerDone}, nullptr);
        return LRESULT(0);
    });
    QTimer::singleShot(20, [&] { PostMessage(&dialog, kStop); });

    PumpWaitOptions o;
    o.onCancel = PumpWaitOptions::OnCancel::WaitForAll;
    const int outer = PumpingWaitAll({&workerDone}, &cancel, o);
    worker.join();
    EXPECT_FALSE(watchdog.fired());
    EXPECT_EQ(nestedResult, 1);
    EXPECT_EQ(depthInside, 2);
    EXPECT_EQ(outer, 0);
    EXPECT_EQ(qfu::PumpingWaitDepth(), 0);
}

TEST(PumpingWait, WithoutUserInputOtherEventsStillFlow)
{
    ManualResetEvent done;
    bool delivered = false;
    CMessageReceiver<QObject> receiver;
    receiver.MapMessage(kProgress, [&](WPARAM, LPARAM, const QVariant&) {
        delivered = true;
        done.set();
        return LRESULT(0);
    });
    Watchdog watchdog({&done}, 5000);
    std::thread worker([&] { PostMessage(&receiver, kProgress); });
    PumpWaitOptions o;
    o.dispatchUserInput = false;
    EXPECT_EQ(PumpingWaitAll({&done}, nullptr, o), 1);
    worker.join();
    EXPECT_TRUE(delivered);
    EXPECT_FALSE(watchdog.fired());
}

TEST(PumpingWait, SleepLetsEventsFlowAndEndsEarlyOnCancel)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(qfu::PumpingSleep(100));
    EXPECT_GE(t.elapsed(), 95);
    // At least one tick went through during the sleep. Not ten, nor four: a
    // thread that waits for a processor misses ticks, and a timer does not
    // make them up (a CI run at load saw 3).
    EXPECT_GE(ticks, 1);

    ManualResetEvent cancel;
    QTimer::singleShot(20, [&] { cancel.set(); });
    t.restart();
    EXPECT_FALSE(qfu::PumpingSleep(5000, &cancel));
    EXPECT_LT(t.elapsed(), 1000);
}

TEST(PumpingWait, WorksOnAPlainThreadWithoutEventLoop)
{
    ManualResetEvent stage;
    int result = -1;
    std::thread waiter([&] { result = PumpingWaitAll({&stage}, nullptr); });
    sleepMs(20);
    stage.set();
    waiter.join();
    EXPECT_EQ(result, 1);
}
