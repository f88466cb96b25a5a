// The tasks pane's navigation toolbar and hover scroll areas, driven with
// real mouse events on the real widgets: Back and Forward drop the history
// on their side (nearest first) and a picked entry moves there; the page
// button lists every page with the current one checked; an empty history
// opens nothing; resting over a scroll band scrolls a row per 80 ms of the
// environment's clock and stops where the tasks end or the cursor leaves.

#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"
#include "uiframework/panes/TasksPane.h"
#include "uiframework/panes/TasksPaneToolBar.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TasksPaneNavigation : ::testing::Test {
    void SetUp() override
    {
        GetToolbarOptions().menuAnimation = 0;
        pane.resize(260, 400);
        pane.animateGroups = FALSE;
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Visits pages Album, Burn and Copy in that order (history 0, 1, 2, 3).
    void VisitThree()
    {
        for (const char* name : {"Album", "Burn", "Copy"})
            pane.SetActivePage(pane.AddPage(QString::fromLatin1(name)));
        pane.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    }
    CUIFTasksPaneToolBar* Bar() { return pane.NavigationBar(); }
    // Presses the button's drop arrow (or the whole button) and answers its popup.
    CUIFPopupMenu* Drop(CUIFToolbarMenuButton* button, BOOL arrow)
    {
        const QPoint at = arrow ? button->ArrowRect().center() : QPoint(button->rect.left() + 3, button->rect.center().y());
        QTest::mouseClick(Bar(), Qt::LeftButton, {}, at);
        return button->GetPopupMenu();
    }
    QStringList Items(CUIFPopupMenu* popup)
    {
        QStringList texts;
        for (int i = 0; i < popup->GetMenuBar()->GetCount(); ++i)
            texts << CUIFToolbarButton::StripMnemonics(popup->GetMenuBar()->GetButton(i)->strText);
        return texts;
    }
    void Pick(CUIFPopupMenu* popup, int item)
    {
        CUIFPopupMenuBar* items = popup->GetMenuBar();
        QTest::mouseClick(items, Qt::LeftButton, {}, items->GetButton(item)->rect.center());
    }

    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped{env};
    CUIFTasksPane pane;
};

TEST_F(TasksPaneNavigation, BacksListNamesTheEarlierPagesNearestFirstAndAPickedEntryMovesThere)
{
    VisitThree();
    CUIFTasksPaneHistoryButton* back = Bar()->BackButton();
    ASSERT_NE(back, nullptr);
    CUIFPopupMenu* popup = Drop(back, TRUE);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Items(popup), (QStringList{QStringLiteral("Burn"), QStringLiteral("Album"), pane.Title()}));
    QSignalSpy activated(&pane, &CUIFTasksPane::pageActivated);
    Pick(popup, 1);
    EXPECT_EQ(pane.GetActivePage(), 1) << "Album, two entries back";
    EXPECT_EQ(pane.HistoryIndex(), 1);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(back->GetPopupMenu(), nullptr) << "the list closed";

    CUIFPopupMenu* forward = Drop(Bar()->ForwardButton(), TRUE);
    ASSERT_NE(forward, nullptr);
    EXPECT_EQ(Items(forward), (QStringList{QStringLiteral("Burn"), QStringLiteral("Copy")}));
    Pick(forward, 1);
    EXPECT_EQ(pane.GetActivePage(), 3);
    EXPECT_EQ(pane.History(), (QList<int>{0, 1, 2, 3})) << "moving in the history keeps it";
}

TEST_F(TasksPaneNavigation, TheButtonsOwnPartStepsOnceAndAnEmptySideOpensNothing)
{
    VisitThree();
    CUIFTasksPaneHistoryButton* back = Bar()->BackButton();
    EXPECT_EQ(Drop(Bar()->ForwardButton(), TRUE), nullptr) << "nothing after the last entry";
    EXPECT_TRUE(Bar()->ForwardButton()->nStyle & TBBS_DISABLED);
    EXPECT_EQ(Drop(back, FALSE), nullptr) << "the button's own part runs Back";
    EXPECT_EQ(pane.GetActivePage(), 2);
    EXPECT_FALSE(Bar()->ForwardButton()->nStyle & TBBS_DISABLED);
    pane.GoBack(2);
    EXPECT_EQ(pane.HistoryIndex(), 0);
    EXPECT_TRUE(back->nStyle & TBBS_DISABLED);
    EXPECT_EQ(Drop(back, TRUE), nullptr) << "nothing before the first entry";
    // Moves outside the history are refused, whatever asks for them.
    EXPECT_FALSE(pane.GoBack(1));
    EXPECT_FALSE(pane.GoForward(4));
    EXPECT_FALSE(pane.GoForward(0));
    EXPECT_TRUE(pane.OnNavigationCommand(kTasksForwardEntryFirst + 5)) << "an entry id, refused as a move";
    EXPECT_EQ(pane.HistoryIndex(), 0);
    EXPECT_FALSE(pane.OnNavigationCommand(0x9001)) << "no navigation command";
}

