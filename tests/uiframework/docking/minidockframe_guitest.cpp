#include <gtest/gtest.h>
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/bars/PopupMenu.h"

#include "../foundation/TempStore.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

using Frame = CUIFMiniDockFrameWnd;

// An owner window that holds the focus, a floating 200 x 150 bar in a mini
// frame at (100, 100) on a fake 1024 x 768 desktop, the cursor far away.
struct MiniFrameFixture {
    explicit MiniFrameFixture(int rollState)
    {
        env.cursor = QPoint(900, 700);
        owner.resize(300, 200);
        owner.show();
        owner.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&owner));
        bar = new CUIFSizingControlBar;
        bar->Create("Output", nullptr, QSize(200, 150), TRUE, 0xE901);
        bar->rollState = rollState;
        frame = new Frame(&owner);
        frame->SetBar(bar);
        frame->move(100, 100);
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
    }

    // One roll period on the fake clock, then the frame's timer.
    void Tick()
    {
        env.Advance(Frame::kRollPeriodMs);
        frame->OnTimerTick();
    }

    // A mouse move over the frame's caption, delivered as Qt delivers it.
    void HoverCaption()
    {
        const QPoint at = Frame::CaptionRectFor(frame->rect()).center() - QPoint(30, 0);
        env.cursor = frame->mapToGlobal(at);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(env.cursor), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(frame, &move);
    }

    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped{env};
    QWidget owner;
    CUIFSizingControlBar* bar = nullptr;
    Frame* frame = nullptr; // owned by owner
};

const QSize kOpenSize = Frame::FrameSizeFor(QSize(200, 150));

TEST(UIFMiniDockFrame, GeometryTable)
{
    const QRect window(0, 0, 206, 175);
    EXPECT_EQ(Frame::CaptionRectFor(window), QRect(3, 3, 200, 16));
    // Left of the close button: (right - 32, top + 2) to (right - 18, top + 14).
    EXPECT_EQ(Frame::PinButtonRectFor(window), QRect(171, 5, 14, 12));
    EXPECT_EQ(Frame::CloseButtonRectFor(window), QRect(187, 5, 14, 12));
    EXPECT_EQ(Frame::RolledHeight(), 16 + 2 * 3 - 1);
    EXPECT_EQ(Frame::RolledWidth(40), 3 * 16 + 2 * 3 + 40 + 4);
    EXPECT_EQ(kOpenSize, QSize(206, 172));
}

TEST(UIFMiniDockFrame, KeepsTheCaptionOnTheWorkArea)
{
    struct Row {
        const char* name;
        QPoint at;
        QPoint expected;
    };
    const QRect work(0, 30, 1024, 700); // a panel above, the bottom at 730
    const Row rows[] = {
        {"inside stays", QPoint(100, 100), QPoint(100, 100)},
        {"top above the area goes to its top", QPoint(100, -40), QPoint(100, 30)},
        {"caption below the area comes up", QPoint(100, 800), QPoint(100, 730 - 16)},
        {"caption just on the area stays", QPoint(100, 714), QPoint(100, 714)},
        {"off the left keeps a caption piece", QPoint(-500, 100), QPoint(48 - 206, 100)},
        {"off the right keeps a caption piece", QPoint(1100, 100), QPoint(1024 - 48, 100)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Frame::KeepCaptionVisible(QRect(row.at, kOpenSize), work), row.expected);
    }
    // A work area lower than a caption: the top wins.
    EXPECT_EQ(Frame::KeepCaptionVisible(QRect(QPoint(0, 50), kOpenSize), QRect(0, 0, 100, 10)).y(), 0);
}

TEST(UIFMiniDockFrame, AFrameMovedOffTheWorkAreaComesBack)
{
    MiniFrameFixture f(0);
    f.env.workAreas = {QRect(0, 30, 1024, 700)};
    f.frame->move(200, -60);
    EXPECT_EQ(f.frame->pos(), QPoint(200, 30));
    f.frame->move(200, 2000);
    EXPECT_EQ(f.frame->pos(), QPoint(200, 730 - Frame::kCaption));
}

