#include "uiframework/tabs/TabLayout.h"

#include "uiframework/foundation/RectUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Labels measure 6 pixels a character; tabs 20 pixels high (18 in the flat
// styles, a 16-pixel scroll bar + 2); border 3; a 300 x 200 window.
CUIFTabLayout MakeLayout(int style, int location, const QStringList& labels, int width = 300)
{
    CUIFTabLayout l(style, FALSE, location);
    l.measure = [](const QString& s) { return int(s.size()) * 6; };
    l.tabHeight = l.flags.flat ? 18 : 20;
    l.scrollBarExtent = 16;
    for (const QString& label : labels) {
        CUIFTabRecord rec;
        rec.label = label;
        l.tabs << rec;
    }
    if (!labels.isEmpty())
        l.activeTab = 0;
    l.OnSize(QRect(0, 0, width, 200));
    return l;
}

QList<QRect> TabRects(const CUIFTabLayout& l)
{
    QList<QRect> out;
    for (const CUIFTabRecord& rec : l.tabs)
        out << rec.rect;
    return out;
}

const QStringList kThree = {"One", "Two", "Three"};

TEST(UIFTabLayout, StripWindowAreaButtonsAndTabsPerStyle)
{
    struct Row {
        const char* name;
        int style;
        int location;
        QRect strip, area;
        QRect left, right, first;
        QList<QRect> tabs;
    };
    const Row rows[] = {
        {"3d bottom", TabStyle3D, TabLocationBottom, QRect(2, 180, 296, 20), QRect(4, 4, 292, 173), {}, {}, {},
         {QRect(2, 180, 30, 18), QRect(33, 180, 30, 18), QRect(64, 180, 42, 18)}},
        {"3d top", TabStyle3D, TabLocationTop, QRect(2, 0, 296, 20), QRect(4, 23, 292, 173), {}, {}, {},
         {QRect(2, 2, 30, 18), QRect(33, 2, 30, 18), QRect(64, 2, 42, 18)}},
        // Buttons right of the strip: left and right (no close button).
        {"3d scrolled", TabStyle3DScrolled, TabLocationBottom, QRect(2, 180, 258, 20), QRect(4, 4, 292, 173),
         QRect(261, 182, 16, 16), QRect(280, 182, 16, 16), {},
         {QRect(2, 180, 30, 18), QRect(33, 180, 30, 18), QRect(64, 180, 42, 18)}},
        // Buttons at the left, the strip after them; tabs overlap by half a height.
        {"flat", TabStyleFlat, TabLocationBottom, QRect(75, 180, 222, 18), QRect(4, 4, 292, 176),
         QRect(22, 181, 15, 15), QRect(40, 181, 15, 15), QRect(4, 181, 15, 15),
         {QRect(75, 180, 39, 16), QRect(106, 180, 39, 16), QRect(137, 180, 51, 16)}},
        // The strip moves right by a button; scroll-left sits before it.
        {"wide overlap", TabStyle3DWideOverlap, TabLocationBottom, QRect(18, 180, 258, 20), QRect(4, 4, 292, 173),
         QRect(1, 182, 16, 16), QRect(277, 182, 16, 16), {},
         {QRect(18, 180, 58, 18), QRect(62, 180, 58, 18), QRect(106, 180, 70, 18)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CUIFTabLayout l = MakeLayout(row.style, row.location, kThree);
        EXPECT_EQ(l.strip, row.strip);
        EXPECT_EQ(l.windowArea, row.area);
        EXPECT_EQ(l.buttonRects[TabButtonLeft], row.left);
        EXPECT_EQ(l.buttonRects[TabButtonRight], row.right);
        EXPECT_EQ(l.buttonRects[TabButtonFirst], row.first);
        EXPECT_TRUE(l.buttonRects[TabButtonClose].isEmpty());
        EXPECT_EQ(TabRects(l), row.tabs);
    }
}

TEST(UIFTabLayout, HalfOverlapTabsShrinkToFitAndGetTooltips)
{
    const CUIFTabLayout l = MakeLayout(TabStyle3DHalfOverlap, TabLocationBottom, {"Label", "Label", "Label"}, 120);
    EXPECT_EQ(TabRects(l), (QList<QRect>{QRect(2, 180, 45, 18), QRect(37, 180, 45, 18), QRect(72, 180, 45, 18)}));
    for (const CUIFTabRecord& rec : l.tabs)
        EXPECT_TRUE(rec.tooltip);
}

TEST(UIFTabLayout, HalfOverlapTabsAtFullWidthHoldTheirLabelBetweenTheSlopes)
{
    // The looks keep a half-overlapping tab's image and label between the two
    // slopes of its outline; a tab laid at its full width has its whole
    // natural room there (label, text margins, image margin and image).
    struct Row {
        const char* name;
        int style;
        int location;
        int tabHeight;
        int imageWidth;
    };
    const Row rows[] = {
        {"6 bottom, 20 high", TabStyle3DHalfOverlap, TabLocationBottom, 20, 0},
        {"6 top, 21 high", TabStyle3DHalfOverlap, TabLocationTop, 21, 0},
        {"6 bottom, 24 high, images", TabStyle3DHalfOverlap, TabLocationBottom, 24, 16},
        {"7 bottom, 20 high", TabStyle3DHalfOverlapScrolled, TabLocationBottom, 20, 0},
        {"7 top, 23 high, images", TabStyle3DHalfOverlapScrolled, TabLocationTop, 23, 16},
        {"7 bottom, 30 high, images", TabStyle3DHalfOverlapScrolled, TabLocationBottom, 30, 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CUIFTabLayout l(row.style, FALSE, row.location);
        l.measure = [](const QString& s) { return int(s.size()) * 6; };
        l.tabHeight = row.tabHeight;
        l.imageWidth = l.imageHeight = row.imageWidth;
        for (const char* label : {"Slides", "Music", "Titles"}) {
            CUIFTabRecord rec;
            rec.label = QString::fromLatin1(label);
            rec.image = row.imageWidth > 0 ? 0 : -1;
            l.tabs << rec;
        }
        l.activeTab = 0;
        l.OnSize(QRect(0, 0, 600, 200));
        for (int i = 0; i < l.tabs.size(); ++i) {
            SCOPED_TRACE(i);
            const CUIFTabRecord& rec = l.tabs[i];
            EXPECT_FALSE(rec.tooltip);
            const int slope = std::min(HalfOverlapSlope(rec.rect.height()), rec.rect.width() / 3);
            const int natural = l.measure(rec.label) + 2 * kTabTextMargin + kTabImageMargin + row.imageWidth;
            EXPECT_GE(rec.rect.width() - 2 * slope, natural) << rec.rect.width() << " wide";
            // Neighbours still overlap by half the tab height.
            if (i > 0) {
                EXPECT_EQ(RectRight(l.tabs[i - 1].rect) - rec.rect.x(), row.tabHeight / 2 - 1);
            }
        }
    }
}

TEST(UIFTabLayout, ScrollingInStepsOfTwentyEnablesTheButtons)
{
    CUIFTabLayout l = MakeLayout(TabStyle3DScrolled, TabLocationBottom, QStringList(10, "Tab"));
    // Ten tabs of 30 + 1, half a tab height after them, in a 258-pixel strip.
    EXPECT_EQ(l.maxScrollOffset, 62);
    EXPECT_FALSE(l.IsButtonEnabled(TabButtonLeft));
    EXPECT_TRUE(l.IsButtonEnabled(TabButtonRight));
    EXPECT_TRUE(l.ScrollCommand(TabButtonRight));
    EXPECT_EQ(l.scrollOffset, 20);
    EXPECT_EQ(l.tabs[0].rect.x(), -18);
    EXPECT_TRUE(l.IsButtonEnabled(TabButtonLeft));
    for (int i = 0; i < 3; ++i)
        l.ScrollCommand(TabButtonRight);
    EXPECT_EQ(l.scrollOffset, 62);
    EXPECT_FALSE(l.IsButtonEnabled(TabButtonRight));
    EXPECT_FALSE(l.ScrollCommand(TabButtonRight));
    // Making the first tab visible scrolls back to it.
    EXPECT_TRUE(l.EnsureTabVisible(0));
    EXPECT_EQ(l.scrollOffset, 0);
    // The last tab's right edge comes to the strip's end.
    EXPECT_TRUE(l.EnsureTabVisible(9));
    EXPECT_EQ(l.scrollOffset, 51);
    EXPECT_FALSE(l.EnsureTabVisible(10));
}

TEST(UIFTabLayout, OverlappingStylesScrollByTabsWithStepsOneApart)
{
    CUIFTabLayout l = MakeLayout(TabStyle3DWideOverlap, TabLocationBottom, QStringList(8, "Tab"));
    // Tabs of 18 + 12 + 28 = 58 pixels; right adds 58 - 15, left takes 58 - 14.
    ASSERT_TRUE(l.ScrollCommand(TabButtonRight));
    EXPECT_EQ(l.scrollOffset, 43);
    EXPECT_EQ(l.firstVisibleTab, 1);
    ASSERT_TRUE(l.ScrollCommand(TabButtonLeft));
    EXPECT_EQ(l.scrollOffset, 0);
    EXPECT_EQ(l.firstVisibleTab, 0);
}

TEST(UIFTabLayout, WindowListModeDropsTabsThatDoNotFit)
{
    CUIFTabLayout l(TabStyle3DScrolled, FALSE, TabLocationBottom);
    l.measure = [](const QString& s) { return int(s.size()) * 6; };
    l.tabHeight = 20;
    l.windowListMode = TRUE;
    for (int i = 0; i < 10; ++i) {
        CUIFTabRecord rec;
        rec.label = QString("Ta%1").arg(i);
        l.tabs << rec;
    }
    l.activeTab = 0;
    l.OnSize(QRect(0, 0, 300, 200));
    // No scroll-left button; the strip ends at 279 and the right button opens the list.
    EXPECT_TRUE(l.buttonRects[TabButtonLeft].isEmpty());
    EXPECT_EQ(l.buttonRects[TabButtonRight], QRect(280, 182, 16, 16));
    EXPECT_TRUE(l.someTabsHidden);
    EXPECT_EQ(l.ScrollRightGlyph(), 42);
    EXPECT_FALSE(l.tabs[7].rect.isEmpty());
    EXPECT_TRUE(l.tabs[8].rect.isEmpty());
    EXPECT_TRUE(l.tabs[9].rect.isEmpty());
    // A dropped tab that is asked for moves to the front.
    BOOL moved = FALSE;
    EXPECT_TRUE(l.EnsureTabVisible(9, &moved));
    EXPECT_TRUE(moved);
    EXPECT_EQ(l.tabs[0].label, "Ta9");
}

TEST(UIFTabLayout, HitTestsGiveTheSlopeOfAnOverlappingActiveTabToItsNeighbour)
{
    CUIFTabLayout l = MakeLayout(TabStyle3DWideOverlap, TabLocationBottom, kThree);
    l.activeTab = 1; // at (62, 180, 58, 18)
    EXPECT_EQ(l.GetTabFromPoint(QPoint(63, 181)), 0);
    EXPECT_EQ(l.GetTabFromPoint(QPoint(100, 190)), 1);
    EXPECT_EQ(l.GetTabFromPoint(QPoint(70, 196)), 1); // far from the corner
    EXPECT_EQ(l.GetTabFromPoint(QPoint(100, 10)), -1);
    const CUIFTabLayout plain = MakeLayout(TabStyle3D, TabLocationBottom, kThree);
    EXPECT_EQ(plain.GetTabFromPoint(QPoint(40, 190)), 1);
    EXPECT_EQ(plain.GetTabFromPoint(QPoint(200, 190)), -1);
}

TEST(UIFTabLayout, DragTargetsAndDropsFollowTheHalvesOfTheTabs)
{
    CUIFTabLayout l = MakeLayout(TabStyle3D, TabLocationBottom, {"One", "Two", "Three", "Four"});
    // Tabs at 2, 33, 64 (42 wide) and 107.
    EXPECT_EQ(l.DragTargetAt(70, 1), 2);  // left half of tab 2
    EXPECT_EQ(l.DragTargetAt(100, 1), 3); // right half of tab 2
    EXPECT_EQ(l.DragTargetAt(70, 2), -1); // no change
    // Tab 1 dropped on the left half of tab 3 lands at index 2.
    l.activeTab = 1;
    EXPECT_TRUE(l.ApplyDrop(1, 3));
    QStringList order;
    for (const CUIFTabRecord& rec : l.tabs)
        order << rec.label;
    EXPECT_EQ(order, (QStringList{"One", "Three", "Two", "Four"}));
    EXPECT_EQ(l.activeTab, 2);
    // Tab 3 dropped on the left half of tab 1 lands at index 1.
    EXPECT_TRUE(l.ApplyDrop(3, 1));
    order.clear();
    for (const CUIFTabRecord& rec : l.tabs)
        order << rec.label;
    EXPECT_EQ(order, (QStringList{"One", "Four", "Three", "Two"}));
    EXPECT_EQ(l.activeTab, 1);
    EXPECT_FALSE(l.ApplyDrop(2, 2));
}

TEST(UIFTabLayout, AutomaticColoursRepeatThePaletteAndAnEmptyOneAnswersNone)
{
    CUIFTabLayout l = MakeLayout(TabStyle3D, TabLocationBottom, QStringList(9, "T"));
    l.autoColors = TRUE;
    // No palette yet: no colour rather than a division by zero.
    EXPECT_EQ(l.GetTabBackColor(3), COLORREF(-1));
    EXPECT_FALSE(l.HasTabColors());
    l.BuildAutoColors(32);
    EXPECT_EQ(l.GetTabBackColor(0), RGB(148, 175, 230));
    EXPECT_EQ(l.GetTabBackColor(7), RGB(213, 164, 187));
    EXPECT_EQ(l.GetTabBackColor(8), l.GetTabBackColor(0));
    l.BuildAutoColors(8);
    EXPECT_EQ(l.palette.size(), 5);
    EXPECT_EQ(l.GetTabBackColor(5), RGB(0, 255, 0));
    // A tab's own colour wins; out of range is none.
    l.tabs[2].backColor = RGB(1, 2, 3);
    EXPECT_EQ(l.GetTabBackColor(2), RGB(1, 2, 3));
    EXPECT_EQ(l.GetTabBackColor(9), COLORREF(-1));
    // A host palette is kept.
    l.defaultPalette = FALSE;
    l.palette = {RGB(9, 9, 9)};
    l.BuildAutoColors(32);
    EXPECT_EQ(l.GetTabBackColor(4), RGB(9, 9, 9));
}

TEST(UIFTabLayout, HidingTheSingleTabGivesTheWindowTheWholeArea)
{
    CUIFTabLayout l(TabStyle3D, FALSE, TabLocationBottom);
    l.measure = [](const QString& s) { return int(s.size()) * 6; };
    l.tabHeight = 20;
    l.hideSingleTab = TRUE;
    CUIFTabRecord rec;
    rec.label = "Only";
    l.tabs << rec;
    l.activeTab = 0;
    l.OnSize(QRect(0, 0, 300, 200));
    EXPECT_TRUE(l.IsStripHidden());
    EXPECT_EQ(l.strip.height(), 0);
    EXPECT_EQ(l.windowArea, QRect(4, 4, 292, 193));
    EXPECT_TRUE(l.tabs[0].rect.isEmpty());
}

} // namespace
