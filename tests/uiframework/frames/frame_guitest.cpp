// The frame core and frame windows: routing with a menu open, user and
// torn-off toolbars, and the MDI frame's child buttons and window list.
#include "FrameFixture.h"

#include "platform/ui/ScriptedPrompts.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/Registry.h"
#include "uiframework/foundation/UserTools.h"
#include "uiframework/foundation/Workspace.h"
#include "uiframework/frames/MDIChildWnd.h"
#include "uiframework/frames/MDIFrameWnd.h"
#include "uiframework/tabs/TabWnd.h"
#include "uiframework/bars/SystemMenuButtons.h"
#include "uiframework/bars/TearOffDrag.h"

#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

using UIFFrameTest = UIFFrameFixture<CUIFFrameWnd>;

TEST_F(UIFFrameTest, WithAMenuOpenKeysGoToTheMenu)
{
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, Entry(0)->rect.center());
    CUIFPopupMenu* popup = Entry(0)->GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(frame->Core().ProcessKeyboard(Qt::Key_Down, 0, QString()));
    EXPECT_EQ(popup->GetMenuBar()->GetHotIndex(), 0);
    Key(Qt::Key_Down);
    EXPECT_EQ(popup->GetMenuBar()->GetHotIndex(), 1) << "a key typed on the content reaches the menu";
    EXPECT_TRUE(edit->text().isEmpty());
    Key(Qt::Key_Alt);
    EXPECT_TRUE(CUIFPopupMenu::GetOpenMenus().isEmpty()) << "Alt closes the open menu";
    EXPECT_FALSE(Bar()->hasFocus()) << "and does not focus the bar";
}

TEST_F(UIFFrameTest, WithAMenuOpenClicksAndMovesGoToTheMenu)
{
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, Entry(0)->rect.center());
    ASSERT_NE(Entry(0)->GetPopupMenu(), nullptr);
    const QPoint outside = edit->mapToGlobal(edit->rect().bottomRight() - QPoint(5, 5));
    EXPECT_TRUE(frame->Core().ProcessMouseMove(outside, edit)) << "moves over the content are swallowed";
    EXPECT_FALSE(frame->Core().ProcessMouseMove(Bar()->mapToGlobal(Entry(1)->rect.center()), Bar()));
    // A press on the entry that dropped the menu closes it and is used up.
    EXPECT_TRUE(frame->Core().ProcessMouseClick(Qt::LeftButton, Bar()->mapToGlobal(Entry(0)->rect.center()), Bar()));
    EXPECT_TRUE(CUIFPopupMenu::GetOpenMenus().isEmpty());
    // A press elsewhere closes it and goes on.
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, Entry(0)->rect.center());
    ASSERT_NE(Entry(0)->GetPopupMenu(), nullptr);
    EXPECT_FALSE(frame->Core().ProcessMouseClick(Qt::LeftButton, outside, edit));
    EXPECT_TRUE(CUIFPopupMenu::GetOpenMenus().isEmpty());
}

TEST_F(UIFFrameTest, AContextMenuRequestClosesAnOpenMenuAndIsNoKey)
{
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, Entry(0)->rect.center());
    CUIFPopupMenu* popup = Entry(0)->GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    const int hotBefore = popup->GetMenuBar()->GetHotIndex();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    EXPECT_TRUE(QApplication::sendEvent(edit, &request) || CUIFPopupMenu::GetOpenMenus().isEmpty());
    EXPECT_TRUE(CUIFPopupMenu::GetOpenMenus().isEmpty());
    EXPECT_EQ(hotBefore, -1);
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(UIFFrameTest, KeysInAControlOnAToolbarFireNoShortcuts)
{
    auto* bar = new CUIFToolBar(nullptr, 0xE801);
    frame->AddControlBar(bar);
    auto* hosted = new QLineEdit(bar);
    hosted->show();
    int fired = 0;
    QShortcut save(QKeySequence(QStringLiteral("Ctrl+S")), frame.get());
    QObject::connect(&save, &QShortcut::activated, [&fired] { ++fired; });
    hosted->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(CUIFFrameCore::AcceleratorsAllowed());
    QTest::keyClick(hosted, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fired, 0) << "the key goes to the control";
    FocusContent();
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
}

TEST_F(UIFFrameTest, DockedBarsKeepTheirHeightWhenTheContentsDoNotFit)
{
    auto* bar = new CUIFToolBar(nullptr, 0xE801);
    frame->AddControlBar(bar);
    bar->InsertButton(CUIFToolbarButton(kNew, 0, QStringLiteral("New")));
    bar->UpdateLayout();
    edit->setMinimumHeight(2000);
    frame->resize(400, 300);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    for (CUIFToolBar* docked : {static_cast<CUIFToolBar*>(Bar()), bar}) {
        EXPECT_GT(docked->height(), 0);
        EXPECT_EQ(docked->height(), docked->sizeHint().height());
    }
}

