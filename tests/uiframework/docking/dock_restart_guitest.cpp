// Docking as a person meets it, with the real mouse under an X server and a
// window manager (openbox), in the gallery run as a person runs it (its own,
// fresh settings folder):
// - a sub-menu torn off the menu bar and let go in the content stays where
//   it was let go (the window manager may take the button's release away
//   from the drag's grab), floating in the framework's mini frame;
// - the dock arrangement is kept: "Tab options" floated by a double click on
//   its caption, the "Side bars" toolbar dragged off its side (it floats),
//   then File > Exit; the gallery started again shows the same sides, the
//   same floating bars at the same places;
// - with nothing floated, the panels of the dock sides keep their sizes and
//   the window its size across a restart, in English and in German.

#include "../support/GalleryDriver.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cstdlib>

namespace {

using namespace uiftest;

const QStringList kDockArgs{QStringLiteral("--customize-test"), QStringLiteral("--lang"), QStringLiteral("en")};
constexpr unsigned kDockExitCommand = 0xE141;
constexpr unsigned kCustomizeCommand = 40120;
const QString kOptionsBar = QStringLiteral("e821"), kSideToolbar = QStringLiteral("e830"),
              kFrameToolbar = QStringLiteral("e801");

QStringList Dock(const QStringList& state)
{
    QStringList found;
    for (const QString& line : state)
        if (line.startsWith(QLatin1String("STATE DOCK ")))
            found << line;
    return found;
}

std::string Text(const QStringList& lines)
{
    return lines.join(u'\n').toStdString();
}

// What a restart keeps of the arrangement and the toolbar options.
QStringList Kept(const QStringList& state)
{
    return Dock(state) + Starting(state, QStringLiteral("STATE OPTIONS ")) + Starting(state, QStringLiteral("STATE RESET "));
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
bool StartUnderWindowManager(GallerySession& s, const QStringList& args = kDockArgs)
{
    qputenv("XDG_CONFIG_HOME", qfutest::freshDir(QStringLiteral("gallery-config")).toUtf8());
    const GallerySession::Started started = s.Start(args, QStringLiteral("CUSTOMIZE ready"));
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

// Asks until the state shows what is wanted and then holds still (the
// release of a drag reaches the gallery through the X server and the
// question through its input, in either order); that state.
QStringList Settled(Driver& d, const std::function<bool(const QStringList&)>& wanted)
{
    QStringList state = d.StateWhen(wanted);
    QElapsedTimer timer;
    timer.start();
    for (QStringList again = d.State(); Kept(again) != Kept(state) && !again.isEmpty() && timer.elapsed() < kWaitMs;
         again = d.State())
        state = again;
    return state;
}

// Presses on the gripper and moves a little at a time until the gallery
// tells that the drag runs (the press and the moves reach it through the
// X server, maybe late), then on into the content in steps and lets go.
bool DragGripperToContent(Driver& d, GallerySession& s, const QString& id)
{
    const std::optional<QPoint> grip = d.Where(QStringLiteral("grip:") + id);
    const std::optional<QPoint> content = d.Where(QStringLiteral("content"));
    QPoint at;
    return grip && content && d.StartDrag(*grip, at) && d.MoveInSteps(at, *content) &&
           s.Do({QStringLiteral("mouseup"), QStringLiteral("1")}) &&
           d.Until("DRAGGING", QStringLiteral("DRAGGING "),
                   [](const QString& a) { return a == QLatin1String("DRAGGING 0"); }, kWaitMs);
}

// Asks until the check holds, for at most ms; whether it held.
bool HoldsWithin(const std::function<bool()>& check, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        if (check())
            return true;
    return false;
}

// Clicks the named control until the check holds: a click aimed at a
// window the window manager is still placing may land beside it. Given
// again only while the check does not hold after a while.
bool ClickUntil(Driver& d, const QString& name, const std::function<bool()>& check)
{
    constexpr int kAnswerMs = 5000;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kWaitMs)
        if (!d.Click(name) || HoldsWithin(check, kAnswerMs))
            return check();
    return false;
}

// Double clicks at the named place until the state shows what is wanted.
// The two clicks are two events of the X server, stamped by its clock: on a
// busy machine they may lie further apart than the double-click time, and
// the gallery sees two clicks. The double click is given again while the
// place is still there (once it took, the place goes: a bar that floated
// has no docked caption, a bar docked no floating frame).
bool DoubleClickUntil(Driver& d, GallerySession& s, const QString& name,
                      const std::function<bool(const QStringList&)>& wanted)
{
    constexpr int kAnswerMs = 5000; // how long a double click is given to show
    QElapsedTimer timer;
    timer.start();
    for (std::optional<QPoint> at = d.Where(name); at && timer.elapsed() < kWaitMs; at = d.WhereNow(name)) {
        if (!s.Do({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at->x()),
                   QString::number(at->y()), QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                   QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")}))
            return false;
        QElapsedTimer attempt;
        attempt.start();
        while (attempt.elapsed() < kAnswerMs) {
            const QStringList state = d.State();
            if (state.isEmpty())
                return false;
            if (wanted(state))
                return true;
        }
    }
    return wanted(d.StateWhen(wanted));
}

bool Exit(Driver& d, GallerySession& s)
{
    return d.Click(QStringLiteral("menu:0")) && d.Click(QStringLiteral("item:%1").arg(kDockExitCommand)) &&
           s.EndedWell();
}

// File > Exit, and the gallery started again with the same settings.
bool ExitAndRestart(Driver& d, GallerySession& s, const QStringList& args = kDockArgs)
{
    return Exit(d, s) && s.gallery.Start(s.server.display, args) &&
           !s.Line(QStringLiteral("CUSTOMIZE ready")).isEmpty();
}

// The sizes of the sides' shown panels ("SIZES side <id> <bar>=<w>x<h>,...")
// and of the window ("WINDOW <w>x<h>"), as lines.
QStringList Sizes(const QStringList& state)
{
    return Starting(state, QStringLiteral("STATE SIZES ")) + Starting(state, QStringLiteral("STATE WINDOW "));
}

// The sizes once two answers in a row tell the same (the window manager may
// still be fitting the window when it first shows).
QStringList SteadySizes(Driver& d)
{
    QStringList sizes = Sizes(d.State());
    QElapsedTimer timer;
    timer.start();
    for (QStringList again = Sizes(d.State()); again != sizes && !again.isEmpty() && timer.elapsed() < kWaitMs;
         again = Sizes(d.State()))
        sizes = again;
    return sizes;
}

// Whether two size lines name the same panels in the same order with
// sizes at most two pixels apart (a side shares out its length a pixel at
// a time).
bool SizesMatch(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const QStringList x = a[i].split(QRegularExpression(QStringLiteral("[ ,=x]")));
        const QStringList y = b[i].split(QRegularExpression(QStringLiteral("[ ,=x]")));
        if (x.size() != y.size())
            return false;
        for (int j = 0; j < x.size(); ++j) {
            bool xNumber = false, yNumber = false;
            const int xv = x[j].toInt(&xNumber), yv = y[j].toInt(&yNumber);
            if (xNumber != yNumber || (xNumber ? std::abs(xv - yv) > 2 : x[j] != y[j]))
                return false;
        }
    }
    return true;
}

// Nothing floated: after File > Exit and a restart "Album pages", "Tab
// options" and "Shortcuts" have the sizes they had, and the window too,
// also after the window was made shorter.
void ExpectSizesKept(const QString& language)
{
    const QStringList args{QStringLiteral("--customize-test"), QStringLiteral("--lang"), language};
    GallerySession s;
    ASSERT_TRUE(StartUnderWindowManager(s, args));
    Driver d{s};
    const QStringList before = SteadySizes(d);
    ASSERT_EQ(Starting(before, QStringLiteral("STATE WINDOW ")).size(), 1) << qPrintable(before.join(u'\n'));
    ASSERT_TRUE(Starting(before, QStringLiteral("STATE SIZES side ")).join(u' ').contains(QLatin1String("e821=")))
        << qPrintable(before.join(u'\n'));

    ASSERT_TRUE(ExitAndRestart(d, s, args)) << qPrintable(s.seen);
    const QStringList after = SteadySizes(d);
    EXPECT_TRUE(SizesMatch(after, before)) << "before:\n" << Text(before) << "\nafter:\n" << Text(after);

    // The window made 120 pixels shorter through the window manager: the
    // side shares out less length, and a restart keeps that too.
    const QString window = Starting(after, QStringLiteral("STATE WINDOW ")).value(0);
    const QStringList size = window.section(u' ', 2).split(u'x');
    ASSERT_EQ(size.size(), 2) << qPrintable(window);
    const QString shorter = QStringLiteral("STATE WINDOW %1x%2").arg(size[0]).arg(size[1].toInt() - 120);
    // The gallery's window: its process's shown window with a name.
    ASSERT_TRUE(s.Do({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--all"),
                      QStringLiteral("--pid"), QString::number(s.gallery.process.processId()), QStringLiteral("--name"),
                      QStringLiteral("."), QStringLiteral("windowsize"), size[0], QString::number(size[1].toInt() - 120)}));
    const QStringList resized = Sizes(d.StateWhen([&](const QStringList& state) {
        return Starting(state, QStringLiteral("STATE WINDOW ")).value(0) == shorter;
    }));
    ASSERT_TRUE(resized.contains(shorter)) << Text(resized);
    const QStringList settled = SteadySizes(d);
    EXPECT_FALSE(SizesMatch(settled, before)) << "the side gave its panels less room";
    ASSERT_TRUE(ExitAndRestart(d, s, args)) << qPrintable(s.seen);
    const QStringList again = SteadySizes(d);
    EXPECT_TRUE(SizesMatch(again, settled)) << "before:\n" << Text(settled) << "\nafter:\n" << Text(again);
    EXPECT_TRUE(Exit(d, s)) << qPrintable(s.seen);
}

TEST(UIFDockRestart, ThePanelsAndTheWindowKeepTheirSizesInEnglish)
{
    if (!HaveTools())
        GTEST_SKIP() << "Xvfb, xdotool or openbox is not installed";
    ExpectSizesKept(QStringLiteral("en"));
}

TEST(UIFDockRestart, ThePanelsAndTheWindowKeepTheirSizesInGerman)
{
    if (!HaveTools())
        GTEST_SKIP() << "Xvfb, xdotool or openbox is not installed";
    ExpectSizesKept(QStringLiteral("de"));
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
        d.StateWhen([](const QStringList& state) { return !FloatLine(state, QStringLiteral("ea00")).isEmpty(); });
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
    ASSERT_TRUE(DoubleClickUntil(d, s, QStringLiteral("caption:") + kOptionsBar,
                                 [](const QStringList& state) { return !FloatLine(state, kOptionsBar).isEmpty(); }))
        << qPrintable(s.seen);

    // The Side bars toolbar dragged by its gripper into the content floats there.
    ASSERT_TRUE(DragGripperToContent(d, s, kSideToolbar)) << qPrintable(s.seen);
    const QStringList changed =
        Dock(Settled(d, [](const QStringList& state) { return !FloatLine(state, kSideToolbar).isEmpty(); }));
    EXPECT_FALSE(FloatLine(changed, kOptionsBar).isEmpty()) << qPrintable(changed.join(u'\n'));
    EXPECT_FALSE(FloatLine(changed, kSideToolbar).isEmpty()) << qPrintable(changed.join(u'\n'));
    EXPECT_NE(changed, before);

    // File > Exit, and the same again after a restart.
    ASSERT_TRUE(ExitAndRestart(d, s)) << qPrintable(s.seen);
    // The window manager maps the floating frames after the window.
    EXPECT_EQ(Text(Dock(d.StateWhen([&](const QStringList& state) { return Dock(state) == changed; }))),
              Text(changed));

    // Docked again by a double click on its frame's caption, and kept so.
    EXPECT_TRUE(DoubleClickUntil(d, s, QStringLiteral("float:") + kSideToolbar,
                                 [](const QStringList& state) { return FloatLine(state, kSideToolbar).isEmpty(); }))
        << qPrintable(s.seen);
    const QStringList docked =
        Dock(d.StateWhen([](const QStringList& state) { return FloatLine(state, kSideToolbar).isEmpty(); }));
    ASSERT_TRUE(FloatLine(docked, kSideToolbar).isEmpty()) << qPrintable(docked.join(u'\n'));
    ASSERT_TRUE(ExitAndRestart(d, s)) << qPrintable(s.seen);
    EXPECT_EQ(Text(Dock(d.StateWhen([&](const QStringList& state) { return Dock(state) == docked; }))),
              Text(docked));
    EXPECT_TRUE(Exit(d, s)) << qPrintable(s.seen);
}

// A toolbar floated off the frame's bar rows by its gripper floats at the
// same place after a restart, with large icons and Look 2000 still on and
// its reset items as they were; a double click on its frame's caption docks
// it back in the row it came from, and it stays there after a restart.
TEST(UIFDockRestart, AToolbarFloatedOffTheRowsFloatsThereAfterARestart)
{
    if (!HaveTools())
        GTEST_SKIP() << "Xvfb, xdotool or openbox is not installed";
    GallerySession s;
    ASSERT_TRUE(StartUnderWindowManager(s));
    Driver d{s};
    const QStringList before = d.State();
    const QString rows = Starting(before, QStringLiteral("STATE DOCK rows ")).value(0);
    ASSERT_TRUE(rows.contains(kFrameToolbar)) << qPrintable(rows);

    // The classic look (Alt+K to the look list, Home), then large icons and
    // Look 2000 on the customisation sheet's Options page.
    ASSERT_TRUE(d.Keys({QStringLiteral("alt+k")}));
    ASSERT_TRUE(d.Keys({QStringLiteral("Home")}));
    ASSERT_TRUE(d.StateUntil(QStringLiteral("STATE OPTIONS look=CUIFVisualManager "), [](const QString&) { return true; }));
    ASSERT_TRUE(d.Click(QStringLiteral("menu:1"))) << qPrintable(s.seen);
    ASSERT_TRUE(d.Click(QStringLiteral("item:%1").arg(kCustomizeCommand))) << qPrintable(s.seen);
    ASSERT_TRUE(ClickUntil(d, QStringLiteral("tab:options"),
                           [&] { return d.WhereNow(QStringLiteral("options.large")).has_value(); }));
    ASSERT_TRUE(ClickUntil(d, QStringLiteral("options.large"),
                           [&] { return d.StateLine(QStringLiteral("OPTIONS ")).contains(QLatin1String(" large=1 ")); }));
    ASSERT_TRUE(ClickUntil(d, QStringLiteral("options.look2000"), [&] {
        return d.StateLine(QStringLiteral("OPTIONS ")).endsWith(QLatin1String(" look2000=1"));
    }));
    ASSERT_TRUE(ClickUntil(d, QStringLiteral("sheet.close"),
                           [&] { return !d.WhereNow(QStringLiteral("sheet.close")).has_value(); }));

    // The frame's toolbar dragged by its gripper into the content floats there.
    ASSERT_TRUE(DragGripperToContent(d, s, kFrameToolbar)) << qPrintable(s.seen);
    const QStringList changed =
        Kept(Settled(d, [](const QStringList& state) { return !FloatLine(state, kFrameToolbar).isEmpty(); }));
    ASSERT_FALSE(FloatLine(changed, kFrameToolbar).isEmpty()) << qPrintable(changed.join(u'\n'));
    EXPECT_FALSE(Starting(changed, QStringLiteral("STATE DOCK rows ")).value(0).contains(kFrameToolbar));
    EXPECT_EQ(Text(Starting(changed, QStringLiteral("STATE RESET "))), Text(Starting(before, QStringLiteral("STATE RESET "))));

    // File > Exit, and the same again after a restart.
    ASSERT_TRUE(ExitAndRestart(d, s)) << qPrintable(s.seen);
    EXPECT_EQ(Text(Kept(d.StateWhen([&](const QStringList& state) { return Kept(state) == changed; }))),
              Text(changed));

    // Docked again by a double click on its frame's caption: in its row.
    EXPECT_TRUE(DoubleClickUntil(d, s, QStringLiteral("float:") + kFrameToolbar,
                                 [](const QStringList& state) { return FloatLine(state, kFrameToolbar).isEmpty(); }))
        << qPrintable(s.seen);
    const QStringList docked =
        Kept(Settled(d, [](const QStringList& state) { return FloatLine(state, kFrameToolbar).isEmpty(); }));
    EXPECT_EQ(Starting(docked, QStringLiteral("STATE DOCK rows ")).value(0).toStdString(), rows.toStdString());
    ASSERT_TRUE(ExitAndRestart(d, s)) << qPrintable(s.seen);
    EXPECT_EQ(Text(Kept(d.StateWhen([&](const QStringList& state) { return Kept(state) == docked; }))),
              Text(docked));
    EXPECT_TRUE(Exit(d, s)) << qPrintable(s.seen);
}

} // namespace
