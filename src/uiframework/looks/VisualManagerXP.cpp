#include "uiframework/looks/VisualManagerXP.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/Painter.h"
#include "uiframework/bars/MenuPushButton.h"

#include <QPainter>

#include <algorithm>

UIF_IMPLEMENT_DYNCREATE(CUIFVisualManagerXP, CUIFVisualManager)

namespace {

// Per channel (wa x a + wb x b) / 255, truncating.
COLORREF blend255(COLORREF a, int wa, COLORREF b, int wb)
{
    auto mix = [wa, wb](int x, int y) { return (wa * x + wb * y) / 255; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

QPen onePixelPen(COLORREF c)
{
    QPen pen(UIFColor(c));
    pen.setWidth(1);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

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
    theGlobalState.EnsureInitialised();
    theGlobalState.ReloadSystemColors();
    CUIFVisualManagerXP::OnUpdateSystemColors();
}

COLORREF CUIFVisualManagerXP::GetWindowColor() const
{
    return theGlobalState.windowColor;
}

void CUIFVisualManagerXP::OnUpdateSystemColors()
{
    const CUIFGlobalState& g = theGlobalState;
    if (g.bitsPerPixel < 9 || g.isDarkHighContrast || g.isLightHighContrast) {
        menuBackColor = g.windowColor;
        barBackColor = g.faceColor;
        if (g.isDarkHighContrast) {
            highlightFillColor = highlightPressedColor = checkedFillColor = g.selectionColor;
            rarelyUsedColumnColor = g.faceColor;
        } else {
            highlightFillColor = highlightPressedColor = g.faceColor;
            checkedFillColor = g.windowColor;
            rarelyUsedColumnColor = g.barLightColor;
        }
        inactiveTabTextColor = g.darkShadowColor;
        tabAreaColor = g.faceColor;
        separatorColor = g.shadowColor;
        paneBorderColor = g.shadowColor;
        menuBorderColor = g.darkShadowColor;
        gripperColor = g.shadowColor;
        highlightFrameColor = (g.isDarkHighContrast || g.isLightHighContrast) ? g.darkShadowColor : g.selectionColor;
    } else {
        const COLORREF w = GetWindowColor();
        const COLORREF f = g.barFaceColor;
        menuBackColor = blend255(w, 219, f, 36);
        barBackColor = blend255(f, 215, w, 40);

        double h = 0, s = 0, l = 0;
        RgbToHls(f, &h, &s, &l);
        const double l2 = std::min(1.0, (l + 1.0) * 0.5);
        const double s2 = s >= 0.1 ? std::min(1.0, 2.0 * s) : (s == 0.0 ? 0.0 : std::min(1.0, s + 0.1));
        tabAreaColor = HlsToRgb(h, l2, s2);

        // Dimmer than the active tab's black, yet dark enough to read on the light tab area
        // (55 % of the face gave a grey of contrast 3.6 : 1 there).
        inactiveTabTextColor = ScaleColorByPercent(f, 35);
        rarelyUsedColumnColor = ScaleColorByPercent(barBackColor, 94);

        const COLORREF sel = g.selectionColor;
        const COLORREF m = blend255(sel, 77, menuBackColor, 178);
        double sh = 0, ss = 0, sl = 0;
        RgbToHls(sel, &sh, &ss, &sl);
        if (sl > 0.8) {
            highlightFillColor = ScaleColorByPercent(m, 91);
            highlightPressedColor = ScaleColorByPercent(m, 98);
            highlightFrameColor = ScaleColorByPercent(sel, 84);
        } else {
            highlightFillColor = ScaleColorByPercent(m, 102);
            highlightPressedColor = ScaleColorByPercent(highlightFillColor, 87);
            highlightFrameColor = sel;
        }
        auto sixth = [](int a, int b) { return (a + 5 * b) / 6; };
        checkedFillColor = ScaleColorByPercent(RGB(sixth(GetRValue(sel), GetRValue(menuBackColor)),
                                                   sixth(GetGValue(sel), GetGValue(menuBackColor)),
                                                   sixth(GetBValue(sel), GetBValue(menuBackColor))),
                                               100);
        separatorColor = ScaleColorByFactors(g.barFaceColor, 0.86, 0.86, 0.86);
        paneBorderColor = ScaleColorByPercent(g.barFaceColor, 108);
        menuBorderColor = ScaleColorByPercent(f, 55);
        gripperColor = ScaleColorByPercent(g.barShadowColor, 110);
    }
    barBackBrush = QBrush(UIFColor(barBackColor));
    rarelyUsedColumnBrush = QBrush(UIFColor(rarelyUsedColumnColor));
    menuBackBrush = QBrush(UIFColor(menuBackColor));
    highlightFillBrush = QBrush(UIFColor(highlightFillColor));
    highlightPressedBrush = QBrush(UIFColor(highlightPressedColor));
    checkedFillBrush = QBrush(UIFColor(checkedFillColor));
    tabAreaBrush = QBrush(UIFColor(tabAreaColor));
    separatorPen = onePixelPen(separatorColor);
    shadowBaseColor = COLORREF(-1);
    highlightFramePen = onePixelPen(highlightFrameColor);
}

void CUIFVisualManagerXP::OnFillHighlightedArea(QPainter* dc, QRect rect, const QBrush& brush, CUIFToolbarButton*)
{
    dc->fillRect(rect, brush);
}

void CUIFVisualManagerXP::OnDrawComboDropButton(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped,
                                                BOOL highlighted, CUIFToolbarComboBoxButton*)
{
    const CUIFGlobalState& g = theGlobalState;
    int glyph = disabled ? 1 : 0;
    if (dropped || highlighted) {
        OnFillHighlightedArea(dc, rect, dropped ? highlightPressedBrush : highlightFillBrush, nullptr);
        dc->fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), UIFColor(highlightFrameColor));
        if (dropped)
            glyph = 28;
    } else {
        dc->fillRect(rect, g.barFaceBrush);
        FrameRect(*dc, rect, g.barHighlightColor);
    }
    CUIFMenuGlyphs::DrawCentered(dc, glyph, rect);
}

void CUIFVisualManagerXP::OnDrawButtonBorder(QPainter* dc, CUIFToolbarButton*, QRect rect, ButtonDrawState state)
{
    if (state != ButtonDrawPressed && state != ButtonDrawHighlighted)
        return;
    FrameRect(*dc, rect, highlightFrameColor);
}

void CUIFVisualManagerXP::OnDrawSpinButtons(QPainter* dc, QRect rect, int state, BOOL horizontal,
                                            CUIFFlatSpinButton*)
{
    const CUIFGlobalState& g = theGlobalState;
    QRect halves[2];
    SpinHalves(rect, horizontal, halves);
    const int pressed = (state & 3) - 1;
    const int hot = (state & 4) ? 0 : ((state & 8) ? 1 : -1);
    // Left and right arrows for a horizontal spin, up and down for a vertical one.
    const int glyphs[2] = {horizontal ? CUIFMenuGlyphs::kArrowLeft : CUIFMenuGlyphs::kArrowUp,
                           horizontal ? CUIFMenuGlyphs::kArrowRight : CUIFMenuGlyphs::kArrowDown};
    for (int i = 0; i < 2; ++i) {
        if (i == pressed) {
            OnFillHighlightedArea(dc, halves[i], highlightPressedBrush, nullptr);
        } else if (i == hot) {
            OnFillHighlightedArea(dc, halves[i], highlightFillBrush, nullptr);
        } else {
            dc->fillRect(halves[i], g.barFaceBrush);
            FrameRect(*dc, halves[i], g.barHighlightColor);
        }
        CUIFMenuGlyphs::DrawCentered(dc, glyphs[i] + ((state & 16) ? 1 : 0), halves[i]);
    }
    if (hot >= 0)
        FrameRect(*dc, halves[hot], highlightFrameColor);
}

COLORREF CUIFVisualManagerXP::GetPropListGroupColor(const CUIFPropListOption* grid)
{
    if (theGlobalState.bitsPerPixel <= 8)
        return CUIFVisualManager::GetPropListGroupColor(grid);
    const bool bar = grid && grid->controlBarColors;
    return ScaleColorByPercent(bar ? theGlobalState.barFaceColor : theGlobalState.faceColor, 94);
}

COLORREF CUIFVisualManagerXP::GetPropListGroupTextColor(const CUIFPropListOption* grid)
{
    const bool bar = grid && grid->controlBarColors;
    return bar ? theGlobalState.barShadowColor : theGlobalState.shadowColor;
}

COLORREF CUIFVisualManagerXP::OnDrawControlBarCaption(QPainter* dc, QWidget*, BOOL active, QRect caption, QRect)
{
    const CUIFGlobalState& g = theGlobalState;
    caption.adjust(0, 1, 0, -1);
    if (active)
        caption.adjust(-1, -1, 1, 1);
    dc->save();
    dc->setRenderHint(QPainter::Antialiasing, false);
    dc->setPen(onePixelPen(active ? g.barLightColor : g.barShadowColor));
    dc->setBrush(active ? g.activeCaptionBrush : g.barFaceBrush);
    // A rectangle with corners rounded by one pixel.
    dc->drawRoundedRect(caption.adjusted(0, 0, -1, -1), 1, 1);
    dc->restore();
    return active ? g.captionTextColor : g.barTextColor;
}

COLORREF CUIFVisualManagerXP::OnFillActiveCaption(QPainter* dc, QRect rect, int)
{
    dc->fillRect(rect, highlightFillBrush);
    return theGlobalState.barTextColor;
}

void CUIFVisualManagerXP::OnDrawTearOffCaption(QPainter* dc, QRect rect, BOOL active)
{
    const CUIFGlobalState& g = theGlobalState;
    dc->fillRect(rect, menuBackBrush);
    rect.adjust(1, 1, -1, -1);
    OnFillHighlightedArea(dc, rect, active ? highlightFillBrush : barBackBrush, nullptr);
    // The grip band: a horizontal stripe pattern in the middle.
    const int band = std::max(20, 2 * 16);
    QRect grip(rect.center().x() - band / 2, rect.top() + (active ? 2 : 1), band,
               rect.height() - (active ? 4 : 2));
    dc->fillRect(grip, UIFColor(active ? highlightFillColor : barBackColor));
    dc->fillRect(grip, QBrush(UIFColor(active ? g.barDarkShadowColor : g.barShadowColor), Qt::HorPattern));
    if (active)
        FrameRect(*dc, rect, g.barDarkShadowColor);
}

void CUIFVisualManagerXP::OnFillBarArea(QPainter* dc, QRect rect)
{
    dc->fillRect(rect, menuBackBrush);
}

void CUIFVisualManagerXP::OnDrawRaisedFrame(QPainter* dc, QRect rect)
{
    FrameRect(*dc, rect, menuBorderColor);
    rect.adjust(1, 1, -1, -1);
    FrameRect(*dc, rect, menuBackColor);
}

void CUIFVisualManagerXP::OnDrawFramedPane(QPainter* dc, QWidget*, QRect rect)
{
    dc->fillRect(rect, barBackBrush);
    FrameRect(*dc, rect, menuBorderColor);
}

void CUIFVisualManagerXP::OnDrawPaneFrame(QPainter* dc, QWidget*, QRect rect)
{
    FrameRect(*dc, rect, theGlobalState.barShadowColor);
    rect.adjust(1, 1, -1, -1);
    FrameRect(*dc, rect, theGlobalState.barFaceColor);
}

void CUIFVisualManagerXP::OnDrawPaneBorder(QPainter* dc, QWidget*, QRect& rect)
{
    FrameRect(*dc, rect, theGlobalState.barFaceColor);
}

void CUIFVisualManagerXP::OnDrawSeparator(QPainter* dc, QWidget*, QRect rect, BOOL horizontal)
{
    dc->save();
    dc->setPen(separatorPen);
    const int x1 = rect.left(), x2 = rect.left() + rect.width(), y1 = rect.top(), y2 = rect.top() + rect.height();
    if (horizontal) {
        const int x = (x1 + x2) / 2;
        dc->drawLine(x, y1, x, y2 - 2);
    } else {
        const int y = (y1 + y2) / 2;
        dc->drawLine(x1, y, x2 - 1, y);
    }
    dc->restore();
}

void CUIFVisualManagerXP::OnFillColorBarBackground(QPainter* dc, QWidget*, QRect rect, BOOL tornOff)
{
    // A torn-off bar has the toolbars' background, popup content the menus'.
    dc->fillRect(rect, tornOff ? barBackBrush : menuBackBrush);
}

void CUIFVisualManagerXP::OnHighlightRarelyUsedMenuItems(QPainter* dc, QRect rect)
{
    rect.setLeft(rect.left() - 1);
    rect.setWidth(16 + 2 * GetMenuImageMargin() + 2);
    dc->fillRect(rect, rarelyUsedColumnBrush);
}

BOOL CUIFVisualManagerXP::IsFlatMenuLook()
{
    return TRUE;
}

COLORREF CUIFVisualManagerXP::GetToolbarHighlightColor()
{
    return highlightFillColor;
}

int CUIFVisualManagerXP::GetMenuImageMargin()
{
    return 3;
}

int CUIFVisualManagerXP::GetSubmenuOffset()
{
    return 0;
}

BOOL CUIFVisualManagerXP::IsLook2000Supported()
{
    return FALSE;
}

BOOL CUIFVisualManagerXP::HasSizingBarEdges()
{
    return FALSE;
}

void CUIFVisualManagerXP::OnDrawMenuSystemButton(QPainter* dc, QRect rect, UINT command, UINT style,
                                                 BOOL highlighted)
{
    int glyph;
    switch (command) {
    case 0xF020: glyph = CUIFMenuGlyphs::kMinimize; break;
    case 0xF120: glyph = CUIFMenuGlyphs::kRestore; break;
    case 0xF060: glyph = CUIFMenuGlyphs::kClose; break;
    default: return;
    }
    const bool disabled = (style & TBBS_DISABLED) != 0;
    const bool pressed = (style & TBBS_PRESSED) != 0;
    if (disabled)
        ++glyph;
    else if (highlighted && pressed)
        glyph = 29 + (glyph - CUIFMenuGlyphs::kMinimize) / 2; // 29, 30, 31: in the selection text colour
    if (highlighted && !disabled) {
        OnFillHighlightedArea(dc, rect, pressed ? highlightPressedBrush : highlightFillBrush, nullptr);
        FrameRect(*dc, rect, highlightFrameColor);
    }
    CUIFMenuGlyphs::DrawCentered(dc, glyph, rect);
}

COLORREF CUIFVisualManagerXP::OnFillCommandsListBackground(QPainter* dc, QRect rect, BOOL selected)
{
    if (selected) {
        if (fillAllButtonInteriors)
            rect.setLeft(0);
        OnFillHighlightedArea(dc, rect, highlightFillBrush, nullptr);
        FrameRect(*dc, rect, highlightFrameColor);
        const bool dark = GetRValue(highlightFillColor) < 129 || GetGValue(highlightFillColor) < 129 ||
                          GetBValue(highlightFillColor) < 129;
        return dark ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    dc->fillRect(rect, menuBackBrush);
    // The image column (a menu image is 16 pixels wide).
    dc->fillRect(QRect(rect.left(), rect.top(), GetMenuImageMargin() + 16 + 2, rect.height()), barBackBrush);
    return theGlobalState.barTextColor;
}

void CUIFVisualManagerXP::OnHighlightMenuItem(QPainter* dc, CUIFToolbarButton* item, QRect rect, COLORREF& text)
{
    rect.adjust(1, 0, -1, 0);
    const bool disabled = item && (item->nStyle & TBBS_DISABLED);
    OnFillHighlightedArea(dc, rect, disabled ? menuBackBrush : highlightFillBrush, item);
    FrameRect(*dc, rect, highlightFrameColor);
    text = GetHighlightedMenuItemTextColor(item);
}

COLORREF CUIFVisualManagerXP::GetHighlightedMenuItemTextColor(CUIFToolbarButton* item)
{
    if (item && (item->nStyle & TBBS_DISABLED))
        return theGlobalState.grayTextColor;
    // White on a dark highlight, black on a light one.
    const bool dark = GetRValue(highlightFillColor) <= 128 || GetGValue(highlightFillColor) <= 128 ||
                      GetBValue(highlightFillColor) <= 128;
    return dark ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

void CUIFVisualManagerXP::OnFillMenuButton(QPainter* dc, QRect rect, CUIFMenuButton* button)
{
    const BOOL pushed = button->isDown();
    const BOOL hot = button->IsHighlighted();
    if (pushed && hot)
        dc->fillRect(rect, UIFColor(highlightPressedColor));
    else if (pushed || hot)
        dc->fillRect(rect, UIFColor(highlightFillColor));
    else
        CUIFVisualManager::OnFillMenuButton(dc, rect, button);
}

void CUIFVisualManagerXP::OnDrawMenuButtonBorder(QPainter* dc, QRect rect, CUIFMenuButton* button)
{
    if (button->IsHighlighted() || button->isDown() || button->rightArrow) {
        dc->setPen(UIFColor(highlightFrameColor));
        dc->setBrush(Qt::NoBrush);
        dc->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void CUIFVisualManagerXP::OnDrawComboBorder(QPainter* dc, QRect rect, BOOL, BOOL dropped, BOOL highlighted,
                                            CUIFToolbarComboBoxButton*)
{
    // A dropped or hot box: one frame in the highlight frame colour, inside the rectangle.
    if (dropped || highlighted)
        FrameRect(*dc, rect.adjusted(1, 1, -1, -1), highlightFrameColor);
}