TEST_F(UIFFrameTest, CustomiseModeRunsNoCommands)
{
    EXPECT_TRUE(frame->OnCommand(kNew));
    GetToolbarOptions().customizeMode = TRUE;
    EXPECT_FALSE(frame->OnCommand(kOpen));
    EXPECT_EQ(chosen, QList<UINT>{kNew});
}

TEST_F(UIFFrameTest, AUserToolbarTakesTheFirstFreeIdOfItsRange)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService scopedPrompts(prompts);
    CUIFFrameCore& core = frame->Core();
    core.SetUserToolbarRange(0xE803, 0xE805);
    CUIFToolBar* first = core.CreateUserToolbar(QStringLiteral("One"));
    CUIFToolBar* second = core.CreateUserToolbar(QStringLiteral("Two"));
    CUIFToolBar* third = core.CreateUserToolbar(QStringLiteral("Three"));
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->GetBarId(), 0xE803u);
    EXPECT_EQ(third->GetBarId(), 0xE805u);
    EXPECT_TRUE(frame->GetControlBars().contains(second));
    EXPECT_TRUE(core.IsInUserToolbarRange(second));
    EXPECT_FALSE(core.IsInUserToolbarRange(Bar()));

    EXPECT_EQ(core.FindFreeUserToolbarId(), 0u) << "full";
    EXPECT_EQ(core.CreateUserToolbar(QStringLiteral("Four")), nullptr);
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_TRUE(prompts.calls()[0].text.contains(QLatin1String("3"))) << qPrintable(prompts.calls()[0].text);

    ASSERT_TRUE(core.DeleteUserToolbar(second));
    EXPECT_FALSE(frame->GetControlBars().contains(second));
    EXPECT_EQ(core.FindFreeUserToolbarId(), 0xE804u) << "0xE803 and 0xE805 in use";
    EXPECT_EQ(core.CreateUserToolbar(QStringLiteral("Again"))->GetBarId(), 0xE804u);
    EXPECT_FALSE(core.DeleteUserToolbar(Bar()));
}

TEST_F(UIFFrameTest, AnUnsetRangeIsRefusedWithoutAFalseNumber)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService scopedPrompts(prompts);
    CUIFFrameCore& core = frame->Core();
    EXPECT_EQ(core.FindFreeUserToolbarId(), 0u);
    EXPECT_EQ(core.CreateUserToolbar(QStringLiteral("One")), nullptr);
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].text, UIFString(UIFStringId::UserToolbarsUnavailable));
    EXPECT_FALSE(prompts.calls()[0].text.contains(QLatin1Char('1')));
    core.RestoreUserToolbars();
    EXPECT_TRUE(core.GetUserToolbars().isEmpty());
}

TEST_F(UIFFrameTest, UserToolbarsComeBackFromTheStore)
{
    frame->Core().SetUserToolbarRange(0xE803, 0xE805);
    CUIFToolBar* bar = frame->Core().CreateUserToolbar(QStringLiteral("Mine"));
    bar->InsertButton(new CUIFToolbarButton(kNew, -1, QStringLiteral("New")));
    ASSERT_TRUE(frame->Core().StoreUserToolbars());

    CUIFFrameWnd other;
    other.LoadFrame(kFrameMenuId, FrameMenu());
    other.Core().SetUserToolbarRange(0xE803, 0xE805);
    other.Core().RestoreUserToolbars();
    ASSERT_EQ(other.Core().GetUserToolbars().size(), 1);
    EXPECT_EQ(other.Core().GetUserToolbars()[0]->GetBarId(), 0xE803u);
    EXPECT_EQ(other.Core().GetUserToolbars()[0]->windowTitle(), QStringLiteral("Mine"));
    EXPECT_EQ(other.Core().GetUserToolbars()[0]->CommandToIndex(kNew), 0);
}

TEST_F(UIFFrameTest, BarsAndPlacementGoThroughTheWorkspace)
{
    CUIFWorkspace ws;
    Bar()->RemoveButtonAt(2);
    frame->Core().SetUserToolbarRange(0xE803, 0xE805);
    frame->Core().CreateUserToolbar(QStringLiteral("Mine"))->InsertButton(
        new CUIFToolbarButton(kNew, -1, QStringLiteral("New")));
    frame->setGeometry(QRect(40, 50, 420, 260));
    frame->close(); // saves the state and the placement

    CUIFFrameWnd other;
    other.Core().SetUserToolbarRange(0xE803, 0xE805);
    other.LoadFrame(kFrameMenuId, FrameMenu());
    EXPECT_EQ(Entries(other.GetMenuBar()), (QStringList{"&File", "&View"}));
    ASSERT_EQ(other.Core().GetUserToolbars().size(), 1);
    EXPECT_EQ(other.Core().GetUserToolbars()[0]->windowTitle(), QStringLiteral("Mine"));
    EXPECT_EQ(other.geometry(), QRect(40, 50, 420, 260));
}

