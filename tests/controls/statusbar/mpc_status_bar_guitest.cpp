#include "controls/GdiHelpers.h"
#include "controls/dropdown/DropDownButton.h"
#include "controls/statusbar/MPCStatusBar.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// The main window's five panes: ids and widths, the third one stretching.
void setUpPanes(MPCStatusBar& bar)
{
    const UINT ids[] = {30900, 30901, 31001, 31002, 31003};
    bar.SetIndicators(ids, 5);
    bar.SetPaneInfo(0, 30900, SBPS_NORMAL, 120);
    bar.SetPaneInfo(1, 30901, SBPS_NORMAL, 148);
    bar.SetPaneInfo(2, 31001, SBPS_STRETCH, 0);
    bar.SetPaneInfo(3, 31002, SBPS_NORMAL, 200);
    bar.SetPaneInfo(4, 31003, SBPS_NORMAL, 160);
}

// Where a docked control sits in a pane whose style lacks bit 0: inset by the borders.
QRect insetPane(const MPCStatusBar& bar, int index)
{
    int h = 0, v = 0, s = 0;
    bar.GetBorders(h, v, s);
    return bar.GetItemRect(index).adjusted(h + s, v, -(h + s), -v);
}

} // namespace

TEST(MPCStatusBar, PanesKeepTheirTextsWidthsAndOrder)
{
    MPCStatusBar bar;
    setUpPanes(bar);
    bar.resize(1000, 25);
    EXPECT_EQ(bar.GetCount(), 5);
    EXPECT_EQ(bar.CommandToIndex(31002), 3);
    EXPECT_EQ(bar.CommandToIndex(12345), -1);
    EXPECT_TRUE(bar.SetPaneText(0, "DVD Video Disc"));
    EXPECT_EQ(bar.GetPaneText(0), "DVD Video Disc");
    EXPECT_FALSE(bar.SetPaneText(9, "x"));

    int h = 0, v = 0, s = 0;
    bar.GetBorders(h, v, s);
    QRect previous;
    for (int i = 0; i < 5; ++i) {
        const QRect r = bar.GetItemRect(i);
        EXPECT_EQ(r.top(), v);
        EXPECT_EQ(r.bottom(), 25 - v - 1);
        if (i > 0) {
            EXPECT_EQ(r.left(), previous.right() + 1 + s);
        }
        previous = r;
    }
    // Fixed panes keep their widths; the stretching one takes the rest.
    EXPECT_EQ(bar.GetItemRect(3).width() - bar.GetItemRect(0).width(), 80);
    EXPECT_EQ(bar.GetItemRect(4).right(), 1000 - h - 1);
}

TEST(MPCStatusBar, DockedControlsFollowTheirPanesOnResize)
{
    MPCStatusBar bar;
    setUpPanes(bar);
    bar.resize(1000, 25);
    // The capacity meter's static and the output-format drop-down, made as
    // the main window makes them: children of the bar, no rectangle yet.
    auto* meter = new QLabel(&bar);
    auto* dropDown = new CDropDownButton();
    ASSERT_TRUE(dropDown->Create(QString(), QRect(), &bar, 30901, 0xDBE6D6, 0x00FFFF, 0xFF0000, 0x0000FF, nullptr,
                                 0xFFFFFF, 0));
    EXPECT_TRUE(bar.AddPaneControl(meter, 31001, TRUE));
    EXPECT_TRUE(bar.AddPaneControl(dropDown, 30901, TRUE));
    bar.show();

    auto inset = [&](int index) { return insetPane(bar, index); };
    EXPECT_EQ(meter->geometry(), inset(2));
    EXPECT_EQ(dropDown->geometry(), inset(1));

    bar.resize(1400, 25);
    EXPECT_EQ(meter->geometry(), inset(2)); // the stretched pane carries its control across
    EXPECT_EQ(meter->width(), inset(2).width());
    EXPECT_GT(meter->width(), 700);
    EXPECT_EQ(dropDown->geometry(), inset(1));

    // A pane style with bit 0 takes its control edge to edge.
    bar.SetPaneStyle(1, bar.GetPaneStyle(1) | 1);
    EXPECT_EQ(dropDown->geometry(), bar.GetItemRect(1));
}

TEST(MPCStatusBar, RefusesASecondControlForAPaneAndUnknownPanes)
{
    MPCStatusBar bar;
    setUpPanes(bar);
    bar.resize(800, 25);
    auto* first = new QLabel(&bar);
    auto* second = new QLabel(&bar);
    EXPECT_TRUE(bar.AddPaneControl(first, 31001, TRUE));
    const QRect placed = first->geometry();
    EXPECT_FALSE(bar.AddPaneControl(second, 31001, TRUE));
    EXPECT_FALSE(bar.AddPaneControl(second, 4242, TRUE));
    EXPECT_EQ(first->geometry(), placed);
    EXPECT_EQ(bar.PaneControls().size(), 1);
}

TEST(MPCStatusBar, PaintsItsBackgroundInTheGivenColourAndThePaneTexts)
{
    MPCStatusBar bar;
    setUpPanes(bar);
    bar.resize(900, 25);
    bar.SetBkColor(RGB(10, 200, 30));
    bar.show();
    const QImage empty = bar.grab().toImage();
    EXPECT_EQ(QColor(empty.pixel(bar.GetItemRect(0).center())), QColor(10, 200, 30));
    bar.SetPaneText(0, "WWWWWW");
    const QImage withText = bar.grab().toImage();
    EXPECT_NE(withText.copy(bar.GetItemRect(0)), empty.copy(bar.GetItemRect(0)));
    EXPECT_EQ(withText.copy(bar.GetItemRect(3)), empty.copy(bar.GetItemRect(3)));
}

TEST(MPCStatusBar, AControlDeletedByItsCreatorIsSkippedFromThenOn)
{
    MPCStatusBar bar;
    setUpPanes(bar);
    bar.resize(800, 25);
    auto* meter = new QLabel(&bar);
    auto* disc = new QLabel(&bar);
    EXPECT_TRUE(bar.AddPaneControl(meter, 31001, TRUE));
    EXPECT_TRUE(bar.AddPaneControl(disc, 31002, TRUE)); // right of the stretching pane
    bar.show();
    const QRect before = disc->geometry();
    delete meter;
    bar.resize(1200, 25); // repositions the one left
    EXPECT_EQ(disc->geometry(), insetPane(bar, 3));
    EXPECT_EQ(disc->geometry(), before.translated(400, 0));
}
