#pragma once
// An item of a toolbar's add-or-remove-buttons menu (the chevron's "Add or
// remove buttons" > bar name): one item per button of the target toolbar,
// checked while that button is visible, and one per original item the bar
// no longer holds; clicking hides or shows the button (the menu stays open)
// or puts the original item back. The last item resets the bar to its
// original items.
//
// The chevron's menu holds, per bar, a placeholder sub-menu (one item,
// command 1, the bar's id in decimal); FillAddRemoveMenu turns it into the
// list when it opens.

#include "uiframework/bars/ToolbarMenuButton.h"

class CUIFPopupMenuBar;
class CUIFToolBar;

class CUIFCustomizeMenuButton : public CUIFToolbarMenuButton {
    UIF_DECLARE_SERIAL(CUIFCustomizeMenuButton)
public:
    // The item index of the reset item.
    static constexpr int kResetItem = 17021;
    // The command of an item for a button without a command of its own.
    static constexpr UINT kNoCommand = UINT(-20);

    CUIFCustomizeMenuButton() = default;
    CUIFCustomizeMenuButton(UINT id, int image, const QString& text, BOOL userImage = FALSE);

    void CopyFrom(const CUIFToolbarButton& src) override;
    void OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip* images, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    BOOL OnItemClicked(CUIFPopupMenuBar* bar) override;

    // The item stands for button index of the target (on the toolbar) or
    // for its original item index (not on it); checked follows the button.
    void SetItem(int index, BOOL onToolbar, BOOL separatorAfter);

    // The bar whose list is open.
    static CUIFToolBar* GetTargetToolbar();
    // The placeholder sub-menu for a bar, and the bar a placeholder names
    // (null for any other menu).
    static CUIFMenu PlaceholderFor(const CUIFToolBar* bar);
    static CUIFToolBar* TargetOfPlaceholder(const CUIFMenu& menu);
    // Replaces the popup bar's items by the target's list.
    static void FillAddRemoveMenu(CUIFPopupMenuBar* bar, CUIFToolBar* target);

    int itemIndex = -1;
    BOOL checked = FALSE;
    BOOL onToolbar = FALSE;
    BOOL separatorAfter = FALSE;
};