TEST_F(UIFFrameTest, TheDockStateKeepsTheBarsOrderAndVisibility)
{
    CUIFWorkspace ws;
    for (UINT id : {0xE801u, 0xE802u, 0xE803u})
        frame->AddControlBar(new CUIFToolBar(nullptr, id));
    frame->MoveControlBar(frame->FindControlBar(0xE803), 0);
    frame->FindControlBar(0xE801)->hide();
    const QList<CUIFBarState> state = frame->Core().GetDockState();
    EXPECT_EQ(state, (QList<CUIFBarState>{{0xE803, TRUE}, {0xE801, FALSE}, {0xE802, TRUE}}));
    ASSERT_TRUE(frame->Core().StoreDockState());

    CUIFFrameWnd other;
    for (UINT id : {0xE801u, 0xE802u, 0xE803u})
        other.AddControlBar(new CUIFToolBar(nullptr, id));
    ASSERT_TRUE(other.Core().RestoreDockState());
    EXPECT_EQ(other.Core().GetDockState(), state);

    // A state naming a bar this frame does not have is not applied, unless forced.
    CUIFFrameWnd fewer;
    fewer.AddControlBar(new CUIFToolBar(nullptr, 0xE801));
    fewer.AddControlBar(new CUIFToolBar(nullptr, 0xE802));
    EXPECT_FALSE(fewer.Core().RestoreDockState());
    EXPECT_EQ(fewer.Core().GetDockState(), (QList<CUIFBarState>{{0xE801, TRUE}, {0xE802, TRUE}}));
    EXPECT_TRUE(fewer.Core().RestoreDockState(TRUE));
    EXPECT_EQ(fewer.Core().GetDockState(), (QList<CUIFBarState>{{0xE801, FALSE}, {0xE802, TRUE}}));
}

CUIFToolBar* TornOffBar(UINT id, UINT command)
{
    auto* bar = new CUIFToolBar(nullptr, id);
    bar->setWindowTitle(QStringLiteral("Torn %1").arg(id));
    bar->InsertButton(new CUIFToolbarButton(command, -1, QStringLiteral("Cmd")));
    return bar;
}

TEST_F(UIFFrameTest, ACancelledTearOffDragLeavesNoBarForTheFrameToKeep)
{
    // Dropped bars stay with the frame; a cancelled drag's bar leaves it at
    // once, so the frame neither keeps nor stores it.
    for (const bool drop : {true, false}) {
        QPointer<CUIFToolBar> bar = TornOffBar(0xF100, kNew);
        bar->setParent(frame.get(), Qt::Tool);
        bar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.data()));
        ASSERT_TRUE(frame->Core().GetTornOffBars().contains(bar.data()));
        ASSERT_NE(CUIFTearOffDrag::Start(bar, nullptr, frame->mapToGlobal(QPoint(40, 40))), nullptr);
        QKeyEvent key(QEvent::KeyPress, drop ? Qt::Key_Space : Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(bar.data(), &key);
        if (drop) {
            QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(bar->mapToGlobal(QPoint(5, 5))),
                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(bar.data(), &up);
        }
        EXPECT_EQ(CUIFTearOffDrag::Active(), nullptr) << drop;
        EXPECT_EQ(frame->Core().GetTornOffBars().contains(bar.data()), drop) << drop;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(bar.isNull(), !drop) << drop;
        delete bar.data();
    }
}

TEST_F(UIFFrameTest, TornOffBarsAreStoredWithoutGapsOrLeftovers)
{
    CUIFFrameCore& core = frame->Core();
    for (UINT i = 0; i < 5; ++i)
        core.RegisterTornOffBar(TornOffBar(0xF100 + i, kNew + i));
    ASSERT_TRUE(core.StoreTornOffBars());
    for (int i = 4; i >= 3; --i) {
        CUIFToolBar* bar = core.GetTornOffBars()[i];
        core.UnregisterTornOffBar(bar);
        delete bar;
    }
    ASSERT_TRUE(core.StoreTornOffBars());
    for (int n = 0; n < 5; ++n) {
        CUIFRegistry reg(FALSE, TRUE);
        EXPECT_EQ(bool(reg.Open(CUIFFrameCore::TornOffKey(n))), n < 3) << n;
    }
    core.RestoreTornOffBars();
    ASSERT_EQ(core.GetTornOffBars().size(), 3);
    EXPECT_EQ(core.GetTornOffBars()[2]->GetBarId(), 0xF102u);
    EXPECT_EQ(core.GetTornOffBars()[2]->windowTitle(), QStringLiteral("Torn 61698"));
    EXPECT_EQ(core.GetTornOffBars()[2]->CommandToIndex(kNew + 2), 0);
    EXPECT_TRUE(frame->GetControlBars().contains(core.GetTornOffBars()[0])) << "restored bars dock in the frame";
}

