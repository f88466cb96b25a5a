// The tasks pane: the layout of groups and tasks, hit tests, collapsing by
// a click (animated on the environment's clock), hosted widgets, task
// clicks, and the page history with Back, Forward and Home.

#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/VisualManagerXP.h"
#include "uiframework/panes/TasksPane.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Pane {
    Pane()
    {
        pane.resize(240, 400);
        pane.animateGroups = FALSE;
    }
    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped{env};
    CUIFTasksPane pane;
};

} // namespace

TEST(TasksPane, StartsOnItsFirstPageWithOneHistoryEntry)
{
    Pane p;
    EXPECT_EQ(p.pane.GetPageCount(), 1);
    EXPECT_EQ(p.pane.GetActivePage(), 0);
    EXPECT_EQ(p.pane.History(), QList<int>{0});
    EXPECT_EQ(p.pane.HistoryIndex(), 0);
    EXPECT_TRUE(p.pane.NavigationRect().isEmpty()) << "no navigation row for one page";
}

TEST(TasksPane, BackForwardAndHomeOnTheFirstPageAreSafe)
{
    Pane p;
    p.pane.Back();
    p.pane.Forward();
    p.pane.Home();
    EXPECT_EQ(p.pane.GetActivePage(), 0);
    EXPECT_EQ(p.pane.History(), QList<int>{0});
    p.pane.SetMaxHistory(0);
    EXPECT_EQ(p.pane.MaxHistory(), 1) << "at least one entry is kept";
    p.pane.Back();
    EXPECT_EQ(p.pane.GetActivePage(), 0);
}

TEST(TasksPane, HistoryMovesLikeABrowser)
{
    Pane p;
    const int a = p.pane.AddPage(QStringLiteral("Album"));
    const int b = p.pane.AddPage(QStringLiteral("Burn"));
    QSignalSpy activated(&p.pane, &CUIFTasksPane::pageActivated);
    p.pane.SetActivePage(a);
    p.pane.SetActivePage(b);
    EXPECT_EQ(p.pane.History(), (QList<int>{0, a, b}));
    EXPECT_EQ(p.pane.GetPreviousPages(), (QStringList{QStringLiteral("Album"), p.pane.Title()}));
    p.pane.Back();
    EXPECT_EQ(p.pane.GetActivePage(), a);
    EXPECT_EQ(p.pane.GetNextPages(), QStringList{QStringLiteral("Burn")});
    EXPECT_TRUE(p.pane.CanGoForward());
    p.pane.Forward();
    EXPECT_EQ(p.pane.GetActivePage(), b);
    EXPECT_FALSE(p.pane.CanGoForward());
    p.pane.Back();
    p.pane.Back();
    p.pane.SetActivePage(b);
    EXPECT_EQ(p.pane.History(), (QList<int>{0, b})) << "a new visit drops the entries after the current one";
    p.pane.Home();
    EXPECT_EQ(p.pane.GetActivePage(), 0);
    EXPECT_EQ(activated.count(), 8);
    p.pane.SetActivePage(7);
    EXPECT_EQ(p.pane.GetActivePage(), 0) << "no such page";
}

TEST(TasksPane, AShortHistoryDropsTheOldestEntryAndStillChangesThePage)
{
    Pane p;
    const int a = p.pane.AddPage(QStringLiteral("Album"));
    const int b = p.pane.AddPage(QStringLiteral("Burn"));
    p.pane.SetMaxHistory(2);
    p.pane.SetActivePage(a);
    p.pane.SetActivePage(b);
    EXPECT_EQ(p.pane.History(), (QList<int>{a, b}));
    EXPECT_EQ(p.pane.HistoryIndex(), 1);
    p.pane.SetMaxHistory(1);
    EXPECT_EQ(p.pane.History(), QList<int>{b});
    p.pane.SetActivePage(a);
    EXPECT_EQ(p.pane.GetActivePage(), a) << "with one entry the page still changes";
    EXPECT_FALSE(p.pane.CanGoBack());
}

