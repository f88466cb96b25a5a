// A floating sizing bar's frame dragged over a dock side: the outline shows
// where the bar lands, the drop puts it into the row and place under the
// cursor, and Escape gives the drag up (a bar floated by that drag goes
// back to its place in the row).

#include <gtest/gtest.h>
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/docking/SizingControlBar.h"

#include "DockTestBars.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTest>

namespace {

using Frame = CUIFMiniDockFrameWnd;

// A 700 x 402 window: a top side (700 x 100, empty) and a left side below
// it (300 x 202, 200 for its columns) holding one column of bars A and B
// (200 wide, 100 long each); bar C (150 x 100) floats in a frame.
struct DropFixture {
    explicit DropFixture(QSize minimumC = QSize(40, 60), bool expandA = false)
    {
        host.resize(700, 402);
        top = new CUIFDockBar(AFX_IDW_DOCKBAR_TOP, &host);
        top->setGeometry(0, 0, 700, 100);
        left = new CUIFDockBar(AFX_IDW_DOCKBAR_LEFT, &host);
        left->setGeometry(0, 100, 300, 202);
        a = MakeSizingBar(0xE901, QSize(200, 100));
        b = MakeSizingBar(0xE902, QSize(200, 100));
        left->DockControlBar(a, 0);
        left->DockControlBar(b, 0);
        if (expandA)
            left->ToggleExpand(a);
        c = MakeSizingBar(0xE903, QSize(150, 100), minimumC);
        top->DockControlBar(c, 0);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        frame = top->FloatControlBar(c, host.mapToGlobal(QPoint(500, 300)), QPoint(20, 5), FALSE);
    }

    QPoint OnLeft(QPoint local) const { return left->mapToGlobal(local); }

