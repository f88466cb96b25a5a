// A docked bar floated and docked again with the real mouse under an X
// server: the widget gallery's dock test mode runs in an Xvfb display of its
// own; xdotool drags the options bar's caption into the content (the bar
// floats in a mini frame that follows the mouse), then drags the frame's
// caption back over the dock side, where the bar docks again in the column
// under the cursor. A drag of the floating frame's corner in between
// resizes it.

#include "../support/XvfbSession.h"

#include <QCoreApplication>
#include <QPoint>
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
    GallerySession s;
    const GallerySession::Started started =
        s.Start({QStringLiteral("--dock-test"), QStringLiteral("--lang"), QStringLiteral("en")}, QStringLiteral("BAR "));
    if (started == GallerySession::Started::NoTools)
        GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    const QPoint caption = PointOf(s.first);
    ASSERT_GE(caption.x(), 0) << qPrintable(s.seen);
    // Off the side into the content: the bar floats where it was dropped.
    const QPoint dropped = caption + QPoint(420, 120);
    ASSERT_TRUE(Drag(s.xdotool, s.server.display, caption, dropped));
    const QPoint frameCaption = PointOf(s.Line(QStringLiteral("FLOATED ")));
    ASSERT_GE(frameCaption.x(), 0) << qPrintable(s.seen);
    EXPECT_LE((frameCaption - dropped).manhattanLength(), 60) << "the frame followed the mouse";
    // Back over the side: it docks again, into the column under the cursor
    // (not a column of its own).
    ASSERT_TRUE(Drag(s.xdotool, s.server.display, frameCaption, caption));
    EXPECT_EQ(s.Line(QStringLiteral("DOCKED")), QStringLiteral("DOCKED")) << qPrintable(s.seen);
    EXPECT_EQ(s.Line(QStringLiteral("PLACE ")), QStringLiteral("PLACE 0 1")) << qPrintable(s.seen);
    EXPECT_TRUE(s.EndedWell()) << qPrintable(s.seen);
}

TEST(UIFDockingRealInput, EscapeDuringAFramesDragOverTheSideLeavesItFloatingWhereItWas)
{
    GallerySession s;
    const GallerySession::Started started =
        s.Start({QStringLiteral("--dock-test"), QStringLiteral("--lang"), QStringLiteral("en")}, QStringLiteral("BAR "));
    if (started == GallerySession::Started::NoTools)
        GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    const QPoint caption = PointOf(s.first);
    ASSERT_GE(caption.x(), 0) << qPrintable(s.seen);
    ASSERT_TRUE(Drag(s.xdotool, s.server.display, caption, caption + QPoint(420, 120)));
    const QPoint frameCaption = PointOf(s.Line(QStringLiteral("FLOATED ")));
    ASSERT_GE(frameCaption.x(), 0) << qPrintable(s.seen);
    // Over the side with the button down, then Escape and the release.
    ASSERT_TRUE(XDoTool(s.xdotool, s.server.display,
                        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(frameCaption.x()),
                         QString::number(frameCaption.y()), QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 6; ++step) {
        const QPoint at = frameCaption + (caption - frameCaption) * step / 6;
        ASSERT_TRUE(XDoTool(s.xdotool, s.server.display,
                            {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                             QString::number(at.y())}));
    }
    ASSERT_TRUE(XDoTool(s.xdotool, s.server.display, {QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(XDoTool(s.xdotool, s.server.display, {QStringLiteral("mouseup"), QStringLiteral("1")}));
    EXPECT_EQ(PointOf(s.Line(QStringLiteral("CANCELLED "))), frameCaption) << qPrintable(s.seen);
    // Still floating where it was: a drag from there docks it.
    ASSERT_TRUE(Drag(s.xdotool, s.server.display, frameCaption, caption));
    EXPECT_EQ(s.Line(QStringLiteral("DOCKED")), QStringLiteral("DOCKED")) << qPrintable(s.seen);
    EXPECT_TRUE(s.EndedWell()) << qPrintable(s.seen);
}

TEST(UIFDockingRealInput, ADragOfTheFloatingFramesCornerResizesIt)
{
    GallerySession s;
    const GallerySession::Started started =
        s.Start({QStringLiteral("--dock-test"), QStringLiteral("--lang"), QStringLiteral("en")}, QStringLiteral("BAR "));
    if (started == GallerySession::Started::NoTools)
        GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    const QPoint caption = PointOf(s.first);
    ASSERT_GE(caption.x(), 0) << qPrintable(s.seen);
    ASSERT_TRUE(Drag(s.xdotool, s.server.display, caption, caption + QPoint(420, 120)));
    const QPoint frameCaption = PointOf(s.Line(QStringLiteral("FLOATED ")));
    const QPoint corner = PointOf(s.Line(QStringLiteral("CORNER ")));
    const QPoint size = PointOf(s.Line(QStringLiteral("SIZE ")));
    ASSERT_GE(corner.x(), 0) << qPrintable(s.seen);
    ASSERT_GT(size.x(), 0) << qPrintable(s.seen);
    // Larger by the drag, the top-left where it was.
    ASSERT_TRUE(Drag(s.xdotool, s.server.display, corner, corner + QPoint(60, 40)));
    EXPECT_EQ(PointOf(s.Line(QStringLiteral("RESIZED "))), size + QPoint(60, 40)) << qPrintable(s.seen);
    // Its caption did not move: a drag of it docks the bar again.
    ASSERT_TRUE(Drag(s.xdotool, s.server.display, frameCaption, caption));
    EXPECT_EQ(s.Line(QStringLiteral("DOCKED")), QStringLiteral("DOCKED")) << qPrintable(s.seen);
    EXPECT_TRUE(s.EndedWell()) << qPrintable(s.seen);
}

} // namespace
