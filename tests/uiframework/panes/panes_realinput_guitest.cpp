// The outlook bar and the tasks pane under the real mouse of an X server:
// the widget gallery's panes test mode runs in an Xvfb display of its own,
// xdotool clicks the second outlook page's button and then the first task
// of the tasks pane, and the gallery must report the page and the command.

#include "../support/XvfbSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

using namespace uiftest;

TEST(UIFPanesRealInput, ClickingAPageButtonAndATask)
{
    GallerySession s;
    const GallerySession::Started started =
        s.Start({QStringLiteral("--panes-test"), QStringLiteral("--lang"), QStringLiteral("en")}, QStringLiteral("PANES "));
    if (started == GallerySession::Started::NoTools)
        GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    const QStringList at = s.first.split(u' ');
    ASSERT_EQ(at.size(), 5);
    ASSERT_TRUE(s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), at[1], at[2], QStringLiteral("click"),
                      QStringLiteral("1")}));
    EXPECT_EQ(s.Line(QStringLiteral("PAGE ")), QStringLiteral("PAGE 2")) << qPrintable(s.seen);
    ASSERT_TRUE(s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), at[3], at[4], QStringLiteral("click"),
                      QStringLiteral("1")}));
    EXPECT_EQ(s.Line(QStringLiteral("TASK ")), QStringLiteral("TASK 40305")) << qPrintable(s.seen);
    EXPECT_TRUE(s.EndedWell()) << qPrintable(s.seen);
}

} // namespace
