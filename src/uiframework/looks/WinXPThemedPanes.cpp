// The Windows XP look where the theme (the application's style) draws:
// menus in the plain system manner, menu push buttons, the outlook bar's page
// buttons and scroll arrows, the tab window's buttons and the tasks pane (the
// explorer-bar class). Without the handle an operation needs it falls back
// to the office look (or, where named, the classic look).

#include "uiframework/looks/WinXPVisualManager.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/Painter.h"
#include "uiframework/looks/LookPaneText.h"
#include "uiframework/looks/WinXPThemeStates.h"
#include "uiframework/bars/MenuPushButton.h"
#include "uiframework/panes/OutlookBar.h"

#include <QPainter>

#include <algorithm>

namespace {

using namespace winxpstate;

} // namespace

// Menus -----------------------------------------------------------------------

void CUIFWinXPVisualManager::OnHighlightMenuItem(QPainter* dc, CUIFToolbarButton* item, QRect rect, COLORREF& text)
{
    if (windowTheme)
        CUIFVisualManager::OnHighlightMenuItem(dc, item, rect, text);
    else
        CUIFVisualManagerXP::OnHighlightMenuItem(dc, item, rect, text);
}

COLORREF CUIFWinXPVisualManager::GetHighlightedMenuItemTextColor(CUIFToolbarButton* item)
{
    return windowTheme ? CUIFVisualManager::GetHighlightedMenuItemTextColor(item)
                       : CUIFVisualManagerXP::GetHighlightedMenuItemTextColor(item);
}

void CUIFWinXPVisualManager::OnHighlightRarelyUsedMenuItems(QPainter* dc, QRect rect)
{
    if (!windowTheme) {
        CUIFVisualManagerXP::OnHighlightRarelyUsedMenuItems(dc, rect);
        return;
    }
    // The image column of the rarely used items, lightened; no frame.
    const int w = CUIFToolBar::GetMenuImageSize().width();
    const int m = GetMenuImageMargin();
    const QRect column(QPoint(rect.left() - 1, rect.top()), QPoint(rect.left() + w + 2 * m, rect.bottom()));
    CUIFPainter(*dc).HighlightRect(column, 94, COLORREF(-1), 0, COLORREF(-1));
}

COLORREF CUIFWinXPVisualManager::OnFillCommandsListBackground(QPainter* dc, QRect rect, BOOL selected)
{
    if (!windowTheme)
        return CUIFVisualManagerXP::OnFillCommandsListBackground(dc, rect, selected);
    const CUIFGlobalState& g = theGlobalState;
    if (selected) {
        dc->fillRect(rect, g.selectionBrush);
        FrameRect(*dc, rect, g.menuTextColor);
        return g.selectionTextColor;
    }
    dc->fillRect(rect, UIFColor(GetSysColor(COLOR_MENU)));
    return GetSysColor(COLOR_MENUTEXT);
}

void CUIFWinXPVisualManager::OnDrawMenuBorder(QPainter* dc, QWidget* menu, QRect rect)
{
    if (windowTheme) {
        CUIFVisualManager::OnDrawMenuBorder(dc, menu, rect);
        return;
    }
    const BOOL connect = connectMenuToButton;
    connectMenuToButton = TRUE;
    CUIFVisualManagerXP::OnDrawMenuBorder(dc, menu, rect);
    connectMenuToButton = connect;
}

// Menu push buttons -------------------------------------------------------------

BOOL CUIFWinXPVisualManager::IsMenuButtonThemed(QWidget* menuButton)
{
    auto* button = dynamic_cast<CUIFMenuButton*>(menuButton);
    return windowTheme && button && !button->GetMenu().items.isEmpty() && button->rightArrow;
}

void CUIFWinXPVisualManager::OnFillMenuButton(QPainter* dc, QRect rect, CUIFMenuButton* button)
{
    if (buttonTheme && button && !button->rightArrow)
        CUIFVisualManager::OnFillMenuButton(dc, rect, button); // the parent's background shows
    else
        CUIFVisualManagerXP::OnFillMenuButton(dc, rect, button);
}

