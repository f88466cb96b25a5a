#pragma once
// The framework's push button. What exists of it so far is the process-wide
// switch for the themed look of all framework buttons: a button draws its face
// through the current visual manager's themed push button only while this
// switch is on and the manager has a theme open (IsWinXPThemeOpen).

#include "platform/core/WinTypes.h"

class CUIFButton {
public:
    // Switches the themed look of all framework buttons; off until called.
    static void EnableWinXPTheme(BOOL bEnable = TRUE);
    static BOOL IsWinXPThemeEnabled();

private:
    static BOOL winXPTheme;
};
