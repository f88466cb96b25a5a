// Bars of every kind floating and docking again, and a window's dock
// arrangement through a save and a load: an expanded sizing bar keeps its
// size from before the expansion; a double click on a docked caption floats
// a sizing bar; a dock side's toolbar floats when dropped away from every
// side (or double-clicked on its empty part), wraps at the width its frame's
// edge gives and centres its labelled rows; the sides and the floating bars
// come back where they were.

#include "uiframework/bars/ToolBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/DockSiteState.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/docking/SizingControlBar.h"

#include "DockTestBars.h"
#include "../foundation/TempStore.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <memory>

namespace {

using Frame = CUIFMiniDockFrameWnd;

// A 700 x 402 window: a top side (700 x 100) and a left side (300 x 202)
// holding a column of sizing bars A and B and the toolbar T after them.
struct Window {
    Window()
    {
        host.resize(700, 402);
        top = new CUIFDockBar(AFX_IDW_DOCKBAR_TOP, &host);
        top->setGeometry(0, 0, 700, 100);
        left = new CUIFDockBar(AFX_IDW_DOCKBAR_LEFT, &host);
        left->setGeometry(0, 100, 300, 302);
        a = MakeSizingBar(0xE901, QSize(200, 100));
        b = MakeSizingBar(0xE902, QSize(200, 100));
        left->DockControlBar(a, 0);
        left->DockControlBar(b, 0);
        toolbar = new CUIFToolBar(nullptr, 0xE910);
        toolbar->setWindowTitle(QStringLiteral("Tools"));
        toolbar->SetButtons({101, 102, 0, 103, 104});
        left->DockControlBar(static_cast<QWidget*>(toolbar));
        left->floatsToolbars = TRUE;
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    ~Window()
    {
        // Floating frames are the window's children; bars go with them.
        for (Frame* frame : host.findChildren<Frame*>())
            delete frame;
    }

    static Frame* FrameOf(const QWidget* bar) { return qobject_cast<Frame*>(bar->parentWidget()); }

    QWidget host;
    CUIFDockBar* top;
    CUIFDockBar* left;
    CUIFSizingControlBar* a;
    CUIFSizingControlBar* b;
    CUIFToolBar* toolbar;
};

void Send(QWidget* to, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(to->mapFromGlobal(global)), QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
}

using UIFFloatingBarsState = UIFTempStoreTest;

TEST_F(UIFFloatingBarsState, AnExpandedBarStoresItsSizeFromBeforeAndIsExpandedAgainOnLoad)
{
    int lengthBefore = 0;
    {
        Window w;
        w.a->sizeVert.setHeight(120);
        w.left->RecalcLayout();
        lengthBefore = w.a->sizeVert.height();
        w.left->ToggleExpand(w.a);
        ASSERT_TRUE(w.a->expanded);
        ASSERT_NE(w.a->sizeVert.height(), lengthBefore);
        ASSERT_TRUE(w.left->SaveState(QStringLiteral("Expand")));
        CUIFRegistry reg(FALSE, TRUE);
        ASSERT_TRUE(reg.Open(w.a->StateSection(QStringLiteral("Expand"))));
        int stored = 0;
        ASSERT_TRUE(reg.Read(QStringLiteral("sizeVertCY"), stored));
        EXPECT_EQ(stored, lengthBefore) << "the size from before the expansion";
    }
    Window w;
    ASSERT_TRUE(w.left->LoadState(QStringLiteral("Expand")));
    EXPECT_TRUE(w.a->expanded) << "expanded again, as its button does";
    EXPECT_EQ(w.b->sizeVert.height(), w.b->GetMinSize().height()) << "the other bar at its minimum";
    w.left->ToggleExpand(w.a);
    EXPECT_FALSE(w.a->expanded);
    EXPECT_EQ(w.a->sizeVert.height(), lengthBefore) << "collapsing gives the size from before back";
}

TEST(UIFFloatingBars, ADoubleClickOnADockedCaptionFloatsTheBarAndOneOnItsFrameDocksIt)
{
    Window w;
    const QRect caption = w.a->GetCaptionRect();
    auto doubleClick = [](QWidget* on, QPoint local) {
        Send(on, QEvent::MouseButtonDblClick, on->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton);
        Send(on, QEvent::MouseButtonRelease, on->mapToGlobal(local), Qt::LeftButton, Qt::NoButton);
    };
    // An edge is no caption.
    doubleClick(w.a, w.a->GetEdgeRect(HTRIGHT, w.a->rect()).center());
    EXPECT_FALSE(w.a->IsFloating());
    doubleClick(w.a, caption.center() - QPoint(caption.width() / 4, 0));
    ASSERT_TRUE(w.a->IsFloating());
    Frame* frame = Window::FrameOf(w.a);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->homeDockBarId, AFX_IDW_DOCKBAR_LEFT);
    const QPoint floatedAt = frame->pos();
    // Its frame's caption docks it again, and it floats there next time.
    QTest::mouseDClick(frame, Qt::LeftButton, {}, Frame::CaptionRectFor(frame->rect()).center());
    QApplication::processEvents();
    EXPECT_FALSE(w.a->IsFloating());
    EXPECT_EQ(w.a->parentWidget(), w.left);
    EXPECT_EQ(CUIFDockBar::LastFloatPos(w.a), floatedAt);
    doubleClick(w.a, w.a->GetCaptionRect().center() - QPoint(10, 0));
    ASSERT_NE(Window::FrameOf(w.a), nullptr);
    EXPECT_EQ(Window::FrameOf(w.a)->pos(), floatedAt);
}

TEST(UIFFloatingBars, AToolbarDroppedAwayFromEverySideFloatsAndADropOnASideDocksItThere)
{
    Window w;
    const QPoint grip = w.left->GripperRect(w.toolbar).center();
    const QPoint away = w.host.mapToGlobal(QPoint(550, 300));
    QTest::mousePress(w.left, Qt::LeftButton, {}, grip);
    QTest::mouseMove(w.left, w.left->mapFromGlobal(away));
    QTest::mouseRelease(w.left, Qt::LeftButton, {}, w.left->mapFromGlobal(away));
    Frame* frame = Window::FrameOf(w.toolbar);
    ASSERT_NE(frame, nullptr) << "it floats in a mini frame";
    EXPECT_TRUE(w.toolbar->IsFloating());
    EXPECT_TRUE(w.toolbar->IsHorizontal());
    EXPECT_EQ(frame->FloatingBar(), w.toolbar);
    EXPECT_EQ(frame->size(), Frame::FrameSizeFor(w.toolbar->sizeHint()).expandedTo(frame->MinimumFrameSize()));
    EXPECT_EQ(w.left->BarRows().size(), 1);
    EXPECT_EQ(w.left->BarRows()[0].size(), 2) << "only the sizing bars are left";

    // The frame's caption dragged onto the top side docks it there.
    const QPoint on = Frame::CaptionRectFor(frame->rect()).center();
    const QPoint target = w.top->mapToGlobal(QPoint(200, 20));
    QTest::mousePress(frame, Qt::LeftButton, {}, on);
    Send(frame, QEvent::MouseMove, frame->mapToGlobal(on) + QPoint(5, 5), Qt::NoButton, Qt::LeftButton);
    Send(frame, QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton);
    Send(frame, QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(w.toolbar->parentWidget(), w.top);
    EXPECT_TRUE(w.toolbar->IsHorizontal());
    EXPECT_FALSE(w.toolbar->IsFloating());

    // A double click on its empty part floats it again where it floated.
    w.top->floatsToolbars = TRUE;
    const QPoint empty = w.toolbar->GetButton(2)->rect.center(); // the separator
    ASSERT_EQ(w.toolbar->HitTest(empty), -1);
    QTest::mouseDClick(w.toolbar, Qt::LeftButton, {}, empty);
    ASSERT_NE(Window::FrameOf(w.toolbar), nullptr);
}

TEST(UIFFloatingBars, AFloatingToolbarWrapsAtTheWidthItsEdgeGivesAndCentresItsLabelledRows)
{
    Window w;
    w.toolbar->InsertButton(new CUIFToolbarButton(105, 4)); // five buttons: rows of two leave one
    Frame* frame = w.left->FloatBarAt(w.toolbar, w.host.mapToGlobal(QPoint(400, 150)));
    ASSERT_NE(frame, nullptr);
    const int oneRow = w.toolbar->height();
    // The right edge dragged left to about two buttons' width.
    const QPoint edge(frame->width() - 1, frame->height() / 2);
    ASSERT_EQ(frame->HitTest(edge), HTRIGHT);
    const QPoint press = frame->mapToGlobal(edge);
    const int narrower = frame->width() - 2 * w.toolbar->GetColumnWidth() - 10;
    QTest::mousePress(frame, Qt::LeftButton, {}, edge);
    Send(frame, QEvent::MouseMove, press - QPoint(narrower, 0), Qt::NoButton, Qt::LeftButton);
    Send(frame, QEvent::MouseButtonRelease, press - QPoint(narrower, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_LT(w.toolbar->GetWrapWidth(), 32767) << "the width it floats with from now on";
    EXPECT_GT(w.toolbar->height(), oneRow) << "wrapped into rows";
    EXPECT_EQ(frame->size(), Frame::FrameSizeFor(w.toolbar->sizeHint()).expandedTo(frame->MinimumFrameSize()));

    // With labels, a row shorter than the bar is centred in it.
    w.toolbar->ShowTextLabels(TRUE);
    int widest = 0;
    for (int i = 0; i < w.toolbar->GetCount(); ++i)
        widest = std::max(widest, w.toolbar->GetButton(i)->rect.right());
    QApplication::processEvents();
    const CUIFToolbarButton* last = w.toolbar->GetButton(w.toolbar->GetCount() - 1);
    ASSERT_TRUE(last->rect.isValid());
    ASSERT_GT(last->rect.top(), w.toolbar->GetButton(0)->rect.top());
    const int free = w.toolbar->width() - last->rect.width() - 1;
    EXPECT_EQ(last->rect.left(), 1 + free / 2) << "the last row holds one button, centred";
    EXPECT_EQ(w.toolbar->GetButton(0)->rect.left(), 1) << "a full row starts at the left";

    // Docked again, it keeps one row; floating again, the width it had.
    const int width = w.toolbar->GetWrapWidth();
    w.left->DockFloatingBar(frame);
    QApplication::processEvents();
    EXPECT_EQ(w.toolbar->GetWrapWidth(), 32767);
    EXPECT_EQ(CUIFDockBar::LastFloatWidth(w.toolbar), width);
    w.left->FloatBarAt(w.toolbar, w.host.mapToGlobal(QPoint(400, 150)));
    EXPECT_EQ(w.toolbar->GetWrapWidth(), width);
}

using UIFDockSiteStateTest = UIFTempStoreTest;

TEST_F(UIFDockSiteStateTest, TheSidesAndTheFloatingBarsComeBackAsTheyWere)
{
    QPoint floatedAt;
    QSize floatSize;
    {
        Window w;
        // B moves to the top side, A floats, the toolbar floats narrowed.
        w.top->DockControlBar(w.b);
        Frame* a = w.left->FloatBarAt(w.a, w.host.mapToGlobal(QPoint(420, 120)));
        ASSERT_NE(a, nullptr);
        w.a->sizeFloat = QSize(170, 90);
        floatedAt = a->pos();
        floatSize = w.a->sizeFloat;
        w.left->FloatBarAt(w.toolbar, w.host.mapToGlobal(QPoint(420, 300)))->hide();
        w.toolbar->SetWrapWidth(60);
        ASSERT_TRUE(CUIFDockSiteState::Save(&w.host, QStringLiteral("Site")));
    }
    Window w; // everything docked at the left as the program puts it
    ASSERT_TRUE(CUIFDockSiteState::Load(&w.host, QStringLiteral("Site")));
    ASSERT_EQ(w.top->BarRows().size(), 1);
    EXPECT_EQ(w.top->BarRows()[0], (QList<QWidget*>{w.b}));
    EXPECT_TRUE(w.left->BarRows().isEmpty());
    Frame* a = Window::FrameOf(w.a);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pos(), floatedAt);
    EXPECT_EQ(w.a->sizeFloat, floatSize);
    EXPECT_EQ(a->homeDockBarId, AFX_IDW_DOCKBAR_LEFT);
    Frame* t = Window::FrameOf(w.toolbar);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isHidden()) << "a closed frame stays closed";
    EXPECT_EQ(w.toolbar->GetWrapWidth(), 60);
    // Nothing stored: nothing changes.
    Window fresh;
    EXPECT_FALSE(CUIFDockSiteState::Load(&fresh.host, QStringLiteral("Nothing")));
    EXPECT_EQ(fresh.left->BarRows()[0].size(), 2);
}

} // namespace
