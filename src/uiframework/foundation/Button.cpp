#include "uiframework/foundation/Button.h"

BOOL CUIFButton::winXPTheme = FALSE;

void CUIFButton::EnableWinXPTheme(BOOL bEnable)
{
    winXPTheme = bEnable ? TRUE : FALSE;
}

BOOL CUIFButton::IsWinXPThemeEnabled()
{
    return winXPTheme;
}
