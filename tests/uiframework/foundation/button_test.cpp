#include "uiframework/foundation/Button.h"

#include <gtest/gtest.h>

TEST(Button, ThemedLookSwitchIsOffUntilEnabled)
{
    EXPECT_FALSE(CUIFButton::IsWinXPThemeEnabled());
    CUIFButton::EnableWinXPTheme(TRUE);
    EXPECT_TRUE(CUIFButton::IsWinXPThemeEnabled());
    CUIFButton::EnableWinXPTheme(FALSE);
    EXPECT_FALSE(CUIFButton::IsWinXPThemeEnabled());
    CUIFButton::EnableWinXPTheme(2); // any nonzero value switches it on
    EXPECT_EQ(CUIFButton::IsWinXPThemeEnabled(), TRUE);
    CUIFButton::EnableWinXPTheme(FALSE);
}
