// A docking drag that loses the mouse ends cleanly: the edge tracker, a
// docked toolbar's drag, a floating frame's move and its edge resize each
// end as if Escape had been pressed when another window takes over, a popup
// opens or the dragged widget is hidden: nothing stays half moved and no
// outline stays on screen.

#include <gtest/gtest.h>
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/docking/SizingControlBar.h"

#include "DockTestBars.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTest>
#include <gtest/gtest.h>

#include <gtest/gtest.h>

#include <functional>
#include <gtest/gtest.h>

#include <gtest/gtest.h>

namespace {

using Frame = CUIFMiniDockFrameWnd;

void SendMove(QWidget* w, QPoint global, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(w->mapFromGlobal(global)), QPointF(global), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// An active 700 x 402 window: a top side with a toolbar (200 x 30), a left
// side below it with a column of bars A and B; bar C floats in a frame.
struct LostFixture {
    LostFixture()
    {
        host.resize(700, 402);
        top = new CUIFDockBar(AFX_IDW_DOCKBAR_TOP, &host);
        top->setGeometry(0, 0, 700, 100);
        left = new CUIFDockBar(AFX_IDW_DOCKBAR_LEFT, &host);
        left->setGeometry(0, 100, 300, 302);
        toolbar = new FixedBar(QSize(200, 30));
        top->DockControlBar(toolbar, 0);
        a = MakeSizingBar(0xE901, QSize(200, 150));
        b = MakeSizingBar(0xE902, QSize(200, 150));
        left->DockControlBar(a, 0);
        left->DockControlBar(b, 0);
        c = MakeSizingBar(0xE903, QSize(150, 100));
        host.show();
        host.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        frame = new Frame(&host);
        frame->SetBar(c);
        frame->move(host.mapToGlobal(QPoint(450, 200)));
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
    }

    // What each drag changes, to see that it all came back.
    struct Snapshot {
        QRect a, b, toolbar, frame;
        QSize aVert, bVert, cFloat;
        QList<QList<QWidget*>> top, left;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const
    {
        return {a->geometry(), b->geometry(), toolbar->geometry(), frame->geometry(), a->sizeVert, b->sizeVert,
                c->sizeFloat, top->BarRows(), left->BarRows()};
    }

    bool AnyOutlineShown() const
    {
        for (const QRubberBand* band : host.findChildren<QRubberBand*>())
            if (band->isVisible())
                return true;
        return false;
    }

    QWidget host;
    CUIFDockBar* top;
    CUIFDockBar* left;
    FixedBar* toolbar;
    CUIFSizingControlBar *a, *b, *c;
    Frame* frame = nullptr;
};

struct Kind {
    const char* name;
    // Starts the drag (button down, moved) and answers the widget it runs on.
    std::function<QWidget*(LostFixture&)> start;
    std::function<bool(LostFixture&)> running;
};

const Kind kKinds[] = {
    {"edge tracker",
     [](LostFixture& f) -> QWidget* {
         const QPoint edge = f.a->GetEdgeRect(HTBOTTOM, f.a->rect()).center();
         QTest::mousePress(f.a, Qt::LeftButton, {}, edge);
         SendMove(f.a, f.a->mapToGlobal(edge + QPoint(0, 40)));
         return f.a;
     },
     [](LostFixture& f) { return bool(f.a->IsTracking()); }},
    {"docked toolbar",
     [](LostFixture& f) -> QWidget* {
         QTest::mousePress(f.toolbar, Qt::LeftButton, {}, QPoint(20, 10));
         SendMove(f.toolbar, f.left->mapToGlobal(QPoint(100, 20)));
         return f.toolbar;
     },
     [](LostFixture& f) { return bool(f.top->IsDraggingBar()); }},
    {"frame's caption",
     [](LostFixture& f) -> QWidget* {
         const QPoint on = Frame::CaptionRectFor(f.frame->rect()).center();
         QTest::mousePress(f.frame, Qt::LeftButton, {}, on);
         SendMove(f.frame, f.left->mapToGlobal(QPoint(100, 20)));
         return f.frame;
     },
     [](LostFixture& f) { return bool(f.frame->IsDragging()); }},
    {"frame's corner",
     [](LostFixture& f) -> QWidget* {
         const QPoint corner(f.frame->width() - 1, f.frame->height() - 1);
         QTest::mousePress(f.frame, Qt::LeftButton, {}, corner);
         SendMove(f.frame, f.frame->mapToGlobal(corner + QPoint(60, 40)));
         return f.frame;
     },
     [](LostFixture& f) { return bool(f.frame->IsResizing()); }},
};

struct Loss {
    const char* name;
    std::function<void(LostFixture&, QWidget* dragged)> happen;
};

const Loss kLosses[] = {
    {"Escape", [](LostFixture& f, QWidget*) { QTest::keyClick(&f.host, Qt::Key_Escape); }},
    {"another window active",
     [](LostFixture&, QWidget*) {
         QWidget other;
         other.resize(100, 100);
         other.show();
         other.activateWindow();
         EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
     }},
    {"a popup opens",
     [](LostFixture& f, QWidget*) {
         QMenu menu;
         menu.addAction(QStringLiteral("Item"));
         menu.popup(f.host.mapToGlobal(QPoint(600, 300)));
         EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
         menu.close();
     }},
    {"the dragged widget hidden", [](LostFixture&, QWidget* dragged) { dragged->hide(); }},
};

TEST(UIFDockDragLost, EveryDragEndsWithNothingMovedWhenItLosesTheMouse)
{
    for (const Kind& kind : kKinds)
        for (const Loss& loss : kLosses) {
            SCOPED_TRACE(testing::Message() << kind.name << ", " << loss.name);
            LostFixture f;
            const LostFixture::Snapshot before = f.Take();
            QWidget* dragged = kind.start(f);
            ASSERT_TRUE(kind.running(f));
            loss.happen(f, dragged);
            EXPECT_FALSE(kind.running(f));
            EXPECT_FALSE(f.AnyOutlineShown());
            dragged->show();
            QTest::qWait(0);
            EXPECT_EQ(f.Take(), before);
            // The release that comes later changes nothing.
            QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(dragged->mapToGlobal(QPoint(5, 5))),
                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(dragged, &up);
            EXPECT_EQ(f.Take(), before);
            EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        }
}

TEST(UIFDockDragLost, TheFrameTakingTheActivationFromItsOwnerKeepsItsDrag)
{
    LostFixture f;
    const QPoint on = Frame::CaptionRectFor(f.frame->rect()).center();
    QTest::mousePress(f.frame, Qt::LeftButton, {}, on);
    SendMove(f.frame, f.frame->mapToGlobal(on) + QPoint(10, 10));
    // A click on the frame may make it the active window: the owner's
    // deactivation in its favour keeps the drag.
    f.frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.frame));
    EXPECT_TRUE(f.frame->IsDragging());
}

} // namespace
