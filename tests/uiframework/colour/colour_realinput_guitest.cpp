// A colour bar torn off its popup and docked with the real mouse under an X
// server: the widget gallery's tear-off test mode runs in an Xvfb display of
// its own; xdotool opens the text colour button's popup, drags its tear-off
// caption out (the torn-off colour bar holds the mouse and follows it) and
// drops it on the frame's bar rows, where it docks.

#include "../support/XvfbSession.h"

#include <gtest/gtest.h>

namespace {

using namespace uiftest;

QStringList Args(std::initializer_list<const char*> words)
{
    QStringList out;
    for (const char* w : words)
        out << QString::fromLatin1(w);
    return out;
}

TEST(UIFColourRealInput, ATornOffColourBarDroppedOnTheBarRowsDocks)
{
    GallerySession s;
    const GallerySession::Started started =
        s.Start({QStringLiteral("--colour-tearoff-test"), QStringLiteral("--lang"), QStringLiteral("en")},
                QStringLiteral("ARROW "));
    if (started == GallerySession::Started::NoTools)
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    const QStringList arrow = s.first.split(u' ');
    ASSERT_EQ(arrow.size(), 3) << qPrintable(s.seen);
    ASSERT_TRUE(s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), arrow[1], arrow[2],
                      QStringLiteral("click"), QStringLiteral("1")}));
    const QStringList at = s.Line(QStringLiteral("CAPTION ")).split(u' ');
    ASSERT_EQ(at.size(), 5) << qPrintable(s.seen);
    const int cx = at[1].toInt(), cy = at[2].toInt(), rx = at[3].toInt(), ry = at[4].toInt();
    ASSERT_TRUE(s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), at[1], at[2],
                      QStringLiteral("mousedown"), QStringLiteral("1")}));
    // Out of the caption (the bar tears off), then over the bar rows in steps.
    for (int step = 0; step <= 6; ++step) {
        const int x = step == 0 ? cx : cx + (rx - cx) * step / 6;
        const int y = step == 0 ? cy + 30 : cy + 30 + (ry - cy - 30) * step / 6;
        ASSERT_TRUE(s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(x),
                          QString::number(y)}));
    }
    ASSERT_TRUE(s.Do(Args({"mouseup", "1"})));
    EXPECT_EQ(s.Line(QStringLiteral("DOCKED ")), QStringLiteral("DOCKED 40101 0")) << qPrintable(s.seen);
    EXPECT_TRUE(s.EndedWell()) << qPrintable(s.seen);
}

} // namespace
