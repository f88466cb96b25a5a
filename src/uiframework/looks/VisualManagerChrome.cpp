// What the looks draw for the chrome that bars draw themselves: caption
// buttons of docking bars, the border lines a bar's style asks for, the text
// colour of status bar panes and the frame of the outlook bar's scroll
// arrows (classic and office looks; the Windows XP look's themed forms are
// in WinXPThemedBars.cpp).

#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/VisualManagerXP.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/bars/StatusBar.h"
#include "uiframework/docking/SizingBarButton.h"
#include "uiframework/foundation/BarStyle.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/GlobalState.h"

#include <QPainter>

namespace {

// The border lines of the style's edges in the given colours; rect shrinks
// by a pixel on each bordered side. extraTop: the two lines along the top of
// a bar that does not dock.
void DrawBorderLines(QPainter* dc, QWidget* bar, QRect& rect, COLORREF leftTop, COLORREF rightBottom, bool extraTop)
{
    const DWORD style = UIFGetBarStyle(bar);
    if (!(style & CBRS_BORDER_ANY))
        return;
    const int w = rect.width(), h = rect.height();
    if (style & CBRS_BORDER_LEFT)
        FillSolidRect(*dc, QRect(0, 0, 1, h - 1), leftTop);
    if (style & CBRS_BORDER_TOP)
        FillSolidRect(*dc, QRect(0, 0, w - 1, 1), leftTop);
    if (style & CBRS_BORDER_RIGHT)
        FillSolidRect(*dc, QRect(rect.right(), 0, 1, h), rightBottom);
    if (style & CBRS_BORDER_BOTTOM)
        FillSolidRect(*dc, QRect(0, rect.bottom(), w - 1, 1), rightBottom);
    if (extraTop && !UIFHasDockContext(bar)) {
        FillSolidRect(*dc, QRect(0, 0, w, 1), theGlobalState.barShadowColor);
        FillSolidRect(*dc, QRect(0, 1, w, 1), theGlobalState.barHighlightColor);
    }
    rect.adjust(style & CBRS_BORDER_LEFT ? 1 : 0, style & CBRS_BORDER_TOP ? 1 : 0,
                style & CBRS_BORDER_RIGHT ? -1 : 0, style & CBRS_BORDER_BOTTOM ? -1 : 0);
}

} // namespace

void CUIFVisualManager::OnDrawCaptionButton(QPainter* dc, CUIFSizingBarButton* button, BOOL horzDock, BOOL expanded,
                                            BOOL disabled)
{
    if (!dc || !button)
        return;
    const QRect rect = button->GetRect();
    const BOOL both = button->pushed && button->focused;
    button->DrawGlyph(dc, both ? rect.translated(2, 2) : rect, horzDock, expanded, disabled);
    const CUIFGlobalState& g = theGlobalState;
    if (both)
        Draw3dRect(*dc, rect, g.barDarkShadowColor, g.barHighlightColor);
    else if (button->pushed || button->focused)
        Draw3dRect(*dc, rect, g.barHighlightColor, g.barDarkShadowColor);
}

void CUIFVisualManager::OnDrawBarBorder(QPainter* dc, QWidget* bar, QRect& rect)
{
    const CUIFGlobalState& g = theGlobalState;
    const COLORREF c = UIFGetBarStyle(bar) & CBRS_BORDER_3D ? g.barHighlightColor : g.barShadowColor;
    DrawBorderLines(dc, bar, rect, c, g.barShadowColor, true);
}

COLORREF CUIFVisualManager::GetStatusBarPaneTextColor(CUIFStatusBar*, const CUIFStatusBarPane* pane)
{
    if (pane && (pane->style & SBPS_DISABLED))
        return theGlobalState.grayTextColor;
    return pane && pane->textColor != COLORREF(-1) ? pane->textColor : theGlobalState.buttonTextColor;
}

void CUIFVisualManager::OnDrawOutlookScrollButtonBorder(QPainter* dc, QRect& rect, CUIFButton* button, UINT state)
{
    if (button)
        button->DrawOwnBorder(dc, rect, state);
}

void CUIFVisualManagerXP::OnDrawBarBorder(QPainter* dc, QWidget* bar, QRect& rect)
{
    const COLORREF face = theGlobalState.barFaceColor;
    DrawBorderLines(dc, bar, rect, face, face, false);
}

void CUIFVisualManagerXP::OnDrawOutlookScrollButtonBorder(QPainter* dc, QRect& rect, CUIFButton* button, UINT)
{
    if (button && (button->IsPushed() || button->IsHighlighted()))
        FrameRect(*dc, rect, theGlobalState.barDarkShadowColor);
}