TEST(UIFMiniDockFrame, AutomaticFrameRollsUpOnTheSeventhTickAwayAndDownWhenTheMouseReturns)
{
    MiniFrameFixture f(2);
    EXPECT_EQ(f.frame->size(), kOpenSize);
    EXPECT_FALSE(f.frame->IsRollTimerActive());
    f.HoverCaption();
    EXPECT_TRUE(f.frame->IsRollTimerActive());
    // While the cursor is over the frame nothing rolls, however long.
    for (int i = 0; i < 10; ++i)
        f.Tick();
    EXPECT_FALSE(f.bar->rolled);
    f.env.cursor = QPoint(900, 700);
    for (int i = 0; i < 6; ++i)
        f.Tick();
    EXPECT_FALSE(f.bar->rolled) << "still open after six ticks away";
    f.Tick();
    EXPECT_TRUE(f.bar->rolled);
    EXPECT_TRUE(f.frame->IsRolled());
    EXPECT_FALSE(f.frame->IsRollTimerActive());
    EXPECT_EQ(f.frame->size(), QSize(kOpenSize.width(), Frame::RolledHeight()));
    EXPECT_FALSE(f.bar->isVisible());

    f.HoverCaption();
    EXPECT_FALSE(f.bar->rolled);
    EXPECT_EQ(f.frame->size(), kOpenSize);
    EXPECT_TRUE(f.bar->isVisible());
    EXPECT_TRUE(f.frame->IsRollTimerActive());
}

TEST(UIFMiniDockFrame, ADragOfTheCaptionMovesTheFrameAndThenWatchesTheMouse)
{
    MiniFrameFixture f(2);
    const QPoint at = Frame::CaptionRectFor(f.frame->rect()).center() - QPoint(30, 0);
    QTest::mousePress(f.frame, Qt::LeftButton, {}, at);
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(40, 30)), QPointF(f.frame->mapToGlobal(at) + QPoint(40, 30)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.frame, &move);
    EXPECT_EQ(f.frame->pos(), QPoint(140, 130));
    EXPECT_FALSE(f.frame->IsRollTimerActive()) << "no roll-up watch while dragging";
    QTest::mouseRelease(f.frame, Qt::LeftButton, {}, at);
    EXPECT_TRUE(f.frame->IsRollTimerActive());
}

TEST(UIFMiniDockFrame, ALateTimerCatchesUpOnTheClock)
{
    MiniFrameFixture f(2);
    f.HoverCaption();
    f.env.cursor = QPoint(900, 700);
    f.env.Advance(7 * Frame::kRollPeriodMs);
    f.frame->OnTimerTick();
    EXPECT_TRUE(f.bar->rolled);
}

TEST(UIFMiniDockFrame, FocusInsideKeepsTheFrameOpen)
{
    MiniFrameFixture f(2);
    auto* content = new QWidget;
    content->setFocusPolicy(Qt::StrongFocus);
    f.bar->SetContent(content);
    f.HoverCaption();
    f.frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.frame));
    content->setFocus();
    ASSERT_TRUE(content->hasFocus());
    f.env.cursor = QPoint(900, 700);
    for (int i = 0; i < 10; ++i)
        f.Tick();
    EXPECT_FALSE(f.bar->rolled);
}

TEST(UIFMiniDockFrame, PinButtonSwitchesTheModes)
{
    struct Row {
        int mode;
        BOOL rolled;
        int modeAfter;
        BOOL rolledAfter;
    };
    const Row rows[] = {
        {2, FALSE, 3, FALSE}, {3, FALSE, 2, FALSE}, {4, TRUE, 5, FALSE},
        {5, FALSE, 4, FALSE}, {1, FALSE, 1, TRUE},  {1, TRUE, 1, FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << " rolled " << row.rolled);
        MiniFrameFixture f(row.mode);
        f.bar->rolled = row.rolled;
        f.frame->SetBar(f.bar);
        QTest::mouseClick(f.frame, Qt::LeftButton, {}, f.frame->PinButtonRect().center());
        EXPECT_EQ(f.bar->rollState, row.modeAfter);
        EXPECT_EQ(f.bar->rolled, row.rolledAfter);
        EXPECT_EQ(f.frame->RollMode(), row.modeAfter);
        EXPECT_EQ(f.frame->IsRolled(), row.rolledAfter);
    }
}

