// What a person changes in the gallery is there after File > Exit and a
// restart, under a window manager (openbox), with the real mouse: the
// "Text labels" box with the labels it switched on, the outlook bar's count
// of page buttons, the buttons of the content bars as customised, the
// Arrange menu torn off the menu bar (a bar with an id of its own) and the
// colour bar torn off the colour popup and docked at the left side.

#include "../support/GalleryDriver.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace uiftest;

const QStringList kRestartArgs{QStringLiteral("--customize-test"), QStringLiteral("--lang"), QStringLiteral("en")};
constexpr unsigned kExitMenuCommand = 0xE141;

// The state lines a restart must keep.
QStringList Kept(const QStringList& state)
{
    QStringList kept;
    for (const QString& line : state)
        for (const char* prefix : {"STATE LABELSBOX ", "STATE BAR e801 ", "STATE OUTLOOK ", "STATE CONTENTBAR ",
                                   "STATE DOCK torn "})
            if (line.startsWith(QLatin1String(prefix)))
                kept << line;
    return kept;
}

QString Line(const QStringList& state, const QString& prefix)
{
    for (const QString& line : state)
        if (line.startsWith(prefix))
            return line;
    return {};
}

// Presses at from, moves in steps to to and lets go.
bool DragTo(GalleryDriver& d, GallerySession& s, QPoint from, QPoint to)
{
    return d.MoveTo(from) && s.Do({QStringLiteral("mousedown"), QStringLiteral("1")})
           && d.MoveInSteps(from, from + QPoint(0, 12)) && d.MoveInSteps(from + QPoint(0, 12), to)
           && s.Do({QStringLiteral("mouseup"), QStringLiteral("1")});
}

TEST(UIFGalleryRestart, LabelsPageButtonsContentBarsAndTornOffBarsAreKept)
{
    qputenv("XDG_CONFIG_HOME", qfutest::freshDir(QStringLiteral("gallery-config")).toUtf8());
    GallerySession s;
    const GallerySession::Started started = s.Start(kRestartArgs, QStringLiteral("CUSTOMIZE ready"));
    if (started == GallerySession::Started::NoTools)
        GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    GalleryDriver d{s};
    const QStringList fresh = d.State();

    // The toolbar's text labels, switched on with the box.
    ASSERT_TRUE(d.Click(QStringLiteral("labels.box")));
    ASSERT_TRUE(d.StateUntil(QStringLiteral("STATE LABELSBOX "), [](const QString& l) { return l.endsWith(u'1'); }));

    // One page button fewer: the splitter above them dragged down.
    const std::optional<QPoint> splitter = d.Where(QStringLiteral("outlook.splitter"));
    ASSERT_TRUE(splitter) << qPrintable(s.seen);
    ASSERT_TRUE(DragTo(d, s, *splitter, *splitter + QPoint(0, 45)));
    const QString pages = Line(fresh, QStringLiteral("STATE OUTLOOK "));
    ASSERT_TRUE(d.StateUntil(QStringLiteral("STATE OUTLOOK "), [&](const QString& l) { return l != pages; }))
        << qPrintable(pages);

    // The first content bar's first button dragged off the bars in their
    // customise mode: deleted.
    ASSERT_TRUE(d.Click(QStringLiteral("content.customize")));
    const std::optional<QPoint> button = d.Where(QStringLiteral("content.button:e810:0"));
    const std::optional<QPoint> away = d.Where(QStringLiteral("frame.centre"));
    ASSERT_TRUE(button && away) << qPrintable(s.seen);
    QPoint at;
    ASSERT_TRUE(d.StartDrag(*button, at)) << qPrintable(s.seen);
    ASSERT_TRUE(d.MoveInSteps(at, *away + QPoint(0, 200)));
    ASSERT_TRUE(s.Do({QStringLiteral("mouseup"), QStringLiteral("1")}));
    const QString bar = Line(fresh, QStringLiteral("STATE CONTENTBAR e810 "));
    ASSERT_TRUE(d.StateUntil(QStringLiteral("STATE CONTENTBAR e810 "), [&](const QString& l) { return l != bar; }))
        << qPrintable(bar);
    ASSERT_TRUE(d.Click(QStringLiteral("content.customize")));

    // Arrange torn off the menu bar into the content: a bar with an id of
    // its own, floating.
    ASSERT_TRUE(d.Click(QStringLiteral("menu:2")));
    const std::optional<QPoint> strip = d.Where(QStringLiteral("popup.tearoff"));
    const std::optional<QPoint> content = d.Where(QStringLiteral("content"));
    ASSERT_TRUE(strip && content) << qPrintable(s.seen);
    ASSERT_TRUE(DragTo(d, s, *strip, *content));
    ASSERT_TRUE(d.StateUntil(QStringLiteral("STATE DOCK torn "),
                             [](const QString& l) { return l.endsWith(QLatin1String(" floating")); }));
    EXPECT_EQ(Line(d.State(), QStringLiteral("STATE DOCK torn ")), QStringLiteral("STATE DOCK torn ea00 floating"));

    // The colour popup's caption dragged to the left side: docked there.
    ASSERT_TRUE(d.Click(QStringLiteral("colour.arrow")));
    const std::optional<QPoint> caption = d.Where(QStringLiteral("tearoff"));
    const std::optional<QPoint> side = d.Where(QStringLiteral("side.left"));
    ASSERT_TRUE(caption && side) << qPrintable(s.seen);
    ASSERT_TRUE(DragTo(d, s, *caption, *side));
    ASSERT_TRUE(d.StateUntil(QStringLiteral("STATE DOCK torn "),
                             [](const QString& l) { return l.endsWith(QLatin1String(" 59420")); }))
        << qPrintable(d.State().join(u'\n'));

    const QStringList changed = Kept(d.State());
    ASSERT_TRUE(d.Click(QStringLiteral("menu:0")) && d.Click(QStringLiteral("item:%1").arg(kExitMenuCommand)));
    ASSERT_TRUE(s.EndedWell()) << qPrintable(s.seen);
    ASSERT_TRUE(s.gallery.Start(s.server.display, kRestartArgs));
    ASSERT_FALSE(s.Line(QStringLiteral("CUSTOMIZE ready")).isEmpty()) << qPrintable(s.seen);
    // The window manager maps the floating frames after the window.
    QElapsedTimer timer;
    timer.start();
    QStringList again = Kept(d.State());
    while (again != changed && !again.isEmpty() && timer.elapsed() < kWaitMs)
        again = Kept(d.State());
    EXPECT_EQ(again, changed) << qPrintable(again.join(u'\n')) << "\n---\n" << qPrintable(changed.join(u'\n'));
}

} // namespace
