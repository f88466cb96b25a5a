#include "uiframework/docking/SizingBarButton.h"

#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/VisualManager.h"

#include <QPainter>

QSize CUIFSizingBarButton::GetFullSize()
{
    CUIFMenuGlyphs::Initialize();
    return QSize(CUIFMenuGlyphs::kCell + 5, CUIFMenuGlyphs::kCell + 5);
}

int CUIFSizingBarButton::GlyphIndex(BOOL horzDock, BOOL expanded, BOOL disabled, BOOL light) const
{
    if (hit == kHide)
        return light ? 31 : CUIFMenuGlyphs::kClose;
    if (hit == kPin) {
        // The pin of a roll-up frame (horzDock: rolled up; expanded: it
        // rolls up by itself): left while automatic, else down while rolled
        // up and up while open.
        if (expanded)
            return light ? 43 : CUIFMenuGlyphs::kArrowLeft;
        return horzDock ? (light ? CUIFMenuGlyphs::kArrowDownSelected : CUIFMenuGlyphs::kArrowDown)
                        : (light ? 44 : CUIFMenuGlyphs::kArrowUp);
    }
    if (disabled)
        return light ? 17 : 3;
    if (horzDock)
        return expanded ? (light ? CUIFMenuGlyphs::kArrowRightSelected : CUIFMenuGlyphs::kArrowRight)
                        : (light ? 43 : CUIFMenuGlyphs::kArrowLeft);
    return expanded ? (light ? 44 : CUIFMenuGlyphs::kArrowUp)
                    : (light ? CUIFMenuGlyphs::kArrowDownSelected : CUIFMenuGlyphs::kArrowDown);
}

void CUIFSizingBarButton::DrawGlyph(QPainter* dc, QRect rect, BOOL horzDock, BOOL expanded, BOOL disabled) const
{
    const QColor c = dc->pen().color();
    const BOOL light = c.red() > 0xC0 || c.green() > 0xC0 || c.blue() > 0xC0;
    CUIFMenuGlyphs::DrawCentered(dc, GlyphIndex(horzDock, expanded, disabled, light), rect);
}

void CUIFSizingBarButton::Draw(QPainter* dc, BOOL horzDock, BOOL expanded, BOOL disabled)
{
    if (hidden || !dc)
        return;
    dc->save();
    if (disabled)
        dc->setPen(UIFColor(theGlobalState.grayTextColor));
    else if (textColor != COLORREF(-1)) {
        const bool bright = GetRValue(textColor) > 0xC0 || GetGValue(textColor) > 0xC0 || GetBValue(textColor) > 0xC0;
        dc->setPen(bright ? Qt::white : Qt::black);
    }
    CUIFVisualManager::GetActiveManager()->OnDrawCaptionButton(dc, this, horzDock, expanded, disabled);
    dc->restore();
}
