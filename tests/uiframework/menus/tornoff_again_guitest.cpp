// Menus torn off with the real mouse under a window manager (openbox): the
// Arrange menu torn off the frame toolbar's "Menu" button is a bar with an
// id of the tear-off range (the menu bar's Arrange is the same menu, so the
// same id), docks like any bar and is there after File > Exit and a
// restart; a menu torn off again brings its bar rather than a second one,
// and Escape during that drag puts the bar back where it was. The MDI
// gallery's menus take their ids from the same range: a menu torn off there
// is kept over a restart too, and tearing it off again brings its bar; its
// window keeps the size the user gave it.

#include "../support/GalleryDriver.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace uiftest;

const QStringList kArgs{QStringLiteral("--customize-test"), QStringLiteral("--lang"), QStringLiteral("en")};
const QStringList kMdiArgs = kArgs + QStringList{QStringLiteral("--mdi")};
constexpr unsigned kExitMenuCommand = 0xE141;
constexpr int kArrangeEntry = 2; // File, View, Arrange in the main menu

// Presses at from, moves in steps to to and lets go.
bool DragTo(GalleryDriver& d, GallerySession& s, QPoint from, QPoint to)
{
    return d.MoveTo(from) && s.Do({QStringLiteral("mousedown"), QStringLiteral("1")})
           && d.MoveInSteps(from, from + QPoint(0, 12)) && d.MoveInSteps(from + QPoint(0, 12), to)
           && s.Do({QStringLiteral("mouseup"), QStringLiteral("1")});
}

// Opens Arrange from the toolbar's "Menu" button; the point of its tear-off strip.
std::optional<QPoint> ArrangeStripFromMenuButton(GalleryDriver& d)
{
    if (!d.Click(QStringLiteral("toolbar.menu")) || !d.Click(QStringLiteral("popup.index:%1").arg(kArrangeEntry)))
        return std::nullopt;
    return d.Where(QStringLiteral("popup.tearoff"));
}

// Waits until the torn-off bars are the wanted lines.
bool TornOffAre(GalleryDriver& d, const QStringList& wanted)
{
    const auto torn = [](const QStringList& state) { return state.filter(QStringLiteral("STATE DOCK torn ")); };
    return torn(d.StateWhen([&](const QStringList& state) { return torn(state) == wanted; })) == wanted;
}

// The gallery started with its arguments in a fresh settings folder.
class TornOffGallery : public ::testing::Test {
protected:
    explicit TornOffGallery(const QStringList& args) : args(args) {}
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", qfutest::freshDir(QStringLiteral("gallery-config")).toUtf8());
        const GallerySession::Started started = s.Start(args, QStringLiteral("CUSTOMIZE ready"));
        if (started == GallerySession::Started::NoTools)
            GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
        ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    }
    // File > Exit, then the gallery started again with the same arguments.
    void ExitAndRestart()
    {
        ASSERT_TRUE(d.Click(QStringLiteral("menu:0")) && d.Click(QStringLiteral("item:%1").arg(kExitMenuCommand)));
        ASSERT_TRUE(s.EndedWell()) << qPrintable(s.seen);
        ASSERT_TRUE(s.gallery.Start(s.server.display, args));
        ASSERT_FALSE(s.Line(QStringLiteral("CUSTOMIZE ready")).isEmpty()) << qPrintable(s.seen);
    }
    const QStringList args;
    GallerySession s;
    GalleryDriver d{s};
};

class UIFTornOffAgain : public TornOffGallery {
protected:
    UIFTornOffAgain() : TornOffGallery(kArgs) {}
};

class UIFTornOffMdi : public TornOffGallery {
protected:
    UIFTornOffMdi() : TornOffGallery(kMdiArgs) {}
};

