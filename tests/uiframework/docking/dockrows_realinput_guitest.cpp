// Dock rows with the real mouse and keyboard under an X server: the widget
// gallery's rows test mode runs in an Xvfb display of its own; xdotool drags
// the edge below "Album pages" (once cancelled with Escape, once released)
// and then the Side bars toolbar by its gripper into the column, above
// "Tab options".

#include "../support/XvfbSession.h"

#include <QCoreApplication>
#include <QPoint>

#include <gtest/gtest.h>

namespace {

using namespace uiftest;

// The numbers after a line's word.
QList<int> NumbersOf(const QString& line)
{
    QList<int> out;
    const QStringList words = line.split(u' ');
    for (int i = 1; i < words.size(); ++i)
        out << words[i].toInt();
    return out;
}

QStringList Move(QPoint at)
{
    return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())};
}

// Presses at from and moves to to in steps, the button still down.
bool PressAndMove(GallerySession& s, QPoint from, QPoint to)
{
    if (!s.Do(Move(from) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    for (int step = 1; step <= 6; ++step)
        if (!s.Do(Move(from + (to - from) * step / 6)))
            return false;
    return true;
}

bool Release(GallerySession& s)
{
    return s.Do({QStringLiteral("mouseup"), QStringLiteral("1")});
}

TEST(UIFDockRowsRealInput, AnEdgeDragSizesOnReleaseEscapeCancelsAndAToolbarDropsIntoTheColumn)
{
    GallerySession s;
    const GallerySession::Started started = s.Start(
        {QStringLiteral("--dock-rows-test"), QStringLiteral("--lang"), QStringLiteral("en")}, QStringLiteral("EDGE "));
    if (started == GallerySession::Started::NoTools)
        GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    const QList<int> edge = NumbersOf(s.first);
    const QList<int> grip = NumbersOf(s.Line(QStringLiteral("GRIP ")));
    const QList<int> drop = NumbersOf(s.Line(QStringLiteral("DROP ")));
    ASSERT_EQ(edge.size(), 3) << qPrintable(s.seen);
    ASSERT_EQ(grip.size(), 2) << qPrintable(s.seen);
    ASSERT_EQ(drop.size(), 2) << qPrintable(s.seen);
    const QPoint edgeAt(edge[0], edge[1]);
    const int height = edge[2];

    // 60 pixels down, then Escape: nothing changes.
    ASSERT_TRUE(PressAndMove(s, edgeAt, edgeAt + QPoint(0, 60)));
    ASSERT_TRUE(s.Do({QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(Release(s));
    // 30 pixels down and released: the pages grow by 30.
    ASSERT_TRUE(PressAndMove(s, edgeAt, edgeAt + QPoint(0, 30)));
    ASSERT_TRUE(Release(s));
    EXPECT_EQ(s.Line(QStringLiteral("RESIZED ")), QStringLiteral("RESIZED %1").arg(height + 30)) << qPrintable(s.seen);

    // The toolbar from the column's end to above "Tab options": second place.
    ASSERT_TRUE(PressAndMove(s, QPoint(grip[0], grip[1]), QPoint(drop[0], drop[1])));
    ASSERT_TRUE(Release(s));
    EXPECT_EQ(s.Line(QStringLiteral("ROW ")), QStringLiteral("ROW 1")) << qPrintable(s.seen);
    EXPECT_TRUE(s.EndedWell()) << qPrintable(s.seen);
}

} // namespace