TEST(UIFMiniDockFrame, TheCaptionButtonsShowTipsThatSayWhatAClickDoes)
{
    struct Row {
        const char* language;
        int mode;
        BOOL rolled;
        bool pin;  // the pin button, else the close button
        const char* tip;
    } rows[] = {
        {"en", 2, FALSE, true, "Keep open"},
        {"en", 3, FALSE, true, "Roll up when the mouse leaves"},
        {"en", 5, FALSE, true, "Roll up when the mouse leaves"},
        {"en", 1, FALSE, true, "Roll up"},
        {"en", 1, TRUE, true, "Roll down"},
        {"en", 0, FALSE, false, "Close"},
        {"de", 4, FALSE, true, "Geöffnet lassen"},
        {"de", 1, TRUE, true, "Abrollen"},
        {"de", 2, FALSE, false, "Schließen"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.language << " mode " << row.mode << " " << row.tip);
        ASSERT_TRUE(SetUIFLanguage(row.language));
        MiniFrameFixture f(row.mode);
        f.bar->rolled = row.rolled;
        f.frame->SetBar(f.bar);
        const QPoint at = row.pin ? f.frame->PinButtonRect().center()
                                  : Frame::CloseButtonRectFor(f.frame->rect()).center();
        QHelpEvent help(QEvent::ToolTip, at, f.frame->mapToGlobal(at));
        QApplication::sendEvent(f.frame, &help);
        EXPECT_TRUE(help.isAccepted());
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(row.tip));
    }
    SetUIFLanguage("en");
    // Mode 0 has no pin; the caption's text has no tip.
    MiniFrameFixture f(0);
    EXPECT_TRUE(f.frame->PinButtonRect().isEmpty());
    EXPECT_EQ(f.frame->CaptionButtonTip(Frame::CaptionRectFor(f.frame->rect()).topLeft() + QPoint(4, 4)), QString());
    QToolTip::hideText();
}

TEST(UIFMiniDockFrame, PinnedOpenFrameDoesNotRollUp)
{
    MiniFrameFixture f(2);
    QTest::mouseClick(f.frame, Qt::LeftButton, {}, f.frame->PinButtonRect().center());
    ASSERT_EQ(f.bar->rollState, 3);
    f.HoverCaption();
    f.env.cursor = QPoint(900, 700);
    for (int i = 0; i < 10; ++i)
        f.Tick();
    EXPECT_FALSE(f.bar->rolled);
}

TEST(UIFMiniDockFrame, ModeFourRollsToTheCaptionsWidth)
{
    MiniFrameFixture f(4);
    f.HoverCaption();
    f.env.cursor = QPoint(900, 700);
    for (int i = 0; i < 7; ++i)
        f.Tick();
    ASSERT_TRUE(f.bar->rolled);
    EXPECT_EQ(f.frame->height(), Frame::RolledHeight());
    EXPECT_LT(f.frame->width(), kOpenSize.width());
    EXPECT_GT(f.frame->width(), Frame::RolledWidth(0));
}

TEST(UIFMiniDockFrame, ABarThatCannotHideKeepsItsFrame)
{
    struct Sticky : CUIFSizingControlBar {
        BOOL CanHide() override { return FALSE; }
    };
    MiniFrameFixture f(0);
    auto* sticky = new Sticky;
    sticky->Create("Sticky", nullptr, QSize(100, 100), TRUE, 0xE902);
    f.frame->SetBar(sticky);
    EXPECT_FALSE(f.frame->close());
    EXPECT_TRUE(f.frame->isVisible());
}