TEST_F(UIFTornOffAgain, MenuButtonsTornOffMenuHasItsIdDocksAndIsKept)
{
    const std::optional<QPoint> strip = ArrangeStripFromMenuButton(d);
    const std::optional<QPoint> content = d.Where(QStringLiteral("content"));
    ASSERT_TRUE(strip && content) << qPrintable(s.seen);
    ASSERT_TRUE(DragTo(d, s, *strip, *content));
    ASSERT_TRUE(TornOffAre(d, {QStringLiteral("STATE DOCK torn ea00 floating")}))
        << qPrintable(d.State().join(u'\n'));

    // Its floating frame's caption dragged onto the left side docks it there.
    const std::optional<QPoint> caption = d.Where(QStringLiteral("float:ea00"));
    const std::optional<QPoint> side = d.Where(QStringLiteral("side.left"));
    ASSERT_TRUE(caption && side) << qPrintable(s.seen);
    ASSERT_TRUE(DragTo(d, s, *caption, *side));
    ASSERT_TRUE(TornOffAre(d, {QStringLiteral("STATE DOCK torn ea00 59420")})) << qPrintable(d.State().join(u'\n'));

    ExitAndRestart();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(TornOffAre(d, {QStringLiteral("STATE DOCK torn ea00 59420")})) << qPrintable(d.State().join(u'\n'));
}

TEST_F(UIFTornOffAgain, TearingOffAgainBringsTheBarAndEscapePutsItBack)
{
    // Arrange torn off the menu bar, floating in the content.
    ASSERT_TRUE(d.Click(QStringLiteral("menu:%1").arg(kArrangeEntry)));
    std::optional<QPoint> strip = d.Where(QStringLiteral("popup.tearoff"));
    const std::optional<QPoint> content = d.Where(QStringLiteral("content"));
    ASSERT_TRUE(strip && content) << qPrintable(s.seen);
    ASSERT_TRUE(DragTo(d, s, *strip, *content));
    const QStringList one{QStringLiteral("STATE DOCK torn ea00 floating")};
    ASSERT_TRUE(TornOffAre(d, one)) << qPrintable(d.State().join(u'\n'));
    const std::optional<QPoint> first = d.Where(QStringLiteral("float:ea00"));
    ASSERT_TRUE(first);

    // Torn off again from the "Menu" button, 150 px further down: the same
    // bar moves there, no second one appears.
    strip = ArrangeStripFromMenuButton(d);
    ASSERT_TRUE(strip) << qPrintable(s.seen);
    ASSERT_TRUE(DragTo(d, s, *strip, *content + QPoint(0, 150)));
    ASSERT_TRUE(TornOffAre(d, one)) << qPrintable(d.State().join(u'\n'));
    QElapsedTimer timer;
    timer.start();
    std::optional<QPoint> moved = d.Where(QStringLiteral("float:ea00"));
    while (moved && moved->y() < first->y() + 100 && timer.elapsed() < kWaitMs)
        moved = d.Where(QStringLiteral("float:ea00"));
    ASSERT_TRUE(moved);
    EXPECT_GE(moved->y(), first->y() + 100) << first->y();
    EXPECT_EQ(d.State().filter(QStringLiteral("STATE DOCK float ea00 ")).size(), 1);

    // Docked at the left side, then torn off the menu bar once more and the
    // drag ended by Escape: the bar is back at the left side, still one.
    const std::optional<QPoint> side = d.Where(QStringLiteral("side.left"));
    ASSERT_TRUE(side);
    ASSERT_TRUE(DragTo(d, s, *moved, *side));
    const QStringList docked{QStringLiteral("STATE DOCK torn ea00 59420")};
    ASSERT_TRUE(TornOffAre(d, docked)) << qPrintable(d.State().join(u'\n'));
    ASSERT_TRUE(d.Click(QStringLiteral("menu:%1").arg(kArrangeEntry)));
    strip = d.Where(QStringLiteral("popup.tearoff"));
    ASSERT_TRUE(strip) << qPrintable(s.seen);
    ASSERT_TRUE(d.MoveTo(*strip) && s.Do({QStringLiteral("mousedown"), QStringLiteral("1")}));
    ASSERT_TRUE(d.MoveInSteps(*strip, *content));
    ASSERT_TRUE(d.StateUntil(QStringLiteral("STATE DOCK torn "),
                             [](const QString& l) { return l.endsWith(QLatin1String(" floating")); }));
    ASSERT_TRUE(d.Keys({QStringLiteral("Escape")}));
    ASSERT_TRUE(s.Do({QStringLiteral("mouseup"), QStringLiteral("1")}));
    EXPECT_TRUE(TornOffAre(d, docked)) << qPrintable(d.State().join(u'\n'));
    EXPECT_TRUE(d.Keys({QStringLiteral("Escape")})); // the popup shown again
}