void CUIFWinXPVisualManager::OnDrawMenuButtonBorder(QPainter* dc, QRect rect, CUIFMenuButton* button)
{
    if (!buttonTheme || !button) {
        CUIFVisualManagerXP::OnDrawMenuButtonBorder(dc, rect, button);
        return;
    }
    // A themed menu button (one that opens to the right) is a push button
    // too: the window class's small close button it was once given would
    // show a close mark on a button that opens a menu.
    if (!IsMenuButtonThemed(button))
        theGlobalState.PaintParentBackground(button, dc, &rect);
    UIFDrawThemeBackground(buttonTheme, dc, 1, ButtonThemeState(button), rect, button);
}

// Outlook bar -----------------------------------------------------------------

BOOL CUIFWinXPVisualManager::OnFillOutlookPageButton(CUIFOutlookBarPageButton* button, QPainter* dc, QRect* rect,
                                                     COLORREF& text)
{
    if (!buttonTheme || !button)
        return CUIFVisualManagerXP::OnFillOutlookPageButton(button, dc, rect, text);
    const BOOL highlighted = button->IsHighlighted();
    const int state = (button->IsPushed() && highlighted) || button->IsSelectedPage() ? kPressed
                      : highlighted                                                  ? kHot
                                                                                     : kNormal;
    UIFDrawThemeBackground(buttonTheme, dc, 1, state, rect->adjusted(-1, -1, 1, 1), button);
    return TRUE;
}

BOOL CUIFWinXPVisualManager::OnDrawOutlookPageButtonBorder(CUIFOutlookBarPageButton* button, QPainter* dc,
                                                           QRect* rect, UINT state)
{
    if (buttonTheme)
        return TRUE; // the themed face carries its border
    return CUIFVisualManagerXP::OnDrawOutlookPageButtonBorder(button, dc, rect, state);
}

void CUIFWinXPVisualManager::OnFillOutlookScrollButton(QPainter* dc, QRect rect, CUIFButton* button)
{
    if (!buttonTheme)
        CUIFVisualManagerXP::OnFillOutlookScrollButton(dc, rect, button);
}

void CUIFWinXPVisualManager::OnDrawOutlookScrollButtonBorder(QPainter* dc, QRect& rect, CUIFButton* button,
                                                             UINT state)
{
    if (!buttonTheme || !button) {
        CUIFVisualManagerXP::OnDrawOutlookScrollButtonBorder(dc, rect, button, state);
        return;
    }
    const QRect grown = rect.adjusted(-1, -1, 1, 1);
    dc->fillRect(grown, theGlobalState.barFaceBrush);
    int themeState = 0;
    if (!button->isEnabled())
        themeState = kDisabled;
    else if ((button->IsPushed() && button->IsHighlighted()) || button->isChecked())
        themeState = kPressed;
    else if (button->IsHighlighted())
        themeState = kNormal; // the plain push-button face
    if (themeState != 0)
        UIFDrawThemeBackground(buttonTheme, dc, 1, themeState, grown, button);
}

// Tab windows -----------------------------------------------------------------

void CUIFWinXPVisualManager::OnDrawTabsButtonBorder(QPainter* dc, QRect& rect, CUIFButton* button, UINT state,
                                                    QWidget* tabs)
{
    if (!toolbarTheme || !button) {
        CUIFVisualManagerXP::OnDrawTabsButtonBorder(dc, rect, button, state, tabs);
        return;
    }
    const int themeState = ButtonThemeState(button);
    theGlobalState.PaintParentBackground(button, dc, &rect);
    // Toolbar theme states: 1 normal, 2 hot, 3 pressed, 4 disabled.
    UIFDrawThemeBackground(toolbarTheme, dc, 1, themeState, rect, button);
}