TEST(UIFMiniDockFrame, EdgeAndCornerHitTable)
{
    struct Row {
        const char* name;
        QPoint pt;
        int sizable;     // hit code of a frame that sizes
        int notSizable;  // of one that does not (rolled up)
    };
    const QRect window(0, 0, 206, 172);
    const Row rows[] = {
        {"left edge", QPoint(0, 90), HTLEFT, HTBORDER},
        {"right edge", QPoint(205, 90), HTRIGHT, HTBORDER},
        {"top edge", QPoint(100, 0), HTTOP, HTBORDER},
        {"bottom edge", QPoint(100, 171), HTBOTTOM, HTBORDER},
        {"top-left corner", QPoint(1, 1), HTTOPLEFT, HTBORDER},
        {"top-left grip along the top", QPoint(15, 2), HTTOPLEFT, HTBORDER},
        {"top-left grip along the left", QPoint(2, 15), HTTOPLEFT, HTBORDER},
        {"past the grip along the top", QPoint(16, 2), HTTOP, HTBORDER},
        {"top-right corner", QPoint(205, 0), HTTOPRIGHT, HTBORDER},
        {"bottom-left corner", QPoint(0, 171), HTBOTTOMLEFT, HTBORDER},
        {"bottom-right grip along the bottom", QPoint(190, 170), HTBOTTOMRIGHT, HTBORDER},
        {"bottom-right grip along the right", QPoint(204, 156), HTBOTTOMRIGHT, HTBORDER},
        {"caption", QPoint(100, 10), HTCAPTION, HTCAPTION},
        {"client", QPoint(100, 100), HTCLIENT, HTCLIENT},
        {"just inside the left border", QPoint(3, 90), HTCLIENT, HTCLIENT},
        {"outside", QPoint(206, 90), HTNOWHERE, HTNOWHERE},
        {"above", QPoint(100, -1), HTNOWHERE, HTNOWHERE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Frame::HitTestFor(window, row.pt, TRUE), row.sizable);
        EXPECT_EQ(Frame::HitTestFor(window, row.pt, FALSE), row.notSizable);
    }
}

TEST(UIFMiniDockFrame, ResizedRectTable)
{
    struct Row {
        const char* name;
        int hit;
        QPoint delta;
        QRect expected;
    };
    const QRect start(100, 100, 206, 172);
    const QSize least(60, 50), most(300, 0); // no height limit
    const Row rows[] = {
        {"right grows", HTRIGHT, QPoint(30, 99), QRect(100, 100, 236, 172)},
        {"left grows to the left", HTLEFT, QPoint(-30, 99), QRect(70, 100, 236, 172)},
        {"top shrinks from above", HTTOP, QPoint(99, 40), QRect(100, 140, 206, 132)},
        {"bottom grows", HTBOTTOM, QPoint(99, 25), QRect(100, 100, 206, 197)},
        {"bottom-right both", HTBOTTOMRIGHT, QPoint(10, 20), QRect(100, 100, 216, 192)},
        {"top-left both", HTTOPLEFT, QPoint(-10, -20), QRect(90, 80, 216, 192)},
        {"top-right", HTTOPRIGHT, QPoint(10, 20), QRect(100, 120, 216, 152)},
        {"bottom-left", HTBOTTOMLEFT, QPoint(10, 20), QRect(110, 100, 196, 192)},
        {"left stops at the minimum, right edge kept", HTLEFT, QPoint(500, 0), QRect(246, 100, 60, 172)},
        {"top stops at the minimum, bottom edge kept", HTTOP, QPoint(0, 500), QRect(100, 222, 206, 50)},
        {"right stops at the maximum", HTRIGHT, QPoint(500, 0), QRect(100, 100, 300, 172)},
        {"no limit downwards", HTBOTTOM, QPoint(0, 900), QRect(100, 100, 206, 1072)},
        {"caption moves nothing", HTCAPTION, QPoint(50, 50), start},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Frame::ResizedRect(start, row.hit, row.delta, least, most), row.expected);
    }
}

