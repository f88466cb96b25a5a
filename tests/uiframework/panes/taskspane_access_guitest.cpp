// The tasks pane's navigation row and what assistive tools see: the pages
// list opens flush with the page button's right edge; the fourth navigation
// button stays hidden while its command reaches the pane; the pane, its
// navigation buttons, captions and tasks are described with names, roles
// and states, press as a click does, and the task under the mouse is the
// pane's current item.

#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/panes/TasksPane.h"
#include "uiframework/panes/TasksPaneToolBar.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr UINT kAddPhotos = 0x9101;

class CountingPane : public CUIFTasksPane {
public:
    void OnOtherNavigation() override { ++others; }
    int others = 0;
};

struct TasksPaneAccess : ::testing::Test {
    void SetUp() override
    {
        GetToolbarOptions().menuAnimation = 0;
        pane.resize(260, 400);
        pane.animateGroups = FALSE;
        group = pane.AddGroup(0, QStringLiteral("Album tasks"));
        pane.AddTask(group, QStringLiteral("Add photos"), -1, kAddPhotos);
        pane.AddLabel(group, QStringLiteral("Nothing selected"));
        burn = pane.AddPage(QStringLiteral("Burn"));
        pane.AddGroup(burn, QStringLiteral("Disc"));
        pane.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    }
    void TearDown() override
    {
        for (CUIFPopupMenu* popup : CUIFPopupMenu::GetOpenMenus())
            popup->CloseChain();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CUIFTasksPaneToolBar* Bar() { return pane.NavigationBar(); }
    CUIFTask* Task(int index) { return pane.GetGroup(group)->tasks[size_t(index)].get(); }
    static QStringList Names(QAccessibleInterface* iface)
    {
        QStringList names;
        for (int i = 0; i < iface->childCount(); ++i)
            names << iface->child(i)->text(QAccessible::Name);
        return names;
    }

    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped{env};
    CountingPane pane;
    int group = -1;
    int burn = -1;
};

TEST_F(TasksPaneAccess, ThePagesListOpensFlushWithThePageButtonsRightEdge)
{
    CUIFTasksPaneToolbarMenuButton* page = Bar()->PageButton();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, page->rect.center());
    CUIFPopupMenu* popup = page->GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    const QRect button(Bar()->mapToGlobal(page->rect.topLeft()), page->rect.size());
    EXPECT_EQ(popup->MenuRect().right(), button.right()) << "right edges line up";
    EXPECT_EQ(popup->MenuRect().top(), button.bottom() + 1) << "under the button";
    EXPECT_LT(popup->MenuRect().width(), button.width()) << "the list is narrower than the wide button";
}

TEST_F(TasksPaneAccess, TheFourthNavigationButtonStaysHiddenAndItsCommandReachesThePane)
{
    const int index = Bar()->CommandToIndex(ID_TASKS_OTHER);
    ASSERT_GE(index, 0) << "the button is on the row";
    CUIFToolbarButton* other = Bar()->GetButton(index);
    EXPECT_TRUE(other->hidden);
    EXPECT_TRUE(other->rect.isEmpty());
    Bar()->resize(Bar()->width() + 80, Bar()->height());
    Bar()->ArrangeButtons();
    EXPECT_TRUE(other->hidden) << "also with room to spare";
    for (int x = 0; x < Bar()->width(); x += 3)
        EXPECT_NE(Bar()->HitTest(QPoint(x, Bar()->height() / 2)), index);
    EXPECT_TRUE(pane.OnNavigationCommand(ID_TASKS_OTHER));
    EXPECT_EQ(pane.others, 1);
}

