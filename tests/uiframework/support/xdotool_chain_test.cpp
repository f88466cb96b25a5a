// The desktop tests' xdotool chains: a synced move to where the pointer
// already is loses its "--sync" (xdotool would wait about 16 s for a move
// that never comes); every other move keeps it.

#include "XvfbSession.h"

#include <gtest/gtest.h>

namespace {

QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

TEST(XDoToolChain, ASyncedMoveToWhereThePointerIsDropsOnlyItsSync)
{
    const struct {
        const char* name;
        const char* chain;
        std::optional<QPoint> pointer; // what the server says at the start
        const char* sent;
        int asked; // how often the pointer is asked for
    } cases[] = {
        {"on the spot", "mousemove --sync 47 30 click 1", QPoint(47, 30), "mousemove 47 30 click 1", 1},
        {"elsewhere", "mousemove --sync 47 30 click 1", QPoint(10, 10), "mousemove --sync 47 30 click 1", 1},
        {"pointer unknown", "mousemove --sync 47 30 click 1", std::nullopt, "mousemove --sync 47 30 click 1", 1},
        {"followed through the chain", "mousemove --sync 5 5 mousedown 1 mousemove --sync 5 5 mouseup 1",
         QPoint(1, 1), "mousemove --sync 5 5 mousedown 1 mousemove 5 5 mouseup 1", 1},
        {"after an unsynced move", "mousemove 9 9 mousemove --sync 9 9", QPoint(1, 1), "mousemove 9 9 mousemove 9 9",
         0},
        {"after a relative move", "mousemove_relative 3 0 mousemove --sync 4 4", QPoint(4, 4),
         "mousemove_relative 3 0 mousemove --sync 4 4", 0},
        {"a move in a window", "mousemove --window 42 5 5", QPoint(5, 5), "mousemove --window 42 5 5", 0},
        {"no move", "key Return", QPoint(0, 0), "key Return", 0},
    };
    for (const auto& c : cases) {
        int asked = 0;
        bool dropped = true;
        const QStringList sent = uiftest::WithoutSyncOnTheSpot(
            words(c.chain),
            [&] {
                ++asked;
                return c.pointer;
            },
            &dropped);
        EXPECT_EQ(sent, words(c.sent)) << c.name;
        EXPECT_EQ(dropped, sent != words(c.chain)) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
    }
}
