// Customise mode under a real X server with real input: the widget gallery's
// drag test mode runs in an Xvfb display and xdotool drags a toolbar button
// from one bar to the end of the other; the button must arrive there and
// leave the first bar.

#include "../support/XvfbSession.h"

#include <gtest/gtest.h>

namespace {

using namespace uiftest;

TEST(UIFToolBarRealInput, DragAButtonFromOneBarToAnother)
{
    const DesktopTools tools;
    if (!tools.Present())
        GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    const QString& xdotool = tools.xdotool;
    XServer server;
    ASSERT_TRUE(server.Start(tools.xvfb));
    GalleryProcess gallery;
    ASSERT_TRUE(gallery.Start(server.display,
                              {QStringLiteral("--toolbar-drag-test"), QStringLiteral("--lang"), QStringLiteral("en")}));
    QProcess& program = gallery.process;
    QString seen;
    const QString drag = WaitForLine(program, QStringLiteral("DRAG "), seen);
    ASSERT_FALSE(drag.isEmpty()) << qPrintable(seen + program.readAllStandardError());
    const QStringList at = drag.split(u' ');
    ASSERT_EQ(at.size(), 5);
    const int x1 = at[1].toInt(), y1 = at[2].toInt(), x2 = at[3].toInt(), y2 = at[4].toInt();

    const std::optional<QString> found =
        XDoTool(xdotool, server.display,
                {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--name"), QStringLiteral("Widget gallery")});
    ASSERT_TRUE(found && !found->isEmpty());
    const QString window = found->section(u'\n', 0, 0);
    ASSERT_TRUE(XDoTool(xdotool, server.display, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    auto moveTo = [&](int x, int y) {
        return bool(XDoTool(xdotool, server.display,
                            {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(x),
                             QString::number(y)}));
    };
    // Press on the button and leave it: the drag starts.
    ASSERT_TRUE(moveTo(x1, y1));
    ASSERT_TRUE(XDoTool(xdotool, server.display, {QStringLiteral("mousedown"), QStringLiteral("1")}));
    ASSERT_TRUE(moveTo(x1 + 15, y1 + 3));
    ASSERT_FALSE(WaitForLine(program, QStringLiteral("DRAGGING"), seen).isEmpty()) << qPrintable(seen);
    // Across to the end of the other bar, in steps as a hand moves.
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i)
        ASSERT_TRUE(moveTo(x1 + 15 + (x2 - x1 - 15) * i / kSteps, y1 + 3 + (y2 - y1 - 3) * i / kSteps));
    // The target shows the insertion marker before the button is let go.
    QString over = WaitForLine(program, QStringLiteral("OVER "), seen);
    for (int nudge = 1; over.isEmpty() && nudge <= 3 && program.state() == QProcess::Running; ++nudge) {
        ASSERT_TRUE(moveTo(x2 - nudge, y2)); // an X drag may want one more motion over its target
        over = WaitForLine(program, QStringLiteral("OVER "), seen);
    }
    ASSERT_FALSE(over.isEmpty()) << qPrintable(seen);
    ASSERT_TRUE(XDoTool(xdotool, server.display, {QStringLiteral("mouseup"), QStringLiteral("1")}));
    const QString moved = WaitForLine(program, QStringLiteral("MOVED "), seen);
    ASSERT_FALSE(moved.isEmpty()) << qPrintable(seen + program.readAllStandardError());
    // "Open" (40002) is now the last button of the second bar (its sixth,
    // before the chevron) and gone from the first.
    EXPECT_EQ(moved, QStringLiteral("MOVED 40002 6 -1")) << qPrintable(seen);
    ASSERT_TRUE(program.waitForFinished(kWaitMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