TEST(TasksPane, GroupsAndTasksAreLaidOutWithTheLooksMetrics)
{
    Pane p;
    const int g = p.pane.AddGroup(0, QStringLiteral("Album"));
    p.pane.AddTask(g, QStringLiteral("Add photos"), -1, 0x9001);
    p.pane.AddTask(g, QStringLiteral("Remove"), -1, 0x9002);
    const int h = p.pane.AddGroup(0, QStringLiteral("Details"));
    p.pane.AddLabel(h, QStringLiteral("Twelve pictures"));
    const CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    const QRect tasks = p.pane.TasksRect();
    const int margin = look->tasksPaneMarginH, top = tasks.top() + look->tasksPaneMarginV;
    CUIFTasksGroup* album = p.pane.GetGroup(g);
    const int captionH = album->captionRect.height();
    EXPECT_GE(captionH, look->tasksCaptionMinHeight);
    EXPECT_EQ(album->captionRect, QRect(tasks.left() + margin, top, tasks.width() - 2 * margin, captionH));
    const CUIFTask* first = album->tasks[0].get();
    EXPECT_EQ(first->rect.top(), top + captionH + look->tasksTaskSpacing) << "spacing after the caption";
    EXPECT_EQ(first->rect.left(), tasks.left() + margin + look->tasksTaskOffsetH);
    const CUIFTask* second = album->tasks[1].get();
    EXPECT_EQ(second->rect.top(), first->rect.bottom() + 1 + look->tasksTaskSpacing);
    EXPECT_EQ(album->groupRect.top(), album->captionRect.bottom() + 1);
    CUIFTasksGroup* details = p.pane.GetGroup(h);
    EXPECT_EQ(details->captionRect.top(), album->groupRect.bottom() + 1 + look->tasksGroupSpacing);

    EXPECT_EQ(p.pane.TaskFromPoint(first->rect.center()), first);
    EXPECT_EQ(p.pane.TaskFromPoint(details->tasks[0]->rect.center()), nullptr) << "a label is no link";
    EXPECT_EQ(p.pane.CaptionFromPoint(details->captionRect.center()), details);
    EXPECT_EQ(p.pane.TaskFromPoint(QPoint(-5, first->rect.center().y())), nullptr);
}

TEST(TasksPane, ACollapsedGroupTakesNoRoom)
{
    Pane p;
    const int g = p.pane.AddGroup(0, QStringLiteral("Album"));
    p.pane.AddTask(g, QStringLiteral("Add photos"), -1, 0x9001);
    const int h = p.pane.AddGroup(0, QStringLiteral("Details"));
    CUIFTasksGroup* album = p.pane.GetGroup(g);
    CUIFTasksGroup* details = p.pane.GetGroup(h);
    p.pane.CollapseGroup(album, TRUE);
    EXPECT_TRUE(album->tasks[0]->rect.isEmpty());
    EXPECT_EQ(details->captionRect.top(),
              album->captionRect.bottom() + 1 + CUIFVisualManager::GetActiveManager()->tasksGroupSpacing);
    EXPECT_EQ(p.pane.TaskFromPoint(album->captionRect.bottomLeft() + QPoint(20, 4)), nullptr);
}

TEST(TasksPane, AChangeOfLookLaysThePaneOutAtOnce)
{
    struct ClassicAfter {
        ClassicAfter() { CUIFVisualManager::SetDefaultManager(nullptr); }
        ~ClassicAfter() { CUIFVisualManager::SetDefaultManager(nullptr); }
    } classic;
    Pane p;
    const int g = p.pane.AddGroup(0, QStringLiteral("Album"));
    p.pane.AddTask(g, QStringLiteral("Add photos"), -1, 0x9001);
    p.pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.pane));
    CUIFTasksGroup* album = p.pane.GetGroup(g);
    const QRect tasks = p.pane.TasksRect();
    // Six pixels in from the corner: inside the office look's caption (4-pixel
    // margins), outside the classic one's (12-pixel margins).
    const QPoint corner = tasks.topLeft() + QPoint(6, 6);

    CUIFVisualManager::SetDefaultManager(UIF_RUNTIME_CLASS(CUIFVisualManagerXP));
    const CUIFVisualManager* office = CUIFVisualManager::GetActiveManager();
    ASSERT_EQ(office->tasksPaneMarginH, 4);
    EXPECT_EQ(album->captionRect.topLeft(), tasks.topLeft() + QPoint(4, 4));
    QTest::mouseClick(&p.pane, Qt::LeftButton, {}, corner);
    EXPECT_TRUE(album->collapsed) << "the click lands on the caption where the new look puts it";

    CUIFVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ(album->captionRect.topLeft(), tasks.topLeft() + QPoint(12, 12));
    QTest::mouseClick(&p.pane, Qt::LeftButton, {}, corner);
    EXPECT_TRUE(album->collapsed) << "back in the classic look the corner is outside the caption";
    QTest::mouseClick(&p.pane, Qt::LeftButton, {}, album->captionRect.center());
    EXPECT_FALSE(album->collapsed);
}

