#include "platform/messages/Messages.h"
#include "platform/sync/SingleFlag.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(SingleFlag, AutoLockCountsEntriesAndReleasesOnScopeExit)
{
    CZKWSingleFlag flag(QStringLiteral("ButtonBurnWritePressed"));
    EXPECT_FALSE(flag.IsLocked());
    {
        CZKWSingleFlagAutoLock first(flag);
        EXPECT_TRUE(first.IsFirst());
        EXPECT_EQ(first.GetRefCount(), 1);
        {
            // A second press while the first is still handled: the guard sees 2
            // and refuses, its own reference going away with the scope.
            CZKWSingleFlagAutoLock second(flag);
            EXPECT_EQ(second.GetRefCount(), 2);
            EXPECT_FALSE(second.IsFirst());
        }
        EXPECT_EQ(flag.GetRefCount(), 1);
        EXPECT_TRUE(flag.IsLocked());
    }
    EXPECT_FALSE(flag.IsLocked());
    EXPECT_EQ(flag.GetRefCount(), 0);
}

TEST(SingleFlag, TryLockRefusesATakenFlagAndUnlockStopsAtZero)
{
    CZKWSingleFlag flag(QStringLiteral("DVDEncodeAndBurn"));
    EXPECT_TRUE(flag.TryLock());
    EXPECT_FALSE(flag.TryLock());
    EXPECT_EQ(flag.GetRefCount(), 1);
    EXPECT_EQ(flag.Unlock(), 0);
    EXPECT_EQ(flag.Unlock(), 0);
    EXPECT_TRUE(flag.TryLock());
    flag.Unlock();
}

TEST(SingleFlag, ObjectsOfOneNameShareTheirCountAndAreFoundByName)
{
    EXPECT_FALSE(CZKWSingleFlag::IsLocked(QStringLiteral("VideoEncodeEx")));
    {
        CZKWSingleFlag worker(QStringLiteral("VideoEncodeEx"));
        CZKWSingleFlag other(QStringLiteral("WebAlbumEncode"));
        CZKWSingleFlagAutoLock lock(worker);
        CZKWSingleFlag sameName(QStringLiteral("VideoEncodeEx"));
        EXPECT_TRUE(sameName.IsLocked());
        EXPECT_FALSE(sameName.TryLock());
        EXPECT_TRUE(CZKWSingleFlag::IsLocked(QStringLiteral("VideoEncodeEx")));
        EXPECT_EQ(CZKWSingleFlag::GetRefCount(QStringLiteral("VideoEncodeEx")), 1);
        EXPECT_FALSE(CZKWSingleFlag::IsLocked(QStringLiteral("WebAlbumEncode")));
    }
    EXPECT_FALSE(CZKWSingleFlag::IsLocked(QStringLiteral("VideoEncodeEx")));
    EXPECT_EQ(CZKWSingleFlag::GetRefCount(QStringLiteral("NoSuchFlag")), 0);
}

TEST(SingleFlag, WaitForSingleExitPumpsUntilTheWorkerHasLeft)
{
    CZKWSingleFlag flag(QStringLiteral("VCDEncodeAndBurn"));
    CMessageReceiver<QObject> dialog;
    // The worker leaves only once its last post was handled: the handlers
    // run during the pumping wait or never, and the flag is still held
    // when the wait begins however the threads are scheduled.
    qfu::ManualResetEvent lastHandled;
    int posted = 0;
    dialog.MapMessage(0x600, [&](WPARAM, LPARAM, const QVariant&) {
        if (++posted == 5)
            lastHandled.set();
        return LRESULT(0);
    });
    const CPostTarget target(&dialog);
    qfu::ManualResetEvent started;
    std::thread worker([&] {
        CZKWSingleFlagAutoLock lock(flag);
        started.set();
        for (int i = 0; i < 5; ++i) {
            target.Post(0x600);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        lastHandled.wait(10000);
    });
    started.wait();
    EXPECT_FALSE(flag.WaitForSingleExit(FALSE, 0));
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(flag.WaitForSingleExit(TRUE, 5000));
    EXPECT_LT(t.elapsed(), 2000);
    worker.join();
    EXPECT_EQ(posted, 5);
    EXPECT_TRUE(flag.WaitForSingleExit(TRUE));
    EXPECT_TRUE(flag.WaitForSingleExit(FALSE));
}

TEST(SingleFlag, BoundedPumpingWaitTimesOut)
{
    CZKWSingleFlag flag(QStringLiteral("HeldFlag"));
    CZKWSingleFlagAutoLock lock(flag);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(flag.WaitForSingleExit(TRUE, 50));
    EXPECT_GE(t.elapsed(), 45);
}
