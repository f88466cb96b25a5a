// A frame's toolbars in the framework's floating frame: a bar torn off a
// menu floats in a mini frame that follows the mouse until the button is up
// (also when the release itself went elsewhere, as a window manager may
// take it), docks on the bar rows or a dock side where it is dropped, and
// comes back after a save and a load where it was: floating at its place,
// in the rows, or at its side. A bar floating over the frame's window is the
// frame's for the keyboard: the menu keys and shortcuts work from it.

#include "FrameFixture.h"

#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/bars/TearOffDrag.h"
#include "uiframework/foundation/KeyboardManager.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace {

constexpr UINT kTornId = 0xE960;

// A frame whose content has a left dock side beside the line edit.
class FloatingToolbarsTest : public UIFFrameFixture<CUIFFrameWnd> {
protected:
    void Populate() override
    {
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        left = new CUIFDockBar(AFX_IDW_DOCKBAR_LEFT, content);
        left->setFixedWidth(60);
        row->addWidget(left);
        row->addWidget(edit, 1);
        frame->SetCentralWidget(content);
    }

    // A toolbar torn off: a tool window of the frame (as a popup menu makes
    // it), dragged from global with the left button held.
    CUIFToolBar* TearOff(QPoint global)
    {
        auto* bar = new CUIFToolBar(frame.get(), kTornId);
        bar->setWindowFlags(Qt::Tool);
        bar->setWindowTitle(QStringLiteral("Arrange"));
        bar->SetButtons({kNew, kOpen});
        bar->move(global);
        bar->show();
        QApplication::processEvents();
        drag = CUIFTearOffDrag::Start(bar, nullptr, global);
        return bar;
    }
    void Send(QWidget* to, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent e(type, QPointF(to->mapFromGlobal(global)), QPointF(global), button, held, Qt::NoModifier);
        QApplication::sendEvent(to, &e);
    }
    static CUIFMiniDockFrameWnd* FrameOf(const QWidget* bar)
    {
        return qobject_cast<CUIFMiniDockFrameWnd*>(bar->parentWidget());
    }

    CUIFDockBar* left = nullptr;
    CUIFTearOffDrag* drag = nullptr;
};

