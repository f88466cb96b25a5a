#pragma once
// The look in which the program shows every framework window: native themed
// parts where the desktop theme has them, the office look where it has not.
// The application makes it the default class at start-up; the first drawing
// request makes it and the library clean-up deletes it.
//
// No desktop theme is open on this platform (the normal case the look is
// designed for), so the look answers as it does without visual styles.

#include "uiframework/looks/VisualManagerXP.h"

class CUIFWinXPVisualManager : public CUIFVisualManagerXP {
    UIF_DECLARE_DYNCREATE(CUIFWinXPVisualManager)
public:
    explicit CUIFWinXPVisualManager(BOOL bTemporary = FALSE);

    // The office colours, then the shadow-image choice that follows the theme.
    void OnUpdateSystemColors() override;
    // TRUE only while the window theme is open.
    BOOL IsWinXPThemeOpen() override;
    BOOL IsFlatMenuLook() override;
    int GetSubmenuOffset() override;
    QSize GetButtonExtraBorder() override;
    BOOL AlwaysHotTrackTabs() override;
};
