// A docked bar floated and docked again with the real mouse under an X
// server: the widget gallery's dock test mode runs in an Xvfb display of its
// own; xdotool drags the options bar's caption into the content (the bar
// floats in a mini frame that follows the mouse), then drags the frame's
// caption back over the dock side, where the bar docks again.

#include "../support/XvfbSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

using namespace uiftest;

// Presses at from, moves to to in steps, releases.
bool Drag(const QString& xdotool, const QString& display, QPoint from, QPoint to)
{
    if (!XDoTool(xdotool, display,
                 {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
                  QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    for (int step = 1; step <= 6; ++step) {
        const QPoint at = from + (to - from) * step / 6;
        if (!XDoTool(xdotool, display,
                     {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                      QString::number(at.y())}))
            return false;
    }
    return bool(XDoTool(xdotool, display, {QStringLiteral("mouseup"), QStringLiteral("1")}));
}

QPoint PointOf(const QString& line)
{
    const QStringList at = line.split(u' ');
    return at.size() == 3 ? QPoint(at[1].toInt(), at[2].toInt()) : QPoint(-1, -1);
}

TEST(UIFDockingRealInput, ADragFloatsADockedBarAndAnotherDocksItAgain)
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
                   {QStringLiteral("--dock-test"), QStringLiteral("--lang"), QStringLiteral("en")});
    ASSERT_TRUE(program.waitForStarted(kWaitMs));
    QString seen;
    const QPoint caption = PointOf(WaitForLine(program, QStringLiteral("BAR "), seen));
    ASSERT_GE(caption.x(), 0) << qPrintable(seen + program.readAllStandardError());
    ASSERT_TRUE(XDoTool(xdotool, server.display,
                        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                         QStringLiteral("--name"), QStringLiteral("Widget gallery")}));
    // Off the side into the content: the bar floats where it was dropped.
    const QPoint dropped = caption + QPoint(420, 120);
    ASSERT_TRUE(Drag(xdotool, server.display, caption, dropped));
    const QPoint frameCaption = PointOf(WaitForLine(program, QStringLiteral("FLOATED "), seen));
    ASSERT_GE(frameCaption.x(), 0) << qPrintable(seen + program.readAllStandardError());
    EXPECT_LE((frameCaption - dropped).manhattanLength(), 60) << "the frame followed the mouse";
    // Back over the side: it docks again.
    ASSERT_TRUE(Drag(xdotool, server.display, frameCaption, caption));
    EXPECT_EQ(WaitForLine(program, QStringLiteral("DOCKED"), seen), QStringLiteral("DOCKED"))
        << qPrintable(seen + program.readAllStandardError());
    ASSERT_TRUE(program.waitForFinished(kWaitMs));
    EXPECT_EQ(program.exitCode(), 0);
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(10000);
    }
}

} // namespace
