#include "uiframework/foundation/WinXPVisualManager.h"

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

void CUIFWinXPVisualManager::OnUpdateSystemColors()
{
    CUIFVisualManagerXP::OnUpdateSystemColors();
    // Without a theme, images are drawn the office way and need their shadows.
    prepareShadowImages = IsWinXPThemeOpen() ? FALSE : TRUE;
}

BOOL CUIFWinXPVisualManager::IsWinXPThemeOpen()
{
    // No window theme is ever open here (see the header).
    return FALSE;
}
