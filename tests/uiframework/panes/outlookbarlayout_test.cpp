// The outlook bar's layout maths: page-button stacks, work area, splitter
// per side, shortcut places with scrolling, arrows and hit tests.

#include "uiframework/panes/OutlookBarLayout.h"

#include <gtest/gtest.h>

namespace {

CUIFOutlookBarLayout Vertical(int pages, int active, QList<QSize> buttons = {}, int offset = 0)
{
    CUIFOutlookBarLayout l;
    l.client = QRect(0, 0, 100, 200);
    l.pageButtonHeight = 20;
    l.pageCount = pages;
    l.activeIndex = active;
    l.buttonSizes = buttons;
    l.scrollOffset = offset;
    l.Compute();
    return l;
}

} // namespace

TEST(OutlookBarLayout, PagesUpToTheActiveOneStackAtTheTopTheOthersAtTheBottom)
{
    struct Row {
        int pages, active;
        QList<int> tops;
        QRect work;
    };
    const Row rows[] = {
        {3, 0, {0, 160, 180}, QRect(QPoint(0, 20), QPoint(99, 159))},
        {3, 1, {0, 20, 180}, QRect(QPoint(0, 40), QPoint(99, 179))},
        {3, 2, {0, 20, 40}, QRect(QPoint(0, 60), QPoint(99, 199))},
        {1, 0, {0}, QRect(QPoint(0, 20), QPoint(99, 199))},
        {0, -1, {}, QRect(0, 0, 100, 200)},
    };
    for (const Row& row : rows) {
        const CUIFOutlookBarLayout l = Vertical(row.pages, row.active);
        ASSERT_EQ(l.pageRects.size(), row.tops.size()) << row.active;
        for (int i = 0; i < row.tops.size(); ++i) {
            EXPECT_EQ(l.pageRects[i].top(), row.tops[i]) << row.active << " page " << i;
            EXPECT_EQ(l.pageRects[i].width(), 100);
        }
        EXPECT_EQ(l.workArea, row.work) << row.active;
    }
}

