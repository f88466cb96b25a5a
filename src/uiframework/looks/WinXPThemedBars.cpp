// The Windows XP look where the theme (the application's style) draws: bars
// and grippers, toolbar buttons, caption and system buttons, status bars,
// combo boxes, edit fields, control frames, spin buttons, tree boxes and
// header items. Each operation tests the one handle it needs and falls back
// to the office look (or, where named, the classic look) without it.

#include "uiframework/looks/WinXPVisualManager.h"
#include "uiframework/looks/WinXPThemeStates.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/bars/CaptionBar.h"
#include "uiframework/bars/StatusBar.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/docking/SizingBarButton.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/bars/PopupMenuBar.h"
#include "uiframework/bars/ToolbarMenuButton.h"
#include "uiframework/panes/OutlookBarButton.h"

#include <QPainter>

namespace {

using namespace winxpstate;

BOOL Draw(HTHEME theme, QPainter* dc, int part, int state, const QRect& rect, const QWidget* widget = nullptr)
{
    return UIFDrawThemeBackground(theme, dc, part, state, rect, widget);
}

} // namespace

void CUIFWinXPVisualManager::OnUpdateSystemColors()
{
    CUIFVisualManagerXP::OnUpdateSystemColors();
    // The theme may have changed with the colours.
    OpenThemeHandles();
    // Without a theme, images are drawn the office way and need their shadows.
    prepareShadowImages = IsWinXPThemeOpen() ? FALSE : TRUE;
    // The toolbar theme's text colour is the bars' until the colours reload.
    COLORREF text = 0;
    if (toolbarTheme && UIFGetThemeColor(toolbarTheme, 1, 0, TMT_TEXTCOLOR, &text))
        theGlobalState.barTextColor = text;
}

void CUIFWinXPVisualManager::OnFillBarBackground(QPainter* dc, QWidget* bar, QRect client, QRect clip, BOOL nonClient)
{
    if (statusTheme && dynamic_cast<CUIFStatusBar*>(bar)) {
        Draw(statusTheme, dc, 0, 0, client, bar);
        return;
    }
    if (!rebarTheme || dynamic_cast<CUIFCaptionBar*>(bar)) {
        CUIFVisualManagerXP::OnFillBarBackground(dc, bar, client, clip, nonClient);
        return;
    }
    if (dynamic_cast<CUIFPopupMenuBar*>(bar))
        dc->fillRect(client, UIFColor(GetSysColor(COLOR_MENU)));
    else if (dynamic_cast<CUIFSizingControlBar*>(bar))
        dc->fillRect(client, theGlobalState.barFaceBrush);
    else
        DrawRebarWinXP(dc, bar, client);
}

void CUIFWinXPVisualManager::OnDrawBarBorder(QPainter* dc, QWidget* bar, QRect& rect)
{
    // Always the classic lines, never the office ones.
    CUIFVisualManager::OnDrawBarBorder(dc, bar, rect);
}

