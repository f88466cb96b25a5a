#include "platform/sync/ManualResetEvent.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using qfu::ManualResetEvent;

namespace {

// Sets event after ms on a thread of its own; joined by the destructor.
class DelayedSet {
public:
    DelayedSet(ManualResetEvent& e, int ms)
        : m_thread([&e, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            e.set();
        })
    {
    }
    ~DelayedSet() { m_thread.join(); }

private:
    std::thread m_thread;
};

} // namespace

TEST(ManualResetEvent, StaysSetUntilReset)
{
    ManualResetEvent e;
    EXPECT_FALSE(e.isSet());
    e.set();
    EXPECT_TRUE(e.isSet());
    EXPECT_TRUE(e.wait(0));
    EXPECT_TRUE(e.wait(0)); // a manual-reset event is not consumed by a wait
    e.reset();
    EXPECT_FALSE(e.wait(0));
    EXPECT_TRUE(ManualResetEvent(true).isSet());
}

TEST(ManualResetEvent, WaitTimesOutOrWakesWhenSet)
{
    ManualResetEvent e;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(e.wait(50));
    EXPECT_GE(t.elapsed(), 45);

    DelayedSet later(e, 30);
    t.restart();
    EXPECT_TRUE(e.wait(5000));
    EXPECT_LT(t.elapsed(), 1000);
}

TEST(ManualResetEvent, WaitAllNeedsEveryEvent)
{
    ManualResetEvent a, b, c;
    EXPECT_TRUE(qfu::WaitAll({}, 0));
    {
        DelayedSet sa(a, 10), sb(b, 40);
        EXPECT_FALSE(qfu::WaitAll({&a, &b, &c}, 100));
        c.set();
        EXPECT_TRUE(qfu::WaitAll({&a, &b, &c}, 5000));
    }
}

TEST(ManualResetEvent, WaitAnyGivesTheFirstSetEventInListOrder)
{
    ManualResetEvent a, b, c;
    EXPECT_EQ(qfu::WaitAny({&a, &b, &c}, 20), -1);
    EXPECT_EQ(qfu::WaitAny({}, 0), -1);
    {
        DelayedSet sc(c, 20);
        EXPECT_EQ(qfu::WaitAny({&a, &b, &c}, 5000), 2);
    }
    b.set();
    EXPECT_EQ(qfu::WaitAny({&a, &b, &c}, 0), 1);
}

TEST(ManualResetEvent, ListenerHearsEverySetUntilRemoved)
{
    struct Counter : ManualResetEvent::Listener {
        int count = 0;
        void onEventSet() override { ++count; }
    } counter;
    ManualResetEvent e;
    e.addListener(&counter);
    e.set();
    e.set(); // already set: no change, no call
    e.reset();
    e.set();
    e.removeListener(&counter);
    e.reset();
    e.set();
    EXPECT_EQ(counter.count, 2);
}
