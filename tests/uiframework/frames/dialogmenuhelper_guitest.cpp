// Popup menus over a framework dialog: the dialog's menu helper.
#include "uiframework/foundation/CommandUsageCounter.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/frames/Dialog.h"
#include "uiframework/foundation/FakeEnvironment.h"
#include "uiframework/frames/DialogMenuHelper.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/ToolbarMenuButton.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

constexpr UINT kCut = 501, kCopy = 502;

class UIFDialogMenuHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetToolbarOptions().menuAnimation = 0;
        GetToolbarOptions().basicCommands.clear();
        auto* layout = new QVBoxLayout(&dialog);
        bar = new CUIFToolBar(&dialog);
        CUIFMenu edit;
        edit.AddCommand(kCut, QStringLiteral("Cu&t"));
        edit.AddCommand(kCopy, QStringLiteral("&Copy"));
        bar->InsertButton(new CUIFToolbarMenuButton(0, edit, -1, QStringLiteral("&Edit")));
        bar->commandSink = [this](UINT id) { chosen << id; };
        bar->UpdateLayout();
        layout->addWidget(bar);
        // The field at the bottom, away from the menu the bar drops.
        layout->addStretch(1);
        field = new QLineEdit(&dialog);
        layout->addWidget(field);
        dialog.resize(400, 300);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    void TearDown() override
    {
        for (CUIFPopupMenu* popup : CUIFPopupMenu::GetOpenMenus())
            popup->CloseChain();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CUIFToolbarMenuButton* Button() { return static_cast<CUIFToolbarMenuButton*>(bar->GetButton(0)); }
    CUIFPopupMenu* Open()
    {
        QTest::mouseClick(bar, Qt::LeftButton, {}, Button()->rect.center());
        return Button()->GetPopupMenu();
    }

    CUIFFakeEnvironment env;
    CUIFScopedEnvironment scoped{env};
    CUIFDialog dialog;
    CUIFToolBar* bar = nullptr;
    QLineEdit* field = nullptr;
    QList<UINT> chosen;
};

TEST_F(UIFDialogMenuHelperTest, AContextMenuRequestClosesTheMenuAndStopsThere)
{
    ASSERT_NE(Open(), nullptr);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(3, 3), field->mapToGlobal(QPoint(3, 3)));
    EXPECT_TRUE(QApplication::sendEvent(field, &request));
    EXPECT_TRUE(CUIFPopupMenu::GetOpenMenus().isEmpty());
    // Without a menu the request goes to the dialog's widgets as ever.
    EXPECT_FALSE(dialog.MenuHelper().eventFilter(field, &request));
}

TEST_F(UIFDialogMenuHelperTest, MovesOutsideTheMenuAreSwallowed)
{
    ASSERT_NE(Open(), nullptr);
    const QPoint onField = field->rect().center();
    QMouseEvent move(QEvent::MouseMove, QPointF(onField), QPointF(field->mapToGlobal(onField)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(dialog.MenuHelper().eventFilter(field, &move));
    const QPoint onBar = Button()->rect.center();
    QMouseEvent overBar(QEvent::MouseMove, QPointF(onBar), QPointF(bar->mapToGlobal(onBar)), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
    EXPECT_FALSE(dialog.MenuHelper().eventFilter(bar, &overBar)) << "the bar that dropped it still tracks";
}

TEST_F(UIFDialogMenuHelperTest, AShortcutCommandIsCountedAndClosesAnOpenMenu)
{
    const UINT before = GetCommandUsageCounter().GetCount(kCopy);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(dialog.MenuHelper().OnCommand(kCopy, TRUE));
    EXPECT_TRUE(CUIFPopupMenu::GetOpenMenus().isEmpty());
    EXPECT_TRUE(chosen.isEmpty()) << "the command does not run";
    EXPECT_EQ(GetCommandUsageCounter().GetCount(kCopy), before + 1);
    EXPECT_FALSE(dialog.MenuHelper().OnCommand(kCopy, TRUE)) << "without a menu or a tool the dialog runs it";
    EXPECT_FALSE(dialog.MenuHelper().OnCommand(kCut, FALSE));
}

} // namespace
