#include <gtest/gtest.h>
#include "uiframework/docking/DialogBar.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/tabs/TabWnd.h"

#include "../foundation/TempStore.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A dialog bar of 200 x 100 with border 2, caption 16 and sizing edges of 6.
std::unique_ptr<CUIFDialogBar> MakeDialogBar(int dockBarId)
{
    auto bar = std::make_unique<CUIFDialogBar>();
    bar->CreateWithPage("Page", nullptr, new QWidget, QSize(200, 100), FALSE, 0xE900);
    bar->SetDockBarId(dockBarId);
    bar->borderWidth = 2;
    bar->captionHeight = 16;
    bar->edgeWidth = 6;
    return bar;
}

TEST(UIFDialogBar, AFixedBarAddsBorderCaptionAndOneEdgeWhileDocked)
{
    struct Row {
        const char* name;
        int dock;
        BOOL stretch, horizontal;
        QSize expected;
    };
    const Row rows[] = {
        {"docked left", AFX_IDW_DOCKBAR_LEFT, FALSE, FALSE, QSize(210, 120)},
        {"docked right", AFX_IDW_DOCKBAR_RIGHT, FALSE, FALSE, QSize(210, 120)},
        {"floating", 0, FALSE, FALSE, QSize(204, 104)},
        {"docked top, stretched", AFX_IDW_DOCKBAR_TOP, TRUE, TRUE, QSize(32787, 110)},
        {"docked bottom", AFX_IDW_DOCKBAR_BOTTOM, FALSE, TRUE, QSize(220, 110)},
        {"docked left, stretched", AFX_IDW_DOCKBAR_LEFT, TRUE, FALSE, QSize(210, 32787)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto bar = MakeDialogBar(row.dock);
        EXPECT_EQ(bar->CalcFixedLayout(row.stretch, row.horizontal), row.expected);
    }
}

TEST(UIFDialogBar, ASizableBarLaysOutAsASizingBar)
{
    auto bar = MakeDialogBar(AFX_IDW_DOCKBAR_LEFT);
    bar->sizable = TRUE;
    EXPECT_EQ(bar->CalcFixedLayout(FALSE, FALSE), QSize(200, 100));
    bar->SetMinSize(QSize(40, 150));
    EXPECT_EQ(bar->CalcFixedLayout(FALSE, FALSE), QSize(200, 150));
}

TEST(UIFDialogBar, ControlsFollowTheFramesCommandHandlers)
{
    auto* page = new QWidget;
    auto* handled = new QPushButton("Handled", page);
    auto* orphan = new QPushButton("Orphan", page);
    CUIFDialogBar::SetControlCommand(handled, 500);
    CUIFDialogBar::SetControlCommand(orphan, 501);
    CUIFDialogBar bar;
    ASSERT_TRUE(bar.CreateWithPage("Page", nullptr, page, QSize(), FALSE, 0xE901));
    CUIFCommandTarget target;
    target.OnCommand(500, [] {});
    CUIFCommandRouter router;
    router.chain << &target;
    bar.OnUpdateCmdUI(router, TRUE);
    EXPECT_TRUE(handled->isEnabled());
    EXPECT_FALSE(orphan->isEnabled());
    bar.OnUpdateCmdUI(router, FALSE);
    EXPECT_TRUE(orphan->isEnabled());
}

TEST(UIFDialogBar, ABarLowerThanItsPageScrollsItInsteadOfSqueezingTheControls)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    QList<QPushButton*> buttons;
    for (int i = 0; i < 5; ++i)
        column->addWidget(buttons.emplace_back(new QPushButton(QStringLiteral("Button %1").arg(i), page)));
    CUIFDialogBar bar;
    ASSERT_TRUE(bar.CreateWithPage("Page", nullptr, page, QSize(160, 200), TRUE, 0xE903));
    bar.resize(180, 70);
    bar.show();
    QApplication::processEvents();
    EXPECT_GE(page->height(), page->minimumSizeHint().height());
    for (int i = 1; i < buttons.size(); ++i)
        EXPECT_GE(buttons[i]->geometry().top(), buttons[i - 1]->geometry().bottom()) << i;
    auto* scroller = page->parentWidget() ? qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget()) : nullptr;
    ASSERT_NE(scroller, nullptr);
    EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
}

