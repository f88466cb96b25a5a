// Docking as a person meets it, with the real mouse under an X server and a
// window manager (openbox), in the gallery run as a person runs it (its own,
// fresh settings folder):
// - a sub-menu torn off the menu bar and let go in the content stays where
//   it was let go (the window manager may take the button's release away
//   from the drag's grab), floating in the framework's mini frame;
// - the dock arrangement is kept: "Tab options" floated by a double click on
//   its caption, the "Side bars" toolbar dragged off its side (it floats),
//   then File > Exit; the gallery started again shows the same sides, the
//   same floating bars at the same places.

#include "../support/GalleryDriver.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace uiftest;

const QStringList kDockArgs{QStringLiteral("--customize-test"), QStringLiteral("--lang"), QStringLiteral("en")};
constexpr unsigned kDockExitCommand = 0xE141;
const QString kOptionsBar = QStringLiteral("e821"), kSideToolbar = QStringLiteral("e830");

QStringList Dock(const QStringList& state)
{
    QStringList found;
    for (const QString& line : state)
        if (line.startsWith(QLatin1String("STATE DOCK ")))
            found << line;
    return found;
}

QString FloatLine(const QStringList& state, const QString& id)
{
    for (const QString& line : Dock(state))
        if (line.startsWith(QStringLiteral("STATE DOCK float ") + id + u' '))
            return line;
    return {};
}

// Starts the gallery under openbox with fresh settings; false (with the test
// skipped or failed) when it cannot.
bool StartUnderWindowManager(GallerySession& s)
{
    qputenv("XDG_CONFIG_HOME", qfutest::freshDir(QStringLiteral("gallery-config")).toUtf8());
    const GallerySession::Started started = s.Start(kDockArgs, QStringLiteral("CUSTOMIZE ready"));
    if (started == GallerySession::Started::NoTools) {
        ADD_FAILURE() << "skipped: Xvfb, xdotool or openbox is not installed";
        return false;
    }
    EXPECT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    return started == GallerySession::Started::Yes;
}

bool HaveTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty();
}

// Asks for the state until it shows what is wanted; that state, or the
// last one when the time ran out.
QStringList StateWhen(Driver& d, const std::function<bool(const QStringList&)>& wanted)
{
    QElapsedTimer timer;
    timer.start();
    QStringList state = d.State();
    while (!wanted(state) && !state.isEmpty() && timer.elapsed() < kWaitMs)
        state = d.State();
    return state;
}

bool Exit(Driver& d, GallerySession& s)
{
    return d.Click(QStringLiteral("menu:0")) && d.Click(QStringLiteral("item:%1").arg(kDockExitCommand)) &&
           s.EndedWell();
}

TEST(UIFTearOffUnderAWindowManager, ATornOffMenuStaysWhereItWasLetGo)
{
    if (!HaveTools())
        GTEST_SKIP() << "Xvfb, xdotool or openbox is not installed";
    GallerySession s;
    ASSERT_TRUE(StartUnderWindowManager(s));
    Driver d{s};
    // Arrange's tear-off strip dragged to the content and let go there.
    ASSERT_TRUE(d.Click(QStringLiteral("menu:2"))) << qPrintable(s.seen);
    const std::optional<QPoint> strip = d.Where(QStringLiteral("popup.tearoff"));
    const std::optional<QPoint> content = d.Where(QStringLiteral("content"));
    ASSERT_TRUE(strip && content) << qPrintable(s.seen);
    ASSERT_TRUE(d.MoveTo(*strip));
    ASSERT_TRUE(s.Do({QStringLiteral("mousedown"), QStringLiteral("1")}));
    ASSERT_TRUE(d.MoveInSteps(*strip, *strip + QPoint(0, 40)));
    ASSERT_TRUE(d.MoveInSteps(*strip + QPoint(0, 40), *content));
    ASSERT_TRUE(s.Do({QStringLiteral("mouseup"), QStringLiteral("1")}));

    // It floats in a mini frame; moving the mouse on leaves it there.
    // The bar has the first tear-off id of the gallery's pool.
    const QStringList first =
        StateWhen(d, [](const QStringList& state) { return !FloatLine(state, QStringLiteral("ea00")).isEmpty(); });
    const QString dropped = FloatLine(first, QStringLiteral("ea00"));
    ASSERT_FALSE(dropped.isEmpty()) << qPrintable(Dock(first).join(u'\n'));
    EXPECT_TRUE(dropped.endsWith(QLatin1String(" 1"))) << qPrintable(dropped);
    EXPECT_TRUE(Dock(first).contains(QStringLiteral("STATE DOCK torn ea00 floating"))) << qPrintable(Dock(first).join(u'\n'));
    ASSERT_TRUE(d.MoveInSteps(*content, *content + QPoint(150, 90)));
    EXPECT_EQ(FloatLine(d.State(), QStringLiteral("ea00")), dropped) << "the bar no longer follows the mouse";
    EXPECT_TRUE(Exit(d, s)) << qPrintable(s.seen);
}

