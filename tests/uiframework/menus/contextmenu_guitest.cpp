// Context menus shown by the context menu manager, driven with real mouse
// and key events on the popups: where a menu opens, which owners are
// refused, where the chosen command goes, one menu at a time, the modal loop
// returning the chosen command (0 after Escape, and when the application
// quits, whose quit still ends its event loop), a framework dialog's menu
// helper knowing the loop's popup, and the workspace's forward.

#include "uiframework/customize/CustomizeSheet.h"
#include "uiframework/foundation/CommandRouting.h"
#include "uiframework/foundation/ContextMenuManager.h"
#include "uiframework/frames/Dialog.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/foundation/Workspace.h"
#include "uiframework/frames/DialogMenuHelper.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/bars/MenuPushButton.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"
#include "uiframework/support/KnownColours.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
constexpr UINT kMenuId = 0x7100, kCtxCut = 40001, kCtxCopy = 40002, kCtxPaste = 40003;

CUIFMenu EditMenu()
{
    CUIFMenu menu;
    menu.AddCommand(kCtxCut, "Cu&t");
    menu.AddCommand(kCtxCopy, "&Copy");
    menu.AddCommand(kCtxPaste, "&Paste");
    return menu;
}

// Clicks the item of the command in the open popup.
void ClickItem(CUIFPopupMenu* popup, UINT command)
{
    ASSERT_NE(popup, nullptr);
    CUIFPopupMenuBar* bar = popup->GetMenuBar();
    const int index = bar->CommandToIndex(command);
    ASSERT_GE(index, 0);
    QTest::mouseMove(bar, bar->GetButton(index)->rect.center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->GetButton(index)->rect.center());
}

class UIFContextMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseKnownColours();
        manager.AddMenu("Edit", kMenuId, EditMenu());
        dialog.resize(300, 200);
        auto* layout = new QVBoxLayout(&dialog);
        owner = new QPushButton("Owner", &dialog);
        layout->addWidget(owner);
        dialog.commandSink = [this](UINT id) { received << id; };
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    void TearDown() override
    {
        for (CUIFPopupMenu* open : CUIFPopupMenu::GetOpenMenus())
            open->CloseChain();
        QApplication::processEvents();
    }
    CUIFContextMenuManager manager;
    CUIFDialog dialog;
    QPushButton* owner = nullptr;
    QList<UINT> received;
};

TEST_F(UIFContextMenuTest, AMenuByIdOpensFivePixelsInsideItsOwnerAndUnknownOrEmptyMenusAreRefused)
{
    ASSERT_TRUE(manager.ShowPopupMenu(kMenuId, -1, -1, owner));
    CUIFPopupMenu* popup = CUIFPopupMenu::GetActiveMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MenuRect().topLeft(), owner->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(popup->GetMenuBar()->GetCount(), 3);

    EXPECT_FALSE(manager.ShowPopupMenu(0x7199, 10, 10, owner));
    manager.AddMenu("Empty", 0x7101, CUIFMenu());
    EXPECT_FALSE(manager.ShowPopupMenu(0x7101, 10, 10, owner));
}

TEST_F(UIFContextMenuTest, TheCommandGoesToTheOwnersWindowAndADialogOwnerTakesItOnlyInOwnMessageMode)
{
    // A widget in the dialog: the command goes up to the dialog's window.
    ASSERT_TRUE(manager.ShowPopupMenu(kMenuId, 40, 40, owner));
    ClickItem(CUIFPopupMenu::GetActiveMenu(), kCtxCopy);
    QApplication::processEvents();
    EXPECT_EQ(received, QList<UINT>{kCtxCopy});

    // The dialog itself takes its commands only when it asks to.
    EXPECT_EQ(manager.ShowPopupMenu(EditMenu(), 40, 40, &dialog, FALSE), nullptr);
    EXPECT_TRUE(CUIFPopupMenu::GetOpenMenus().isEmpty());
    CUIFPopupMenu* own = manager.ShowPopupMenu(EditMenu(), 40, 40, &dialog, TRUE);
    ClickItem(own, kCtxPaste);
    QApplication::processEvents();
    EXPECT_EQ(received, (QList<UINT>{kCtxCopy, kCtxPaste}));
}