TEST_F(FloatingToolbarsTest, ATornOffBarFloatsInAMiniFrameThatAMoveWithTheButtonUpDrops)
{
    const QPoint start = frame->mapToGlobal(QPoint(300, 200));
    QPointer<CUIFToolBar> bar = TearOff(start);
    ASSERT_NE(drag, nullptr);
    CUIFMiniDockFrameWnd* mini = FrameOf(bar);
    ASSERT_NE(mini, nullptr) << "it floats in the framework's frame, not a window of its own";
    EXPECT_EQ(drag->Moved(), mini);
    EXPECT_TRUE(frame->Core().GetTornOffBars().contains(bar.data()));
    EXPECT_TRUE(frame->OwnsWidget(bar)) << "the frame routes its input";
    // The cursor lies on the frame's caption, at its horizontal centre.
    EXPECT_EQ(drag->Grip(), QPoint(mini->width() / 2, CUIFTearOffDrag::kGripY));
    EXPECT_TRUE(CUIFMiniDockFrameWnd::CaptionRectFor(mini->rect()).contains(drag->Grip()));

    const QPoint held = frame->mapToGlobal(QPoint(320, 220));
    Send(bar, QEvent::MouseMove, held, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(mini->pos(), held - drag->Grip());
    ASSERT_EQ(CUIFTearOffDrag::Active(), drag);
    // The release went elsewhere: the next move, with no button held, drops it.
    const QPoint up = frame->mapToGlobal(QPoint(330, 230));
    const QPoint grip = drag->Grip();
    Send(bar, QEvent::MouseMove, up, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(CUIFTearOffDrag::Active(), nullptr);
    QApplication::processEvents();
    ASSERT_FALSE(bar.isNull());
    EXPECT_EQ(FrameOf(bar), mini) << "dropped on the content it stays floating";
    EXPECT_EQ(mini->pos(), up - grip);
    Send(bar, QEvent::MouseMove, up + QPoint(40, 40), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(mini->pos(), up - grip) << "it no longer follows the mouse";
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(FloatingToolbarsTest, DroppedOnTheBarRowsOrTheSideATornOffBarDocksThereAndIsKept)
{
    for (const bool rows : {true, false}) {
        SCOPED_TRACE(rows ? "rows" : "side");
        QPointer<CUIFToolBar> bar = TearOff(frame->mapToGlobal(QPoint(300, 200)));
        ASSERT_NE(drag, nullptr);
        const QPoint drop = rows ? frame->mapToGlobal(QPoint(200, frame->ClientAreaRect().top() + 5))
                                 : left->mapToGlobal(QPoint(20, 40));
        Send(bar, QEvent::MouseMove, drop, Qt::NoButton, Qt::LeftButton);
        Send(bar, QEvent::MouseButtonRelease, drop, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
        ASSERT_FALSE(bar.isNull());
        EXPECT_EQ(FrameOf(bar), nullptr);
        EXPECT_FALSE(bar->IsFloating());
        EXPECT_EQ(frame->GetDockedBars().contains(bar.data()), rows);
        EXPECT_EQ(bar->parentWidget() == left, !rows);
        EXPECT_TRUE(frame->Core().GetTornOffBars().contains(bar.data())) << "the frame keeps and stores it";
        // Floated again by the frame, a double click on its caption docks it in the rows.
        CUIFMiniDockFrameWnd* mini = frame->FloatToolBar(bar, frame->mapToGlobal(QPoint(250, 150)));
        ASSERT_NE(mini, nullptr);
        EXPECT_TRUE(bar->IsFloating());
        QTest::mouseDClick(mini, Qt::LeftButton, {}, CUIFMiniDockFrameWnd::CaptionRectFor(mini->rect()).center());
        QApplication::processEvents();
        EXPECT_TRUE(frame->GetDockedBars().contains(bar.data()));
        frame->RemoveControlBar(bar);
        delete bar.data();
        EXPECT_FALSE(frame->Core().GetTornOffBars().contains(bar.data()));
    }
}

TEST_F(FloatingToolbarsTest, ATornOffBarComesBackFloatingAtItsPlaceOrAtItsSide)
{
    for (const bool floating : {true, false}) {
        SCOPED_TRACE(floating ? "floating" : "side");
        QPointer<CUIFToolBar> bar = TearOff(frame->mapToGlobal(QPoint(300, 200)));
        ASSERT_NE(drag, nullptr);
        const QPoint drop = floating ? frame->mapToGlobal(QPoint(320, 220)) : left->mapToGlobal(QPoint(20, 40));
        Send(bar, QEvent::MouseButtonRelease, drop, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
        const QPoint at = FrameOf(bar) ? FrameOf(bar)->pos() : QPoint();
        ASSERT_TRUE(frame->Core().SaveBarState());

        frame->Core().LoadBarState(); // the old bar goes, the stored one comes back
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frame->Core().GetTornOffBars().size(), 1);
        CUIFToolBar* back = frame->Core().GetTornOffBars()[0];
        EXPECT_EQ(back->GetBarId(), kTornId);
        if (floating) {
            ASSERT_NE(FrameOf(back), nullptr);
            EXPECT_EQ(FrameOf(back)->pos(), at);
        } else {
            EXPECT_EQ(back->parentWidget(), left);
            EXPECT_FALSE(back->IsHorizontal()) << "it lies along the side";
        }
        frame->Core().UnregisterTornOffBar(back);
        if (CUIFMiniDockFrameWnd* mini = FrameOf(back))
            delete mini;
        else
            delete back;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A toolbar floated off the bar rows is stored with the dock state: loaded
// again it floats where it was; a double click on its frame's caption docks
// it back in the row it came from.
TEST_F(FloatingToolbarsTest, ABarFloatedOffTheRowsComesBackFloatingAndDocksInItsRow)
{
    for (UINT id : {0xE801u, 0xE802u, 0xE803u}) {
        auto* bar = new CUIFToolBar(nullptr, id);
        bar->SetButtons({kNew, kOpen});
        frame->AddControlBar(bar);
    }
    const QList<CUIFToolBar*> rows = frame->GetDockedBars();
    ASSERT_EQ(rows.size(), 3);
    CUIFToolBar* bar = frame->FindControlBar(0xE802);
    const QPoint at = frame->mapToGlobal(QPoint(260, 140));
    ASSERT_NE(frame->FloatToolBar(bar, at), nullptr);
    EXPECT_EQ(CUIFFrameWnd::HomeRow(bar), 1);
    ASSERT_TRUE(frame->Core().SaveBarState());

    // Docked back, then loaded: the stored state floats it again.
    frame->DockToolBarInRows(bar);
    EXPECT_EQ(frame->GetDockedBars(), rows) << "back in its own row, not the last";
    frame->Core().LoadBarState();
    ASSERT_NE(FrameOf(bar), nullptr);
    EXPECT_EQ(FrameOf(bar)->pos(), at);
    EXPECT_EQ(frame->GetDockedBars(), (QList<CUIFToolBar*>{rows[0], rows[2]}));
    EXPECT_TRUE(frame->GetControlBars().contains(bar)) << "still one of the frame's bars";

    CUIFMiniDockFrameWnd* mini = FrameOf(bar);
    QTest::mouseDClick(mini, Qt::LeftButton, {}, CUIFMiniDockFrameWnd::CaptionRectFor(mini->rect()).center());
    QApplication::processEvents();
    EXPECT_EQ(frame->GetDockedBars(), rows);
}

} // namespace

namespace {

// The frame's torn-off bars are the bars the customisation guards with
// QPointers: a bar deleted while it is the frame's (registered as it first
// showed, a tool window of the frame, or restored in the bar rows) leaves
// the list at once, whichever way it went.
TEST_F(FloatingToolbarsTest, ADeletedTornOffBarLeavesTheFramesBars)
{
    auto* shown = new CUIFToolBar(frame.get(), kTornId);
    shown->setWindowFlags(Qt::Tool);
    shown->SetButtons({kNew});
    shown->show();
    QApplication::processEvents();
    ASSERT_TRUE(frame->Core().GetTornOffBars().contains(shown));
    delete shown; // its window closed with WA_DeleteOnClose, say
    EXPECT_TRUE(frame->Core().GetTornOffBars().isEmpty());
    EXPECT_FALSE(frame->GetControlBars().contains(shown));

    // Stored in the rows and restored there, then deleted.
    auto* rows = new CUIFToolBar(frame.get(), kTornId);
    rows->SetButtons({kNew, kOpen});
    frame->Core().RegisterTornOffBar(rows);
    frame->AddControlBar(rows);
    ASSERT_TRUE(frame->Core().SaveBarState());
    frame->Core().LoadBarState();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frame->Core().GetTornOffBars().size(), 1);
    CUIFToolBar* back = frame->Core().GetTornOffBars()[0];
    delete back;
    EXPECT_TRUE(frame->Core().GetTornOffBars().isEmpty());
    EXPECT_FALSE(frame->GetControlBars().contains(back));
}

// A box in a sizing bar floated off the window's side has the keyboard: Alt
// with a menu's letter drops that menu (and types nothing into the box), the
// shortcuts run, and F10 takes the keyboard to the menu bar and back, as
// from a docked control.
TEST_F(FloatingToolbarsTest, KeysInAFloatingBarReachTheMenuBarAndTheShortcuts)
{
    CUIFKeyboardManager keys;
    ASSERT_TRUE(keys.UpdateAcceleratorTable(0, {{BYTE(FVIRTKEY | FCONTROL), 'N', WORD(kNew)}}));
    auto* bar = new CUIFSizingControlBar;
    bar->Create(QStringLiteral("Options"), nullptr, QSize(160, 120), TRUE, 0xE900);
    auto* box = new QComboBox;
    box->addItems({QStringLiteral("Flat"), QStringLiteral("Fancy"), QStringLiteral("3-D")});
    bar->SetContent(box);
    left->DockControlBar(bar);
    QApplication::processEvents();
    CUIFMiniDockFrameWnd* mini = left->FloatControlBar(bar, frame->mapToGlobal(QPoint(250, 120)), QPoint(20, 8), FALSE);
    ASSERT_NE(mini, nullptr);
    mini->show();
    mini->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mini));
    box->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), box);

    Key(Qt::Key_F, Qt::AltModifier);
    EXPECT_NE(Entry(0)->GetPopupMenu(), nullptr) << "Alt+F drops File";
    EXPECT_EQ(box->currentText(), QStringLiteral("Flat")) << "and is no type-ahead for the box";
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(CUIFPopupMenu::GetOpenMenus().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }, 2000))
        << "Escape gives the keyboard back to the box";

    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(chosen, QList<UINT>{kNew});

    Key(Qt::Key_F10);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Bar()->hasFocus(); }, 2000)) << "F10 focuses the menu bar";
    Key(Qt::Key_F10);
    EXPECT_TRUE(QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }, 2000)) << "and again, the box";
    EXPECT_EQ(box->currentText(), QStringLiteral("Flat"));
}

} // namespace

