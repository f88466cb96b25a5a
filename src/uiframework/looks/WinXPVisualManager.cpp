#include "uiframework/looks/WinXPVisualManager.h"

UIF_IMPLEMENT_DYNCREATE(CUIFWinXPVisualManager, CUIFVisualManagerXP)

CUIFWinXPVisualManager::CUIFWinXPVisualManager(BOOL bTemporary)
    : CUIFVisualManagerXP(bTemporary)
{
    // Themed images carry their own depth, so no shadow variants until a
    // colour update finds the theme closed.
    prepareShadowImages = FALSE;
    // The tasks pane keeps the classic metrics, not the compact office ones.
    UseClassicTasksPaneMetrics();
}

BOOL CUIFWinXPVisualManager::IsWinXPThemeOpen()
{
    return windowTheme ? TRUE : FALSE;
}

BOOL CUIFWinXPVisualManager::IsFlatMenuLook()
{
    // Menus keep the plain system manner even where the office look draws them.
    return FALSE;
}

int CUIFWinXPVisualManager::GetSubmenuOffset()
{
    return 1;
}

QSize CUIFWinXPVisualManager::GetButtonExtraBorder()
{
    return windowTheme ? QSize(2, 2) : QSize(0, 0);
}

BOOL CUIFWinXPVisualManager::AlwaysHotTrackTabs()
{
    return TRUE;
}