TEST_F(UIFFrameTest, ATornOffBarWhoseButtonsDoNotReadIsNotMade)
{
    // The second bar's stored image holds something that is no button.
    CUIFUserTool foreign;
    const struct {
        const char* name;
        const CUIFObject* object;
    } rows[] = {{"a stored class that is no button", &foreign}, {"a null object", nullptr}};
    for (const auto& row : rows) {
        CUIFFrameCore& core = frame->Core();
        core.RestoreTornOffBars(); // the bars of the row before go
        core.RegisterTornOffBar(TornOffBar(0xF100, kNew));
        core.RegisterTornOffBar(TornOffBar(0xF101, kOpen));
        ASSERT_TRUE(core.StoreTornOffBars());
        {
            CUIFRegistry reg(FALSE, FALSE);
            ASSERT_TRUE(reg.Open(CUIFFrameCore::TornOffKey(1)));
            CUIFArchive ar;
            ar.WriteCount(1);
            ar.WriteObject(row.object);
            ASSERT_TRUE(reg.WriteBinary(QStringLiteral("State"), ar.Bytes()));
        }
        core.RestoreTornOffBars();
        ASSERT_EQ(core.GetTornOffBars().size(), 1) << row.name;
        EXPECT_EQ(core.GetTornOffBars()[0]->GetBarId(), 0xF100u) << row.name;
    }
}

// --- MDI ---------------------------------------------------------------------

constexpr UINT kPictureMenuId = 300, kRotate = 301;

class UIFMDIFrameTest : public UIFFrameFixture<CUIFMDIFrameWnd> {
protected:
    void Populate() override
    {
        delete edit;
        edit = nullptr;
    }
    void AddChildren()
    {
        CUIFMenu picture = FrameMenu();
        picture.items[1].subMenu->AddCommand(kRotate, QStringLiteral("&Rotate"));
        picture.AddSubMenu(QStringLiteral("&Picture")).AddCommand(kRotate, QStringLiteral("&Rotate"));
        frame->AddDocumentMenu(kPictureMenuId, picture);
        one = frame->AddChild(Page(), QStringLiteral("Album one"), kPictureMenuId);
        two = frame->AddChild(Page(), QStringLiteral("Album two"), 0);
        QApplication::processEvents();
    }
    static QWidget* Page()
    {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(new QLineEdit(page));
        layout->addStretch(1);
        return page;
    }
    CUIFMenu WindowMenu()
    {
        for (int i = 0; i < Bar()->GetCount(); ++i)
            if (auto* e = dynamic_cast<CUIFToolbarMenuButton*>(Bar()->GetButton(i)); e && e->strText == "&Window")
                return e->GetMenu();
        return {};
    }
    QMdiSubWindow* one = nullptr;
    QMdiSubWindow* two = nullptr;
};

// The MDI tabs' labels, in tab order, and the active tab's child.
QStringList TabLabels(const CUIFMDIClientArea& client)
{
    QStringList labels;
    for (int i = 0; i < client.GetMDITabs()->GetTabsNum(); ++i) {
        QString label;
        client.GetMDITabs()->GetTabLabel(i, label);
        labels << label;
    }
    return labels;
}

