#pragma once
// The look in which the program shows every framework window: the desktop
// theme's parts (the application's QStyle, when a theme style is chosen:
// ThemeParts.h) where the theme has them, the office look where it has not.
// Each operation tests the one theme handle it needs; without it the office
// look draws (or the classic look, where the operation says so). With the
// theme open, menus are drawn in the plain system manner. The application
// makes it the default class at start-up; the first drawing request makes it
// and the library clean-up deletes it.
//
// The themed operations are in looks/WinXPThemedBars.cpp and
// looks/WinXPThemedPanes.cpp.

#include "uiframework/looks/VisualManagerXP.h"

class CUIFWinXPVisualManager : public CUIFVisualManagerXP {
    UIF_DECLARE_DYNCREATE(CUIFWinXPVisualManager)
public:
    explicit CUIFWinXPVisualManager(BOOL bTemporary = FALSE);

    // The office colours, then the handles reopened (a style change shows),
    // the shadow-image choice and the toolbar theme's text colour for bars.
    void OnUpdateSystemColors() override;
    // TRUE only while the window theme is open.
    BOOL IsWinXPThemeOpen() override;
    BOOL IsFlatMenuLook() override;
    int GetSubmenuOffset() override;
    QSize GetButtonExtraBorder() override;
    BOOL AlwaysHotTrackTabs() override;
    BOOL IsMenuButtonThemed(QWidget* menuButton) override;

    // Bars, buttons, captions and status bars.
    void OnFillBarBackground(QPainter* dc, QWidget* bar, QRect client, QRect clip, BOOL nonClient = FALSE) override;
    void OnDrawBarBorder(QPainter* dc, QWidget* bar, QRect& rect) override;
    void OnDrawBarGripper(QPainter* dc, QRect gripper, BOOL horizontal, QWidget* bar) override;
    void OnDrawSeparator(QPainter* dc, QWidget* bar, QRect rect, BOOL horizontal) override;
    void OnDrawButtonSeparator(QPainter* dc, CUIFToolbarButton* button, QRect rect, ButtonDrawState state,
                               BOOL horizontal) override;
    void OnFillButtonInterior(QPainter* dc, CUIFToolbarButton* button, QRect rect, ButtonDrawState state) override;
    void OnDrawButtonBorder(QPainter* dc, CUIFToolbarButton* button, QRect rect, ButtonDrawState state) override;
    COLORREF GetToolbarButtonTextColor(CUIFToolbarButton* button, ButtonDrawState state) override;
    void OnDrawCaptionButton(QPainter* dc, CUIFSizingBarButton* button, BOOL horzDock, BOOL expanded,
                             BOOL disabled) override;
    void OnDrawMenuSystemButton(QPainter* dc, QRect rect, UINT command, UINT style, BOOL highlighted) override;
    void OnDrawStatusBarPaneBorder(QPainter* dc, CUIFStatusBar* bar, QRect pane, UINT id, UINT style) override;
    void OnDrawStatusBarProgress(QPainter* dc, CUIFStatusBar* bar, QRect progress, int total, int current,
                                 COLORREF barColor, COLORREF barEnd, COLORREF textColor, BOOL showText) override;
    void OnDrawStatusBarSizeBox(QPainter* dc, CUIFStatusBar* bar, QRect rect) override;

    // Controls.
    void OnDrawComboDropButton(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                               CUIFToolbarComboBoxButton* button) override;
    void OnDrawComboBorder(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                           CUIFToolbarComboBoxButton* button) override;
    void OnDrawEditBorder(QPainter* dc, QRect rect, BOOL disabled, BOOL highlighted,
                          CUIFToolbarEditBoxButton* button) override;
    void OnDrawControlBorder(QPainter* dc, QWidget* control) override;
    void OnDrawSpinButtons(QPainter* dc, QRect rect, int state, BOOL horizontal, CUIFFlatSpinButton* spin) override;
    void OnDrawExpandingBox(QPainter* dc, QRect rect, BOOL opened, COLORREF box) override;
    void OnDrawHeaderCtrlBorder(const CUIFHeaderCtrlOption* header, QPainter* dc, QRect& rect, BOOL pressed,
                                BOOL highlighted) override;
    void OnDrawHeaderCtrlSortArrow(const CUIFHeaderCtrlOption* header, QPainter* dc, QRect& rect, BOOL up) override;

    // Menus and menu push buttons.
    void OnHighlightMenuItem(QPainter* dc, CUIFToolbarButton* item, QRect rect, COLORREF& text) override;
    COLORREF GetHighlightedMenuItemTextColor(CUIFToolbarButton* item) override;
    void OnHighlightRarelyUsedMenuItems(QPainter* dc, QRect rect) override;
    COLORREF OnFillCommandsListBackground(QPainter* dc, QRect rect, BOOL selected = FALSE) override;
    void OnDrawMenuBorder(QPainter* dc, QWidget* menu, QRect rect) override;
    void OnFillMenuButton(QPainter* dc, QRect rect, CUIFMenuButton* button) override;
    void OnDrawMenuButtonBorder(QPainter* dc, QRect rect, CUIFMenuButton* button) override;

    // Outlook bars, tab windows' buttons and tasks panes.
    BOOL OnFillOutlookPageButton(CUIFOutlookBarPageButton* button, QPainter* dc, QRect* rect,
                                 COLORREF& text) override;
    BOOL OnDrawOutlookPageButtonBorder(CUIFOutlookBarPageButton* button, QPainter* dc, QRect* rect,
                                       UINT state) override;
    void OnFillOutlookScrollButton(QPainter* dc, QRect rect, CUIFButton* button) override;
    void OnDrawOutlookScrollButtonBorder(QPainter* dc, QRect& rect, CUIFButton* button, UINT state) override;
    void OnDrawTabsButtonBorder(QPainter* dc, QRect& rect, CUIFButton* button, UINT state, QWidget* tabs) override;
    void OnFillTasksPaneBackground(QPainter* dc, QRect rect) override;
    void OnDrawTasksGroupCaption(QPainter* dc, const CUIFTasksCaptionOption& group, BOOL highlighted,
                                 BOOL pushed, BOOL canCollapse) override;
    void OnFillTasksGroupInterior(QPainter* dc, QRect rect, BOOL special = FALSE) override;
    void OnDrawTasksGroupAreaBorder(QPainter* dc, QRect rect, BOOL special = FALSE, BOOL noTitle = FALSE) override;
    void OnDrawTask(QPainter* dc, const CUIFTaskOption& task, BOOL highlighted, BOOL selected) override;
    void OnDrawScrollButtons(QPainter* dc, const QRect& rect, int borderSize, int glyph, BOOL highlighted) override;
};
