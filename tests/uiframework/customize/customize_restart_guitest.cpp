// What a person changes through the customisation sheet is there after the
// gallery restarts: under an X server of its own the gallery runs as a person
// runs it (its own settings folder, here a fresh one), xdotool opens the sheet
// from the menu bar, drags a command onto the frame's toolbar, turns on a
// toolbar's text labels, assigns a shortcut by pressing it, adds a user tool
// with a macro from its menu, removes an item of the context menu shown on
// the menu bar, chooses a menu animation, turns on large icons and Look 2000
// (in the classic look, chosen with the keyboard), closes the sheet and quits
// through File > Exit; the gallery started again must show exactly the state
// it had before it quit: the look, the options, and the frame toolbar's reset
// items, which a reset after the restart gives back to the bar with their
// classes (menu buttons and the colour button).

#include "../support/GalleryDriver.h"

#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using namespace uiftest;

const QStringList kArgs{QStringLiteral("--customize-test"), QStringLiteral("--lang"), QStringLiteral("en")};
constexpr unsigned kCustomizeCommand = 40120, kExitCommand = 0xE141, kHomeMacro = 0x9100, kCopyCommand = 40014;
const QString kFrameBar = QStringLiteral("e801");
// How long a drag over the bar is watched before the pointer is nudged.
constexpr int kNudgeMs = 2000;

