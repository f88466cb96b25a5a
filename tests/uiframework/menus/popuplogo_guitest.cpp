// A popup menu's logo strip (asked for by the window it opens from, drawn by
// it, hit as code 3) and what assistive tools read of popups and menu bars.

#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/bars/MenuAccessible.h"
#include "uiframework/bars/PopupMenu.h"
#include "uiframework/bars/PopupMenuBar.h"
#include "uiframework/bars/PopupMenuHost.h"
#include "uiframework/bars/ToolbarMenuButton.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kLogo = 24;

// A window that gives its popups a logo on the asked side and paints it red.
class LogoHost : public QWidget, public CUIFPopupMenuHost {
public:
    void OnPopupMenuShowing(CUIFPopupMenu* popup) override
    {
        ++showing;
        popup->SetMenuLogo(kLogo, location);
    }
    void OnDrawPopupLogo(QPainter* dc, CUIFPopupMenu*, const QRect& strip) override
    {
        drawn = strip;
        dc->fillRect(strip, Qt::red);
    }
    int location = 0;
    int showing = 0;
    QRect drawn;
};

CUIFMenu LogoSampleMenu()
{
    CUIFMenu menu;
    menu.AddCommand(401, QStringLiteral("&Open"), QStringLiteral("Ctrl+O"));
    menu.AddSeparator();
    menu.AddCommand(402, QStringLiteral("&Grid"));
    menu.items.last().SetFlag(CUIFMenuItem::Checked, true);
    menu.AddCommand(403, QStringLiteral("&Print"));
    menu.items.last().SetFlag(CUIFMenuItem::Disabled, true);
    return menu;
}

class UIFPopupLogoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetToolbarOptions().menuAnimation = 0;
        GetToolbarOptions().menuShadows = FALSE;
        CUIFVisualManager::SetDefaultManager(nullptr);
        host = std::make_unique<LogoHost>();
        auto* layout = new QVBoxLayout(host.get());
        bar = new CUIFToolBar(host.get(), 0xE801);
        bar->InsertButton(new CUIFToolbarMenuButton(0, LogoSampleMenu(), -1, QStringLiteral("&File")));
        bar->UpdateLayout();
        layout->addWidget(bar);
        host->resize(300, 200);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    void TearDown() override
    {
        theGlobalState.accessibilitySupport = FALSE;
        for (CUIFPopupMenu* popup : CUIFPopupMenu::GetOpenMenus())
            popup->CloseChain();
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GetToolbarOptions().menuShadows = TRUE;
    }
    CUIFPopupMenu* Open()
    {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->GetButton(0)->rect.center());
        auto* button = static_cast<CUIFToolbarMenuButton*>(bar->GetButton(0));
        return button->GetPopupMenu();
    }
    std::unique_ptr<LogoHost> host;
    CUIFToolBar* bar = nullptr;
};

TEST_F(UIFPopupLogoTest, TheHostsLogoWidensThePopupIsDrawnByItAndHitsAsThree)
{
    // Without a logo first, for the width to compare with.
    host->location = 0;
    CUIFPopupMenu* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(host->showing, 1);
    const int width = popup->GetFinalSize().width();
    const int border = CUIFVisualManager::GetActiveManager()->GetPopupMenuBorderSize();
    EXPECT_EQ(popup->GetLogoSize(), kLogo);
    EXPECT_EQ(popup->LogoRect(), QRect(0, 0, kLogo + border, popup->GetFinalSize().height()));
    // The items lie right of the strip.
    EXPECT_GE(popup->GetMenuBar()->geometry().left(), kLogo + border);
    QApplication::processEvents();
    const QImage image = popup->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(kLogo / 2, popup->height() / 2)), QColor(Qt::red));
    EXPECT_EQ(host->drawn, popup->LogoRect());
    EXPECT_EQ(popup->MenuHitTest(popup->mapToGlobal(QPoint(kLogo / 2, 10))), 3);
    EXPECT_EQ(popup->MenuHitTest(popup->mapToGlobal(popup->GetMenuBar()->geometry().center())), 0);
    EXPECT_EQ(popup->MenuHitTest(popup->mapToGlobal(QPoint(-5, -5))), 4);
    popup->CloseChain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // At the top the strip takes height instead of width.
    host->location = 2;
    popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetFinalSize().width() + kLogo, width);
    EXPECT_EQ(popup->LogoRect(), QRect(0, 0, popup->GetFinalSize().width(), kLogo + border));
    EXPECT_GE(popup->GetMenuBar()->geometry().top(), kLogo + border);
}