TEST(OutlookBarLayout, TheSplitterIsThreePixelsOnTheInnerEdge)
{
    const QRect client(0, 0, 100, 80);
    struct Row {
        CUIFOutlookBarLayout::Side side;
        QRect splitter;
    };
    const Row rows[] = {
        {CUIFOutlookBarLayout::DockLeft, QRect(97, 0, 3, 80)},
        {CUIFOutlookBarLayout::DockRight, QRect(0, 0, 3, 80)},
        {CUIFOutlookBarLayout::Floating, QRect(0, 0, 3, 80)},
        {CUIFOutlookBarLayout::DockTop, QRect(0, 77, 100, 3)},
        {CUIFOutlookBarLayout::DockBottom, QRect(0, 0, 100, 3)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CUIFOutlookBarLayout::SplitterRect(client, row.side, TRUE), row.splitter) << row.side;
    EXPECT_TRUE(CUIFOutlookBarLayout::SplitterRect(client, CUIFOutlookBarLayout::DockLeft, FALSE).isEmpty());

    CUIFOutlookBarLayout l;
    l.client = client;
    l.resizable = TRUE;
    l.pageCount = 1;
    l.activeIndex = 0;
    l.Compute();
    EXPECT_EQ(l.workArea.right(), 96) << "the work area leaves the splitter out";
    EXPECT_EQ(l.pageRects[0].width(), 97);
}

TEST(OutlookBarLayout, ButtonsFollowEachOtherScrolledByTheOffsetAndTheArrowsShowWhenTheyCanScroll)
{
    const QList<QSize> buttons(5, QSize(60, 50));
    // Work area 20..199: 180 pixels; five buttons of 50 with 2 before each need 260.
    CUIFOutlookBarLayout l = Vertical(1, 0, buttons);
    ASSERT_EQ(l.buttonRects.size(), 5);
    EXPECT_EQ(l.buttonRects[0], QRect(20, 22, 60, 50)) << "centred across the work area";
    EXPECT_EQ(l.buttonRects[1].top(), 74);
    EXPECT_TRUE(l.canScrollDown);
    EXPECT_TRUE(l.scrollUpRect.isEmpty());
    EXPECT_FALSE(l.scrollDownRect.isEmpty());
    EXPECT_TRUE(l.workArea.contains(l.scrollDownRect));

    l = Vertical(1, 0, buttons, 104);
    EXPECT_EQ(l.buttonRects[2].top(), 22);
    EXPECT_FALSE(l.scrollUpRect.isEmpty());
    EXPECT_FALSE(l.canScrollDown) << "the last button ends at 22 + 2 x 52 + 50 - 1 = 175";

    l = Vertical(1, 0, QList<QSize>(3, QSize(60, 50)));
    EXPECT_FALSE(l.canScrollDown) << "three buttons fit";
}

TEST(OutlookBarLayout, HitTestsFindPagesAndButtonsButNotTheArrows)
{
    const CUIFOutlookBarLayout l = Vertical(3, 0, QList<QSize>(5, QSize(60, 50)));
    EXPECT_EQ(l.PageAt(QPoint(5, 5)), 0);
    EXPECT_EQ(l.PageAt(QPoint(5, 165)), 1);
    EXPECT_EQ(l.PageAt(QPoint(5, 199)), 2);
    EXPECT_EQ(l.PageAt(QPoint(5, 100)), -1);
    EXPECT_EQ(l.ButtonAt(QPoint(50, 30)), 0);
    EXPECT_EQ(l.ButtonAt(QPoint(5, 30)), -1) << "beside the button";
    EXPECT_EQ(l.ButtonAt(QPoint(50, 170)), -1) << "outside the work area";
    EXPECT_EQ(l.ButtonAt(l.scrollDownRect.center()), -1);
}

TEST(OutlookBarLayout, DockedAtTheTopButtonsRunLeftToRight)
{
    CUIFOutlookBarLayout l;
    l.client = QRect(0, 0, 200, 100);
    l.side = CUIFOutlookBarLayout::DockTop;
    l.pageButtonHeight = 20;
    l.pageCount = 1;
    l.activeIndex = 0;
    l.buttonSizes = QList<QSize>(2, QSize(40, 50));
    l.Compute();
    EXPECT_EQ(l.buttonRects[0].left(), 2);
    EXPECT_EQ(l.buttonRects[1].left(), 44);
    EXPECT_EQ(l.buttonRects[0].top(), l.buttonRects[1].top());
}

TEST(OutlookBarLayout, WithAPageButtonCountTheSmallToolBarAndThePageSplitterTakeTheirRows)
{
    // 4 pages in a 100 x 200 bar, buttons 20 high, a small toolbar 24 high:
    // it takes y 176..199, the page splitter 5 pixels above the lower stack.
    struct Row {
        int visible, active;
        QList<int> tops; // -1: on the small toolbar (no page button)
        QRect splitter;
        QRect work;
    };
    const Row rows[] = {
        {4, 0, {0, 116, 136, 156}, QRect(0, 111, 100, 5), QRect(QPoint(0, 20), QPoint(99, 110))},
        {2, 0, {0, 156, -1, -1}, QRect(0, 151, 100, 5), QRect(QPoint(0, 20), QPoint(99, 150))},
        {2, 3, {136, 156, -1, -1}, QRect(0, 131, 100, 5), QRect(QPoint(0, 0), QPoint(99, 130))},
        {0, 1, {-1, -1, -1, -1}, QRect(0, 171, 100, 5), QRect(QPoint(0, 0), QPoint(99, 170))},
    };
    for (const Row& row : rows) {
        CUIFOutlookBarLayout l;
        l.client = QRect(0, 0, 100, 200);
        l.pageButtonHeight = 20;
        l.pageCount = 4;
        l.activeIndex = row.active;
        l.visiblePageButtons = row.visible;
        l.toolBarHeight = 24;
        l.Compute();
        ASSERT_EQ(l.pageRects.size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(l.pageRects[i].isEmpty() ? -1 : l.pageRects[i].top(), row.tops[i]) << row.visible << " " << i;
        EXPECT_EQ(l.toolBarRect, QRect(0, 176, 100, 24)) << row.visible;
        EXPECT_EQ(l.pageSplitterRect, row.splitter) << row.visible;
        EXPECT_EQ(l.workArea, row.work) << row.visible;
        EXPECT_EQ(l.PageAt(QPoint(50, 180)), -1) << "the small toolbar's row holds no page button";
    }
    // Docked at the top or bottom the count is not used.
    CUIFOutlookBarLayout top;
    top.client = QRect(0, 0, 300, 100);
    top.side = CUIFOutlookBarLayout::DockTop;
    top.pageCount = 3;
    top.activeIndex = 0;
    top.visiblePageButtons = 1;
    top.toolBarHeight = 24;
    top.Compute();
    EXPECT_TRUE(top.toolBarRect.isEmpty());
    EXPECT_TRUE(top.pageSplitterRect.isEmpty());
    EXPECT_FALSE(top.pageRects[2].isEmpty());
}
