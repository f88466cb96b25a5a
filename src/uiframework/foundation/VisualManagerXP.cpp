#include "uiframework/foundation/VisualManagerXP.h"

UIF_IMPLEMENT_DYNCREATE(CUIFVisualManagerXP, CUIFVisualManager)

CUIFVisualManagerXP::CUIFVisualManagerXP(BOOL bTemporary)
    : CUIFVisualManager(bTemporary)
{
    look2000 = TRUE;
    menuShadowDepth = 4;
    flatButtons = TRUE;
    prepareShadowImages = TRUE;
    embossDisabledImages = FALSE;
    fadeInactiveImages = TRUE;
    menuAttachedToButton = TRUE;
    popupMenuBorderSize = 1;
    // The office tasks pane is compact and has passive captions.
    tasksPaneMarginV = 4;
    tasksPaneMarginH = 4;
    tasksGroupSpacing = 4;
    tasksCaptionMinHeight = 0;
    tasksCaptionTextOffsetH = 0;
    tasksCaptionTextOffsetV = 0;
    tasksTaskOffsetH = 12;
    tasksIconTextGap = 5;
    tasksTaskSpacing = 4;
    tasksActiveCaptions = FALSE;
}