// A press at from, a move with the button held to to, a release: as Qt
// delivers them to the frame.
void MouseDrag(QWidget* w, QPoint from, QPoint to)
{
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    const QPoint global = w->mapToGlobal(from) + (to - from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(global), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), QPointF(global), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

TEST(UIFMiniDockFrame, DraggingACornerOrAnEdgeResizesTheFrameAndTheBarsFloatingSize)
{
    MiniFrameFixture f(0);
    const QPoint corner(kOpenSize.width() - 2, kOpenSize.height() - 2);
    MouseDrag(f.frame, corner, corner + QPoint(50, 30));
    EXPECT_EQ(f.frame->geometry(), QRect(QPoint(100, 100), kOpenSize + QSize(50, 30)));
    EXPECT_EQ(f.bar->sizeFloat, QSize(250, 180));
    EXPECT_EQ(f.bar->size(), QSize(250, 180)) << "the bar fills the frame";
    EXPECT_FALSE(f.frame->IsResizing());

    // The left edge dragged far right: the frame stops at the bar's minimum
    // (40 x 40) or the caption's buttons, whichever is wider; the right edge stays.
    const int right = f.frame->geometry().right();
    MouseDrag(f.frame, QPoint(1, 100), QPoint(400, 100));
    EXPECT_EQ(f.frame->width(), f.frame->MinimumFrameSize().width());
    EXPECT_EQ(f.frame->width(), 3 * Frame::kButton + 2 * Frame::kBorder);
    EXPECT_EQ(f.frame->geometry().right(), right);
    EXPECT_EQ(f.bar->sizeFloat.width(), f.frame->width() - 2 * Frame::kBorder) << "the bar follows the frame";
    // The bar's maximum holds too.
    f.bar->SetMaxSize(QSize(0, 190));
    const int middle = f.frame->width() / 2;
    MouseDrag(f.frame, QPoint(middle, f.frame->height() - 1), QPoint(middle, f.frame->height() + 200));
    EXPECT_EQ(f.bar->sizeFloat.height(), 190);
    EXPECT_EQ(f.frame->height(), Frame::FrameSizeFor(QSize(0, 190)).height());
}

TEST(UIFMiniDockFrame, AnAutomaticFrameStaysOpenWhileAnEdgeIsDragged)
{
    MiniFrameFixture f(2);
    f.HoverCaption();
    const QPoint corner(kOpenSize.width() - 2, kOpenSize.height() - 2);
    QTest::mousePress(f.frame, Qt::LeftButton, {}, corner);
    ASSERT_TRUE(f.frame->IsResizing());
    f.env.cursor = QPoint(900, 700); // the drag went off the frame
    for (int i = 0; i < 10; ++i)
        f.Tick();
    EXPECT_FALSE(f.bar->rolled);
    QTest::mouseRelease(f.frame, Qt::LeftButton, {}, corner);
    for (int i = 0; i < 7; ++i)
        f.Tick();
    EXPECT_TRUE(f.bar->rolled) << "and rolls up once it ended";
}

TEST(UIFMiniDockFrame, ARolledFrameDoesNotResize)
{
    MiniFrameFixture f(1);
    QTest::mouseClick(f.frame, Qt::LeftButton, {}, f.frame->PinButtonRect().center());
    ASSERT_TRUE(f.frame->IsRolled());
    const QRect rolled = f.frame->geometry();
    const QPoint corner(rolled.width() - 1, rolled.height() - 1);
    EXPECT_EQ(f.frame->HitTest(corner), HTBORDER);
    MouseDrag(f.frame, corner, corner + QPoint(40, 40));
    EXPECT_EQ(f.frame->geometry(), rolled);
}

// The texts of a menu's commands, a checked one marked with '*', a disabled
// one with '-'.
QStringList MenuRows(const CUIFMenu& menu)
{
    QStringList rows;
    for (const CUIFMenuItem& item : menu.items)
        rows << (item.IsSeparator() ? QStringLiteral("|")
                                    : item.text + (item.IsChecked() ? "*" : "") + (item.IsDisabled() ? "-" : ""));
    return rows;
}

TEST(UIFMiniDockFrame, CaptionMenuHoldsTheFloatingBarsCommands)
{
    struct Row {
        int mode;
        BOOL rolled;
        bool docks;
        QStringList rows;
    };
    const Row rows[] = {
        {0, FALSE, false, {"&Close"}},
        {0, FALSE, true, {"&Dock", "|", "&Close"}},
        {1, FALSE, true, {"&Dock", "Roll &up", "|", "&Close"}},
        {1, TRUE, false, {"Roll &down", "|", "&Close"}},
        {2, FALSE, false, {"&Keep open", "|", "&Close"}},
        {3, FALSE, false, {"&Keep open*", "|", "&Close"}},
        {4, FALSE, false, {"&Keep open", "|", "&Close"}},
        {5, FALSE, true, {"&Dock", "&Keep open*", "|", "&Close"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << " rolled " << row.rolled << " docks " << row.docks);
        MiniFrameFixture f(row.mode);
        f.bar->rolled = row.rolled;
        f.frame->SetBar(f.bar);
        if (row.docks)
            QObject::connect(f.frame, &Frame::dockRequested, [] {});
        EXPECT_EQ(MenuRows(f.frame->CaptionMenu()), row.rows);
    }
}

TEST(UIFMiniDockFrame, ARightClickOnTheCaptionOpensItsMenuWhoseCommandsDoWhatTheySay)
{
    MiniFrameFixture f(2);
    int docks = 0;
    QObject::connect(f.frame, &Frame::dockRequested, [&docks] { ++docks; });
    const auto rightClick = [&f](QPoint at) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, f.frame->mapToGlobal(at));
        QApplication::sendEvent(f.frame, &request);
        return CUIFPopupMenu::GetActiveMenu();
    };
    const QPoint caption = Frame::CaptionRectFor(f.frame->rect()).center() - QPoint(30, 0);

    CUIFPopupMenu* popup = rightClick(caption);
    ASSERT_NE(popup, nullptr);
    popup->DeliverCommand(ID_MINIFRAME_KEEP_OPEN);
    EXPECT_EQ(f.bar->rollState, 3) << "kept open";
    QApplication::processEvents();

    popup = rightClick(QPoint(0, 80)); // the border
    ASSERT_NE(popup, nullptr);
    popup->DeliverCommand(ID_MINIFRAME_DOCK);
    EXPECT_EQ(docks, 1);
    QApplication::processEvents();

    popup = rightClick(caption);
    ASSERT_NE(popup, nullptr);
    popup->DeliverCommand(ID_MINIFRAME_CLOSE);
    EXPECT_FALSE(f.frame->isVisible());
    QApplication::processEvents();

    // In the bar's own area the bar decides; in customise mode there is none.
    f.frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.frame));
    EXPECT_EQ(rightClick(QPoint(100, 100)), nullptr);
    GetToolbarOptions().customizeMode = TRUE;
    EXPECT_EQ(rightClick(caption), nullptr);
    GetToolbarOptions().customizeMode = FALSE;
}

