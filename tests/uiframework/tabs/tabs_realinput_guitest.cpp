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
                   {QStringLiteral("--tabs-test"), QStringLiteral("--lang"), QStringLiteral("en")});
    ASSERT_TRUE(program.waitForStarted(kWaitMs));
    QString seen;
    const QString tabs = WaitForLine(program, QStringLiteral("TABS "), seen);
    ASSERT_FALSE(tabs.isEmpty()) << qPrintable(seen + program.readAllStandardError());
    const QStringList at = tabs.split(u' ');
    ASSERT_EQ(at.size(), 5);
    ASSERT_TRUE(XDoTool(xdotool, server.display,
                        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                         QStringLiteral("--name"), QStringLiteral("Widget gallery")}));
    // Press on the first tab, move across in steps, release over the third.
    ASSERT_TRUE(XDoTool(xdotool, server.display,
                        {QStringLiteral("mousemove"), QStringLiteral("--sync"), at[1], at[2], QStringLiteral("mousedown"),
                         QStringLiteral("1")}));
    const int x0 = at[1].toInt(), x1 = at[3].toInt();
    for (int step = 1; step <= 4; ++step) {
        const int x = x0 + (x1 - x0) * step / 4;
        ASSERT_TRUE(XDoTool(xdotool, server.display,
                            {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(x), at[4]}));
    }
    ASSERT_TRUE(XDoTool(xdotool, server.display, {QStringLiteral("mouseup"), QStringLiteral("1")}));
    // Dropped on the right half of tab 2: the place after it.
    EXPECT_EQ(WaitForLine(program, QStringLiteral("MOVED "), seen), QStringLiteral("MOVED 0 3")) << qPrintable(seen);
    ASSERT_TRUE(program.waitForFinished(kWaitMs));
    EXPECT_EQ(program.exitCode(), 0);
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(10000);
    }
}

} // namespace