TEST_F(UIFPopupLogoTest, MenusAreDescribedToAssistiveToolsOnlyWithTheSwitchOn)
{
    InstallMenuAccessibility();
    CUIFPopupMenu* popup = Open();
    ASSERT_NE(popup, nullptr);
    CUIFPopupMenuBar* items = popup->GetMenuBar();
    // Off: Qt's plain description of a widget, no items.
    QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(items);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->role(), QAccessible::PopupMenu);
    popup->CloseChain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    theGlobalState.accessibilitySupport = TRUE;
    popup = Open();
    ASSERT_NE(popup, nullptr);
    items = popup->GetMenuBar();
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(items);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
    EXPECT_EQ(menu->text(QAccessible::Name), QStringLiteral("File"));
    ASSERT_EQ(menu->childCount(), 4);
    QAccessibleInterface* open = menu->child(0);
    EXPECT_EQ(open->role(), QAccessible::MenuItem);
    EXPECT_EQ(open->text(QAccessible::Name), QStringLiteral("Open"));
    EXPECT_EQ(open->text(QAccessible::Accelerator), QStringLiteral("Ctrl+O"));
    EXPECT_EQ(open->rect().topLeft(), items->mapToGlobal(items->GetButton(0)->rect.topLeft()));
    EXPECT_EQ(menu->child(1)->role(), QAccessible::Separator);
    EXPECT_TRUE(menu->child(2)->state().checked);
    EXPECT_TRUE(menu->child(3)->state().disabled);
    EXPECT_EQ(menu->indexOfChild(menu->child(2)), 2);
    // The item under the mouse is the focused one.
    const QPoint over = items->GetButton(2)->rect.center();
    QMouseEvent move(QEvent::MouseMove, QPointF(over), QPointF(items->mapToGlobal(over)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(items, &move);
    ASSERT_EQ(items->GetHotIndex(), 2);
    EXPECT_EQ(menu->focusChild(), menu->child(2));
    EXPECT_TRUE(menu->child(2)->state().focused);
    EXPECT_EQ(menu->childAt(open->rect().center().x(), open->rect().center().y()), open);
}

// An assistive tool presses items as a click does: a command item runs its
// command; separators and disabled items offer no press. Pressing a bar's
// menu button opens its menu, as a click does.
TEST_F(UIFPopupLogoTest, AssistiveToolsPressMenuItems)
{
    InstallMenuAccessibility();
    theGlobalState.accessibilitySupport = TRUE;
    QList<UINT> ran;
    bar->commandSink = [&ran](UINT id) { ran << id; };
    ASSERT_TRUE(bar->PressButton(0));
    auto* button = static_cast<CUIFToolbarMenuButton*>(bar->GetButton(0));
    CUIFPopupMenu* popup = button->GetPopupMenu();
    ASSERT_NE(popup, nullptr) << "pressing the menu button opens its menu";

    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(popup->GetMenuBar());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->childCount(), 4);
    QAccessibleActionInterface* open = menu->child(0)->actionInterface();
    ASSERT_NE(open, nullptr) << "an item offers a press";
    EXPECT_EQ(open->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    ASSERT_NE(menu->child(1)->actionInterface(), nullptr);
    EXPECT_TRUE(menu->child(1)->actionInterface()->actionNames().isEmpty()) << "a separator";
    QAccessibleActionInterface* print = menu->child(3)->actionInterface();
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->actionNames().isEmpty()) << "a disabled item";
    print->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(ran.isEmpty());
    open->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, QList<UINT>{401u}) << "pressing Open runs its command";
}

} // namespace