TEST_F(UIFMDIFrameTest, MDITabsFollowTheChildren)
{
    AddChildren();
    CUIFMDIClientArea& client = *frame->ClientArea();
    EXPECT_FALSE(client.GetMDITabs()->isVisible()) << "off until switched on";
    EXPECT_EQ(client.GetMDITabs()->GetTabsNum(), 0);
    frame->EnableMDITabs(TRUE);
    QApplication::processEvents();
    ASSERT_TRUE(client.GetMDITabs()->isVisible());
    EXPECT_EQ(TabLabels(client), (QStringList{"Album one", "Album two"}));
    EXPECT_EQ(client.ChildOfTab(client.GetMDITabs()->GetActiveTab()), frame->ActiveChild());
    // The area covers the tab window's window area; the strip stays below it.
    EXPECT_EQ(frame->MdiArea()->geometry(), client.GetMDITabs()->GetWndArea());
    EXPECT_LE(frame->MdiArea()->geometry().bottom(), client.GetMDITabs()->GetTabsRect().top());

    struct Row {
        const char* name;
        std::function<void()> change;
        QStringList labels;
    };
    const QList<Row> rows = {
        {"renamed", [this] { one->setWindowTitle(QStringLiteral("Album 1")); }, {"Album 1", "Album two"}},
        {"hidden", [this] { one->hide(); }, {"Album two"}},
        {"shown again: a new tab at the end", [this] { one->show(); }, {"Album two", "Album 1"}},
        {"closed", [this] { two->close(); }, {"Album 1"}},
    };
    for (const Row& r : rows) {
        r.change();
        QApplication::processEvents();
        EXPECT_EQ(TabLabels(client), r.labels) << r.name;
    }
    frame->EnableMDITabs(FALSE);
    EXPECT_FALSE(client.GetMDITabs()->isVisible());
    EXPECT_EQ(frame->MdiArea()->geometry(), client.rect());
}

TEST_F(UIFMDIFrameTest, ChildrenSharingAnIconShareOneTabImage)
{
    AddChildren();
    QPixmap red(16, 16), blue(16, 16);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    const QIcon shared(red);
    one->setWindowIcon(shared);
    two->setWindowIcon(shared);
    CUIFMDIClientArea& client = *frame->ClientArea();
    frame->EnableMDITabs(TRUE);
    QApplication::processEvents();
    CUIFTabWnd* tabs = client.GetMDITabs();
    ASSERT_EQ(tabs->GetTabsNum(), 2);
    EXPECT_EQ(client.GetTabIconCount(), 1);
    EXPECT_EQ(tabs->GetTabImage(0), 0);
    EXPECT_EQ(tabs->GetTabImage(1), 0);
    EXPECT_EQ(tabs->GetImageSize(), QSize(16, 16));
    two->setWindowIcon(QIcon(blue));
    QApplication::processEvents();
    EXPECT_EQ(client.GetTabIconCount(), 2);
    EXPECT_EQ(tabs->GetTabImage(client.TabOfChild(two)), 1);
    EXPECT_EQ(tabs->GetTabImage(client.TabOfChild(one)), 0);
}