namespace {
// A toolbar dragged off the bar rows and closed by its floating frame's close
// button could not be brought back: the bars menu saw the bar itself (never
// hidden) as shown, so its first choice hid it inside the hidden frame and
// the second showed it there, out of sight. The frame shows and hides a
// floating bar with its mini frame.
TEST_F(FloatingToolbarsTest, AClosedFloatingBarShowsAndHidesWithItsFrame)
{
    auto* bar = new CUIFToolBar(frame.get(), 0xE961);
    bar->setWindowTitle(QStringLiteral("Main toolbar"));
    bar->SetButtons({kNew, kOpen});
    frame->AddControlBar(bar);
    QApplication::processEvents();
    CUIFMiniDockFrameWnd* mini = frame->FloatToolBar(bar, frame->mapToGlobal(QPoint(250, 150)));
    ASSERT_NE(mini, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mini));
    EXPECT_TRUE(frame->IsControlBarShown(bar));

    mini->close(); // its close button
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(frame->IsControlBarShown(bar));

    // Shown again, it comes back with its frame.
    frame->ShowControlBar(bar, TRUE);
    QApplication::processEvents();
    EXPECT_TRUE(mini->isVisible());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(frame->IsControlBarShown(bar));

    // Hidden again from the frame, it goes with its frame, and comes back.
    frame->ShowControlBar(bar, FALSE);
    EXPECT_FALSE(mini->isVisible());
    frame->ShowControlBar(bar, TRUE);
    EXPECT_TRUE(bar->isVisible());
}
} // namespace
