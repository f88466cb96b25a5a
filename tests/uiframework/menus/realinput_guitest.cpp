// Popup menus under a real X server with real input: the widget gallery's
// test mode runs in an Xvfb display, xdotool clicks the toolbar's drop arrow
// and types an item's access key, and the command must arrive.

#include "../support/XvfbSession.h"

#include <gtest/gtest.h>

namespace {

using namespace uiftest;

TEST(UIFPopupMenuRealInput, ClickOnDropArrowAndKeyChooseACommand)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotool.isEmpty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    XServer server;
    ASSERT_TRUE(server.Start(xvfb));
    GalleryProcess gallery;
    ASSERT_TRUE(gallery.Start(server.display, {QStringLiteral("--menu-test"), QStringLiteral("--lang"), QStringLiteral("en")}));
    QProcess& program = gallery.process;
    QString seen;
    const QString drop = WaitForLine(program, QStringLiteral("DROP "), seen);
    ASSERT_FALSE(drop.isEmpty()) << qPrintable(seen + program.readAllStandardError());
    const QStringList at = drop.split(u' ');
    ASSERT_EQ(at.size(), 3);

    const std::optional<QString> found =
        XDoTool(xdotool, server.display,
                {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--name"), QStringLiteral("Widget gallery")});
    ASSERT_TRUE(found && !found->isEmpty());
    const QString window = found->section(u'\n', 0, 0);
    ASSERT_TRUE(XDoTool(xdotool, server.display, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    ASSERT_TRUE(XDoTool(xdotool, server.display,
                        {QStringLiteral("mousemove"), QStringLiteral("--sync"), at[1], at[2], QStringLiteral("click"),
                         QStringLiteral("1")}));
    ASSERT_FALSE(WaitForLine(program, QStringLiteral("POPUP"), seen).isEmpty()) << qPrintable(seen);
    // "&50 %" is the zoom menu's first item.
    ASSERT_TRUE(XDoTool(xdotool, server.display, {QStringLiteral("key"), QStringLiteral("5")}));
    const QString command = WaitForLine(program, QStringLiteral("COMMAND "), seen);
    EXPECT_EQ(command, QStringLiteral("COMMAND 40008")) << qPrintable(seen);
    ASSERT_TRUE(program.waitForFinished(kWaitMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
