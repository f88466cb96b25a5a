// The outlook bar under the real mouse and keyboard of an X server: the
// widget gallery's outlook test mode runs in an Xvfb display of its own;
// xdotool double-clicks the active page's button, types a new name and
// Enter, then clicks the page on the small toolbar, and the gallery must
// report the new name and the page change.

#include "../support/XvfbSession.h"

#include <gtest/gtest.h>

namespace {

using namespace uiftest;

TEST(UIFOutlookBarRealInput, RenamingAPageAndChoosingOneOnTheSmallToolBar)
{
    GallerySession s;
    const GallerySession::Started started = s.Start(
        {QStringLiteral("--outlook-test"), QStringLiteral("--lang"), QStringLiteral("en")}, QStringLiteral("OUTLOOK "));
    if (started == GallerySession::Started::NoTools)
        GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    const QStringList at = s.first.split(u' ');
    ASSERT_EQ(at.size(), 5);
    ASSERT_TRUE(s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), at[1], at[2], QStringLiteral("click"),
                      QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                      QStringLiteral("80"), QStringLiteral("1")}));
    ASSERT_TRUE(s.Do({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("Disks")}));
    ASSERT_TRUE(s.Do({QStringLiteral("key"), QStringLiteral("Return")}));
    EXPECT_EQ(s.Line(QStringLiteral("RENAMED ")), QStringLiteral("RENAMED Disks")) << qPrintable(s.seen);
    ASSERT_TRUE(s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), at[3], at[4], QStringLiteral("click"),
                      QStringLiteral("1")}));
    EXPECT_EQ(s.Line(QStringLiteral("PAGE ")), QStringLiteral("PAGE 4")) << qPrintable(s.seen);
    EXPECT_TRUE(s.EndedWell()) << qPrintable(s.seen);
}

} // namespace