TEST(TasksPane, ClickingACaptionCollapsesItAndClickingATaskRunsItsCommand)
{
    Pane p;
    const int g = p.pane.AddGroup(0, QStringLiteral("Album"));
    p.pane.AddTask(g, QStringLiteral("Add photos"), -1, 0x9001, 7);
    QList<UINT> commands;
    p.pane.commandSink = [&](UINT c) { commands.append(c); };
    QSignalSpy clicked(&p.pane, &CUIFTasksPane::taskClicked);
    p.pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.pane));
    CUIFTasksGroup* album = p.pane.GetGroup(g);
    const QPoint task = album->tasks[0]->rect.center();
    QTest::mouseMove(&p.pane, task);
    QTest::mouseClick(&p.pane, Qt::LeftButton, {}, task);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), g);
    EXPECT_EQ(clicked[0][1].toInt(), 0);
    EXPECT_EQ(clicked[0][2].toUInt(), 0x9001u);
    EXPECT_EQ(clicked[0][3].toUInt(), 7u);
    EXPECT_EQ(commands, QList<UINT>{0x9001});

    QTest::mouseClick(&p.pane, Qt::LeftButton, {}, album->captionRect.center());
    EXPECT_TRUE(album->collapsed);
    QTest::mouseClick(&p.pane, Qt::LeftButton, {}, album->captionRect.center());
    EXPECT_FALSE(album->collapsed);
}

TEST(TasksPane, TheGroupAnimationFollowsTheClock)
{
    Pane p;
    p.pane.animateGroups = TRUE;
    const int g = p.pane.AddGroup(0, QStringLiteral("Album"));
    for (int i = 0; i < 4; ++i)
        p.pane.AddTask(g, QStringLiteral("Task %1").arg(i), -1, 0x9001 + i);
    p.pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.pane));
    CUIFTasksGroup* album = p.pane.GetGroup(g);
    const int full = album->groupRect.height();
    QTest::mouseClick(&p.pane, Qt::LeftButton, {}, album->captionRect.center());
    ASSERT_TRUE(p.pane.IsAnimatingGroup());
    EXPECT_EQ(album->groupRect.height(), full) << "nothing moves before the clock does";
    p.env.Advance(30);
    p.pane.OnGroupAnimationTick();
    EXPECT_EQ(album->groupRect.height(), full - p.pane.RowHeight());
    p.env.Advance(100000);
    p.pane.OnGroupAnimationTick();
    EXPECT_FALSE(p.pane.IsAnimatingGroup());
    EXPECT_TRUE(album->tasks[0]->rect.isEmpty());
}

TEST(TasksPane, HostedWidgetsShowOnlyOnTheirPageAndWhileTheGroupIsOpen)
{
    Pane p;
    const int other = p.pane.AddPage(QStringLiteral("Other"));
    const int g = p.pane.AddGroup(0, QStringLiteral("Search"));
    QWidget field;
    p.pane.AddWindow(g, &field, 30);
    p.pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.pane));
    EXPECT_FALSE(p.pane.NavigationRect().isEmpty()) << "two pages: the navigation row shows";
    EXPECT_TRUE(field.isVisible());
    EXPECT_EQ(field.height(), 30);
    EXPECT_EQ(field.geometry(), p.pane.GetGroup(g)->tasks[0]->rect);
    p.pane.SetActivePage(other);
    EXPECT_FALSE(field.isVisible());
    p.pane.Back();
    EXPECT_TRUE(field.isVisible());
    p.pane.CollapseGroup(p.pane.GetGroup(g), TRUE);
    EXPECT_FALSE(field.isVisible());
    field.setParent(nullptr);
}

TEST(TasksPane, TallContentScrollsByRows)
{
    Pane p;
    p.pane.resize(240, 200);
    const int g = p.pane.AddGroup(0, QStringLiteral("Many"));
    for (int i = 0; i < 30; ++i)
        p.pane.AddTask(g, QStringLiteral("Task %1").arg(i), -1, 0x9001 + i);
    ASSERT_GT(p.pane.MaxScroll(), 0);
    CUIFTask* first = p.pane.GetGroup(g)->tasks[0].get();
    const int top = first->rect.top();
    p.pane.SetScrollPos(2);
    EXPECT_EQ(p.pane.ScrollPos(), 2);
    EXPECT_EQ(first->rect.top(), top - 2 * p.pane.RowHeight());
    p.pane.SetScrollPos(100000);
    EXPECT_LE(p.pane.ScrollPos(), p.pane.MaxScroll());
    p.pane.SetScrollPos(-4);
    EXPECT_EQ(p.pane.ScrollPos(), 0);
}
