// A tab dragged with the real mouse under an X server: the widget gallery's
// tabs test mode runs in an Xvfb display of its own, xdotool presses on the
// first album page's tab, moves over the right half of the third and
// releases, and the tab window must report the move.

#include "../support/XvfbSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

using namespace uiftest;

TEST(UIFTabWndRealInput, AMouseDragMovesATab)
{
    GallerySession s;
    const GallerySession::Started started =
        s.Start({QStringLiteral("--tabs-test"), QStringLiteral("--lang"), QStringLiteral("en")}, QStringLiteral("TABS "));
    if (started == GallerySession::Started::NoTools)
        GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    const QStringList at = s.first.split(u' ');
    ASSERT_EQ(at.size(), 5);
    // Press on the first tab, move across in steps, release over the third.
    ASSERT_TRUE(s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), at[1], at[2], QStringLiteral("mousedown"),
                      QStringLiteral("1")}));
    const int x0 = at[1].toInt(), x1 = at[3].toInt();
    for (int step = 1; step <= 4; ++step) {
        const int x = x0 + (x1 - x0) * step / 4;
        ASSERT_TRUE(s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(x), at[4]}));
    }
    ASSERT_TRUE(s.Do({QStringLiteral("mouseup"), QStringLiteral("1")}));
    // Dropped on the right half of tab 2: the place after it.
    EXPECT_EQ(s.Line(QStringLiteral("MOVED ")), QStringLiteral("MOVED 0 3")) << qPrintable(s.seen);
    EXPECT_TRUE(s.EndedWell()) << qPrintable(s.seen);
}

} // namespace