TEST(UIFMiniDockFrame, TheCaptionMenuCannotCloseABarThatMustStay)
{
    struct Sticky : CUIFSizingControlBar {
        BOOL CanHide() override { return FALSE; }
    };
    MiniFrameFixture f(1);
    auto* sticky = new Sticky;
    sticky->Create("Sticky", nullptr, QSize(100, 100), TRUE, 0xE902);
    sticky->rollState = 1;
    f.frame->SetBar(sticky);
    EXPECT_EQ(MenuRows(f.frame->CaptionMenu()), QStringList({"Roll &up", "|", "&Close-"}));
    EXPECT_FALSE(f.frame->OnCaptionCommand(ID_MINIFRAME_CLOSE));
    EXPECT_TRUE(f.frame->isVisible());
    EXPECT_FALSE(f.frame->OnCaptionCommand(ID_MINIFRAME_DOCK)) << "nobody docks it";
    EXPECT_TRUE(f.frame->OnCaptionCommand(ID_MINIFRAME_ROLL));
    EXPECT_TRUE(f.frame->IsRolled());
}

using UIFMiniDockFrameState = UIFTempStoreTest;

TEST_F(UIFMiniDockFrameState, RollStateIsStoredWithTheBar)
{
    MiniFrameFixture f(4);
    f.bar->rolled = FALSE;
    ASSERT_TRUE(f.bar->SaveState("MiniTest"));
    CUIFSizingControlBar loaded;
    loaded.Create("Output", nullptr, QSize(200, 150), TRUE, 0xE901);
    ASSERT_TRUE(loaded.LoadState("MiniTest"));
    EXPECT_EQ(loaded.rollState, 4);
    EXPECT_TRUE(loaded.rolled) << "an automatic frame starts rolled";
}

} // namespace