    // The frame's caption pressed, dragged to global and (optionally) released.
    void Drag(QPoint global, bool release)
    {
        const QPoint on = Frame::CaptionRectFor(frame->rect()).center();
        QTest::mousePress(frame, Qt::LeftButton, {}, on);
        for (QPoint at : {frame->mapToGlobal(on) + QPoint(5, 5), global}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(frame->mapFromGlobal(at)), QPointF(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(frame, &move);
        }
        if (release) {
            QMouseEvent up(QEvent::MouseButtonRelease, QPointF(frame->mapFromGlobal(global)), QPointF(global),
                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(frame, &up);
        }
    }

    QWidget host;
    CUIFDockBar* top;
    CUIFDockBar* left;
    CUIFSizingControlBar *a, *b, *c;
    Frame* frame = nullptr;
};

using Rows = QList<QList<CUIFSizingControlBar*>>;

TEST(UIFDockFloatDrop, AFloatingBarDropsIntoTheRowAndPlaceUnderTheCursorWhereItsOutlineShowed)
{
    struct Row {
        const char* what;
        QPoint local; // in the left side
        QSize minimumC;
        bool expandA; // A has the column
        // The arrangement after the drop, by name.
        QList<QList<char>> rows;
    };
    const Row table[] = {
        {"before A", QPoint(100, 30), QSize(40, 60), false, {{'C', 'A', 'B'}}},
        {"between A and B", QPoint(100, 120), QSize(40, 60), false, {{'A', 'C', 'B'}}},
        {"after B", QPoint(100, 190), QSize(40, 60), false, {{'A', 'B', 'C'}}},
        {"beyond the column", QPoint(250, 100), QSize(40, 60), false, {{'A', 'B'}, {'C'}}},
        {"in the zone past the side", QPoint(300 + CUIFDockBar::kDockZone - 2, 100), QSize(40, 60), false, {{'A', 'B'}, {'C'}}},
        // Too short for C's minimum with the others: the row's last bar
        // moves to a row of its own after it.
        {"after B, too short", QPoint(100, 190), QSize(40, 90), false, {{'A', 'B'}, {'C'}}},
        {"before A, too short", QPoint(100, 30), QSize(40, 90), false, {{'C', 'A'}, {'B'}}},
        // A has the column: it keeps it, C and B take their minimum.
        {"between A and B, A expanded", QPoint(100, 150), QSize(40, 60), true, {{'A', 'C', 'B'}}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        DropFixture f(row.minimumC, row.expandA);
        ASSERT_NE(f.frame, nullptr);
        const QPoint global = f.OnLeft(row.local);
        f.Drag(global, false);
        // While dragged, the outline stands where the bar will be.
        const QRect landing = f.left->LandingRect(f.c, row.local);
        ASSERT_NE(f.top->FloatDropOutline(), nullptr);
        EXPECT_TRUE(f.top->FloatDropOutline()->isVisible());
        EXPECT_EQ(f.top->FloatDropOutline()->geometry(), QRect(f.left->mapTo(&f.host, landing.topLeft()), landing.size()));
        f.Drag(global, true);
        Rows expected;
        for (const QList<char>& names : row.rows) {
            expected.append(QList<CUIFSizingControlBar*>());
            for (char n : names)
                expected.last() << (n == 'A' ? f.a : n == 'B' ? f.b : f.c);
        }
        EXPECT_EQ(f.left->Rows(), expected);
        EXPECT_EQ(f.c->GetDockBarId(), AFX_IDW_DOCKBAR_LEFT);
        EXPECT_EQ(f.c->geometry(), landing);
        EXPECT_TRUE(f.top->FloatDropOutline() == nullptr || !f.top->FloatDropOutline()->isVisible());
    }
}

TEST(UIFDockFloatDrop, AwayFromEverySideTheOutlineHidesAndTheBarStaysFloating)
{
    DropFixture f;
    f.Drag(f.OnLeft(QPoint(100, 30)), false);
    ASSERT_NE(f.top->FloatDropOutline(), nullptr);
    const QPoint away = f.host.mapToGlobal(QPoint(600, 350));
    f.Drag(away, false);
    EXPECT_EQ(f.top->FloatDropOutline(), nullptr);
    f.Drag(away, true);
    EXPECT_TRUE(f.c->IsFloating());
    EXPECT_EQ(f.c->parentWidget(), f.frame);
}

TEST(UIFDockFloatDrop, EscapeLeavesTheFrameWhereTheDragBeganWithNoOutline)
{
    DropFixture f;
    const QPoint start = f.frame->pos();
    f.Drag(f.OnLeft(QPoint(100, 30)), false);
    EXPECT_TRUE(f.frame->IsDragging());
    QTest::keyClick(&f.host, Qt::Key_Escape);
    EXPECT_FALSE(f.frame->IsDragging());
    EXPECT_EQ(f.frame->pos(), start);
    EXPECT_EQ(f.top->FloatDropOutline(), nullptr);
    EXPECT_TRUE(f.c->IsFloating());
    // The release that follows docks nothing.
    QTest::mouseRelease(f.frame, Qt::LeftButton, {}, Frame::CaptionRectFor(f.frame->rect()).center());
    EXPECT_TRUE(f.c->IsFloating());
    EXPECT_EQ(f.left->Rows(), (Rows{{f.a, f.b}}));
}

TEST(UIFDockFloatDrop, EscapeDuringTheDragThatFloatedABarPutsItBackInItsPlace)
{
    DropFixture f;
    // A, B and C in the column; C's caption dragged off floats it.
    f.frame->deleteLater();
    f.left->DockControlBar(f.c, 0, 1);
    QTest::qWait(0);
    ASSERT_EQ(f.left->Rows(), (Rows{{f.a, f.c, f.b}}));
    const QRect before = f.c->geometry();
    const QPoint onCaption = f.c->GetCaptionRect().center() - QPoint(30, 0);
    QTest::mousePress(f.c, Qt::LeftButton, {}, onCaption);
    const QPoint to = f.c->mapToGlobal(onCaption) + QPoint(250, 0);
    QMouseEvent away(QEvent::MouseMove, QPointF(f.c->mapFromGlobal(to)), QPointF(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(f.c, &away);
    ASSERT_TRUE(f.c->IsFloating());
    auto* frame = qobject_cast<Frame*>(f.c->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsDragging());
    QTest::keyClick(&f.host, Qt::Key_Escape);
    EXPECT_FALSE(f.c->IsFloating());
    EXPECT_EQ(f.left->Rows(), (Rows{{f.a, f.c, f.b}}));
    EXPECT_EQ(f.c->geometry(), before);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

} // namespace