TEST(UIFCustomizeRestart, WhatTheSheetChangedIsThereAfterARestart)
{
    // The gallery keeps its settings under the configuration folder: a fresh one.
    qputenv("XDG_CONFIG_HOME", qfutest::freshDir(QStringLiteral("gallery-config")).toUtf8());
    GallerySession s;
    const GallerySession::Started started = s.Start(kArgs, QStringLiteral("CUSTOMIZE ready"));
    if (started == GallerySession::Started::NoTools)
        GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    GalleryDriver d{s};
    const QStringList before = d.State();
    ASSERT_FALSE(Starting(before, QStringLiteral("STATE BAR ")).isEmpty()) << qPrintable(s.seen);
    ASSERT_TRUE(Starting(before, QStringLiteral("STATE TOOL ")).isEmpty()) << "a fresh start has no tools";

    // The classic look (it offers Look 2000): Alt+K to the look list, Home.
    ASSERT_TRUE(d.Keys({QStringLiteral("alt+k")}));
    ASSERT_TRUE(d.Keys({QStringLiteral("Home")}));
    ASSERT_TRUE(d.StateUntil(QStringLiteral("STATE OPTIONS look=CUIFVisualManager "), [](const QString&) { return true; }))
        << qPrintable(s.seen);

    // View > Customize...
    ASSERT_TRUE(d.Click(QStringLiteral("menu:1"))) << qPrintable(s.seen);
    ASSERT_TRUE(d.Click(QStringLiteral("item:%1").arg(kCustomizeCommand))) << qPrintable(s.seen);

    // Commands: the first command of the first category dragged to the end
    // of the frame's toolbar, in steps as a hand moves.
    ASSERT_TRUE(d.Click(QStringLiteral("tab:commands")));
    ASSERT_TRUE(d.Click(QStringLiteral("commands.category:0")));
    const std::optional<QPoint> from = d.Where(QStringLiteral("commands.command:0"));
    const std::optional<QPoint> to = d.Where(QStringLiteral("bar.end:") + kFrameBar);
    ASSERT_TRUE(from && to) << qPrintable(s.seen);
    QPoint at;
    ASSERT_TRUE(d.StartDrag(*from, at)) << qPrintable(s.seen);
    ASSERT_TRUE(d.MoveInSteps(at, *to));
    const auto over = [](const QString& a) { return !a.endsWith(QLatin1String(" -1")); };
    const QByteArray drop = "DROP " + kFrameBar.toUtf8();
    bool onBar = d.Until(drop, QStringLiteral("DROP "), over, kNudgeMs);
    // An X drag may want one more motion over its target.
    for (int nudge = 1; !onBar && nudge <= 3; ++nudge) {
        ASSERT_TRUE(d.MoveTo(*to - QPoint(nudge, 0)));
        onBar = d.Until(drop, QStringLiteral("DROP "), over, nudge < 3 ? kNudgeMs : kWaitMs);
    }
    ASSERT_TRUE(onBar) << qPrintable(s.seen);
    ASSERT_TRUE(s.Do({QStringLiteral("mouseup"), QStringLiteral("1")}));

    // Toolbars: text labels on the first bar of the list.
    ASSERT_TRUE(d.Click(QStringLiteral("tab:toolbars"))) << qPrintable(s.seen);
    ASSERT_TRUE(d.Click(QStringLiteral("toolbars.row:0")));
    ASSERT_TRUE(d.Click(QStringLiteral("toolbars.labels")));

    // Keyboard: Ctrl+Shift+F5 pressed for the first command and assigned.
    ASSERT_TRUE(d.Click(QStringLiteral("tab:keyboard")));
    ASSERT_TRUE(d.Click(QStringLiteral("keyboard.command:0")));
    ASSERT_TRUE(d.ClickToType(QStringLiteral("keyboard.capture"))) << qPrintable(s.seen.right(300));
    ASSERT_TRUE(d.Keys({QStringLiteral("ctrl+shift+F5")}));
    ASSERT_TRUE(d.Click(QStringLiteral("keyboard.assign")));

    // Tools: a new tool named, its program typed, a macro from the
    // arguments' menu after typed text.
    ASSERT_TRUE(d.Click(QStringLiteral("tab:tools")));
    ASSERT_TRUE(d.ClickToType(QStringLiteral("tools.list"))) << qPrintable(s.seen.right(300));
    ASSERT_TRUE(d.Keys({QStringLiteral("Insert")}));
    ASSERT_TRUE(d.Type(QStringLiteral("Viewer")));
    ASSERT_TRUE(d.Keys({QStringLiteral("Return")}));
    ASSERT_TRUE(d.ClickToType(QStringLiteral("tools.command"))) << qPrintable(s.seen.right(300));
    ASSERT_TRUE(d.Type(QStringLiteral("xterm")));
    ASSERT_TRUE(d.ClickToType(QStringLiteral("tools.arguments"))) << qPrintable(s.seen.right(300));
    ASSERT_TRUE(d.Type(QStringLiteral("-cd ")));
    ASSERT_TRUE(d.Click(QStringLiteral("tools.argmacros")));
    ASSERT_TRUE(d.Click(QStringLiteral("item:%1").arg(kHomeMacro))) << qPrintable(s.seen);

    // Menus: the context menu shown on the menu bar and its Copy dragged off
    // the bars (which removes it); then the next animation of the list.
    ASSERT_TRUE(d.Click(QStringLiteral("tab:menus")));
    ASSERT_TRUE(d.Click(QStringLiteral("menus.context")));
    ASSERT_TRUE(d.Keys({QStringLiteral("Down"), QStringLiteral("Return")}));
    const std::optional<QPoint> copy = d.Where(QStringLiteral("menubar.item:%1").arg(kCopyCommand));
    const std::optional<QPoint> off = d.Where(QStringLiteral("frame.centre"));
    ASSERT_TRUE(copy && off) << qPrintable(s.seen);
    ASSERT_TRUE(d.StartDrag(*copy, at)) << qPrintable(s.seen);
    ASSERT_TRUE(d.MoveInSteps(at, *off));
    ASSERT_TRUE(s.Do({QStringLiteral("mouseup"), QStringLiteral("1")}));
    ASSERT_TRUE(d.Until("DRAGGING", QStringLiteral("DRAGGING "),
                        [](const QString& a) { return a == QLatin1String("DRAGGING 0"); }, kWaitMs));
    ASSERT_TRUE(d.Click(QStringLiteral("menus.animation")));
    ASSERT_TRUE(d.Keys({QStringLiteral("Down"), QStringLiteral("Return")}));

    // Options: large icons and Look 2000.
    ASSERT_TRUE(d.Click(QStringLiteral("tab:options")));
    ASSERT_TRUE(d.Click(QStringLiteral("options.large")));
    ASSERT_TRUE(d.Click(QStringLiteral("options.look2000")));

    const QStringList changed = d.CloseSheet();
    ASSERT_FALSE(changed.isEmpty()) << "the sheet stayed open";

    // Each change shows before the restart: the frame's toolbar has one
    // button more at its end and text labels, the others are as they were.
    const QStringList barsBefore = Starting(before, QStringLiteral("STATE BAR ")),
                      barsAfter = Starting(changed, QStringLiteral("STATE BAR "));
    ASSERT_EQ(barsAfter.size(), barsBefore.size()) << qPrintable(changed.join(u'\n'));
    for (int i = 0; i < barsBefore.size(); ++i) {
        if (!barsBefore[i].startsWith(QStringLiteral("STATE BAR ") + kFrameBar + u' ')) {
            EXPECT_EQ(barsAfter[i], barsBefore[i]);
            continue;
        }
        EXPECT_TRUE(barsBefore[i].contains(QLatin1String(" labels=0 "))) << qPrintable(barsBefore[i]);
        EXPECT_TRUE(barsAfter[i].contains(QLatin1String(" labels=1 "))) << qPrintable(barsAfter[i]);
        const QStringList buttonsBefore = barsBefore[i].section(QLatin1String("buttons="), 1).split(u',');
        const QStringList buttonsAfter = barsAfter[i].section(QLatin1String("buttons="), 1).split(u',');
        EXPECT_EQ(buttonsAfter.size(), buttonsBefore.size() + 1) << qPrintable(barsAfter[i]);
    }
    const QStringList keys = Starting(changed, QStringLiteral("STATE KEYS "));
    ASSERT_EQ(keys.size(), 1);
    EXPECT_TRUE(keys[0].contains(QLatin1String("=Ctrl+Shift+F5"))) << qPrintable(keys[0]);
    EXPECT_EQ(Starting(changed, QStringLiteral("STATE TOOL ")),
              QStringList{QStringLiteral("STATE TOOL Viewer|xterm|-cd $(HomeFolder)|")});
    // The context menu lost Copy (9c4e); Cut, Paste, the separator and Grid stay.
    EXPECT_EQ(Starting(before, QStringLiteral("STATE CONTEXT ")),
              QStringList{QStringLiteral("STATE CONTEXT 9c4d,9c4e,9c4f,0,9c46")});
    EXPECT_EQ(Starting(changed, QStringLiteral("STATE CONTEXT ")),
              QStringList{QStringLiteral("STATE CONTEXT 9c4d,9c4f,0,9c46")});
    EXPECT_NE(Starting(changed, QStringLiteral("STATE ANIMATION ")),
              Starting(before, QStringLiteral("STATE ANIMATION ")));
    const QStringList optionsBefore = Starting(before, QStringLiteral("STATE OPTIONS "));
    ASSERT_EQ(optionsBefore.size(), 1);
    EXPECT_TRUE(optionsBefore[0].contains(QLatin1String(" large=0 "))) << qPrintable(optionsBefore[0]);
    const QStringList options = Starting(changed, QStringLiteral("STATE OPTIONS "));
    ASSERT_EQ(options.size(), 1);
    EXPECT_TRUE(options[0].startsWith(QLatin1String("STATE OPTIONS look=CUIFVisualManager large=1 ")))
        << qPrintable(options[0]);
    // The classic look starts without Look 2000; the box turned it on.
    EXPECT_TRUE(options[0].endsWith(QLatin1String(" look2000=1"))) << qPrintable(options[0]);
    // The frame toolbar's reset items: its commands, and the menu buttons
    // and the colour button its reset hook put in.
    const QStringList reset = Starting(changed, QStringLiteral("STATE RESET ") + kFrameBar + u' ');
    ASSERT_EQ(reset.size(), 1) << qPrintable(changed.join(u'\n'));
    EXPECT_EQ(reset, Starting(before, QStringLiteral("STATE RESET ") + kFrameBar + u' '));
    EXPECT_TRUE(reset[0].contains(QLatin1String("CUIFToolbarMenuButton:")) && reset[0].contains(QLatin1String("CUIFColorMenuButton:")))
        << qPrintable(reset[0]);

    // File > Exit, and the same again after a restart.
    ASSERT_TRUE(d.Click(QStringLiteral("menu:0")));
    ASSERT_TRUE(d.Click(QStringLiteral("item:%1").arg(kExitCommand))) << qPrintable(s.seen);
    ASSERT_TRUE(s.EndedWell()) << qPrintable(s.seen);
    ASSERT_TRUE(s.gallery.Start(s.server.display, kArgs));
    ASSERT_FALSE(s.Line(QStringLiteral("CUSTOMIZE ready")).isEmpty()) << qPrintable(s.seen);
    EXPECT_EQ(d.State(), changed);

    // A reset of the frame toolbar now gives it its reset items back: the
    // command dragged onto it goes, its own buttons come back as they were.
    ASSERT_TRUE(d.Click(QStringLiteral("menu:1"))) << qPrintable(s.seen);
    ASSERT_TRUE(d.Click(QStringLiteral("item:%1").arg(kCustomizeCommand))) << qPrintable(s.seen);
    ASSERT_TRUE(d.Click(QStringLiteral("tab:toolbars"))) << qPrintable(s.seen);
    ASSERT_TRUE(d.Click(QStringLiteral("toolbars.row:0")));
    ASSERT_TRUE(d.Click(QStringLiteral("toolbars.reset")));
    // The question is on screen and has the keyboard before Return answers
    // it (under load a Return sent at once reached the sheet instead).
    ASSERT_TRUE(d.Where(QStringLiteral("question"))) << qPrintable(s.seen);
    ASSERT_TRUE(d.Keys({QStringLiteral("Return")})); // yes, reset it
    const QString frameBar = QStringLiteral("STATE BAR ") + kFrameBar + u' ';
    const QString buttonsAtStart = Starting(before, frameBar).value(0).section(QLatin1String("buttons="), 1);
    ASSERT_FALSE(buttonsAtStart.isEmpty());
    EXPECT_TRUE(d.StateUntil(frameBar, [&](const QString& a) {
        return a.section(QLatin1String("buttons="), 1) == buttonsAtStart;
    })) << qPrintable(s.seen);
    ASSERT_TRUE(d.Click(QStringLiteral("sheet.close")));
    EXPECT_EQ(Starting(d.State(), QStringLiteral("STATE RESET ")), Starting(changed, QStringLiteral("STATE RESET ")));
    ASSERT_TRUE(d.Click(QStringLiteral("menu:0")));
    ASSERT_TRUE(d.Click(QStringLiteral("item:%1").arg(kExitCommand))) << qPrintable(s.seen);
    EXPECT_TRUE(s.EndedWell()) << qPrintable(s.seen);
}

} // namespace
