// Dragging a sizing bar's edge: a rubber band shows where the edge goes, the
// sizes change on release, Escape leaves them.

#include <gtest/gtest.h>
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/SizingControlBar.h"

#include <QRubberBand>
#include <QTest>

namespace {

struct Side {
    int id;
    QRect geometry; // of the dock bar in a 700 x 402 window
};

const Side kLeft{AFX_IDW_DOCKBAR_LEFT, QRect(0, 0, 300, 402)};
const Side kRight{AFX_IDW_DOCKBAR_RIGHT, QRect(400, 0, 300, 402)};
const Side kTop{AFX_IDW_DOCKBAR_TOP, QRect(0, 0, 700, 300)};
const Side kBottom{AFX_IDW_DOCKBAR_BOTTOM, QRect(0, 102, 700, 300)};

// One side of a 700 x 402 window with one or two bars (minimum 40 x 60) in
// its first row.
struct RowFixture {
    RowFixture(const Side& side, int bars)
    {
        host.resize(700, 402);
        dock = new CUIFDockBar(side.id, &host);
        dock->setGeometry(side.geometry);
        for (int i = 0; i < bars; ++i) {
            auto* bar = new CUIFSizingControlBar;
            bar->Create(QString("Bar %1").arg(i + 1), nullptr, dock->IsHorizontal() ? QSize(200, 150) : QSize(200, 250),
                        TRUE, UINT(i + 1));
            bar->SetMinSize(QSize(40, 60));
            dock->DockControlBar(bar, 0);
            row << bar;
        }
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    QSize Size(int i) const { return dock->IsHorizontal() ? row[i]->sizeHorz : row[i]->sizeVert; }

    QWidget host;
    CUIFDockBar* dock;
    QList<CUIFSizingControlBar*> row;
};

// Presses on the bar's edge and moves the mouse by delta (the button stays
// down); answers the press point.
QPoint StartDrag(CUIFSizingControlBar* bar, int hit, QPoint delta)
{
    const QPoint edge = bar->GetEdgeRect(hit, bar->rect()).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, edge);
    QTest::mouseMove(bar, edge + delta);
    return edge + delta;
}

TEST(UIFResizeTracker, TheBandFollowsTheEdgeAndSpansTheSideAtTheRowsOuterEdge)
{
    const QRect column(0, 0, 300, 402);
    const QRect line(0, 0, 700, 120);
    struct Row {
        const char* name;
        int dock, hit;
        BOOL outer;
        QRect edge;
        QSize change;
        QRect band;
    } rows[] = {
        {"left, outer right edge grows", AFX_IDW_DOCKBAR_LEFT, HTRIGHT, TRUE, QRect(193, 1, 6, 148), {40, 0},
         QRect(233, 1, 6, 400)},
        {"left, edge between bars", AFX_IDW_DOCKBAR_LEFT, HTBOTTOM, FALSE, QRect(-1, 143, 194, 6), {0, 30},
         QRect(-1, 173, 194, 6)},
        {"left, leading top edge", AFX_IDW_DOCKBAR_LEFT, HTTOP, FALSE, QRect(-1, 150, 194, 6), {0, 30},
         QRect(-1, 120, 194, 6)},
        {"right, outer left edge grows", AFX_IDW_DOCKBAR_RIGHT, HTLEFT, TRUE, QRect(101, 1, 6, 148), {40, 0},
         QRect(61, 1, 6, 400)},
        {"right, edge between bars", AFX_IDW_DOCKBAR_RIGHT, HTBOTTOM, FALSE, QRect(107, 143, 194, 6), {0, -20},
         QRect(107, 123, 194, 6)},
        {"top, outer bottom edge grows", AFX_IDW_DOCKBAR_TOP, HTBOTTOM, TRUE, QRect(1, 113, 148, 6), {0, 25},
         QRect(1, 138, 698, 6)},
        {"top, edge between bars", AFX_IDW_DOCKBAR_TOP, HTRIGHT, FALSE, QRect(143, 7, 6, 106), {30, 0},
         QRect(173, 7, 6, 106)},
        {"top, leading left edge", AFX_IDW_DOCKBAR_TOP, HTLEFT, FALSE, QRect(150, 7, 6, 106), {30, 0},
         QRect(120, 7, 6, 106)},
        {"bottom, outer top edge grows", AFX_IDW_DOCKBAR_BOTTOM, HTTOP, TRUE, QRect(1, 1, 148, 6), {0, 25},
         QRect(1, -24, 698, 6)},
        {"bottom, edge between bars", AFX_IDW_DOCKBAR_BOTTOM, HTRIGHT, FALSE, QRect(143, 7, 6, 106), {-30, 0},
         QRect(113, 7, 6, 106)},
        {"no edge", AFX_IDW_DOCKBAR_LEFT, HTRIGHT, TRUE, QRect(), {40, 0}, QRect()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const BOOL horizontal = row.dock == AFX_IDW_DOCKBAR_TOP || row.dock == AFX_IDW_DOCKBAR_BOTTOM;
        EXPECT_EQ(CUIFSizingControlBar::ResizeTrackerRect(row.edge, horizontal ? line : column, row.dock, row.hit,
                                                          row.outer, row.change),
                  row.band);
    }
}

TEST(UIFResizeTracker, ARubberBandShowsTheDragAndTheSizesChangeOnRelease)
{
    RowFixture f(kLeft, 2);
    CUIFSizingControlBar* a = f.row[0];
    CUIFSizingControlBar* b = f.row[1];
    ASSERT_EQ(a->geometry(), QRect(0, 0, 200, 150));
    const QPoint at = StartDrag(a, HTBOTTOM, QPoint(0, 30));
    ASSERT_TRUE(a->IsTracking());
    // The band is the edge between the bars, 30 pixels lower; the bars wait.
    QRubberBand* band = a->Tracker();
    ASSERT_TRUE(band);
    EXPECT_TRUE(band->isVisible());
    EXPECT_EQ(band->parentWidget(), &f.host);
    EXPECT_EQ(band->geometry(), QRect(-1, 173, 194, 6));
    EXPECT_EQ(a->geometry(), QRect(0, 0, 200, 150));
    EXPECT_EQ(b->geometry(), QRect(0, 150, 200, 250));
    EXPECT_EQ(a->sizeVert.height(), 150);

    QTest::mouseRelease(a, Qt::LeftButton, {}, at);
    EXPECT_FALSE(a->IsTracking());
    EXPECT_FALSE(band->isVisible());
    EXPECT_EQ(a->geometry(), QRect(0, 0, 200, 180));
    EXPECT_EQ(b->geometry(), QRect(0, 180, 200, 220));

    // At the column's outer edge the band runs the side's whole height.
    const QPoint out = StartDrag(a, HTRIGHT, QPoint(40, 0));
    EXPECT_EQ(a->Tracker()->geometry(), QRect(233, 1, 6, 400));
    QTest::mouseRelease(a, Qt::LeftButton, {}, out);
    EXPECT_EQ(a->geometry(), QRect(0, 0, 240, 180));
    EXPECT_EQ(b->geometry(), QRect(0, 180, 240, 220));
}

TEST(UIFResizeTracker, EscapeCancelsTheDragAndLeavesTheSizes)
{
    RowFixture f(kTop, 2);
    CUIFSizingControlBar* a = f.row[0];
    CUIFSizingControlBar* b = f.row[1];
    const QRect before[] = {a->geometry(), b->geometry()};
    const QPoint at = StartDrag(a, HTRIGHT, QPoint(60, 0));
    ASSERT_TRUE(a->Tracker() && a->Tracker()->isVisible());
    QTest::keyClick(&f.host, Qt::Key_Escape);
    EXPECT_FALSE(a->IsTracking());
    EXPECT_FALSE(a->Tracker()->isVisible());
    // The rest of the drag does nothing.
    QTest::mouseMove(a, at + QPoint(30, 0));
    QTest::mouseRelease(a, Qt::LeftButton, {}, at + QPoint(30, 0));
    EXPECT_EQ(a->geometry(), before[0]);
    EXPECT_EQ(b->geometry(), before[1]);
    EXPECT_EQ(f.Size(0), QSize(500, 150));
    EXPECT_EQ(f.Size(1), QSize(200, 150));
}

TEST(UIFResizeTracker, ADragGivesTheSizesOfTheTable)
{
    struct Row {
        const char* name;
        Side side;
        int bars, hit;
        QPoint delta;
        QSize first, second; // the orientation sizes after the drag
        BOOL expanded[2];    // the first and the second bar
    } rows[] = {
        {"left, outer edge wider", kLeft, 1, HTRIGHT, {40, 0}, {240, 400}, {}, {FALSE, FALSE}},
        {"left, outer edge to the minimum", kLeft, 1, HTRIGHT, {-500, 0}, {40, 400}, {}, {FALSE, FALSE}},
        {"left, outer edge to the window less 4", kLeft, 1, HTRIGHT, {900, 0}, {696, 400}, {}, {FALSE, FALSE}},
        {"right, outer edge wider", kRight, 1, HTLEFT, {-40, 0}, {240, 400}, {}, {FALSE, FALSE}},
        {"right, outer edge narrower", kRight, 1, HTLEFT, {40, 0}, {160, 400}, {}, {FALSE, FALSE}},
        {"top, outer edge taller", kTop, 1, HTBOTTOM, {0, 40}, {700, 190}, {}, {FALSE, FALSE}},
        {"bottom, outer edge taller", kBottom, 1, HTTOP, {0, -40}, {700, 190}, {}, {FALSE, FALSE}},
        {"bottom, outer edge to the minimum", kBottom, 1, HTTOP, {0, 500}, {700, 60}, {}, {FALSE, FALSE}},
        {"two bars, outer edge: both wider", kLeft, 2, HTRIGHT, {40, 0}, {240, 150}, {240, 250}, {FALSE, FALSE}},
        {"column, edge between", kLeft, 2, HTBOTTOM, {0, 30}, {200, 180}, {200, 220}, {FALSE, FALSE}},
        {"column, edge between, up", kLeft, 2, HTBOTTOM, {0, -50}, {200, 100}, {200, 300}, {FALSE, FALSE}},
        {"column, to the neighbour's minimum", kLeft, 2, HTBOTTOM, {0, 500}, {200, 340}, {200, 60}, {TRUE, FALSE}},
        {"column, to its own minimum", kLeft, 2, HTBOTTOM, {0, -500}, {200, 60}, {200, 340}, {FALSE, TRUE}},
        {"line, edge between", kTop, 2, HTRIGHT, {30, 0}, {530, 150}, {170, 150}, {FALSE, FALSE}},
        {"line, to the neighbour's minimum", kBottom, 2, HTRIGHT, {900, 0}, {660, 150}, {40, 150}, {TRUE, FALSE}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RowFixture f(row.side, row.bars);
        const QPoint at = StartDrag(f.row[0], row.hit, row.delta);
        QTest::mouseRelease(f.row[0], Qt::LeftButton, {}, at);
        EXPECT_EQ(f.Size(0), row.first);
        if (row.bars > 1) {
            EXPECT_EQ(f.Size(1), row.second);
            EXPECT_EQ(f.row[0]->expanded, row.expanded[0]);
            EXPECT_EQ(f.row[1]->expanded, row.expanded[1]);
        }
        // The bars are where their sizes say.
        const QSize size = f.row[0]->geometry().size();
        EXPECT_EQ(size, row.first);
    }
}

TEST(UIFResizeTracker, ABarDraggedOverItsTwoBarRowIsExpandedAndItsButtonGivesTheSizesBack)
{
    RowFixture f(kLeft, 2);
    CUIFSizingControlBar* a = f.row[0];
    CUIFSizingControlBar* b = f.row[1];
    QTest::mouseRelease(a, Qt::LeftButton, {}, StartDrag(a, HTBOTTOM, QPoint(0, 400)));
    ASSERT_TRUE(a->expanded);
    EXPECT_EQ(a->geometry(), QRect(0, 0, 200, 340));
    // The expand button gives back the sizes from before the drag.
    QTest::mouseClick(a, Qt::LeftButton, {}, a->GetButtonRect(HTSIZINGBAR_EXPAND).center());
    EXPECT_FALSE(a->expanded);
    EXPECT_EQ(a->geometry(), QRect(0, 0, 200, 150));
    EXPECT_EQ(b->geometry(), QRect(0, 150, 200, 250));

    // Expanded by its button, a drag that leaves the neighbour room ends it.
    QTest::mouseClick(a, Qt::LeftButton, {}, a->GetButtonRect(HTSIZINGBAR_EXPAND).center());
    ASSERT_TRUE(a->expanded);
    QTest::mouseRelease(a, Qt::LeftButton, {}, StartDrag(a, HTBOTTOM, QPoint(0, -100)));
    EXPECT_FALSE(a->expanded);
    EXPECT_EQ(a->geometry(), QRect(0, 0, 200, 240));
    EXPECT_EQ(b->geometry(), QRect(0, 240, 200, 160));
}

} // namespace
