// Toolbars in a dock side's rows: beside each other and beside sizing bars,
// keeping their own size, and dragged by the mouse into another row.

#include <gtest/gtest.h>
#include "uiframework/bars/ToolBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/SizingControlBar.h"

#include "DockTestBars.h"
#include "../foundation/TempStore.h"

#include <QRubberBand>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A 700 x 402 window with a top side (700 x 200) and a left side below it
// (300 x 202: 200 for its columns).
struct Sides {
    Sides()
    {
        host.resize(700, 402);
        top = new CUIFDockBar(AFX_IDW_DOCKBAR_TOP, &host);
        top->setGeometry(0, 0, 700, 200);
        left = new CUIFDockBar(AFX_IDW_DOCKBAR_LEFT, &host);
        left->setGeometry(0, 200, 300, 202);
    }

    void Show()
    {
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    QWidget host;
    CUIFDockBar* top;
    CUIFDockBar* left;
};

TEST(UIFDockRows, ToolbarsKeepTheirSizeAndSizingBarsShareWhatTheyLeave)
{
    // What goes into row 0 of a side, in order ('s' sizing bar 200 x 150 or
    // 200 x 100 at the left, 't' and 'u' bars of 100 x 30 and 120 x 24, or
    // 30 x 100 and 24 x 80 at the left, so that a column holds both), and
    // where every bar lands (other bars after their gripper of 10).
    struct Row {
        const char* name;
        BOOL leftSide;
        const char* kinds;
        QList<QRect> geometry;
        int across; // the side's size hint across
    } rows[] = {
        {"two toolbars in one line", FALSE, "tu", {QRect(10, 0, 100, 30), QRect(120, 0, 120, 24)}, 30},
        {"toolbar then sizing bar", FALSE, "ts", {QRect(10, 0, 100, 30), QRect(110, 0, 590, 150)}, 150},
        {"toolbar between sizing bars", FALSE, "sts",
         {QRect(0, 0, 390, 150), QRect(400, 0, 100, 30), QRect(500, 0, 200, 150)}, 150},
        {"two toolbars in one column", TRUE, "tu", {QRect(0, 10, 30, 100), QRect(0, 120, 24, 80)}, 30},
        {"sizing bar over a toolbar in a column", TRUE, "st", {QRect(0, 0, 200, 90), QRect(0, 100, 30, 100)}, 200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sides sides;
        CUIFDockBar* side = row.leftSide ? sides.left : sides.top;
        QList<QWidget*> bars;
        UINT id = 1;
        for (const char* k = row.kinds; *k; ++k) {
            QWidget* bar = nullptr;
            if (*k == 's')
                bar = MakeSizingBar(id++, row.leftSide ? QSize(200, 100) : QSize(200, 150));
            else if (*k == 't')
                bar = new FixedBar(row.leftSide ? QSize(30, 100) : QSize(100, 30));
            else
                bar = new FixedBar(row.leftSide ? QSize(24, 80) : QSize(120, 24));
            side->DockControlBar(bar, 0);
            bars << bar;
        }
        ASSERT_EQ(side->BarRows().size(), 1);
        ASSERT_EQ(side->BarRows()[0], bars);
        QList<QRect> geometry;
        for (QWidget* bar : bars)
            geometry << bar->geometry();
        EXPECT_EQ(geometry, row.geometry);
        EXPECT_EQ(row.leftSide ? side->sizeHint().width() : side->sizeHint().height(), row.across);
    }
}

TEST(UIFDockRows, ADropLandsInTheRowUnderThePointBeforeTheBarWhoseMiddleIsPast)
{
    Sides sides;
    QWidget* a = new FixedBar(QSize(100, 30));
    QWidget* b = new FixedBar(QSize(100, 30));
    QWidget* c = new FixedBar(QSize(150, 40));
    sides.top->DockControlBar(a, 0);
    sides.top->DockControlBar(b, 0);
    sides.top->DockControlBar(c); // row 1, y 30 to 70
    struct Row {
        const char* name;
        QPoint at;
        int row, position;
        BOOL first;
    } rows[] = {
        {"row 0, before a's middle", QPoint(20, 10), 0, 0, FALSE},
        {"row 0, between a and b", QPoint(120, 10), 0, 1, FALSE},
        {"row 0, past b", QPoint(400, 10), 0, 2, FALSE},
        {"row 1, before c's middle", QPoint(60, 50), 1, 0, FALSE},
        {"row 1, past c", QPoint(200, 69), 1, 1, FALSE},
        {"past the rows", QPoint(20, 70), -1, -1, FALSE},
        {"before the rows", QPoint(20, -3), -1, -1, TRUE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CUIFDockBar::DropPlace place = sides.top->DropPlaceAt(row.at);
        EXPECT_EQ(place.row, row.row);
        EXPECT_EQ(place.position, row.position);
        EXPECT_EQ(place.newRowFirst, row.first);
    }
    // The dropped bar itself does not count.
    EXPECT_EQ(sides.top->DropPlaceAt(QPoint(120, 10), b).position, 2);
}

// Two sizing bars share the top side's first line, a toolbar lies in a
// second line.
struct ToolbarFixture : Sides {
    ToolbarFixture()
    {
        a = MakeSizingBar(1, QSize(300, 120));
        b = MakeSizingBar(2, QSize(200, 120));
        top->DockControlBar(a, 0);
        top->DockControlBar(b, 0);
        toolbar = new CUIFToolBar(nullptr, 0xE810);
        toolbar->SetButtons({101, 102, 0, 103});
        top->DockControlBar(static_cast<QWidget*>(toolbar));
        Show();
        grip = QPoint(0, toolbar->height() / 2);
        EXPECT_EQ(toolbar->HitTest(grip), -1);
    }

    // Presses on the toolbar's empty part and moves to global (the button
    // stays down).
    void DragTo(QPoint global)
    {
        QTest::mousePress(toolbar, Qt::LeftButton, {}, grip);
        QTest::mouseMove(toolbar, toolbar->mapFromGlobal(global));
    }

    CUIFSizingControlBar* a;
    CUIFSizingControlBar* b;
    CUIFToolBar* toolbar;
    QPoint grip;
};

TEST(UIFDockRows, AToolbarDraggedOntoARowJoinsItBetweenTheBarsThere)
{
    ToolbarFixture f;
    ASSERT_EQ(f.top->BarRows().size(), 2);
    EXPECT_TRUE(f.toolbar->IsHorizontal());
    EXPECT_EQ(f.toolbar->geometry().topLeft(), QPoint(10, 120));
    const int width = f.toolbar->width() + CUIFDockBar::kGripper;
    // Between the two sizing bars (a ends at 500).
    const QPoint drop = f.top->mapToGlobal(QPoint(520, 60));
    f.DragTo(drop);
    ASSERT_TRUE(f.top->IsDraggingBar());
    QRubberBand* outline = f.top->DragOutline();
    ASSERT_TRUE(outline && outline->isVisible());
    EXPECT_EQ(outline->geometry(), QRect(f.host.mapFromGlobal(drop) - f.grip, f.toolbar->size()));
    QTest::mouseRelease(f.toolbar, Qt::LeftButton, {}, f.toolbar->mapFromGlobal(drop));

    EXPECT_FALSE(f.top->IsDraggingBar());
    EXPECT_FALSE(outline->isVisible());
    ASSERT_EQ(f.top->BarRows().size(), 1);
    EXPECT_EQ(f.top->BarRows()[0], (QList<QWidget*>{f.a, f.toolbar, f.b}));
    // The sizing bars give the toolbar its length, a pixel at a time each.
    const int aLength = 500 - (width + 1) / 2;
    EXPECT_EQ(f.a->geometry(), QRect(0, 0, aLength, 120));
    EXPECT_EQ(f.toolbar->geometry().topLeft(), QPoint(aLength + CUIFDockBar::kGripper, 0));
    EXPECT_EQ(f.b->geometry(), QRect(aLength + width, 0, 200 - width / 2, 120));
}

TEST(UIFDockRows, TheGripperBeforeADockedToolbarDragsIt)
{
    ToolbarFixture f;
    const QRect gripper = f.top->GripperRect(f.toolbar);
    EXPECT_EQ(gripper, QRect(0, 120, CUIFDockBar::kGripper, f.toolbar->height()));
    EXPECT_TRUE(f.top->GripperRect(f.a).isEmpty());
    // To the start of the first line.
    const QPoint drop(20, 60);
    QTest::mousePress(f.top, Qt::LeftButton, {}, gripper.center());
    QTest::mouseMove(f.top, drop);
    ASSERT_TRUE(f.top->IsDraggingBar());
    EXPECT_EQ(f.top->DragOutline()->geometry(),
              QRect(drop - (gripper.center() - f.toolbar->pos()), f.toolbar->size()));
    QTest::mouseRelease(f.top, Qt::LeftButton, {}, drop);
    ASSERT_EQ(f.top->BarRows().size(), 1);
    EXPECT_EQ(f.top->BarRows()[0], (QList<QWidget*>{f.toolbar, f.a, f.b}));
    EXPECT_EQ(f.toolbar->pos(), QPoint(CUIFDockBar::kGripper, 0));
}

TEST(UIFDockRows, AToolbarDraggedToAnotherSideTurnsAlongIt)
{
    ToolbarFixture f;
    const QPoint drop = f.left->mapToGlobal(QPoint(5, 100));
    f.DragTo(drop);
    QTest::mouseRelease(f.toolbar, Qt::LeftButton, {}, f.toolbar->mapFromGlobal(drop));
    EXPECT_EQ(f.toolbar->parentWidget(), f.left);
    EXPECT_FALSE(f.toolbar->IsHorizontal());
    EXPECT_EQ(f.top->BarRows().size(), 1);
    ASSERT_EQ(f.left->BarRows().size(), 1);
    EXPECT_EQ(f.toolbar->geometry().topLeft(), QPoint(0, 10));
    EXPECT_GT(f.toolbar->height(), f.toolbar->width());
}

TEST(UIFDockRows, EscapeOrADropAwayFromTheSidesLeavesTheToolbar)
{
    ToolbarFixture f;
    const QRect before = f.toolbar->geometry();
    // Escape.
    const QPoint onRow = f.top->mapToGlobal(QPoint(520, 60));
    f.DragTo(onRow);
    QTest::keyClick(&f.host, Qt::Key_Escape);
    EXPECT_FALSE(f.top->IsDraggingBar());
    QTest::mouseRelease(f.toolbar, Qt::LeftButton, {}, f.toolbar->mapFromGlobal(onRow));
    EXPECT_EQ(f.top->BarRows().size(), 2);
    EXPECT_EQ(f.toolbar->geometry(), before);
    // Released over the content, far from every side.
    const QPoint away = f.host.mapToGlobal(QPoint(600, 350));
    f.DragTo(away);
    QTest::mouseRelease(f.toolbar, Qt::LeftButton, {}, f.toolbar->mapFromGlobal(away));
    EXPECT_EQ(f.top->BarRows().size(), 2);
    EXPECT_EQ(f.toolbar->geometry(), before);
    // A click on a button is the toolbar's, not a drag.
    int clicked = 0;
    f.toolbar->commandSink = [&clicked](UINT) { ++clicked; };
    const QRect button = f.toolbar->GetButton(0)->rect;
    QTest::mouseClick(f.toolbar, Qt::LeftButton, {}, button.center());
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(f.top->IsDraggingBar());
}

using UIFDockRowsState = UIFTempStoreTest;

TEST_F(UIFDockRowsState, AToolbarKeepsItsPlaceInARowThroughASaveAndLoad)
{
    QList<QRect> before;
    {
        ToolbarFixture f;
        f.top->DockControlBar(static_cast<QWidget*>(f.toolbar), 0, 1);
        before = {f.a->geometry(), f.toolbar->geometry(), f.b->geometry()};
        ASSERT_TRUE(f.top->SaveState("Rows"));
    }
    ToolbarFixture g; // the toolbar in a line of its own
    ASSERT_TRUE(g.top->LoadState("Rows"));
    ASSERT_EQ(g.top->BarRows().size(), 1);
    EXPECT_EQ(g.top->BarRows()[0], (QList<QWidget*>{g.a, g.toolbar, g.b}));
    EXPECT_EQ((QList<QRect>{g.a->geometry(), g.toolbar->geometry(), g.b->geometry()}), before);
}

} // namespace

TEST(UIFDockRows, ASideAsksForItsLongestRowAndInsistsOnlyOnItsThickness)
{
    // A column of two sizing bars (lengths 150 and 100) and a 30 x 100
    // toolbar with its gripper; a second column of one 120-long bar.
    QWidget host;
    auto* left = new CUIFDockBar(AFX_IDW_DOCKBAR_LEFT, &host);
    CUIFSizingControlBar* a = MakeSizingBar(0xE920, QSize(200, 150));
    CUIFSizingControlBar* b = MakeSizingBar(0xE921, QSize(200, 100));
    CUIFSizingControlBar* c = MakeSizingBar(0xE922, QSize(180, 120));
    a->sizeVert = QSize(200, 150);
    b->sizeVert = QSize(200, 100);
    c->sizeVert = QSize(180, 120);
    left->DockControlBar(a, 0);
    left->DockControlBar(b, 0);
    left->DockControlBar(new FixedBar(QSize(30, 100)), 0);
    left->DockControlBar(c, 1);
    const int column = 150 + 100 + CUIFDockBar::kGripper + 100;
    EXPECT_EQ(left->sizeHint(), QSize(200 + 180, column + 2));
    EXPECT_EQ(left->minimumSizeHint(), QSize(200 + 180, 0));
    // An empty side asks for nothing.
    CUIFDockBar empty(AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
}