TEST_F(TasksPaneAccess, ThePaneDescribesItsNavigationCaptionsAndTasksInReadingOrder)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&pane);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Pane);
    EXPECT_EQ(iface->text(QAccessible::Name), pane.windowTitle());
    ASSERT_EQ(iface->childCount(), 4);
    EXPECT_EQ(iface->child(0)->role(), QAccessible::ToolBar);
    EXPECT_EQ(Names(iface).mid(1), (QStringList{QStringLiteral("Album tasks"), QStringLiteral("Add photos"),
                                                QStringLiteral("Nothing selected")}));
    struct Row {
        int child;
        QAccessible::Role role;
        bool linked;
    };
    for (const Row& row : {Row{1, QAccessible::PushButton, false}, Row{2, QAccessible::Link, true},
                           Row{3, QAccessible::StaticText, false}}) {
        QAccessibleInterface* c = iface->child(row.child);
        SCOPED_TRACE(c->text(QAccessible::Name).toStdString());
        EXPECT_EQ(c->role(), row.role);
        EXPECT_EQ(bool(c->state().linked), row.linked);
        EXPECT_FALSE(c->state().invisible);
        EXPECT_EQ(c->parent(), iface);
        EXPECT_EQ(iface->indexOfChild(c), row.child);
        EXPECT_EQ(iface->child(row.child), c) << "the same item each time";
    }
    EXPECT_EQ(iface->child(2)->rect(), QRect(pane.mapToGlobal(Task(0)->rect.topLeft()), Task(0)->rect.size()));
    EXPECT_EQ(iface->childAt(iface->child(2)->rect().center().x(), iface->child(2)->rect().center().y()),
              iface->child(2));

    // The navigation row: Back and Forward drop lists, Home, the page button
    // named by its page; the hidden fourth button is not there.
    QAccessibleInterface* nav = iface->child(0);
    EXPECT_EQ(Names(nav), (QStringList{UIFString(UIFStringId::TasksBack), UIFString(UIFStringId::TasksForward),
                                       UIFString(UIFStringId::TasksHome), pane.Title()}));
    EXPECT_EQ(nav->child(0)->role(), QAccessible::ButtonDropDown);
    EXPECT_EQ(nav->child(1)->role(), QAccessible::ButtonDropDown);
    EXPECT_EQ(nav->child(2)->role(), QAccessible::PushButton);
    EXPECT_EQ(nav->child(3)->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(nav->child(3)->text(QAccessible::Description), UIFString(UIFStringId::TasksPages));
    EXPECT_TRUE(nav->child(0)->state().disabled) << "nothing to go back to";
    EXPECT_TRUE(nav->child(2)->state().disabled) << "already home";
}

TEST_F(TasksPaneAccess, ItemsPressAsAClickDoes)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&pane);
    QSignalSpy clicked(&pane, &CUIFTasksPane::taskClicked);
    QList<UINT> commands;
    pane.commandSink = [&commands](UINT id) { commands << id; };

    QAccessibleInterface* link = iface->child(2);
    ASSERT_NE(link->actionInterface(), nullptr);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][2].toUInt(), kAddPhotos);
    EXPECT_EQ(commands, QList<UINT>{kAddPhotos});
    EXPECT_TRUE(iface->child(3)->actionInterface()->actionNames().isEmpty()) << "a label does nothing";

    QAccessibleInterface* caption = iface->child(1);
    EXPECT_TRUE(caption->state().expanded);
    caption->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(pane.GetGroup(group)->collapsed);
    EXPECT_TRUE(caption->state().collapsed);
    EXPECT_TRUE(link->state().invisible) << "the collapsed group's tasks take no room";

    // The page list's item and Back through the navigation row.
    pane.SetActivePage(burn);
    QAccessibleInterface* nav = iface->child(0);
    ASSERT_FALSE(nav->child(0)->state().disabled);
    nav->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pane.GetActivePage(), 0) << "Back";
    nav->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_NE(Bar()->PageButton()->GetPopupMenu(), nullptr) << "the page button drops its list";
}

TEST_F(TasksPaneAccess, TheTaskUnderTheMouseIsThePanesCurrentItem)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&pane);
    const QPoint over = Task(0)->rect.center();
    QMouseEvent move(QEvent::MouseMove, QPointF(over), QPointF(pane.mapToGlobal(over)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&pane, &move);
    ASSERT_EQ(pane.HotTask(), Task(0));
    EXPECT_EQ(iface->focusChild(), iface->child(2));
    EXPECT_TRUE(iface->child(2)->state().hotTracked);
    EXPECT_FALSE(iface->child(3)->state().hotTracked);
}

} // namespace
