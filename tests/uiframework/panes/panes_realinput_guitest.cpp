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
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotool.isEmpty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    const QString gallery = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("widget_gallery"));
    ASSERT_TRUE(QFileInfo::exists(gallery)) << qPrintable(gallery);
    XServer server;
    ASSERT_TRUE(server.Start(xvfb));
    QProcess program;
    StartOnDisplay(program, server.display, gallery,
                   {QStringLiteral("--panes-test"), QStringLiteral("--lang"), QStringLiteral("en")});
    ASSERT_TRUE(program.waitForStarted(kWaitMs));
    QString seen;
    const QString panes = WaitForLine(program, QStringLiteral("PANES "), seen);
    ASSERT_FALSE(panes.isEmpty()) << qPrintable(seen + program.readAllStandardError());
    const QStringList at = panes.split(u' ');
    ASSERT_EQ(at.size(), 5);
    ASSERT_TRUE(XDoTool(xdotool, server.display,
                        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                         QStringLiteral("--name"), QStringLiteral("Widget gallery")}));
    ASSERT_TRUE(XDoTool(xdotool, server.display,
                        {QStringLiteral("mousemove"), QStringLiteral("--sync"), at[1], at[2], QStringLiteral("click"),
                         QStringLiteral("1")}));
    EXPECT_EQ(WaitForLine(program, QStringLiteral("PAGE "), seen), QStringLiteral("PAGE 2")) << qPrintable(seen);
    ASSERT_TRUE(XDoTool(xdotool, server.display,
                        {QStringLiteral("mousemove"), QStringLiteral("--sync"), at[3], at[4], QStringLiteral("click"),
                         QStringLiteral("1")}));
    EXPECT_EQ(WaitForLine(program, QStringLiteral("TASK "), seen), QStringLiteral("TASK 40305")) << qPrintable(seen);
    ASSERT_TRUE(program.waitForFinished(kWaitMs));
    EXPECT_EQ(program.exitCode(), 0);
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(10000);
    }
}

} // namespace