TEST(UIFDockRestart, TheSidesAndTheFloatingBarsAreThereAfterARestart)
{
    if (!HaveTools())
        GTEST_SKIP() << "Xvfb, xdotool or openbox is not installed";
    GallerySession s;
    ASSERT_TRUE(StartUnderWindowManager(s));
    Driver d{s};
    const QStringList before = Dock(d.State());
    ASSERT_FALSE(before.isEmpty()) << qPrintable(s.seen);
    ASSERT_TRUE(FloatLine(before, kOptionsBar).isEmpty());

    // A double click on the caption of "Tab options" floats it.
    const std::optional<QPoint> caption = d.Where(QStringLiteral("caption:") + kOptionsBar);
    ASSERT_TRUE(caption) << qPrintable(s.seen);
    ASSERT_TRUE(s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(caption->x()),
                      QString::number(caption->y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                      QStringLiteral("2"), QStringLiteral("1")}));
    ASSERT_FALSE(FloatLine(StateWhen(d, [](const QStringList& state) { return !FloatLine(state, kOptionsBar).isEmpty(); }),
                           kOptionsBar)
                     .isEmpty())
        << qPrintable(s.seen);

    // The Side bars toolbar dragged by its gripper into the content floats there.
    const std::optional<QPoint> grip = d.Where(QStringLiteral("grip:") + kSideToolbar);
    const std::optional<QPoint> content = d.Where(QStringLiteral("content"));
    ASSERT_TRUE(grip && content) << qPrintable(s.seen);
    ASSERT_TRUE(d.MoveTo(*grip));
    ASSERT_TRUE(s.Do({QStringLiteral("mousedown"), QStringLiteral("1")}));
    ASSERT_TRUE(d.MoveInSteps(*grip, *content));
    ASSERT_TRUE(s.Do({QStringLiteral("mouseup"), QStringLiteral("1")}));
    // The release reaches the gallery through the X server and the question
    // through its input, in either order: asked until the drop is in and the
    // arrangement holds still.
    QStringList changed =
        Dock(StateWhen(d, [](const QStringList& state) { return !FloatLine(state, kSideToolbar).isEmpty(); }));
    for (QStringList again = Dock(d.State()); again != changed && !again.isEmpty(); again = Dock(d.State()))
        changed = again;
    EXPECT_FALSE(FloatLine(changed, kOptionsBar).isEmpty()) << qPrintable(changed.join(u'\n'));
    EXPECT_FALSE(FloatLine(changed, kSideToolbar).isEmpty()) << qPrintable(changed.join(u'\n'));
    EXPECT_NE(changed, before);

    // File > Exit, and the same again after a restart.
    ASSERT_TRUE(Exit(d, s)) << qPrintable(s.seen);
    ASSERT_TRUE(s.gallery.Start(s.server.display, kDockArgs));
    ASSERT_FALSE(s.Line(QStringLiteral("CUSTOMIZE ready")).isEmpty()) << qPrintable(s.seen);
    // The window manager maps the floating frames after the window.
    EXPECT_EQ(Dock(StateWhen(d, [&](const QStringList& state) { return Dock(state) == changed; })), changed);

    // Docked again by a double click on its frame's caption, and kept so.
    const std::optional<QPoint> frame = d.Where(QStringLiteral("float:") + kSideToolbar);
    ASSERT_TRUE(frame) << qPrintable(s.seen);
    ASSERT_TRUE(s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(frame->x()),
                      QString::number(frame->y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                      QStringLiteral("2"), QStringLiteral("1")}));
    const QStringList docked =
        Dock(StateWhen(d, [](const QStringList& state) { return FloatLine(state, kSideToolbar).isEmpty(); }));
    ASSERT_TRUE(FloatLine(docked, kSideToolbar).isEmpty()) << qPrintable(docked.join(u'\n'));
    ASSERT_TRUE(Exit(d, s)) << qPrintable(s.seen);
    ASSERT_TRUE(s.gallery.Start(s.server.display, kDockArgs));
    ASSERT_FALSE(s.Line(QStringLiteral("CUSTOMIZE ready")).isEmpty()) << qPrintable(s.seen);
    EXPECT_EQ(Dock(StateWhen(d, [&](const QStringList& state) { return Dock(state) == docked; })), docked);
    EXPECT_TRUE(Exit(d, s)) << qPrintable(s.seen);
}

} // namespace
