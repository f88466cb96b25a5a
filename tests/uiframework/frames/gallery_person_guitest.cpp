// The gallery as a person meets it: the gallery runs as a person runs it
// (its own, fresh settings folder) on the test process's desktop, under a
// window manager, and xdotool presses the keys and drags with the mouse. Each
// test is something a person did that went wrong: a crash after a walk
// through the docking and tear-off areas, shortcuts that ran nothing, a
// double click on a menu bar entry, a button's access key, user tools and
// the Mouse page's names, renamed tabs lost on a style change.

#include "../support/GalleryDriver.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace uiftest;

constexpr unsigned kCustomizeCommand = 40120, kFrontCommand = 40011, kExportCommand = 40005, kFirstTool = 0x9000;
// A toolbar button's "Button appearance..." in customise mode.
constexpr unsigned kAppearanceCommand = 16913;

// The gallery started with fresh settings in the language the test names.
class UIFGalleryAsAPerson : public ::testing::Test {
protected:
    virtual QString Language() const { return QStringLiteral("en"); }
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", qfutest::freshDir(QStringLiteral("gallery-config")).toUtf8());
        const GallerySession::Started started =
            s.Start({QStringLiteral("--customize-test"), QStringLiteral("--lang"), Language()},
                    QStringLiteral("CUSTOMIZE ready"));
        if (started == GallerySession::Started::NoTools)
            GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
        ASSERT_EQ(started, GallerySession::Started::Yes) << qPrintable(s.seen);
    }
    bool English() const { return Language() == QLatin1String("en"); }
    // The line at the bottom after a command ran: '"New" clicked'.
    QString Clicked(const QString& en, const QString& de) const
    {
        return English() ? QStringLiteral("\"%1\" clicked").arg(en) : QStringLiteral("„%1“ angeklickt").arg(de);
    }
    // Opens the customisation sheet through View > Customize...
    bool OpenCustomize()
    {
        return d.Click(QStringLiteral("menu:1")) && d.Click(QStringLiteral("item:%1").arg(kCustomizeCommand))
               && d.Where(QStringLiteral("tab:commands")).has_value();
    }
    // Presses at a named place, moves the pointer there plus by, releases.
    bool DragBy(const QString& name, QPoint by)
    {
        const std::optional<QPoint> from = d.Where(name);
        return from && d.Drag(*from, *from + by);
    }

    GallerySession s;
    GalleryDriver d{s};
};

class UIFGalleryAsAGermanPerson : public UIFGalleryAsAPerson {
protected:
    QString Language() const override { return QStringLiteral("de"); }
};