TEST_F(UIFTornOffMdi, MenuButtonsTornOffMenuHasItsIdIsKeptAndComesBackAsTheSameBar)
{
    // Arrange torn off the MDI gallery's "Menu" button, floating in the content.
    std::optional<QPoint> strip = ArrangeStripFromMenuButton(d);
    const std::optional<QPoint> content = d.Where(QStringLiteral("content"));
    ASSERT_TRUE(strip && content) << qPrintable(s.seen);
    ASSERT_TRUE(DragTo(d, s, *strip, *content));
    const QStringList one{QStringLiteral("STATE DOCK torn ea00 floating")};
    ASSERT_TRUE(TornOffAre(d, one)) << qPrintable(d.State().join(u'\n'));

    // Kept in the MDI gallery's settings: back after File > Exit and a restart.
    ExitAndRestart();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(TornOffAre(d, one)) << qPrintable(d.State().join(u'\n'));

    // Torn off again, from the menu bar and from the "Menu" button: the same
    // bar each time, no second one.
    ASSERT_TRUE(d.Click(QStringLiteral("menu:%1").arg(kArrangeEntry)));
    strip = d.Where(QStringLiteral("popup.tearoff"));
    ASSERT_TRUE(strip) << qPrintable(s.seen);
    ASSERT_TRUE(DragTo(d, s, *strip, *content + QPoint(0, 150)));
    EXPECT_TRUE(TornOffAre(d, one)) << qPrintable(d.State().join(u'\n'));
    strip = ArrangeStripFromMenuButton(d);
    ASSERT_TRUE(strip) << qPrintable(s.seen);
    ASSERT_TRUE(DragTo(d, s, *strip, *content + QPoint(0, 60)));
    EXPECT_TRUE(TornOffAre(d, one)) << qPrintable(d.State().join(u'\n'));
    EXPECT_EQ(d.State().filter(QStringLiteral("STATE DOCK float ")).size(), 1);
}

// The MDI gallery's window keeps the size it was given through the window
// manager over a restart (it was set to its first size after the frame had
// restored the stored one).
TEST_F(UIFTornOffMdi, TheWindowKeepsItsSizeOverARestart)
{
    const auto windowLine = [](const QStringList& state) { return state.filter(QStringLiteral("STATE WINDOW ")).value(0); };
    const auto waitFor = [&](const QString& wanted) {
        return windowLine(d.StateWhen([&](const QStringList& state) { return windowLine(state) == wanted; }));
    };
    const QString first = windowLine(d.State());
    const QStringList size = first.section(u' ', 2).split(u'x');
    ASSERT_EQ(size.size(), 2) << qPrintable(first);
    const int width = size[0].toInt() + 80, height = size[1].toInt() - 60;
    const QString wanted = QStringLiteral("STATE WINDOW %1x%2").arg(width).arg(height);
    // The gallery's window: its process's shown window with a name.
    ASSERT_TRUE(s.Do({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--all"),
                      QStringLiteral("--pid"), QString::number(s.gallery.process.processId()), QStringLiteral("--name"),
                      QStringLiteral("."), QStringLiteral("windowsize"), QString::number(width),
                      QString::number(height)}));
    ASSERT_EQ(waitFor(wanted), wanted);
    ExitAndRestart();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(waitFor(wanted), wanted);
}

} // namespace
