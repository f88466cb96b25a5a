// The entries of a colour bar: how a cell, a text entry and the swatch draw.
#include "uiframework/colour/ColorBar.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/colour/ColorPickerGeometry.h"
#include "uiframework/foundation/Environment.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"

#include <QPainter>

UIF_IMPLEMENT_SERIAL(CUIFToolBarColorButton, CUIFToolbarButton, 1)

CUIFToolBarColorButton::CUIFToolBarColorButton(COLORREF cellColor, BOOL highlighted, const QString& text)
    : color(cellColor)
    , cellHighlighted(highlighted)
{
    strText = text;
    locked = TRUE;
}

void CUIFToolBarColorButton::OnChangeParentWnd(CUIFToolBar* bar)
{
    CUIFToolbarButton::OnChangeParentWnd(bar);
    parentColorBar = dynamic_cast<CUIFColorBar*>(bar);
}

QString CUIFToolBarColorButton::GetTooltipText() const
{
    if (IsTextEntry())
        return StripMnemonics(strText);
    return QString::asprintf("Hex={%02X,%02X,%02X}", GetRValue(color), GetGValue(color), GetBValue(color));
}

void CUIFToolBarColorButton::OnDraw(QPainter* dc, const QRect& rect, CUIFImageStrip*, BOOL horz, BOOL customizeMode,
                                    BOOL highlighted, BOOL drawBorder, BOOL)
{
    const CUIFGlobalState& g = theGlobalState;
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    const QList<COLORREF> none;
    const QList<COLORREF>& palette = parentColorBar ? parentColorBar->SelectPalette() : none;
    const int depth = GetUIFEnvironment().ColorDepth();
    auto paletteColor = [&](COLORREF c) { return UIFColor(UIFPaletteColor(palette, depth, c)); };

    // The selected cell draws checked.
    const UINT savedStyle = nStyle;
    if (cellHighlighted)
        nStyle |= TBBS_CHECKED;
    const BOOL disabled = (nStyle & TBBS_DISABLED) != 0;
    const BOOL checkedOrPressed = (nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
    const ButtonDrawState state = highlighted ? ButtonDrawHighlighted
                                  : checkedOrPressed ? ButtonDrawPressed
                                                     : ButtonDrawRegular;
    look->OnFillButtonInterior(dc, this, rect, state);
    if (!disabled && !captionEntry && HasHotBorder() && drawBorder && !customizeMode) {
        if (checkedOrPressed)
            look->OnDrawButtonBorder(dc, this, rect, ButtonDrawPressed);
        else if (highlighted && !(nStyle & TBBS_INDETERMINATE))
            look->OnDrawButtonBorder(dc, this, rect, ButtonDrawHighlighted);
    }

    // One border width each side, twice (the desktop's thin border is 1 pixel).
    constexpr int border = 1;
    const QRect frame = rect.adjusted(2 * border, 2 * border, -2 * border, -2 * border);
    dc->save();
    if (IsTextEntry()) {
        QRect text = rect;
        if (automaticEntry && color != COLORREF(-1)) {
            QRect square = frame.adjusted(1, 1, -1, -1);
            square.setWidth(square.height());
            if (disabled) {
                Draw3dRect(*dc, square, g.barHighlightColor, g.barShadowColor);
                Draw3dRect(*dc, square.translated(1, 1), g.barShadowColor, g.barHighlightColor);
            } else {
                dc->fillRect(square, paletteColor(color));
                FrameRect(*dc, square, g.barShadowColor);
            }
            text.setLeft(square.left() + square.width() + 2 * border);
        }
        dc->setPen(UIFColor(disabled && !captionEntry ? g.grayTextColor : g.barTextColor));
        if (!horz)
            dc->setFont(g.regularFont);
        const QString label = dc->fontMetrics().elidedText(StripMnemonics(strText), Qt::ElideRight, text.width());
        dc->drawText(text, (captionEntry ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter | Qt::TextSingleLine,
                     label);
    } else if (!disabled) {
        const QRect swatch = frame.adjusted(0, 0, -1, -1);
        dc->fillRect(swatch, paletteColor(color));
        FrameRect(*dc, swatch, g.barShadowColor);
    }
    if (!otherEntry && !captionEntry) {
        if (!disabled) {
            FrameRect(*dc, frame, g.barShadowColor);
        } else {
            Draw3dRect(*dc, frame, g.barHighlightColor, g.barShadowColor);
            Draw3dRect(*dc, frame.translated(1, 1), g.barShadowColor, g.barHighlightColor);
        }
    }
    dc->restore();
    nStyle = savedStyle;
}