// A walk that once ended in a crash (a bar pointer kept after the bar was
// gone): Arrange torn off and clicked, a cancelled caption drag, "Tab options"
// floated, resized and docked again, three tab styles, then Customize.
TEST_F(UIFGalleryAsAPerson, TearOffFloatDockAndStylesThenCustomizeRunClean)
{
    ASSERT_TRUE(d.Click(QStringLiteral("menu:2"))) << qPrintable(s.seen);
    const std::optional<QPoint> strip = d.Where(QStringLiteral("tearoff"));
    const std::optional<QPoint> middle = d.Where(QStringLiteral("frame.centre"));
    ASSERT_TRUE(strip && middle) << qPrintable(s.seen);
    ASSERT_TRUE(d.Drag(*strip, *middle));
    if (const std::optional<QPoint> front = d.Where(QStringLiteral("tornoff.item:%1").arg(kFrontCommand))) {
        ASSERT_TRUE(d.MoveTo(*front) && s.Do({QStringLiteral("click"), QStringLiteral("1")}));
    }

    // The caption dragged 700 px right and given up with Escape.
    const std::optional<QPoint> caption = d.Where(QStringLiteral("options.caption"));
    ASSERT_TRUE(caption) << qPrintable(s.seen);
    ASSERT_TRUE(d.MoveTo(*caption) && s.Do({QStringLiteral("mousedown"), QStringLiteral("1")}));
    ASSERT_TRUE(d.MoveInSteps(*caption, *caption + QPoint(700, 0)));
    // The window manager may hold the press while the key goes straight on:
    // Escape once the drag runs.
    ASSERT_TRUE(d.Until("DRAGGING", QStringLiteral("DRAGGING "),
                        [](const QString& answer) { return answer == QLatin1String("DRAGGING 1"); }, kWaitMs));
    ASSERT_TRUE(d.Keys({QStringLiteral("Escape")}));
    ASSERT_TRUE(s.Do({QStringLiteral("mouseup"), QStringLiteral("1")}));
    // Given up, the pane is back in its place. The keys reach the gallery
    // through the X server and the question through its input: ask until
    // the answer has caught up, or the next drag starts where the pane was.
    const QString back = QStringLiteral("AT options.caption %1 %2").arg(caption->x()).arg(caption->y());
    ASSERT_TRUE(d.Until("WHERE options.caption", QStringLiteral("AT options.caption "),
                        [&](const QString& answer) { return answer == back; }, kWaitMs))
        << qPrintable(s.seen);

    // Floated by its caption, resized by the corner, dragged back to the side.
    ASSERT_TRUE(DragBy(QStringLiteral("options.caption"), QPoint(420, 120)));
    ASSERT_TRUE(DragBy(QStringLiteral("options.corner"), QPoint(60, 40))) << qPrintable(s.seen);
    const std::optional<QPoint> floating = d.Where(QStringLiteral("options.caption"));
    const std::optional<QPoint> side = d.Where(QStringLiteral("dock.left"));
    ASSERT_TRUE(floating && side);
    ASSERT_TRUE(d.Drag(*floating, *side));

    // Three tab styles, each chosen from the list.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(d.Click(QStringLiteral("options.style"))) << qPrintable(s.seen);
        ASSERT_TRUE(d.Keys({QStringLiteral("Down"), QStringLiteral("Return")}));
    }
    ASSERT_TRUE(OpenCustomize()) << qPrintable(s.seen);
    EXPECT_FALSE(d.State().isEmpty()) << qPrintable(s.seen);
    EXPECT_EQ(s.gallery.process.state(), QProcess::Running) << qPrintable(s.seen + s.gallery.process.readAllStandardError());
}

// The shortcuts the menus show run their commands, and so does a key the
// user gave a command on the Keyboard page.
void ShortcutsRunTheirCommands(UIFGalleryAsAPerson& t, GalleryDriver& d,
                               const std::function<QString(const QString&, const QString&)>& clicked)
{
    const struct {
        const char* keys;
        const char* en;
        const char* de;
    } kShortcuts[] = {{"ctrl+n", "New", "Neu"},
                      {"ctrl+o", "Open...", "Öffnen..."},
                      {"ctrl+s", "Save", "Speichern"},
                      {"ctrl+shift+f", "Bring to front", "In den Vordergrund"},
                      {"F5", "Start", "Starten"}};
    ASSERT_TRUE(d.Click(QStringLiteral("frame.centre")));
    for (const auto& k : kShortcuts) {
        ASSERT_TRUE(d.Keys({QString::fromLatin1(k.keys)}));
        EXPECT_TRUE(d.StatusHolds(clicked(QString::fromUtf8(k.en), QString::fromUtf8(k.de)), 10000))
            << k.keys << ": " << qPrintable(d.Status());
    }
    (void)t;
}

TEST_F(UIFGalleryAsAPerson, MenuShortcutsAndAssignedKeysRunTheirCommands)
{
    ShortcutsRunTheirCommands(*this, d, [this](const QString& en, const QString& de) { return Clicked(en, de); });
    // Ctrl+Shift+F5 given to the first command of the Keyboard page.
    ASSERT_TRUE(OpenCustomize()) << qPrintable(s.seen);
    ASSERT_TRUE(d.Click(QStringLiteral("tab:keyboard")));
    ASSERT_TRUE(d.Click(QStringLiteral("keyboard.command:0")));
    ASSERT_TRUE(d.ClickToType(QStringLiteral("keyboard.capture")));
    ASSERT_TRUE(d.Keys({QStringLiteral("ctrl+shift+F5")}));
    ASSERT_TRUE(d.Click(QStringLiteral("keyboard.assign")));
    ASSERT_TRUE(d.Click(QStringLiteral("sheet.close")));
    ASSERT_TRUE(d.Click(QStringLiteral("frame.centre")));
    // Typed before the window manager has given the focus back from the
    // closed sheet, the keys reach no window (seen on a busy machine).
    ASSERT_TRUE(d.Until("ACTIVE", QStringLiteral("ACTIVE"), [](const QString& a) { return a == "ACTIVE 1"; }, kWaitMs));
    const QString before = d.Status();
    ASSERT_TRUE(d.Keys({QStringLiteral("ctrl+shift+F5")}));
    EXPECT_TRUE(d.Until("STATUS", QStringLiteral("STATUS"), [&](const QString& a) { return a.mid(7) != before; },
                        10000))
        << qPrintable(before);
}

