#pragma once
// The flat office look: light blended backgrounds instead of the 3-D button
// face, highlighted items as a filled rectangle with a one-pixel frame in the
// selection colour. Its colours are derived from the desktop colours by fixed
// blends and scalings, recomputed by every colour update. The Windows XP look
// derives from it and is this look wherever no desktop theme draws.

#include "uiframework/foundation/VisualManager.h"

#include <QBrush>
#include <QPen>

class CUIFVisualManagerXP : public CUIFVisualManager {
    UIF_DECLARE_DYNCREATE(CUIFVisualManagerXP)
public:
    explicit CUIFVisualManagerXP(BOOL bTemporary = FALSE);

    void OnUpdateSystemColors() override;

    void OnDrawComboDropButton(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                               CUIFToolbarComboBoxButton* button) override;
    void OnDrawComboBorder(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                           CUIFToolbarComboBoxButton* button) override;
    void OnDrawButtonBorder(QPainter* dc, CUIFToolbarButton* button, QRect rect, ButtonDrawState state) override;
    void OnDrawSpinButtons(QPainter* dc, QRect rect, int state, BOOL horizontal, CUIFFlatSpinButton* spin) override;
    COLORREF GetPropListGroupColor(const CUIFPropListOption* grid) override;
    COLORREF GetPropListGroupTextColor(const CUIFPropListOption* grid) override;

    COLORREF OnDrawControlBarCaption(QPainter* dc, QWidget* bar, BOOL active, QRect caption, QRect buttons) override;
    COLORREF OnFillActiveCaption(QPainter* dc, QRect rect, int value) override;
    void OnDrawTearOffCaption(QPainter* dc, QRect rect, BOOL active) override;
    void OnFillBarArea(QPainter* dc, QRect rect) override;
    void OnFillMenuButton(QPainter* dc, QRect rect, CUIFMenuButton* button) override;
    void OnDrawMenuButtonBorder(QPainter* dc, QRect rect, CUIFMenuButton* button) override;
    void OnDrawRaisedFrame(QPainter* dc, QRect rect) override;
    void OnDrawPaneFrame(QPainter* dc, QWidget* wnd, QRect rect) override;
    void OnDrawPaneBorder(QPainter* dc, QWidget* wnd, QRect& rect) override;
    void OnDrawSeparator(QPainter* dc, QWidget* bar, QRect rect, BOOL horizontal) override;
    void OnDrawBarBorder(QPainter* dc, QWidget* bar, QRect& rect) override;
    void OnDrawOutlookScrollButtonBorder(QPainter* dc, QRect& rect, CUIFButton* button, UINT state) override;
    void OnFillColorBarBackground(QPainter* dc, QWidget* bar, QRect rect, BOOL tornOff) override;
    void OnHighlightRarelyUsedMenuItems(QPainter* dc, QRect rect) override;
    void OnDrawMenuSystemButton(QPainter* dc, QRect rect, UINT command, UINT style, BOOL highlighted) override;
    COLORREF OnFillCommandsListBackground(QPainter* dc, QRect rect, BOOL selected = FALSE) override;
    void OnHighlightMenuItem(QPainter* dc, CUIFToolbarButton* item, QRect rect, COLORREF& text) override;
    COLORREF GetHighlightedMenuItemTextColor(CUIFToolbarButton* item) override;
    void OnEraseTabsArea(QPainter* dc, QRect rect, const CUIFTabWnd* tabs) override;
    void OnDrawTab(QPainter* dc, QRect rect, int tab, BOOL active, const CUIFTabWnd* tabs) override;
    void OnFillTab(QPainter* dc, QRect rect, const QBrush& brush, int tab, BOOL active,
                   const CUIFTabWnd* tabs) override;
    void OnEraseTabsButton(QPainter* dc, QRect rect, CUIFButton* button, QWidget* tabs) override;
    void OnDrawTabsButtonBorder(QPainter* dc, QRect& rect, CUIFButton* button, UINT state, QWidget* tabs) override;
    BOOL OnFillOutlookPageButton(CUIFOutlookBarPageButton* button, QPainter* dc, QRect* rect,
                                 COLORREF& text) override;
    BOOL OnDrawOutlookPageButtonBorder(CUIFOutlookBarPageButton* button, QPainter* dc, QRect* rect,
                                       UINT state) override;
    void OnDrawTasksGroupCaption(QPainter* dc, const CUIFTasksCaptionOption& group, BOOL highlighted,
                                 BOOL pushed, BOOL canCollapse) override;
    void OnDrawTask(QPainter* dc, const CUIFTaskOption& task, BOOL highlighted, BOOL selected) override;
    BOOL IsFlatMenuLook() override;
    COLORREF GetToolbarHighlightColor() override;
    int GetMenuImageMargin() override;
    int GetSubmenuOffset() override;
    BOOL IsLook2000Supported() override;
    BOOL HasSizingBarEdges() override;
    // A pane framed in the menu border colour on the bar background.
    virtual void OnDrawFramedPane(QPainter* dc, QWidget* wnd, QRect rect);

    // Fills a highlighted area (the Windows XP look keeps this).
    virtual void OnFillHighlightedArea(QPainter* dc, QRect rect, const QBrush& brush, CUIFToolbarButton* button);
    // The window colour the blends start from.
    virtual COLORREF GetWindowColor() const;

    // Popup menus join the bar button that opened them.
    BOOL connectMenuToButton = TRUE;
    // A bar button casts a shadow under the menu it opened.
    BOOL buttonShadowUnderMenu = TRUE;
    // Tab windows draw a separator after their last tab.
    BOOL separatorAfterLastTab = TRUE;

    // The look's colours (set by OnUpdateSystemColors) and their brushes and pens.
    COLORREF barBackColor = 0, rarelyUsedColumnColor = 0, menuBackColor = 0;
    COLORREF highlightFillColor = 0, highlightPressedColor = 0, checkedFillColor = 0;
    COLORREF inactiveTabTextColor = 0, tabAreaColor = 0, separatorColor = 0;
    COLORREF paneBorderColor = 0, menuBorderColor = 0, highlightFrameColor = 0, gripperColor = 0;
    COLORREF shadowBaseColor = COLORREF(-1);
    QBrush barBackBrush, rarelyUsedColumnBrush, menuBackBrush, highlightFillBrush, highlightPressedBrush;
    QBrush checkedFillBrush, tabAreaBrush;
    QPen separatorPen, highlightFramePen;
};
