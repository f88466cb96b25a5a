#pragma once
// The replaceable drawing scheme ("look") of the framework. Library controls do
// not paint their chrome themselves: they ask the current manager, so replacing
// it changes the look of every window at once. Exactly one manager is current
// in the process.
//
// The current manager is made on demand: the application registers a class with
// SetDefaultManager and the first drawing request (GetActiveManager) builds an
// object of that class, marked autoDelete; the library clean-up deletes it. A
// manager the application constructs itself (not temporary) becomes current
// only when none is; it is handed to the library (allocate it with new):
// SetDefaultManager and DestroyAutoManager(FALSE) delete it, while
// DestroyAutoManager(TRUE) leaves it alone.
//
// UI thread only: the statics are not synchronised.

#include "uiframework/foundation/RuntimeClass.h"

class CUIFVisualManager : public CUIFObject {
    UIF_DECLARE_DYNCREATE(CUIFVisualManager)
public:
    explicit CUIFVisualManager(BOOL bTemporary = FALSE);
    ~CUIFVisualManager() override;
    CUIFVisualManager(const CUIFVisualManager&) = delete;
    CUIFVisualManager& operator=(const CUIFVisualManager&) = delete;

    // The current manager, made on first use from the default class (or the
    // classic look when none is registered). Never null.
    static CUIFVisualManager* GetActiveManager();
    // Makes pRTI the class of future managers and deletes the current one; the
    // next GetActiveManager makes the new look. Null selects the classic look;
    // a class that is not a visual manager is ignored.
    static void SetDefaultManager(const CUIFRuntimeClass* pRTI);
    // Deletes the current manager (with bAutoOnly, only one that
    // GetActiveManager made) and clears it.
    static void DestroyAutoManager(BOOL bAutoOnly);
    // Repaints every top-level window of the application.
    static void RedrawAll();

    // Recomputes the colours of the look; run when the manager is made by
    // GetActiveManager and when the desktop colours change. The classic look
    // computes none.
    virtual void OnUpdateSystemColors();
    // Whether the look draws through the desktop theme; library push buttons
    // draw themed only when this holds and the themed-buttons switch is on.
    virtual BOOL IsWinXPThemeOpen();

    // Look parameters read by the controls (classic defaults).
    BOOL look2000 = FALSE;
    int menuShadowDepth = 6;
    BOOL flatButtons = FALSE;
    BOOL prepareShadowImages = FALSE;
    BOOL embossDisabledImages = TRUE;
    BOOL fadeInactiveImages = FALSE;
    BOOL fillAllButtonInteriors = TRUE;
    BOOL frameMenuCheckedItems = FALSE;
    const BOOL temporary; // a temporary manager never becomes current
    // Tasks pane defaults (a pane's own value other than -1 wins).
    int tasksPaneMarginV;
    int tasksPaneMarginH;
    int tasksGroupSpacing;
    int tasksCaptionMinHeight;
    int tasksCaptionTextOffsetH;
    int tasksCaptionTextOffsetV;
    int tasksTaskOffsetH;
    int tasksIconTextGap;
    int tasksTaskSpacing;
    BOOL tasksActiveCaptions;
    BOOL menuAttachedToButton = FALSE;
    int popupMenuBorderSize = 2;
    int outlookCustomizeButtonStyle = 1;
    BOOL fillPlainTabs = FALSE;
    BOOL darkTabOutline = TRUE;
    BOOL autoDelete = FALSE; // GetActiveManager made this object

protected:
    // The roomy classic tasks-pane metrics with active captions.
    void UseClassicTasksPaneMetrics();

private:
    static CUIFVisualManager* current;
    static const CUIFRuntimeClass* defaultClass; // null: the classic look
};
