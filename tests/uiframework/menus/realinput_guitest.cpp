// Popup menus and the menu bar under a real X server with real input: the
// widget gallery's test mode runs in an Xvfb display, xdotool clicks the
// toolbar's drop arrow or walks the menu bar with the keys and types an
// item's access key or Enter, and the command must arrive.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "../support/XvfbSession.h"

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

namespace {

using namespace uiftest;

// The gallery's test mode in an Xvfb display of its own, with its window focused.
class UIFPopupMenuRealInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        const DesktopTools tools;
        if (!tools.Present())
            GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
        xvfb = tools.xvfb;
        xdotool = tools.xdotool;
        const QString gallery = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("widget_gallery"));
        ASSERT_TRUE(QFileInfo::exists(gallery)) << qPrintable(gallery);
        ASSERT_TRUE(server.Start(xvfb));
        StartOnDisplay(program, server.display, gallery,
                       {QStringLiteral("--menu-test"), QStringLiteral("--lang"), QStringLiteral("en")});
        ASSERT_TRUE(program.waitForStarted(kWaitMs));
        drop = WaitForLine(program, QStringLiteral("DROP "), seen);
        ASSERT_FALSE(drop.isEmpty()) << qPrintable(seen + program.readAllStandardError());
        const std::optional<QString> found =
            XDoTool(xdotool, server.display,
                    {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--name"), QStringLiteral("Widget gallery")});
        ASSERT_TRUE(found && !found->isEmpty());
        const QString window = found->section(u'\n', 0, 0);
        ASSERT_TRUE(XDoTool(xdotool, server.display, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    }
    bool Keys(const QStringList& keys)
    {
        return XDoTool(xdotool, server.display, QStringList{QStringLiteral("key")} + keys).has_value();
    }
    // The command the program reports, then its clean exit.
    void ExpectCommand(const QString& expected)
    {
        const QString command = WaitForLine(program, QStringLiteral("COMMAND "), seen);
        EXPECT_EQ(command, expected) << qPrintable(seen);
        ASSERT_TRUE(program.waitForFinished(kWaitMs));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }

    QString xvfb, xdotool;
    XServer server;
    QProcess program;
    QString seen;
    QString drop; // "DROP x y": the zoom button's arrow
};

TEST_F(UIFPopupMenuRealInput, ClickOnDropArrowAndKeyChooseACommand)
{
    const QStringList at = drop.split(u' ');
    ASSERT_EQ(at.size(), 3);
    ASSERT_TRUE(XDoTool(xdotool, server.display,
                        {QStringLiteral("mousemove"), QStringLiteral("--sync"), at[1], at[2], QStringLiteral("click"),
                         QStringLiteral("1")}));
    ASSERT_FALSE(WaitForLine(program, QStringLiteral("POPUP"), seen).isEmpty()) << qPrintable(seen);
    // "&50 %" is the zoom menu's first item.
    ASSERT_TRUE(Keys({QStringLiteral("5")}));
    ExpectCommand(QStringLiteral("COMMAND 40008"));
}

TEST_F(UIFPopupMenuRealInput, AltAndTheArrowsWalkTheMenuBarAndEnterChooses)
{
    // Alt alone focuses the menu bar on File; Right goes to View, Down drops
    // it with "Show grid" selected, Enter chooses it.
    ASSERT_TRUE(Keys({QStringLiteral("alt"), QStringLiteral("Right"), QStringLiteral("Down")}));
    ASSERT_FALSE(WaitForLine(program, QStringLiteral("POPUP"), seen).isEmpty()) << qPrintable(seen);
    ASSERT_TRUE(Keys({QStringLiteral("Return")}));
    ExpectCommand(QStringLiteral("COMMAND 40006"));
}

} // namespace
