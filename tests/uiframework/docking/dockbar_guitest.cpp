#include <gtest/gtest.h>
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/SizingControlBar.h"

#include "../foundation/TempStore.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// A left side 402 pixels high (400 for the rows) in a 700 x 402 window.
struct DockFixture {
    DockFixture()
    {
        host.resize(700, 402);
        dock = new CUIFDockBar(AFX_IDW_DOCKBAR_LEFT, &host);
        dock->setGeometry(0, 0, 300, 402);
    }

    CUIFSizingControlBar* MakeBar(UINT id, QSize size = QSize(200, 250))
    {
        auto* bar = new CUIFSizingControlBar;
        bar->Create(QString("Bar %1").arg(id), nullptr, size, TRUE, id);
        bar->SetMinSize(QSize(40, 60));
        return bar;
    }

    void Show()
    {
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    QWidget host;
    CUIFDockBar* dock;
};

// Drags a bar's bottom edge by dy with the mouse.
void DragBottomEdge(CUIFSizingControlBar* bar, int dy)
{
    const QPoint edge = bar->GetEdgeRect(HTBOTTOM, bar->rect()).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, edge);
    QTest::mouseMove(bar, edge + QPoint(0, dy));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, edge + QPoint(0, dy));
}

TEST(UIFDockBar, BarsOfAColumnShareItsLengthAndTheEdgeBetweenThemResizesBoth)
{
    DockFixture f;
    CUIFSizingControlBar* a = f.MakeBar(1);
    CUIFSizingControlBar* b = f.MakeBar(2);
    f.dock->DockControlBar(a, 0);
    EXPECT_EQ(a->geometry(), QRect(0, 0, 200, 400));
    EXPECT_TRUE(a->singleInRow);
    // The new bar keeps its length; the other gives up the pixels.
    f.dock->DockControlBar(b, 0);
    EXPECT_EQ(a->geometry(), QRect(0, 0, 200, 150));
    EXPECT_EQ(b->geometry(), QRect(0, 150, 200, 250));
    EXPECT_FALSE(a->singleInRow);
    EXPECT_TRUE(a->IsEdgeSizable(HTBOTTOM));
    EXPECT_FALSE(b->IsEdgeSizable(HTBOTTOM));
    f.Show();

    DragBottomEdge(a, 30);
    EXPECT_EQ(a->sizeVert.height(), 180);
    EXPECT_EQ(b->sizeVert.height(), 220);
    EXPECT_EQ(b->geometry(), QRect(0, 180, 200, 220));
    // Never below the neighbour's minimum.
    DragBottomEdge(a, 500);
    EXPECT_EQ(a->sizeVert.height(), 340);
    EXPECT_EQ(b->sizeVert.height(), 60);
}

TEST(UIFDockBar, HidingGivesTheRowToTheOthersAndExpandingTakesIt)
{
    DockFixture f;
    CUIFSizingControlBar* a = f.MakeBar(1);
    CUIFSizingControlBar* b = f.MakeBar(2);
    f.dock->DockControlBar(a, 0);
    f.dock->DockControlBar(b, 0);
    f.Show();

    // The hide button.
    QTest::mouseClick(b, Qt::LeftButton, {}, b->GetButtonRect(HTSIZINGBAR_HIDE).center());
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(a->geometry(), QRect(0, 0, 200, 400));
    EXPECT_TRUE(a->singleInRow);
    // Shown again it keeps its length.
    f.dock->ShowControlBar(b, TRUE);
    EXPECT_EQ(b->sizeVert.height(), 250);
    EXPECT_EQ(a->sizeVert.height(), 150);

    // The expand button gives the row to one bar, the other at its minimum.
    QTest::mouseClick(a, Qt::LeftButton, {}, a->GetButtonRect(HTSIZINGBAR_EXPAND).center());
    EXPECT_TRUE(a->expanded);
    EXPECT_EQ(a->sizeVert.height(), 340);
    EXPECT_EQ(b->sizeVert.height(), 60);
    // Again: the sizes from before.
    QTest::mouseClick(a, Qt::LeftButton, {}, a->GetButtonRect(HTSIZINGBAR_EXPAND).center());
    EXPECT_FALSE(a->expanded);
    EXPECT_EQ(a->sizeVert.height(), 150);
    EXPECT_EQ(b->sizeVert.height(), 250);
}

TEST(UIFDockBar, ASideTooShortForTheMinimumsMovesTheBarToARowOfItsOwn)
{
    DockFixture f;
    f.dock->setGeometry(0, 0, 300, 102); // 100 for the rows
    CUIFSizingControlBar* a = f.MakeBar(1);
    CUIFSizingControlBar* b = f.MakeBar(2);
    f.dock->DockControlBar(a, 0);
    f.dock->DockControlBar(b, 0);
    ASSERT_EQ(f.dock->Rows().size(), 2);
    EXPECT_EQ(f.dock->Rows()[1], QList<CUIFSizingControlBar*>{b});
    EXPECT_EQ(b->geometry(), QRect(200, 0, 200, 100));
}

using UIFDockBarState = UIFTempStoreTest;

TEST_F(UIFDockBarState, TheSavedLayoutComesBackExactly)
{
    QList<QRect> before;
    {
        DockFixture f;
        CUIFSizingControlBar* a = f.MakeBar(1);
        CUIFSizingControlBar* b = f.MakeBar(2);
        CUIFSizingControlBar* c = f.MakeBar(3, QSize(120, 200));
        CUIFSizingControlBar* d = f.MakeBar(4, QSize(90, 200));
        f.dock->DockControlBar(a, 0);
        f.dock->DockControlBar(b, 0);
        f.dock->DockControlBar(c);
        f.dock->DockControlBar(d);
        f.Show();
        DragBottomEdge(a, 25);
        f.dock->ShowControlBar(d, FALSE);
        before = {a->geometry(), b->geometry(), c->geometry()};
        ASSERT_TRUE(f.dock->SaveState("Layout"));
    }
    DockFixture g;
    CUIFSizingControlBar* a = g.MakeBar(1);
    CUIFSizingControlBar* b = g.MakeBar(2);
    CUIFSizingControlBar* c = g.MakeBar(3);
    CUIFSizingControlBar* d = g.MakeBar(4);
    // Docked differently before the load.
    for (CUIFSizingControlBar* bar : {d, c, b, a})
        g.dock->DockControlBar(bar);
    ASSERT_TRUE(g.dock->LoadState("Layout"));
    ASSERT_EQ(g.dock->Rows().size(), 3);
    EXPECT_EQ(g.dock->Rows()[0], (QList<CUIFSizingControlBar*>{a, b}));
    EXPECT_EQ(g.dock->Rows()[1], QList<CUIFSizingControlBar*>{c});
    EXPECT_TRUE(d->isHidden());
    EXPECT_EQ((QList<QRect>{a->geometry(), b->geometry(), c->geometry()}), before);
}

} // namespace
