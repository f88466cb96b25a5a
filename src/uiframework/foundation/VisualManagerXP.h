#pragma once
// The flat office look. So far it carries the look parameters by which it
// differs from the classic look; its blended colours and its drawing come with
// the controls that use them.

#include "uiframework/foundation/VisualManager.h"

class CUIFVisualManagerXP : public CUIFVisualManager {
    UIF_DECLARE_DYNCREATE(CUIFVisualManagerXP)
public:
    explicit CUIFVisualManagerXP(BOOL bTemporary = FALSE);

    // Popup menus join the bar button that opened them.
    BOOL connectMenuToButton = TRUE;
    // A bar button casts a shadow under the menu it opened.
    BOOL buttonShadowUnderMenu = TRUE;
    // Tab windows draw a separator after their last tab.
    BOOL separatorAfterLastTab = TRUE;
};