namespace {

// A left side 300 wide in a 700 x 402 window with one docked bar.
struct FloatFixture {
    FloatFixture()
    {
        host.resize(700, 402);
        dock = new CUIFDockBar(AFX_IDW_DOCKBAR_LEFT, &host);
        dock->setGeometry(0, 0, 300, 402);
        bar = new CUIFSizingControlBar;
        bar->Create("Notes", nullptr, QSize(200, 250), TRUE, 0xE903);
        dock->DockControlBar(bar, 0);
        QObject::connect(dock, &CUIFDockBar::arrangementChanged, [this] { ++changes; });
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    Frame* FrameOf() const { return qobject_cast<Frame*>(bar->parentWidget()); }

    QWidget host;
    CUIFDockBar* dock;
    CUIFSizingControlBar* bar;
    int changes = 0;
};

TEST(UIFDockBarFloating, ADockPointIsTheSideAndAZoneTowardsTheContent)
{
    FloatFixture f;
    const QPoint origin = f.dock->mapToGlobal(QPoint(0, 0));
    struct Row {
        QPoint at;
        bool docks;
    };
    const Row rows[] = {
        {QPoint(10, 10), true},
        {QPoint(299, 200), true},
        {QPoint(300 + CUIFDockBar::kDockZone - 1, 200), true},
        {QPoint(300 + CUIFDockBar::kDockZone, 200), false},
        {QPoint(500, 200), false},
        {QPoint(10, 402), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.at.x() << "," << row.at.y());
        EXPECT_EQ(bool(f.dock->IsDockPoint(origin + row.at)), row.docks);
    }
}

TEST(UIFDockBarFloating, ACaptionDraggedOffTheSideFloatsAndADropOnTheSideDocksAgain)
{
    FloatFixture f;
    const QPoint onCaption = f.bar->GetCaptionRect().center() - QPoint(30, 0);
    QTest::mousePress(f.bar, Qt::LeftButton, {}, onCaption);
    QMouseEvent away(QEvent::MouseMove, QPointF(onCaption + QPoint(0, 30)),
                     QPointF(f.bar->mapToGlobal(onCaption + QPoint(0, 30))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(f.bar, &away);
    Frame* frame = f.FrameOf();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(f.dock->Rows().isEmpty());
    EXPECT_TRUE(f.bar->IsFloating());
    EXPECT_EQ(f.changes, 1);
    EXPECT_EQ(frame->size(), Frame::FrameSizeFor(f.bar->sizeFloat));
    if (QWidget::mouseGrabber() == frame)
        frame->releaseMouse();

    // Dropped beside the side: it stays floating.
    emit frame->dragEnded(f.dock->mapToGlobal(QPoint(500, 100)));
    EXPECT_EQ(f.FrameOf(), frame);
    // Dropped on the side: docked again in a row of its own.
    emit frame->dragEnded(f.dock->mapToGlobal(QPoint(100, 100)));
    EXPECT_EQ(f.FrameOf(), nullptr);
    ASSERT_EQ(f.dock->Rows().size(), 1);
    EXPECT_EQ(f.dock->Rows().first(), QList<CUIFSizingControlBar*>{f.bar});
    EXPECT_EQ(f.bar->GetDockBarId(), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(f.changes, 2);
}

TEST(UIFDockBarFloating, AFloatingBarShowsAndHidesWithItsFrame)
{
    FloatFixture f;
    Frame* frame = f.dock->FloatControlBar(f.bar, QPoint(400, 100), QPoint(10, 5), FALSE);
    ASSERT_NE(frame, nullptr);
    f.dock->ShowControlBar(f.bar, FALSE);
    EXPECT_FALSE(frame->isVisible());
    f.dock->ShowControlBar(f.bar, TRUE);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(f.dock->Rows().isEmpty());
}

} // namespace