void CUIFWinXPVisualManager::OnDrawBarGripper(QPainter* dc, QRect rect, BOOL horizontal, QWidget* bar)
{
    if (!rebarTheme) {
        CUIFVisualManagerXP::OnDrawBarGripper(dc, rect, horizontal, bar);
        return;
    }
    const bool sizing = dynamic_cast<CUIFSizingControlBar*>(bar) != nullptr;
    const bool horz = sizing ? !horizontal : horizontal;
    if (sizing) {
        // A sizing bar writes its caption into the gripper first.
        dc->save();
        dc->setPen(UIFColor(theGlobalState.barTextColor));
        dc->setFont(theGlobalState.regularFont);
        const QString caption = QLatin1Char(' ') + bar->windowTitle() + QLatin1Char(' ');
        const QFontMetrics fm = dc->fontMetrics();
        const int width = fm.horizontalAdvance(caption);
        if (horz) {
            dc->drawText(QRect(rect.left(), rect.top() + (rect.height() - fm.height() - 1) / 2, rect.width(),
                               rect.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
            rect.setLeft(rect.left() + width + 5);
        } else {
            dc->translate(rect.right() - (rect.width() - fm.height() + 1) / 2, rect.top());
            dc->rotate(90);
            dc->drawText(QPoint(0, fm.ascent()), caption);
            rect.setTop(rect.top() + width + 5);
        }
        dc->restore();
    }
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    if (horz) {
        rect.adjust(2, 2, 2, -2);
        if (!sizing)
            rect.setWidth(6);
    } else {
        rect.adjust(2, 2, -2, 2);
        if (!sizing)
            rect.setHeight(6);
    }
    Draw(rebarTheme, dc, horz ? 1 : 2, 0, rect, bar);
}

void CUIFWinXPVisualManager::OnDrawSeparator(QPainter* dc, QWidget* bar, QRect rect, BOOL horizontal)
{
    if (!toolbarTheme) {
        CUIFVisualManagerXP::OnDrawSeparator(dc, bar, rect, horizontal);
        return;
    }
    Draw(toolbarTheme, dc, horizontal ? 5 : 6, 0, rect, bar);
}

void CUIFWinXPVisualManager::OnDrawButtonSeparator(QPainter* dc, CUIFToolbarButton* button, QRect rect,
                                                   ButtonDrawState state, BOOL horizontal)
{
    if (!toolbarTheme) {
        CUIFVisualManagerXP::OnDrawButtonSeparator(dc, button, rect, state, horizontal);
        return;
    }
    Draw(toolbarTheme, dc, horizontal ? 5 : 6, 0, rect.adjusted(-2, -2, 2, 2));
}

void CUIFWinXPVisualManager::OnFillButtonInterior(QPainter* dc, CUIFToolbarButton* button, QRect rect,
                                                  ButtonDrawState state)
{
    if (!toolbarTheme || !button) {
        CUIFVisualManagerXP::OnFillButtonInterior(dc, button, rect, state);
        return;
    }
    // A popup menu's items are filled only while highlighted or pressed.
    if (state == ButtonDrawRegular && dynamic_cast<CUIFToolbarMenuButton*>(button)
        && dynamic_cast<CUIFPopupMenuBar*>(button->GetParentBar()))
        return;
    int themeState = kNormal;
    if (button->nStyle & TBBS_DISABLED)
        themeState = kDisabled;
    else if ((button->nStyle & TBBS_PRESSED) && state == ButtonDrawHighlighted)
        themeState = kPressed;
    else if (button->nStyle & TBBS_CHECKED)
        themeState = state == ButtonDrawHighlighted ? 6 : 5;
    else if (state == ButtonDrawHighlighted)
        themeState = kHot;
    Draw(toolbarTheme, dc, 1, themeState, rect);
}

void CUIFWinXPVisualManager::OnDrawButtonBorder(QPainter* dc, CUIFToolbarButton* button, QRect rect,
                                                ButtonDrawState state)
{
    // The themed interior carries the border.
    if (!toolbarTheme)
        CUIFVisualManagerXP::OnDrawButtonBorder(dc, button, rect, state);
}

COLORREF CUIFWinXPVisualManager::GetToolbarButtonTextColor(CUIFToolbarButton* button, ButtonDrawState state)
{
    if (toolbarTheme && !dynamic_cast<CUIFOutlookButton*>(button))
        return CUIFVisualManager::GetToolbarButtonTextColor(button, state);
    return CUIFVisualManagerXP::GetToolbarButtonTextColor(button, state);
}

void CUIFWinXPVisualManager::OnDrawCaptionButton(QPainter* dc, CUIFSizingBarButton* button, BOOL horzDock,
                                                 BOOL expanded, BOOL disabled)
{
    if (!buttonTheme || !windowTheme || !button) {
        CUIFVisualManagerXP::OnDrawCaptionButton(dc, button, horzDock, expanded, disabled);
        return;
    }
    const int state = disabled                            ? kDisabled
                      : button->pushed && button->focused ? kPressed
                      : button->focused                   ? kHot
                                                          : kNormal;
    const QRect rect = button->GetRect();
    if (button->hit == CUIFSizingBarButton::kHide) {
        Draw(windowTheme, dc, 19, state, rect);
        return;
    }
    Draw(buttonTheme, dc, 1, state, rect);
    dc->setPen(Qt::black);
    button->DrawGlyph(dc, rect, horzDock, expanded, disabled);
}

void CUIFWinXPVisualManager::OnDrawMenuSystemButton(QPainter* dc, QRect rect, UINT command, UINT style,
                                                    BOOL highlighted)
{
    if (!windowTheme) {
        CUIFVisualManagerXP::OnDrawMenuSystemButton(dc, rect, command, style, highlighted);
        return;
    }
    const int part = command == 0xF020 ? 16 : command == 0xF060 ? 20 : command == 0xF120 ? 22 : 0;
    if (part == 0)
        return;
    int state = highlighted ? kHot : kNormal;
    if (style & TBBS_DISABLED)
        state = kDisabled;
    else if (style & TBBS_PRESSED)
        state = highlighted ? kPressed : kNormal;
    Draw(windowTheme, dc, part, state, rect);
}

void CUIFWinXPVisualManager::OnDrawStatusBarPaneBorder(QPainter* dc, CUIFStatusBar* bar, QRect pane, UINT id,
                                                       UINT style)
{
    if (!statusTheme) {
        CUIFVisualManagerXP::OnDrawStatusBarPaneBorder(dc, bar, pane, id, style);
        return;
    }
    if (!(style & SBPS_NOBORDERS))
        Draw(statusTheme, dc, 1, 0, pane, bar);
}

void CUIFWinXPVisualManager::OnDrawStatusBarProgress(QPainter* dc, CUIFStatusBar* bar, QRect progress, int total,
                                                     int current, COLORREF barColor, COLORREF barEnd,
                                                     COLORREF textColor, BOOL showText)
{
    if (!DrawStatusBarProgressWinXP(dc, bar, progress, total, current, barColor, barEnd, textColor, showText))
        CUIFVisualManager::OnDrawStatusBarProgress(dc, bar, progress, total, current, barColor, barEnd, textColor,
                                                   showText);
}

void CUIFWinXPVisualManager::OnDrawStatusBarSizeBox(QPainter* dc, CUIFStatusBar* bar, QRect rect)
{
    if (!scrollBarTheme) {
        CUIFVisualManager::OnDrawStatusBarSizeBox(dc, bar, rect);
        return;
    }
    Draw(scrollBarTheme, dc, 10, 1, rect, bar);
}

void CUIFWinXPVisualManager::OnDrawComboDropButton(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped,
                                                   BOOL highlighted, CUIFToolbarComboBoxButton* button)
{
    if (!comboBoxTheme) {
        CUIFVisualManagerXP::OnDrawComboDropButton(dc, rect, disabled, dropped, highlighted, button);
        return;
    }
    const int state = disabled ? kDisabled : dropped ? kPressed : highlighted ? kHot : kNormal;
    Draw(comboBoxTheme, dc, 1, state, rect);
}

void CUIFWinXPVisualManager::OnDrawComboBorder(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped,
                                               BOOL highlighted, CUIFToolbarComboBoxButton* button)
{
    if (!windowTheme) {
        CUIFVisualManagerXP::OnDrawComboBorder(dc, rect, disabled, dropped, highlighted, button);
        return;
    }
    if (dropped || highlighted)
        FrameRect(*dc, rect.adjusted(1, 1, -1, -1), GetSysColor(COLOR_HIGHLIGHT));
}

void CUIFWinXPVisualManager::OnDrawEditBorder(QPainter* dc, QRect rect, BOOL disabled, BOOL highlighted,
                                              CUIFToolbarEditBoxButton* button)
{
    if (!windowTheme) {
        CUIFVisualManagerXP::OnDrawEditBorder(dc, rect, disabled, highlighted, button);
        return;
    }
    if (highlighted)
        FrameRect(*dc, rect, GetSysColor(COLOR_HIGHLIGHT));
}

void CUIFWinXPVisualManager::OnDrawControlBorder(QPainter* dc, QWidget* control)
{
    COLORREF border = 0;
    if (!comboBoxTheme || !control || !UIFGetThemeColor(comboBoxTheme, 5, 0, TMT_BORDERCOLOR, &border)) {
        CUIFVisualManager::OnDrawControlBorder(dc, control);
        return;
    }
    const QRect r(QPoint(0, 0), control->size());
    FrameRect(*dc, r, border);
    FrameRect(*dc, r.adjusted(1, 1, -1, -1), theGlobalState.windowColor);
}

void CUIFWinXPVisualManager::OnDrawSpinButtons(QPainter* dc, QRect rect, int state, BOOL horizontal,
                                               CUIFFlatSpinButton* spin)
{
    if (!spinTheme) {
        CUIFVisualManagerXP::OnDrawSpinButtons(dc, rect, state, horizontal, spin);
        return;
    }
    const int mid = (rect.top() + rect.y() + rect.height()) / 2;
    const QRect first(QPoint(rect.left(), rect.top()), QPoint(rect.right(), mid - 2));
    const QRect second(QPoint(rect.left(), mid), rect.bottomRight());
    const int firstState = state & 0x10 ? kDisabled : state & 1 ? kPressed : state & 4 ? kHot : kNormal;
    const int secondState = state & 0x10 ? kDisabled : state & 2 ? kPressed : state & 8 ? kHot : kNormal;
    Draw(spinTheme, dc, horizontal ? 3 : 1, firstState, first);
    Draw(spinTheme, dc, horizontal ? 4 : 2, secondState, second);
}

void CUIFWinXPVisualManager::OnDrawExpandingBox(QPainter* dc, QRect rect, BOOL opened, COLORREF box)
{
    if (!treeViewTheme) {
        CUIFVisualManager::OnDrawExpandingBox(dc, rect, opened, box);
        return;
    }
    Draw(treeViewTheme, dc, 2, opened ? 2 : 1, rect);
}

void CUIFWinXPVisualManager::OnDrawHeaderCtrlBorder(const CUIFHeaderCtrlOption* header, QPainter* dc, QRect& rect,
                                                    BOOL pressed, BOOL highlighted)
{
    if (!headerTheme) {
        CUIFVisualManager::OnDrawHeaderCtrlBorder(header, dc, rect, pressed, highlighted);
        return;
    }
    Draw(headerTheme, dc, 1, pressed ? kPressed : highlighted ? kHot : kNormal, rect);
}

void CUIFWinXPVisualManager::OnDrawHeaderCtrlSortArrow(const CUIFHeaderCtrlOption* header, QPainter* dc, QRect& rect, BOOL up)
{
    if (!headerTheme) {
        CUIFVisualManager::OnDrawHeaderCtrlSortArrow(header, dc, rect, up);
        return;
    }
    // A filled triangle in the shadow colour.
    const int left = rect.left(), right = rect.x() + rect.width(), top = rect.top(), bottom = rect.y() + rect.height();
    const int middle = (left + right) / 2;
    const QPoint points[3] = {up ? QPoint(left, bottom) : QPoint(left, top), up ? QPoint(middle, top) : QPoint(middle, bottom),
                              up ? QPoint(right, bottom) : QPoint(right, top)};
    dc->save();
    dc->setPen(Qt::NoPen);
    dc->setBrush(UIFColor(theGlobalState.barShadowColor));
    dc->drawPolygon(points, 3);
    dc->restore();
}