TEST_F(UIFGalleryAsAGermanPerson, MenuShortcutsRunTheirCommands)
{
    ShortcutsRunTheirCommands(*this, d, [this](const QString& en, const QString& de) { return Clicked(en, de); });
}

// A double click on a menu bar entry opens its whole menu, the commands
// the personalised menus hide ("Export web album...") included. The first
// click drops the menu; the second comes to the bar as the double click
// alone, which closes the menu and opens it whole.
TEST_F(UIFGalleryAsAPerson, ADoubleClickOnAMenuBarEntryShowsTheWholeMenu)
{
    ASSERT_TRUE(d.Click(QStringLiteral("menu:0")));
    ASSERT_TRUE(d.Where(QStringLiteral("item:40001")).has_value()) << "File is open";
    EXPECT_FALSE(d.WhereNow(QStringLiteral("item:%1").arg(kExportCommand)).has_value()) << "hidden until used";
    ASSERT_TRUE(d.Keys({QStringLiteral("Escape")}));
    ASSERT_TRUE(d.DoubleClick(QStringLiteral("menu:0")));
    EXPECT_TRUE(d.Where(QStringLiteral("item:%1").arg(kExportCommand)).has_value()) << qPrintable(s.seen);
}

// Alt with a button's underlined letter presses the button.
TEST_F(UIFGalleryAsAPerson, AltWithAButtonsLetterPressesIt)
{
    ASSERT_TRUE(d.Click(QStringLiteral("frame.centre")));
    ASSERT_TRUE(d.Keys({QStringLiteral("alt+p")}));
    EXPECT_TRUE(d.StatusHolds(Clicked(QStringLiteral("Push"), QString()), 10000)) << qPrintable(d.Status());
}

TEST_F(UIFGalleryAsAGermanPerson, AltWithAButtonsLetterPressesIt)
{
    // A German keyboard, as a German person has: Ü is a key of its own. On
    // the server's US layout xdotool would lend a key the letter for one
    // press and take it back, and a gallery slow to read the changed layout
    // would read the key after it was taken back.
    ASSERT_EQ(qfutest::runTool(QStringLiteral("setxkbmap"), {QStringLiteral("-display"), s.server.display,
                                                             QStringLiteral("de")}),
              0);
    struct UsLayoutAgain {
        QString display;
        ~UsLayoutAgain() { qfutest::runTool(QStringLiteral("setxkbmap"), {QStringLiteral("-display"), display, QStringLiteral("us")}); }
    } usAgain{s.server.display};
    ASSERT_TRUE(d.Click(QStringLiteral("frame.centre")));
    ASSERT_TRUE(d.Keys({QStringLiteral("alt+udiaeresis")}));
    EXPECT_TRUE(d.StatusHolds(Clicked(QString(), QStringLiteral("Drücken")), 10000)) << qPrintable(d.Status());
}

// A tool added on the Tools page is in the Tools menu and starts from
// there; the Mouse page names commands as their menus do.
TEST_F(UIFGalleryAsAPerson, AUserToolRunsFromTheToolsMenuAndTheMousePageNamesCommands)
{
    const QString ran = QDir(qfutest::freshDir(QStringLiteral("tool-ran"))).filePath(QStringLiteral("ran"));
    ASSERT_TRUE(OpenCustomize()) << qPrintable(s.seen);
    ASSERT_TRUE(d.Click(QStringLiteral("tab:mouse")));
    const QStringList names = d.StateLine(QStringLiteral("MOUSECOMMANDS ")).mid(14).split(u'|');
    EXPECT_TRUE(names.contains(QStringLiteral("New"))) << qPrintable(names.join(u','));
    EXPECT_TRUE(names.contains(QStringLiteral("Show grid"))) << qPrintable(names.join(u','));
    EXPECT_FALSE(names.contains(QStringLiteral("FileNew"))) << qPrintable(names.join(u','));

    ASSERT_TRUE(d.Click(QStringLiteral("tab:tools")));
    ASSERT_TRUE(d.ClickToType(QStringLiteral("tools.list")));
    ASSERT_TRUE(d.Keys({QStringLiteral("Insert")}));
    ASSERT_TRUE(d.Type(QStringLiteral("Marker")));
    ASSERT_TRUE(d.Keys({QStringLiteral("Return")}));
    ASSERT_TRUE(d.ClickToType(QStringLiteral("tools.command")));
    ASSERT_TRUE(d.Type(QStringLiteral("touch")));
    ASSERT_TRUE(d.ClickToType(QStringLiteral("tools.arguments")));
    ASSERT_TRUE(d.Type(ran));
    ASSERT_TRUE(d.Click(QStringLiteral("sheet.close")));

    ASSERT_TRUE(d.Click(QStringLiteral("menu:3"))) << "Tools";
    ASSERT_TRUE(d.Click(QStringLiteral("item:%1").arg(kFirstTool))) << qPrintable(s.seen);
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(ran) && timer.elapsed() < kWaitMs)
        s.gallery.process.waitForReadyRead(100);
    EXPECT_TRUE(QFileInfo::exists(ran)) << qPrintable(d.StateLine(QStringLiteral("TOOL ")) + u' ' + d.Status());
}