TEST_F(UIFMDIFrameTest, AChildWithoutAWindowMenuShowsMaximisedAndComesBackWithOne)
{
    AddChildren();
    frame->resize(700, 500);
    QApplication::processEvents();
    auto* child = new CUIFMDIChildWnd(nullptr, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    child->setWidget(Page());
    child->resize(200, 120);
    ASSERT_FALSE(child->HasSystemMenu());
    ASSERT_EQ(frame->AddChild(child, QStringLiteral("Album three")), child);
    QApplication::processEvents();
    EXPECT_TRUE(child->isMaximized());
    // The rectangle the area placed it at first.
    const QRect placed = child->NormalRect();
    EXPECT_EQ(placed.size(), QSize(200, 120));
    child->SetSystemMenu(TRUE);
    QApplication::processEvents();
    EXPECT_FALSE(child->isMaximized());
    EXPECT_EQ(child->geometry(), placed);
    child->move(50, 60);
    child->SetSystemMenu(FALSE);
    QApplication::processEvents();
    EXPECT_TRUE(child->isMaximized());
    EXPECT_EQ(child->NormalRect(), QRect(50, 60, 200, 120));
}

TEST_F(UIFMDIFrameTest, AFrameworkChildNamesItsOwnTab)
{
    struct Labelled : CUIFMDIChildWnd {
        QString GetFrameText() const override { return QStringLiteral("* ") + windowTitle(); }
    };
    AddChildren();
    auto* child = new Labelled;
    child->setWidget(Page());
    frame->AddChild(child, QStringLiteral("Album three"));
    frame->EnableMDITabs(TRUE);
    QApplication::processEvents();
    QString label;
    ASSERT_TRUE(frame->ClientArea()->GetMDITabs()->GetTabLabel(frame->ClientArea()->TabOfChild(child), label));
    EXPECT_EQ(label, QStringLiteral("* Album three"));
}

TEST_F(UIFMDIFrameTest, ActivatingAChildOrItsTabActivatesTheOther)
{
    AddChildren();
    CUIFMDIClientArea& client = *frame->ClientArea();
    frame->EnableMDITabs(TRUE, TabLocationTop);
    QApplication::processEvents();
    ASSERT_EQ(client.GetMDITabs()->GetTabsNum(), 2);
    EXPECT_GE(frame->MdiArea()->geometry().top(), client.GetMDITabs()->GetTabsRect().bottom());
    for (QMdiSubWindow* child : {one, two, one}) {
        frame->MdiArea()->setActiveSubWindow(child);
        QApplication::processEvents();
        EXPECT_EQ(client.ChildOfTab(client.GetMDITabs()->GetActiveTab()), child);
    }
    // A click on the other tab activates its child.
    const int other = client.TabOfChild(two);
    QRect tab;
    ASSERT_TRUE(client.GetMDITabs()->GetTabRect(other, tab));
    QTest::mouseClick(client.GetMDITabs(), Qt::LeftButton, {}, tab.center());
    QApplication::processEvents();
    EXPECT_EQ(frame->ActiveChild(), two);
    EXPECT_EQ(client.GetMDITabs()->GetActiveTab(), other);
}

// The items of a window menu: text, '-' when disabled.
QStringList WindowMenuRows(const CUIFMenu& menu)
{
    QStringList rows;
    for (const CUIFMenuItem& item : menu.items)
        if (!item.IsSeparator())
            rows << item.text + (item.IsDisabled() ? "-" : "");
    return rows;
}

TEST_F(UIFMDIFrameTest, AChildsWindowMenuFollowsItsState)
{
    AddChildren();
    struct Row {
        const char* name;
        std::function<void(QMdiSubWindow*)> set;
        QStringList rows;
    };
    const Row rows[] = {
        {"normal", [](QMdiSubWindow* c) { c->showNormal(); }, {"&Restore-", "Mi&nimize", "Ma&ximize", "&Close"}},
        {"maximised", [](QMdiSubWindow* c) { c->showMaximized(); }, {"&Restore", "Mi&nimize", "Ma&ximize-", "&Close"}},
        {"minimised", [](QMdiSubWindow* c) { c->showMinimized(); }, {"&Restore", "Mi&nimize-", "Ma&ximize", "&Close"}},
        {"no close button",
         [](QMdiSubWindow* c) {
             c->showNormal();
             c->setWindowFlags(c->windowFlags() & ~Qt::WindowCloseButtonHint);
             c->show();
         },
         {"&Restore-", "Mi&nimize", "Ma&ximize", "&Close-"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.set(two);
        QApplication::processEvents();
        EXPECT_EQ(WindowMenuRows(CUIFMDIClientArea::WindowMenuOf(two)), row.rows);
    }
    EXPECT_FALSE(CUIFMDIClientArea::RunWindowCommand(two, SC_CLOSE)) << "no close button: no close";
    EXPECT_FALSE(CUIFMDIClientArea::RunWindowCommand(two, 0xF100)) << "not a window command";
}

TEST_F(UIFMDIFrameTest, ARightClickOnATabOpensItsChildsWindowMenu)
{
    AddChildren();
    CUIFMDIClientArea& client = *frame->ClientArea();
    frame->EnableMDITabs(TRUE);
    QApplication::processEvents();
    frame->MdiArea()->setActiveSubWindow(two);
    CUIFTabWnd* tabs = client.GetMDITabs();
    const auto rightClick = [tabs](QPoint at) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, tabs->mapToGlobal(at));
        QApplication::sendEvent(tabs, &request);
        return CUIFPopupMenu::GetActiveMenu();
    };
    const auto centreOf = [tabs, &client](QMdiSubWindow* child) {
        QRect tab;
        EXPECT_TRUE(tabs->GetTabRect(client.TabOfChild(child), tab));
        return tab.center();
    };

    // The tab's child becomes active; Maximize maximises it.
    CUIFPopupMenu* popup = rightClick(centreOf(one));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(frame->ActiveChild(), one);
    popup->DeliverCommand(SC_MAXIMIZE);
    QApplication::processEvents();
    EXPECT_TRUE(one->isMaximized());

    // Restore brings it back; Close closes the child the menu was opened for.
    popup = rightClick(centreOf(one));
    ASSERT_NE(popup, nullptr);
    popup->DeliverCommand(SC_RESTORE);
    QApplication::processEvents();
    EXPECT_FALSE(one->isMaximized());
    QPointer<QMdiSubWindow> closing(two);
    popup = rightClick(centreOf(two));
    ASSERT_NE(popup, nullptr);
    frame->MdiArea()->setActiveSubWindow(one);
    popup->DeliverCommand(SC_CLOSE);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(TabLabels(client), QStringList{"Album one"});

    // Beside the tabs, or in customise mode, no menu.
    QApplication::processEvents();
    EXPECT_EQ(rightClick(QPoint(tabs->width() - 2, centreOf(one).y())), nullptr);
    GetToolbarOptions().customizeMode = TRUE;
    EXPECT_EQ(rightClick(centreOf(one)), nullptr);
    GetToolbarOptions().customizeMode = FALSE;
}

TEST_F(UIFMDIFrameTest, CtrlF4ClosesTheActiveChildAsItsWindowMenuSays)
{
    AddChildren();
    const auto press = [] {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(target, Qt::Key_F4, Qt::ControlModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    // A child whose content takes no focus (pictures, labels): the key
    // reaches the frame alone.
    frame->MdiArea()->setActiveSubWindow(two);
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    QApplication::processEvents();
    QPointer<QMdiSubWindow> closing(two);
    press();
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(frame->MdiArea()->subWindowList(), QList<QMdiSubWindow*>{one});
    EXPECT_TRUE(chosen.isEmpty()) << "the frame's own command, not the program's";

    // A child without a close button stays, as its menu's Close is disabled,
    // with the focus in its content too.
    one->setWindowFlags(one->windowFlags() & ~Qt::WindowCloseButtonHint);
    one->show();
    frame->MdiArea()->setActiveSubWindow(one);
    one->widget()->findChild<QLineEdit*>()->setFocus();
    QApplication::processEvents();
    press();
    EXPECT_EQ(frame->MdiArea()->subWindowList(), QList<QMdiSubWindow*>{one});
}

TEST_F(UIFMDIFrameTest, TheMDITabsSettingSurvivesASaveAndALoad)
{
    struct Row {
        BOOL enabled;
        int location;
    };
    const Row rows[] = {{TRUE, TabLocationTop}, {TRUE, TabLocationBottom}, {FALSE, TabLocationBottom}};
    CUIFWorkspace ws;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "enabled " << row.enabled << " location " << row.location);
        CUIFMDIFrameWnd saved;
        saved.LoadFrame(kFrameMenuId, FrameMenu());
        saved.EnableMDITabs(row.enabled, row.location);
        ASSERT_TRUE(saved.Core().SaveBarState());

        CUIFMDIFrameWnd loaded;
        loaded.EnableMDITabs(!row.enabled, 1 - row.location);
        loaded.LoadFrame(kFrameMenuId, FrameMenu());
        EXPECT_EQ(loaded.AreMDITabs(), row.enabled);
        EXPECT_EQ(loaded.ClientArea()->GetTabLocation(), row.location);
    }
    // Closing the frame stores it too.
    frame->EnableMDITabs(TRUE, TabLocationTop);
    frame->close();
    CUIFMDIFrameWnd reopened;
    reopened.LoadFrame(kFrameMenuId, FrameMenu());
    EXPECT_TRUE(reopened.AreMDITabs());
    EXPECT_EQ(reopened.ClientArea()->GetTabLocation(), int(TabLocationTop));
    // An unknown location puts the tabs at the bottom.
    CUIFRegistry reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(CUIFMDIFrameWnd::MDITabsKey()));
    ASSERT_TRUE(reg.Write(QStringLiteral("Location"), 7));
    CUIFMDIFrameWnd odd;
    odd.LoadFrame(kFrameMenuId, FrameMenu());
    EXPECT_TRUE(odd.AreMDITabs());
    EXPECT_EQ(odd.ClientArea()->GetTabLocation(), int(TabLocationBottom));
}