TEST_F(UIFContextMenuTest, ANewContextMenuClosesTheOneOpenAndARightAlignedMenuEndsAtThePoint)
{
    const QPointer<CUIFPopupMenu> first = manager.ShowPopupMenu(EditMenu(), 300, 100, owner);
    ASSERT_TRUE(first);
    const QPointer<CUIFPopupMenu> second = manager.ShowPopupMenu(EditMenu(), 300, 100, owner, FALSE, TRUE, TRUE);
    ASSERT_TRUE(second);
    EXPECT_TRUE(!first || first->IsClosing());
    EXPECT_EQ(CUIFPopupMenu::GetActiveMenu(), second.data());
    EXPECT_EQ(second->MenuRect().right() + 1, 300);
    EXPECT_EQ(second->MenuRect().top(), 100);
}

TEST_F(UIFContextMenuTest, TheLoopReturnsTheChosenCommandWhileTheDialogsHelperKnowsItsPopup)
{
    CUIFPopupMenu* seen = nullptr;
    CUIFDialogMenuHelper* hooked = nullptr;
    QTimer::singleShot(0, &dialog, [&] {
        seen = dialog.MenuHelper().GetActiveMenu();
        hooked = CUIFDialogMenuHelper::HookedHelper();
        ClickItem(CUIFPopupMenu::GetActiveMenu(), kCtxCut);
    });
    EXPECT_EQ(manager.RunPopupLoop(EditMenu(), 50, 50, owner), kCtxCut);
    EXPECT_EQ(manager.lastCommand, kCtxCut);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(hooked, &dialog.MenuHelper());
    // Recorded, not sent: the dialog ran nothing.
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(dialog.MenuHelper().GetActiveMenu(), nullptr);
    EXPECT_FALSE(manager.IsTracking());
}

TEST_F(UIFContextMenuTest, EscapeEndsTheLoopWithNoCommand)
{
    QTimer::singleShot(0, &dialog, [] { QTest::keyClick(CUIFPopupMenu::GetActiveMenu(), Qt::Key_Escape); });
    EXPECT_EQ(manager.RunPopupLoop(EditMenu(), 50, 50, owner), 0u);
    EXPECT_TRUE(CUIFPopupMenu::GetActiveMenu() == nullptr);
}

TEST_F(UIFContextMenuTest, QuittingDuringTheLoopGivesNoCommandAndStillEndsTheApplicationsLoop)
{
    UINT result = 1;
    bool loopEnded = false;
    QTimer::singleShot(0, &dialog, [&] {
        QTimer::singleShot(0, &dialog, [] { QCoreApplication::quit(); });
        result = manager.RunPopupLoop(EditMenu(), 50, 50, owner);
        loopEnded = CUIFPopupMenu::GetActiveMenu() == nullptr;
    });
    QCoreApplication::exec(); // ends only when the quit reached it too
    EXPECT_EQ(result, 0u);
    EXPECT_TRUE(loopEnded);
}

TEST_F(UIFContextMenuTest, TheWorkspaceForwardsToTheManager)
{
    CUIFWorkspace workspace;
    EXPECT_TRUE(workspace.ShowPopupMenu(kMenuId, owner->mapToGlobal(QPoint(10, 10)), owner));
    EXPECT_NE(CUIFPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_FALSE(workspace.ShowPopupMenu(0x7199, QPoint(10, 10), owner));
}

TEST(UIFContextMenu, WithoutAManagerTheWorkspaceShowsNothing)
{
    CUIFWorkspace workspace;
    ASSERT_EQ(GetContextMenuManager(), nullptr);
    EXPECT_FALSE(workspace.ShowPopupMenu(kMenuId, QPoint(10, 10), nullptr));
}

TEST(UIFDialogMenus, TheCustomisationSheetsHelperKnowsTheMenuItsPageDropped)
{
    UseKnownColours();
    CUIFFrameWnd frame;
    CUIFToolbarCustomize sheet(&frame);
    auto* page = new QWidget;
    auto* button = new CUIFMenuButton(page);
    button->Create("Macros", WS_VISIBLE | WS_TABSTOP, QRect(10, 10, 120, 24), page, 0);
    button->SetMenu(EditMenu());
    sheet.AddPage(page, "Extra");
    sheet.Pages()->setCurrentWidget(page);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    EXPECT_EQ(sheet.MenuHelper().GetActiveMenu(), nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    CUIFPopupMenu* popup = button->GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(sheet.MenuHelper().GetActiveMenu(), popup);
    EXPECT_EQ(CUIFDialogMenuHelper::HookedHelper(), &sheet.MenuHelper());
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(sheet.MenuHelper().GetActiveMenu(), nullptr);
    QApplication::processEvents();
}

} // namespace