TEST_F(TasksPaneNavigation, ThePageButtonShowsTheCurrentPageAndListsEveryPage)
{
    VisitThree();
    CUIFTasksPaneToolbarMenuButton* page = Bar()->PageButton();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->strText, QStringLiteral("Copy"));
    EXPECT_EQ(Bar()->geometry(), pane.NavigationRect()) << "the bar spans the row";
    EXPECT_EQ(page->rect.right(), Bar()->rect().right() - 1) << "the page button takes the rest of the row";
    EXPECT_EQ(Bar()->TooltipFor(Bar()->ButtonToIndex(page)), QStringLiteral("Other Tasks Panes"));
    CUIFPopupMenu* popup = Drop(page, FALSE);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Items(popup), (QStringList{pane.Title(), QStringLiteral("Album"), QStringLiteral("Burn"),
                                         QStringLiteral("Copy")}));
    const CUIFMenu menu = pane.CreatePagesMenu();
    for (int i = 0; i < menu.items.size(); ++i)
        EXPECT_EQ(menu.items[i].IsChecked(), i == 3) << "item " << i;
    Pick(popup, 1);
    EXPECT_EQ(pane.GetActivePage(), 1);
    EXPECT_EQ(page->strText, QStringLiteral("Album"));
    EXPECT_EQ(pane.History(), (QList<int>{0, 1, 2, 3, 1})) << "a page chosen from the list is a new visit";
}

TEST_F(TasksPaneNavigation, RestingOverTheScrollBandsScrollsOnTheClockUntilTheEnd)
{
    pane.scrollAreas = TRUE;
    pane.resize(240, 200);
    const int g = pane.AddGroup(0, QStringLiteral("Many"));
    for (int i = 0; i < 30; ++i)
        pane.AddTask(g, QStringLiteral("Task %1").arg(i), -1, 0x9001 + i);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    ASSERT_GT(pane.MaxScroll(), 0);
    EXPECT_TRUE(pane.ScrollUpRect().isEmpty()) << "nothing above the first row";
    const QRect down = pane.ScrollDownRect();
    ASSERT_FALSE(down.isEmpty());
    EXPECT_LT(pane.TasksRect().bottom(), down.top()) << "no task lies under the band";

    env.cursor = pane.mapToGlobal(down.center());
    QTest::mouseMove(&pane, down.center());
    EXPECT_EQ(pane.HoverScroll(), 1);
    EXPECT_TRUE(pane.IsHoverScrolling());
    EXPECT_EQ(pane.ScrollPos(), 0) << "resting scrolls, the move itself does not";
    env.Advance(79);
    pane.OnHoverScrollTick();
    EXPECT_EQ(pane.ScrollPos(), 0);
    env.Advance(1);
    pane.OnHoverScrollTick();
    EXPECT_EQ(pane.ScrollPos(), 1);
    env.Advance(3 * 80);
    pane.OnHoverScrollTick();
    EXPECT_EQ(pane.ScrollPos(), 4) << "a late tick catches up";
    EXPECT_FALSE(pane.ScrollUpRect().isEmpty()) << "the up band appears once scrolled";

    env.Advance(1000 * 80);
    pane.OnHoverScrollTick();
    EXPECT_EQ(pane.ScrollPos(), pane.MaxScroll() - pane.PageRows() + 1) << "stops at the last row";
    EXPECT_TRUE(pane.ScrollDownRect().isEmpty());
    env.Advance(80);
    pane.OnHoverScrollTick();
    EXPECT_FALSE(pane.IsHoverScrolling());
    EXPECT_EQ(pane.HoverScroll(), 0);

    const QRect up = pane.ScrollUpRect();
    env.cursor = pane.mapToGlobal(up.center());
    QTest::mouseMove(&pane, up.center());
    EXPECT_EQ(pane.HoverScroll(), -1);
    const int before = pane.ScrollPos();
    env.Advance(160);
    pane.OnHoverScrollTick();
    EXPECT_EQ(pane.ScrollPos(), before - 2);
    env.cursor = pane.mapToGlobal(pane.TasksRect().center());
    env.Advance(160);
    pane.OnHoverScrollTick();
    EXPECT_EQ(pane.ScrollPos(), before - 2) << "the cursor left the band";
    EXPECT_FALSE(pane.IsHoverScrolling());
}

} // namespace