TEST_F(UIFMDIFrameTest, TheActiveChildsDocumentMenuIsShown)
{
    AddChildren();
    frame->MdiArea()->setActiveSubWindow(one);
    EXPECT_EQ(Entries(Bar()), (QStringList{"&File", "&View", "&Window", "&Picture"}));
    frame->MdiArea()->setActiveSubWindow(two);
    EXPECT_EQ(Entries(Bar()), (QStringList{"&File", "&View", "&Window"}));
}

TEST_F(UIFMDIFrameTest, MaximisingAChildPutsItsButtonsOnTheMenuBar)
{
    AddChildren();
    frame->MdiArea()->setActiveSubWindow(two);
    const int entries = Bar()->GetCount();
    two->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(Bar()->HasMDIChildButtons());
    EXPECT_EQ(two->widget()->geometry().top(), 0) << "the child's caption is on the menu bar, not over its content";
    EXPECT_NE(dynamic_cast<CUIFToolbarSystemMenuButton*>(Bar()->GetButton(0)), nullptr) << "the icon first";
    ASSERT_EQ(Bar()->GetCount(), entries + 4);
    QList<UINT> captions;
    for (int i = entries + 1; i < Bar()->GetCount(); ++i)
        captions << static_cast<CUIFToolbarMenuButtonsButton*>(Bar()->GetButton(i))->systemCommand;
    EXPECT_EQ(captions, (QList<UINT>{SC_MINIMIZE, SC_RESTORE, SC_CLOSE}));
    CUIFToolbarButton* close = Bar()->GetButton(Bar()->GetCount() - 1);
    EXPECT_LE(close->rect.right(), Bar()->width() - 1);
    EXPECT_GE(close->rect.right(), Bar()->width() - 4) << "the close button at the far end";

    // The restore button restores the child; its buttons leave the bar.
    CUIFToolbarButton* restore = Bar()->GetButton(Bar()->GetCount() - 2);
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, restore->rect.center());
    QApplication::processEvents();
    EXPECT_FALSE(two->isMaximized());
    EXPECT_FALSE(Bar()->HasMDIChildButtons());
    EXPECT_GT(two->widget()->geometry().top(), 0) << "its title bar is back";
    EXPECT_EQ(Bar()->GetCount(), entries);
}

