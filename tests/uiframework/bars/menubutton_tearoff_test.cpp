// A menu button with a tear-off id pool: the tear-off sub-menus of its menu
// carry ids of the pool while it has the menu (those without one take a
// free id), copies of the menu share them, and they go back when it is gone.
#include "uiframework/bars/ToolbarMenuButton.h"
#include "uiframework/foundation/MenuModel.h"
#include "uiframework/foundation/TearOffIdPool.h"

#include <gtest/gtest.h>

namespace {

// A main menu whose second entry tears off; tagged: its text carries the id.
CUIFMenu MainMenu(UINT tag = 0)
{
    CUIFMenu menu;
    menu.AddSubMenu(QStringLiteral("File")).AddCommand(100, QStringLiteral("New"));
    QString arrange = QStringLiteral("Arrange");
    if (tag != 0)
        BuildTearOffTag(tag, arrange);
    CUIFMenu sub;
    sub.AddCommand(200, QStringLiteral("Front"));
    menu.AddSubMenu(arrange, sub);
    menu.items.last().SetFlag(CUIFMenuItem::MenuBarBreak, true);
    return menu;
}

UINT TagOf(const CUIFMenuItem& item)
{
    QString text = item.text;
    return ParseTearOffTag(text);
}

TEST(UIFMenuButtonTearOffIds, AnUntaggedTearOffSubMenuTakesAFreeIdHeldWhileTheButtonLives)
{
    CUIFTearOffIdPool pool(0xEA00, 0xEA0F);
    {
        CUIFToolbarMenuButton button(0, MainMenu(), -1, QStringLiteral("Menu"));
        EXPECT_EQ(TagOf(button.GetMenu().items[1]), 0xEA00u);
        EXPECT_EQ(TagOf(button.GetMenu().items[0]), 0u); // not a tear-off menu
        EXPECT_EQ(pool.UseCount(0xEA00), 1);
        {
            // A copy shares the id (one menu, one bar).
            CUIFToolbarMenuButton copy;
            copy.CopyFrom(button);
            EXPECT_EQ(TagOf(copy.GetMenu().items[1]), 0xEA00u);
            EXPECT_EQ(pool.UseCount(0xEA00), 2);
        }
        EXPECT_EQ(pool.UseCount(0xEA00), 1);
        // The next free id goes to another menu.
        EXPECT_EQ(pool.GetFreeId(), 0xEA01u);
        pool.SetInUse(0xEA01, FALSE);
    }
    EXPECT_EQ(pool.UseCount(0xEA00), 0);
}

TEST(UIFMenuButtonTearOffIds, ATaggedMenuKeepsItsIdAndANewMenuGivesTheOldOneBack)
{
    CUIFTearOffIdPool pool(0xEA00, 0xEA0F);
    CUIFToolbarMenuButton button(0, MainMenu(0xEA05), -1, QStringLiteral("Menu"));
    EXPECT_EQ(TagOf(button.GetMenu().items[1]), 0xEA05u);
    EXPECT_EQ(pool.UseCount(0xEA05), 1);
    EXPECT_EQ(pool.UseCount(0xEA00), 0);
    button.SetMenu(MainMenu(0xEA03));
    EXPECT_EQ(pool.UseCount(0xEA05), 0);
    EXPECT_EQ(pool.UseCount(0xEA03), 1);
}

TEST(UIFMenuButtonTearOffIds, WithoutAPoolNothingIsTagged)
{
    const CUIFToolbarMenuButton button(0, MainMenu(), -1, QStringLiteral("Menu"));
    EXPECT_EQ(button.GetMenu().items[1].text, QStringLiteral("Arrange"));
}

} // namespace
