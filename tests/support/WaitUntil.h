#pragma once
// Waits, turning the event loop, until done() holds or ms have passed; what
// done() says at the end. For things a test cannot be told of directly (a
// player's frames, a preview's end).

#include <QElapsedTimer>
#include <QTest>

#include <functional>

namespace qfutest {

inline bool waitUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QTest::qWait(10);
    return done();
}

} // namespace qfutest