TEST_F(UIFMDIFrameTest, TheChildsWindowFlagsDecideItsButtons)
{
    AddChildren();
    const struct {
        const char* name;
        Qt::WindowFlags flags;
        bool buttons;
        QList<UINT> captions;
        bool closeEnabled;
    } rows[] = {
        {"no window menu", Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint, false, {}, false},
        {"no close button",
         Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
             | Qt::WindowMinMaxButtonsHint,
         true, {SC_MINIMIZE, SC_RESTORE, SC_CLOSE}, false},
        {"close only",
         Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
             | Qt::WindowCloseButtonHint,
         true, {SC_CLOSE}, true},
    };
    for (const auto& row : rows) {
        two->showNormal();
        two->setWindowFlags(row.flags);
        frame->MdiArea()->setActiveSubWindow(two);
        two->showMaximized();
        QApplication::processEvents();
        ASSERT_EQ(bool(Bar()->HasMDIChildButtons()), row.buttons) << row.name;
        if (!row.buttons)
            continue;
        QList<UINT> captions;
        for (int i = Bar()->GetCount() - Bar()->GetSystemButtonCount(); i < Bar()->GetCount(); ++i)
            captions << static_cast<CUIFToolbarMenuButtonsButton*>(Bar()->GetButton(i))->systemCommand;
        EXPECT_EQ(captions, row.captions) << row.name;
        const CUIFToolbarButton* close = Bar()->GetButton(Bar()->GetCount() - 1);
        EXPECT_EQ(!(close->nStyle & TBBS_DISABLED), row.closeEnabled) << row.name;
        // A double click on the icon closes only a child that may be closed.
        QTest::mouseDClick(Bar(), Qt::LeftButton, {}, Bar()->GetButton(0)->rect.center());
        QApplication::processEvents();
        EXPECT_EQ(frame->MdiArea()->subWindowList().contains(two), !row.closeEnabled) << row.name;
    }
}

TEST_F(UIFMDIFrameTest, SavingWhileMaximisedStoresNoChildButtons)
{
    AddChildren();
    frame->MdiArea()->setActiveSubWindow(two);
    two->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(Bar()->HasMDIChildButtons());
    ASSERT_TRUE(Bar()->SaveState(QStringLiteral("Test\\")));
    EXPECT_TRUE(Bar()->HasMDIChildButtons()) << "shown again after the save";
    EXPECT_EQ(Bar()->ContentAsMenu().items.size(), 3);
    ASSERT_TRUE(Bar()->LoadState(QStringLiteral("Test\\")));
    EXPECT_EQ(Bar()->GetCount(), 3 + 4);
}

TEST_F(UIFMDIFrameTest, TheWindowMenuListsTheChildren)
{
    AddChildren();
    frame->MdiArea()->setActiveSubWindow(two);
    CUIFMenu window = WindowMenu();
    ASSERT_EQ(window.items.size(), 4);
    EXPECT_TRUE(window.items[1].IsSeparator());
    EXPECT_EQ(window.items[2].text, QStringLiteral("&1 Album one"));
    EXPECT_FALSE(window.items[2].IsChecked());
    EXPECT_EQ(window.items[3].id, AFX_IDM_FIRST_MDICHILD + 1);
    EXPECT_TRUE(window.items[3].IsChecked()) << "the active child checked";

    EXPECT_TRUE(frame->OnCommand(AFX_IDM_FIRST_MDICHILD));
    EXPECT_EQ(frame->ActiveChild(), one);
    EXPECT_TRUE(WindowMenu().items[2].IsChecked());

    two->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    window = WindowMenu();
    ASSERT_EQ(window.items.size(), 3);
    EXPECT_EQ(window.items[2].text, QStringLiteral("&1 Album one"));
}

} // namespace