TEST(UIFSizingControlBar, SizeIsKeptBetweenMinimumAndCrossMaximum)
{
    CUIFSizingControlBar bar;
    bar.Create("Bar", nullptr, QSize(300, 80), TRUE, 0xE902);
    bar.SetMinSize(QSize(40, 100));
    bar.SetMaxSize(QSize(250, -1));
    // Docked left or right the width is the cross dimension: cut to 250.
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, FALSE), QSize(250, 100));
    // Docked top or bottom only a positive height maximum counts.
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), QSize(300, 100));
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE), QSize(0x7FFF, 80));
    EXPECT_EQ(bar.sizeFloat, QSize(250, 100));
    EXPECT_EQ(bar.CalcDynamicLayout(20, 0x08), QSize(250, 100));
}

TEST(UIFSizingControlBar, OnlyTheEdgeFacingTheContentIsSizable)
{
    struct Row {
        const char* name;
        int dock;
        int sizable;
        QRect edge;   // of a 100 x 80 bar
        QRect client; // border 2, caption 16 (text height below 12 is raised), edge 6
    };
    const Row rows[] = {
        {"left", AFX_IDW_DOCKBAR_LEFT, HTRIGHT, QRect(93, 1, 6, 78), QRect(2, 0, 90, 78)},
        {"right", AFX_IDW_DOCKBAR_RIGHT, HTLEFT, QRect(1, 1, 6, 78), QRect(8, 0, 90, 78)},
        {"top", AFX_IDW_DOCKBAR_TOP, HTBOTTOM, QRect(1, 73, 98, 6), QRect(0, 2, 98, 70)},
        {"bottom", AFX_IDW_DOCKBAR_BOTTOM, HTTOP, QRect(1, 1, 98, 6), QRect(0, 8, 98, 70)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CUIFSizingControlBar bar;
        bar.Create("Bar", nullptr, QSize(100, 80), TRUE, 0xE903);
        bar.resize(100, 80);
        bar.SetDockBarId(row.dock);
        for (int hit : {HTLEFT, HTRIGHT, HTTOP, HTBOTTOM})
            EXPECT_EQ(bar.IsEdgeSizable(hit), hit == row.sizable) << hit;
        const QRect edge = bar.GetEdgeRect(row.sizable, bar.rect());
        EXPECT_EQ(edge, row.edge);
        EXPECT_EQ(bar.HitTest(edge.center()), row.sizable);
        // The client rectangle leaves out border, caption and edge.
        const QRect client = bar.CalcClientRect(bar.rect());
        const int caption = bar.captionHeight;
        EXPECT_GE(caption, 12);
        QRect expected = row.client;
        if (bar.IsVertDocked())
            expected = QRect(row.client.x(), 2 + caption, row.client.width(), 80 - 4 - caption);
        else
            expected = QRect(2 + caption, row.client.y(), 100 - 4 - caption, row.client.height());
        EXPECT_EQ(client, expected);
    }
}

TEST(UIFSizingControlBar, DraggingTheEdgeResizesWithinTheLimits)
{
    QWidget host;
    host.resize(600, 400);
    auto* bar = new CUIFSizingControlBar;
    bar->Create("Bar", &host, QSize(150, 300), TRUE, 0xE904);
    bar->SetDockBarId(AFX_IDW_DOCKBAR_LEFT);
    bar->setGeometry(0, 0, 150, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const QPoint edge = bar->GetEdgeRect(HTRIGHT, bar->rect()).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, edge);
    QTest::mouseMove(bar, edge + QPoint(50, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, edge + QPoint(50, 0));
    EXPECT_EQ(bar->sizeVert.width(), 200);
    // Never below the minimum.
    const QPoint again = bar->GetEdgeRect(HTRIGHT, bar->rect()).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, again);
    QTest::mouseMove(bar, again - QPoint(500, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, again - QPoint(500, 0));
    EXPECT_EQ(bar->sizeVert.width(), 40);
}

TEST(UIFSizingControlBar, TheHideButtonHidesTheBar)
{
    QWidget host;
    host.resize(400, 300);
    auto* bar = new CUIFSizingControlBar;
    bar->Create("Bar", &host, QSize(150, 300), TRUE, 0xE905);
    bar->SetDockBarId(AFX_IDW_DOCKBAR_LEFT);
    bar->setGeometry(0, 0, 150, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const QRect hide = bar->GetButtonRect(HTSIZINGBAR_HIDE);
    ASSERT_FALSE(hide.isEmpty());
    EXPECT_EQ(bar->HitTest(hide.center()), HTSIZINGBAR_HIDE);
    // The expand button does nothing for a bar alone in its row.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->GetButtonRect(HTSIZINGBAR_EXPAND).center());
    EXPECT_FALSE(bar->expanded);
    QTest::mouseClick(bar, Qt::LeftButton, {}, hide.center());
    EXPECT_FALSE(bar->isVisible());
}

TEST(UIFSizingControlBar, TheCaptionButtonsShowTipsInTheFrameworksLanguage)
{
    QWidget host;
    host.resize(400, 300);
    auto* bar = new CUIFSizingControlBar;
    bar->Create("Bar", &host, QSize(150, 300), TRUE, 0xE907);
    bar->SetDockBarId(AFX_IDW_DOCKBAR_LEFT);
    bar->setGeometry(0, 0, 150, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // The tip the bar shows for a tooltip request at a point (none when it
    // leaves the request to its parent).
    auto tipAt = [bar](QPoint pt) {
        QHelpEvent help(QEvent::ToolTip, pt, bar->mapToGlobal(pt));
        QApplication::sendEvent(bar, &help);
        return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    struct Row {
        const char* language;
        int hit;
        BOOL expanded;
        const char* tip;
    } rows[] = {
        {"en", HTSIZINGBAR_HIDE, FALSE, "Hide"},
        {"en", HTSIZINGBAR_EXPAND, FALSE, "Expand"},
        {"en", HTSIZINGBAR_EXPAND, TRUE, "Restore"},
        {"de", HTSIZINGBAR_HIDE, FALSE, "Ausblenden"},
        {"de", HTSIZINGBAR_EXPAND, FALSE, "Erweitern"},
        {"de", HTSIZINGBAR_EXPAND, TRUE, "Wiederherstellen"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.language) + " " + row.tip);
        ASSERT_TRUE(SetUIFLanguage(row.language));
        bar->expanded = row.expanded;
        EXPECT_EQ(tipAt(bar->GetButtonRect(row.hit).center()), QString::fromUtf8(row.tip));
    }
    SetUIFLanguage("en");
    // The caption and the content have none.
    EXPECT_EQ(tipAt(bar->GetCaptionRect().topLeft() + QPoint(4, 4)), QString());
    EXPECT_EQ(tipAt(QPoint(75, 150)), QString());
    QToolTip::hideText();
}

using UIFSizingBarState = UIFTempStoreTest;

TEST_F(UIFSizingBarState, SizesAndTheActiveTabSurviveASaveAndLoadAndAreRaisedToTheMinimum)
{
    CUIFSizingControlBar bar;
    bar.Create("Bar", nullptr, QSize(150, 300), TRUE, 0xE906);
    auto* tabs = new CUIFTabWnd;
    tabs->Create(TabStyle3D, QRect(0, 0, 100, 100), nullptr, 1);
    tabs->AddTab(new QWidget, "A");
    tabs->AddTab(new QWidget, "B");
    bar.SetContent(tabs);
    bar.sizeHorz = QSize(10, 90);
    bar.sizeVert = QSize(180, 260);
    tabs->SetActiveTab(1);
    ASSERT_TRUE(bar.SaveState());

    CUIFSizingControlBar copy;
    copy.Create("Bar", nullptr, QSize(50, 50), TRUE, 0xE906);
    auto* copyTabs = new CUIFTabWnd;
    copyTabs->Create(TabStyle3D, QRect(0, 0, 100, 100), nullptr, 1);
    copyTabs->AddTab(new QWidget, "A");
    copyTabs->AddTab(new QWidget, "B");
    copy.SetContent(copyTabs);
    ASSERT_TRUE(copy.LoadState());
    EXPECT_EQ(copy.sizeHorz, QSize(40, 90)); // 10 raised to the minimum of 40
    EXPECT_EQ(copy.sizeVert, QSize(180, 260));
    EXPECT_EQ(copyTabs->GetActiveTab(), 1);
}

} // namespace