// Tasks pane ------------------------------------------------------------------

void CUIFWinXPVisualManager::OnFillTasksPaneBackground(QPainter* dc, QRect rect)
{
    if (explorerBarTheme)
        UIFDrawThemeBackground(explorerBarTheme, dc, 1, 0, rect);
    else
        dc->fillRect(rect, UIFColor(GetSysColor(COLOR_WINDOW)));
}

void CUIFWinXPVisualManager::OnDrawTasksGroupCaption(QPainter* dc, const CUIFTasksCaptionOption& group,
                                                     BOOL highlighted, BOOL pushed, BOOL canCollapse)
{
    if (!explorerBarTheme) {
        CUIFVisualManagerXP::OnDrawTasksGroupCaption(dc, group, highlighted, pushed, FALSE);
        return;
    }
    if (group.caption.isEmpty())
        return;
    const QRect r = group.captionRect;
    UIFDrawThemeBackground(explorerBarTheme, dc, group.special ? 12 : 8, 0, r);
    UIFDrawTasksCaptionText(dc, group, highlighted, canCollapse,
                            group.special ? GetSysColor(COLOR_WINDOW) : theGlobalState.selectionColor);
    if (!canCollapse)
        return;
    const QRect box(QPoint(std::max(r.left(), r.right() + 1 - r.height()), r.top()), r.bottomRight());
    const int part = group.collapsed ? (group.special ? 11 : 7) : (group.special ? 10 : 6);
    UIFDrawThemeBackground(explorerBarTheme, dc, part, highlighted ? kHot : kNormal, box);
}

void CUIFWinXPVisualManager::OnFillTasksGroupInterior(QPainter* dc, QRect rect, BOOL special)
{
    if (explorerBarTheme)
        UIFDrawThemeBackground(explorerBarTheme, dc, special ? 9 : 5, 0, rect);
    else
        CUIFVisualManagerXP::OnFillTasksGroupInterior(dc, rect, special);
}

void CUIFWinXPVisualManager::OnDrawTasksGroupAreaBorder(QPainter* dc, QRect rect, BOOL special, BOOL noTitle)
{
    // Only a group without a title gets a head-coloured strip on top.
    if (explorerBarTheme && noTitle)
        UIFDrawThemeBackground(explorerBarTheme, dc, special ? 12 : 8, 0, QRect(rect.left(), rect.top(), rect.width(), 1));
}

void CUIFWinXPVisualManager::OnDrawTask(QPainter* dc, const CUIFTaskOption& task, BOOL highlighted,
                                        BOOL selected)
{
    if (!explorerBarTheme) {
        CUIFVisualManagerXP::OnDrawTask(dc, task, highlighted, selected);
        return;
    }
    const CUIFGlobalState& g = theGlobalState;
    if (task.separator) {
        const QRect& r = task.rect;
        UIFDrawThemeBackground(explorerBarTheme, dc, 8, 0, QRect(r.left(), (r.top() + r.y() + r.height()) / 2, r.width(), 1));
        return;
    }
    if (!task.command)
        UIFDrawTaskText(dc, task, g.regularFont, UIFColourOr(task.textColor, GetSysColor(COLOR_WINDOWTEXT)));
    else if (!task.enabled)
        UIFDrawTaskText(dc, task, g.regularFont, UIFColor(g.grayTextColor));
    else if (highlighted)
        UIFDrawTaskText(dc, task, g.underlineFont, UIFColourOr(task.hotTextColor, g.selectionColor));
    else
        UIFDrawTaskText(dc, task, g.regularFont, UIFColourOr(task.textColor, g.selectionColor));
}

void CUIFWinXPVisualManager::OnDrawScrollButtons(QPainter* dc, const QRect& rect, int borderSize, int glyph,
                                                 BOOL highlighted)
{
    // The classic bands, not the office ones.
    CUIFVisualManager::OnDrawScrollButtons(dc, rect, borderSize, glyph, highlighted);
}
