// A colour bar torn off its popup and docked with the real mouse under an X
// server: the widget gallery's tear-off test mode runs in an Xvfb display of
// its own; xdotool opens the text colour button's popup, drags its tear-off
// caption out (the torn-off colour bar holds the mouse and follows it) and
// drops it on the frame's bar rows, or on the window's left dock side,
// where it docks.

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

// Tears the text colour button's popup off and drops the bar at the point
// the gallery names ("CAPTION": the bar rows, "SIDE": the left dock side);
// answers the gallery's DOCKED line.
QString TearOffAndDrop(GallerySession& s, bool atSide)
{
    const QStringList arrow = s.first.split(u' ');
    if (arrow.size() != 3 || !s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), arrow[1], arrow[2],
                                    QStringLiteral("click"), QStringLiteral("1")}))
        return {};
    const QStringList at = s.Line(QStringLiteral("CAPTION ")).split(u' ');
    if (at.size() != 5)
        return {};
    const QStringList side = s.Line(QStringLiteral("SIDE ")).split(u' ');
    if (side.size() != 3)
        return {};
    const int cx = at[1].toInt(), cy = at[2].toInt();
    const int rx = atSide ? side[1].toInt() : at[3].toInt(), ry = atSide ? side[2].toInt() : at[4].toInt();
    if (!s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), at[1], at[2], QStringLiteral("mousedown"),
               QStringLiteral("1")}))
        return {};
    // Out of the caption (the bar tears off), then to the drop point in steps.
    for (int step = 0; step <= 6; ++step) {
        const int x = step == 0 ? cx : cx + (rx - cx) * step / 6;
        const int y = step == 0 ? cy + 30 : cy + 30 + (ry - cy - 30) * step / 6;
        if (!s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(x), QString::number(y)}))
            return {};
    }
    if (!s.Do(Args({"mouseup", "1"})))
        return {};
    return s.Line(QStringLiteral("DOCKED "));
}

TEST(UIFColourRealInput, ATornOffColourBarDroppedOnTheBarRowsDocks)
{
    GallerySession s;
    const GallerySession::Started started =
        s.Start({QStringLiteral("--colour-tearoff-test"), QStringLiteral("--lang"), QStringLiteral("en")},
                QStringLiteral("ARROW "));
    if (started == GallerySession::Started::NoTools)
        GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    EXPECT_EQ(TearOffAndDrop(s, false), QStringLiteral("DOCKED 40101 0 top")) << qPrintable(s.seen);
    EXPECT_TRUE(s.EndedWell()) << qPrintable(s.seen);
}

TEST(UIFColourRealInput, ATornOffColourBarDroppedOnTheLeftDockSideDocksThereUpright)
{
    GallerySession s;
    const GallerySession::Started started =
        s.Start({QStringLiteral("--colour-tearoff-test"), QStringLiteral("--lang"), QStringLiteral("en")},
                QStringLiteral("ARROW "));
    if (started == GallerySession::Started::NoTools)
        GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    EXPECT_EQ(TearOffAndDrop(s, true), QStringLiteral("DOCKED 40101 0 left")) << qPrintable(s.seen);
    EXPECT_TRUE(s.EndedWell()) << qPrintable(s.seen);
}

// Under a window manager the torn-off bar floats in the framework's own mini
// frame while it is dragged, and the drop docks it all the same.
TEST(UIFColourRealInput, UnderAWindowManagerATornOffColourBarDocksOnTheBarRowsAndTheLeftSide)
{
    for (const bool atSide : {false, true}) {
        GallerySession s;
        const GallerySession::Started started =
            s.Start({QStringLiteral("--colour-tearoff-test"), QStringLiteral("--lang"), QStringLiteral("en")},
                    QStringLiteral("ARROW "));
        if (started == GallerySession::Started::NoTools)
            GTEST_SKIP() << "Xvfb, xdotool or openbox is not installed";
        ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
        EXPECT_EQ(TearOffAndDrop(s, atSide), atSide ? QStringLiteral("DOCKED 40101 0 left")
                                                     : QStringLiteral("DOCKED 40101 0 top"))
            << qPrintable(s.seen);
        EXPECT_TRUE(s.EndedWell()) << qPrintable(s.seen);
    }
}

} // namespace
