#include "uiframework/foundation/WinXPVisualManager.h"

UIF_IMPLEMENT_DYNCREATE(CUIFWinXPVisualManager, CUIFVisualManagerXP)

CUIFWinXPVisualManager::CUIFWinXPVisualManager(BOOL bTemporary)
    : CUIFVisualManagerXP(bTemporary)
{
    // Themed images carry their own depth, so no shadow variants until a
    // colour update finds the theme closed.
    prepareShadowImages = FALSE;
    // The tasks pane keeps the roomy classic metrics and active captions.
    tasksPaneMarginV = 12;
    tasksPaneMarginH = 12;
    tasksGroupSpacing = 15;
    tasksCaptionMinHeight = 25;
    tasksCaptionTextOffsetH = 13;
    tasksCaptionTextOffsetV = 7;
    tasksTaskOffsetH = 12;
    tasksIconTextGap = 5;
    tasksTaskSpacing = 4;
    tasksActiveCaptions = TRUE;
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
