// The classic look's drawing of the controls that the framework has so far:
// combo drop buttons and button borders, header controls, expanding boxes,
// the property grid's colours, control borders and spin buttons.

#include "uiframework/foundation/VisualManager.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/foundation/GridHelpers.h"

#include <QPainter>
#include <QWidget>

void CUIFVisualManager::OnDrawComboDropButton(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped,
                                              BOOL highlighted, CUIFToolbarComboBoxButton*)
{
    const CUIFGlobalState& g = theGlobalState;
    dc->fillRect(rect, g.barFaceBrush);
    FrameRect(*dc, rect, g.barHighlightColor);
    if (dropped) {
        rect.translate(1, 1);
        Draw3dRect(*dc, rect, g.barShadowColor, g.barHighlightColor);
    } else if (highlighted) {
        Draw3dRect(*dc, rect, g.barHighlightColor, g.barShadowColor);
    }
    CUIFMenuGlyphs::DrawCentered(dc, disabled ? 1 : 0, rect);
}

void CUIFVisualManager::OnDrawButtonBorder(QPainter* dc, CUIFToolbarButton* button, QRect rect, ButtonDrawState state)
{
    if (button && (button->nStyle & TBBS_DISABLED))
        return;
    const CUIFGlobalState& g = theGlobalState;
    if (state == ButtonDrawPressed)
        Draw3dRect(*dc, rect, g.barShadowColor, g.barHighlightColor);
    else if (state == ButtonDrawHighlighted)
        Draw3dRect(*dc, rect, g.barHighlightColor, g.barShadowColor);
}

void CUIFVisualManager::OnFillHeaderCtrlBackground(const CUIFHeaderCtrlOption* header, QPainter* dc, QRect rect)
{
    const bool dialog = header && header->onDialog;
    dc->fillRect(rect, dialog ? theGlobalState.faceBrush : theGlobalState.barFaceBrush);
}

void CUIFVisualManager::OnDrawHeaderCtrlBorder(const CUIFHeaderCtrlOption* header, QPainter* dc, QRect& rect, BOOL pressed,
                                               BOOL)
{
    const CUIFGlobalState& g = theGlobalState;
    const bool dialog = header && header->onDialog;
    if (pressed) {
        FrameRect(*dc, rect, dialog ? g.shadowColor : g.barShadowColor);
        rect.setLeft(rect.left() + 1);
        rect.setTop(rect.top() + 1);
    } else if (dialog) {
        Draw3dRect(*dc, rect, g.highlightColor, g.shadowColor);
    } else {
        Draw3dRect(*dc, rect, g.barHighlightColor, g.barShadowColor);
    }
}

void CUIFVisualManager::OnDrawHeaderCtrlSortArrow(const CUIFHeaderCtrlOption* header, QPainter* dc, QRect& rect, BOOL up)
{
    const CUIFGlobalState& g = theGlobalState;
    const bool dialog = header && header->onDialog;
    QPen light(UIFColor(dialog ? g.highlightColor : g.barHighlightColor), 0, Qt::DashLine);
    QPen dark(UIFColor(dialog ? g.darkShadowColor : g.barDarkShadowColor), 0, Qt::DashLine);
    const int left = rect.left(), right = rect.x() + rect.width(), top = rect.top(), bottom = rect.y() + rect.height();
    const int middle = (left + right) / 2;
    dc->save();
    if (up) {
        dc->setPen(light);
        dc->drawLine(left, bottom, right, bottom);
        dc->drawLine(right, bottom, middle, top);
        dc->setPen(dark);
        dc->drawLine(middle, top, left, bottom);
    } else {
        dc->setPen(light);
        dc->drawLine(right, top, middle, bottom);
        dc->setPen(dark);
        dc->drawLine(middle, bottom, left, top);
        dc->drawLine(left, top, right, top);
    }
    dc->restore();
}

void CUIFVisualManager::OnDrawExpandingBox(QPainter* dc, QRect rect, BOOL opened, COLORREF box)
{
    FrameRect(*dc, rect, box);
    const QRect inner = rect.adjusted(2, 2, -2, -2);
    if (inner.width() <= 0 || inner.height() <= 0)
        return;
    const QColor pen = UIFColor(theGlobalState.buttonTextColor);
    // A minus through the middle, and for a closed box the bar of the plus.
    const int midY = (inner.top() + inner.y() + inner.height()) / 2;
    const int midX = (inner.left() + inner.x() + inner.width()) / 2;
    dc->fillRect(QRect(inner.left(), midY, inner.width(), 1), pen);
    if (!opened)
        dc->fillRect(QRect(midX, inner.top(), 1, inner.height()), pen);
}

COLORREF CUIFVisualManager::GetPropListGroupColor(const CUIFPropListOption* grid)
{
    return (grid && grid->controlBarColors) ? theGlobalState.barFaceColor : theGlobalState.faceColor;
}

COLORREF CUIFVisualManager::GetPropListGroupTextColor(const CUIFPropListOption* grid)
{
    return (grid && grid->controlBarColors) ? theGlobalState.barDarkShadowColor
                                                   : theGlobalState.darkShadowColor;
}

void CUIFVisualManager::OnDrawControlBorder(QPainter* dc, QWidget* control)
{
    if (!control)
        return;
    const CUIFGlobalState& g = theGlobalState;
    QRect r(QPoint(0, 0), control->size());
    if (control->isWindow())
        FrameRect(*dc, r, g.barShadowColor);
    else
        Draw3dRect(*dc, r, g.barDarkShadowColor, g.barHighlightColor);
    FrameRect(*dc, r.adjusted(1, 1, -1, -1), g.windowColor);
}

void CUIFVisualManager::SpinHalves(const QRect& r, BOOL horizontal, QRect halves[2])
{
    if (horizontal) {
        const int mid = r.x() + r.width() / 2;
        halves[0] = QRect(QPoint(r.left(), r.top()), QPoint(mid - 1, r.bottom()));
        halves[1] = QRect(QPoint(mid + 1, r.top()), r.bottomRight());
    } else {
        const int mid = r.y() + r.height() / 2;
        halves[0] = QRect(QPoint(r.left(), r.top()), QPoint(r.right(), mid - 1));
        halves[1] = QRect(QPoint(r.left(), mid), r.bottomRight());
    }
}

void CUIFVisualManager::OnDrawSpinButtons(QPainter* dc, QRect rect, int state, BOOL horizontal, CUIFFlatSpinButton*)
{
    const CUIFGlobalState& g = theGlobalState;
    rect.adjust(1, 1, -1, -1);
    dc->fillRect(rect, g.barFaceBrush);
    FrameRect(*dc, rect, g.barHighlightColor);
    QRect halves[2];
    SpinHalves(rect, horizontal, halves);
    const int pressed = (state & 3) - 1;
    // Left and right arrows for a horizontal spin, up and down for a vertical one.
    const int glyphs[2] = {horizontal ? CUIFMenuGlyphs::kArrowLeft : CUIFMenuGlyphs::kArrowUp,
                           horizontal ? CUIFMenuGlyphs::kArrowRight : CUIFMenuGlyphs::kArrowDown};
    for (int i = 0; i < 2; ++i) {
        if (i == pressed)
            Draw3dRect(*dc, halves[i], g.barShadowColor, g.barHighlightColor);
        else
            Draw3dRect(*dc, halves[i], g.barHighlightColor, g.barShadowColor);
        CUIFMenuGlyphs::DrawCentered(dc, glyphs[i] + ((state & 16) ? 1 : 0), halves[i]);
    }
}