// The album tabs keep the names and the order the user gave them when the
// tab style changes.
TEST_F(UIFGalleryAsAPerson, RenamedAndMovedTabsStayThroughAStyleChange)
{
    ASSERT_TRUE(d.ClickToType(QStringLiteral("tabs.tab:1"), 2));
    ASSERT_TRUE(d.Keys({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(d.Type(QStringLiteral("Holidays")));
    ASSERT_TRUE(d.Keys({QStringLiteral("Return")}));
    const std::optional<QPoint> first = d.Where(QStringLiteral("tabs.tab:0"));
    const std::optional<QPoint> third = d.Where(QStringLiteral("tabs.tab:2"));
    ASSERT_TRUE(first && third);
    ASSERT_TRUE(d.Drag(*first, *third));
    // The drop reaches the gallery through the X server and the question
    // through its input, in either order: ask until the drop is in.
    d.StateUntil(QStringLiteral("STATE TABS "),
                 [](const QString& line) { return !line.startsWith(QLatin1String("STATE TABS Slides|")); });
    const QString tabs = d.StateLine(QStringLiteral("TABS "));
    ASSERT_TRUE(tabs.contains(QLatin1String("Holidays"))) << qPrintable(tabs);
    ASSERT_FALSE(tabs.startsWith(QLatin1String("TABS Slides|"))) << "moved: " << qPrintable(tabs);
    ASSERT_TRUE(d.Click(QStringLiteral("options.style")));
    ASSERT_TRUE(d.Keys({QStringLiteral("Down"), QStringLiteral("Return")}));
    QElapsedTimer timer;
    timer.start();
    while (d.StateLine(QStringLiteral("TABSTYLE ")) == QLatin1String("TABSTYLE 0") && timer.elapsed() < 10000)
        s.gallery.process.waitForReadyRead(50);
    ASSERT_NE(d.StateLine(QStringLiteral("TABSTYLE ")), QStringLiteral("TABSTYLE 0"));
    EXPECT_EQ(d.StateLine(QStringLiteral("TABS ")), tabs);
}

// A key held down while the test's hand stalls (a busy machine) types one
// letter, as a person's short press does: the test desktop repeats no keys.
TEST_F(UIFGalleryAsAPerson, AKeyHeldWhileTheHandStallsTypesOneLetter)
{
    const QString named = d.StateLine(QStringLiteral("TABS ")).section(u'|', 1, 1);
    ASSERT_TRUE(d.ClickToType(QStringLiteral("tabs.tab:1"), 2));
    ASSERT_TRUE(d.Keys({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(s.Do({QStringLiteral("keydown"), QStringLiteral("o")}));
    QThread::msleep(1500); // past any server's repeat delay
    ASSERT_TRUE(s.Do({QStringLiteral("keyup"), QStringLiteral("o")}));
    ASSERT_TRUE(d.Keys({QStringLiteral("Return")}));
    EXPECT_TRUE(d.StateUntil(QStringLiteral("STATE TABS "),
                             [&](const QString& line) { return line.section(u'|', 1, 1) != named; }));
    const QString tabs = d.StateLine(QStringLiteral("TABS "));
    EXPECT_EQ(tabs.section(u'|', 1, 1), QStringLiteral("o")) << qPrintable(tabs);
}

// A right click on the frame's toolbar opens the bars menu: the toolbar's
// entry hides it, and it comes back the same way.
TEST_F(UIFGalleryAsAPerson, ARightClickOnTheFramesToolbarOpensTheBarsMenu)
{
    const std::optional<QPoint> bar = d.Where(QStringLiteral("bar.end:e801"));
    ASSERT_TRUE(bar) << qPrintable(s.seen);
    ASSERT_TRUE(d.MoveTo(*bar) && s.Do({QStringLiteral("click"), QStringLiteral("3")}));
    ASSERT_TRUE(d.Click(QStringLiteral("item:40200"))) << qPrintable(s.seen);
    auto frameBar = [&] {
        for (const QString& line : d.State())
            if (line.startsWith(QLatin1String("STATE BAR e801 ")))
                return line;
        return QString();
    };
    // The click reaches the gallery through the X server, the question
    // through its input: it may answer before it has taken the click.
    auto frameBarBecomes = [&](const char* visible) {
        return d.StateUntil(QStringLiteral("STATE BAR e801 "),
                            [&](const QString& line) { return line.contains(QLatin1String(visible)); });
    };
    EXPECT_TRUE(frameBarBecomes(" visible=0 ")) << qPrintable(frameBar());
    const std::optional<QPoint> menuBar = d.Where(QStringLiteral("menu:0"));
    ASSERT_TRUE(menuBar);
    ASSERT_TRUE(d.MoveTo(*menuBar + QPoint(0, 0)) && s.Do({QStringLiteral("click"), QStringLiteral("3")}));
    ASSERT_TRUE(d.Click(QStringLiteral("item:40200"))) << qPrintable(s.seen);
    EXPECT_TRUE(frameBarBecomes(" visible=1 ")) << qPrintable(frameBar());
}

// The "Text labels" box says what the bar shows, also when the labels were
// switched on the customisation sheet.
TEST_F(UIFGalleryAsAPerson, TheTextLabelsBoxFollowsTheBar)
{
    EXPECT_EQ(d.StateLine(QStringLiteral("LABELSBOX ")), QStringLiteral("LABELSBOX 0"));
    ASSERT_TRUE(OpenCustomize()) << qPrintable(s.seen);
    ASSERT_TRUE(d.Click(QStringLiteral("tab:toolbars")));
    ASSERT_TRUE(d.Click(QStringLiteral("toolbars.row:0")));
    ASSERT_TRUE(d.Click(QStringLiteral("toolbars.labels")));
    EXPECT_EQ(Starting(d.CloseSheet(), QStringLiteral("STATE LABELSBOX ")), QStringList{QStringLiteral("STATE LABELSBOX 1")});
}

// A toolbar button's "Button appearance..." opened over the customisation
// sheet and closed with Escape: the sheet has the keys again, and a second
// Escape closes it.
TEST_F(UIFGalleryAsAPerson, EscapeClosesTheSheetAfterTheButtonAppearanceDialog)
{
    ASSERT_TRUE(OpenCustomize()) << qPrintable(s.seen);
    const std::optional<QPoint> button = d.Where(QStringLiteral("bar.end:e801"));
    ASSERT_TRUE(button) << qPrintable(s.seen);
    ASSERT_TRUE(d.MoveTo(*button) && s.Do({QStringLiteral("click"), QStringLiteral("3")}));
    ASSERT_TRUE(d.Click(QStringLiteral("item:%1").arg(kAppearanceCommand))) << qPrintable(s.seen);
    ASSERT_TRUE(d.Where(QStringLiteral("question")).has_value()) << "the dialog shows";
    ASSERT_TRUE(d.Keys({QStringLiteral("Escape")}));
    ASSERT_TRUE(d.Until("WHERE question", QStringLiteral("AT question "),
                        [](const QString& a) { return a == QLatin1String("AT question -"); }, kWaitMs))
        << "the dialog has gone";
    // The window manager gives the focus on in its own time: Escape once a
    // window of the gallery has it.
    ASSERT_TRUE(d.Until("FOCUS", QStringLiteral("FOCUS"), [](const QString& a) { return a != QLatin1String("FOCUS -"); },
                        kWaitMs));
    ASSERT_TRUE(d.Keys({QStringLiteral("Escape")}));
    EXPECT_TRUE(d.Until("WHERE tab:commands", QStringLiteral("AT tab:commands "),
                        [](const QString& a) { return a == QLatin1String("AT tab:commands -"); }, 10000))
        << "Escape did not reach the sheet";
}

} // namespace
