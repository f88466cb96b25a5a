// What the classic look draws for bars, grippers, status bars, toolbar
// buttons and menu items.

#include "uiframework/foundation/VisualManager.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/bars/CaptionBar.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/Painter.h"
#include "uiframework/bars/MenuPushButton.h"

#include <QPainter>
#include <QWidget>

void CUIFVisualManager::OnFillBarBackground(QPainter* dc, QWidget* bar, QRect client, QRect clip, BOOL)
{
    const QRect area = clip.isEmpty() ? client : clip;
    // A caption bar has a colour of its own, the bar shadow by default.
    if (const auto* caption = qobject_cast<const CUIFCaptionBar*>(bar)) {
        const COLORREF colour = caption->backgroundColor;
        dc->fillRect(area, UIFColor(colour == COLORREF(-1) ? theGlobalState.barShadowColor : colour));
        return;
    }
    dc->fillRect(area, theGlobalState.barFaceBrush);
}

void CUIFVisualManager::OnFillColorBarBackground(QPainter* dc, QWidget*, QRect rect, BOOL)
{
    dc->fillRect(rect, theGlobalState.barFaceBrush);
}

void CUIFVisualManager::OnDrawBarGripper(QPainter* dc, QRect gripper, BOOL horizontal, QWidget*)
{
    const CUIFGlobalState& g = theGlobalState;
    // Edges as exclusive coordinates, as the gripper arithmetic is written.
    int left = gripper.left(), top = gripper.top(), right = left + gripper.width(), bottom = top + gripper.height();
    const int shrink = look2000 ? 3 : 2;
    if (horizontal) {
        top += shrink;
        bottom -= shrink;
        left = (left + right) / 2 - (look2000 ? 1 : 2);
        right = left + 3;
    } else {
        if (!look2000)
            top += 1;
        left += shrink;
        right -= shrink;
        top = (top + bottom) / 2 - (look2000 ? 1 : 2);
        bottom = top + 3;
    }
    const int lines = look2000 ? 1 : 2;
    for (int i = 0; i < lines; ++i) {
        const QRect line(left, top, right - left, bottom - top);
        Draw3dRect(*dc, line, g.barHighlightColor, g.barShadowColor);
        if (!look2000) {
            // The corner pixel of the shadow side in the highlight colour.
            const QPoint corner = horizontal ? QPoint(line.left(), line.bottom()) : QPoint(line.right(), line.top());
            dc->fillRect(QRect(corner, QSize(1, 1)), UIFColor(g.barHighlightColor));
        }
        if (horizontal) {
            left += 4;
            right += 4;
        } else {
            top += 4;
            bottom += 4;
        }
    }
}

void CUIFVisualManager::OnDrawMenuSystemButton(QPainter* dc, QRect rect, UINT command, UINT style, BOOL)
{
    int glyph;
    switch (command) {
    case 0xF020: glyph = CUIFMenuGlyphs::kMinimize; break;
    case 0xF060: glyph = CUIFMenuGlyphs::kClose; break;
    case 0xF120: glyph = CUIFMenuGlyphs::kRestore; break;
    default: return;
    }
    // A caption button as the desktop draws one: raised, sunken while
    // pressed, its mark greyed while disabled.
    const CUIFGlobalState& g = theGlobalState;
    const bool pressed = (style & TBBS_PRESSED) != 0;
    dc->fillRect(rect, g.faceBrush);
    if (pressed) {
        Draw3dRect(*dc, rect, g.darkShadowColor, g.highlightColor);
        Draw3dRect(*dc, rect.adjusted(1, 1, -1, -1), g.shadowColor, g.lightColor);
    } else {
        Draw3dRect(*dc, rect, g.lightColor, g.darkShadowColor);
        Draw3dRect(*dc, rect.adjusted(1, 1, -1, -1), g.highlightColor, g.shadowColor);
    }
    if (style & TBBS_DISABLED)
        ++glyph;
    CUIFMenuGlyphs::DrawCentered(dc, glyph, pressed ? rect.translated(1, 1) : rect);
}

void CUIFVisualManager::OnDrawStatusBarPaneBorder(QPainter* dc, CUIFStatusBar*, QRect pane, UINT, UINT style)
{
    constexpr UINT SBPS_NOBORDERS = 0x100, SBPS_POPOUT = 0x200;
    if (style & SBPS_NOBORDERS)
        return;
    const CUIFGlobalState& g = theGlobalState;
    if (style & SBPS_POPOUT)
        Draw3dRect(*dc, pane, g.barHighlightColor, g.barShadowColor);
    else
        Draw3dRect(*dc, pane, g.barShadowColor, g.barHighlightColor);
}

void CUIFVisualManager::OnDrawStatusBarProgress(QPainter* dc, CUIFStatusBar*, QRect progress, int total, int current,
                                                COLORREF barColor, COLORREF barEnd, COLORREF textColor,
                                                BOOL showText)
{
    if (total == 0)
        return;
    QRect done = progress;
    done.setWidth(int(qint64(progress.width()) * current / total));
    if (barEnd == COLORREF(-1))
        dc->fillRect(done, UIFColor(barColor));
    else
        CUIFPainter(*dc).FillGradient(done, barColor, barEnd, FALSE, 0, 0);
    if (!showText)
        return;
    const QString label = QString::asprintf("%d%%", int(qint64(current) * 100 / total));
    dc->save();
    dc->setPen(UIFColor(theGlobalState.buttonTextColor));
    dc->drawText(progress, Qt::AlignCenter | Qt::TextSingleLine, label);
    // Over the done part the label takes the text colour.
    dc->setClipRect(done, Qt::IntersectClip);
    dc->setPen(UIFColor(textColor == COLORREF(-1) ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor));
    dc->drawText(progress, Qt::AlignCenter | Qt::TextSingleLine, label);
    dc->restore();
}

void CUIFVisualManager::OnDrawStatusBarSizeBox(QPainter* dc, CUIFStatusBar*, QRect rect)
{
    // The size grip: three diagonal ridges in the bottom-right corner, a
    // shadow line with a highlight line above it.
    const CUIFGlobalState& g = theGlobalState;
    dc->save();
    dc->setClipRect(rect, Qt::IntersectClip);
    const int right = rect.right(), bottom = rect.bottom();
    for (int k = 0; k < 3; ++k) {
        const int d = 3 + 4 * k;
        dc->setPen(UIFColor(g.highlightColor));
        dc->drawLine(right - d - 1, bottom, right, bottom - d - 1);
        dc->setPen(UIFColor(g.shadowColor));
        dc->drawLine(right - d, bottom, right, bottom - d);
        dc->drawLine(right - d + 1, bottom, right, bottom - d + 1);
    }
    dc->restore();
}

void CUIFVisualManager::OnDrawComboBorder(QPainter* dc, QRect rect, BOOL, BOOL dropped, BOOL highlighted,
                                          CUIFToolbarComboBoxButton*)
{
    if (!dropped && !highlighted)
        return;
    const CUIFGlobalState& g = theGlobalState;
    if (flatButtons)
        FrameRect(*dc, rect.adjusted(1, 1, -1, -1), g.barDarkShadowColor);
    else
        Draw3dRect(*dc, rect, g.barShadowColor, g.barHighlightColor);
}

void CUIFVisualManager::OnDrawEditBorder(QPainter* dc, QRect rect, BOOL, BOOL highlighted, CUIFToolbarEditBoxButton*)
{
    if (highlighted)
        DrawEdge(*dc, rect, EDGE_SUNKEN, BF_RECT);
}

void CUIFVisualManager::OnDrawDragFrame(QPainter* dc, QRect rect, QMargins widths)
{
    auto strips = [dc](const QRect& r, const QMargins& w, const QBrush& brush, int shorten) {
        dc->fillRect(QRect(r.left(), r.top() + shorten, w.left(), r.height() - 2 * shorten), brush);
        dc->fillRect(QRect(r.left() + shorten, r.top(), r.width() - 2 * shorten, w.top()), brush);
        dc->fillRect(QRect(r.right() + 1 - w.right(), r.top() + shorten, w.right(), r.height() - 2 * shorten), brush);
        dc->fillRect(QRect(r.left() + shorten, r.bottom() + 1 - w.bottom(), r.width() - 2 * shorten, w.bottom()),
                     brush);
    };
    strips(rect, widths, theGlobalState.faceBrush, 0);
    strips(rect.adjusted(2, 2, -2, -2), widths, theGlobalState.halftoneBrush, 1);
}

void CUIFVisualManager::OnFillButtonInterior(QPainter* dc, CUIFToolbarButton* button, QRect rect,
                                             ButtonDrawState state)
{
    // Show-all buttons, outlook buttons, popup-menu items and customisation
    // mode join with the menus, outlook bars and toolbars.
    if (!button || state == ButtonDrawHighlighted)
        return;
    if (button->nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE))
        dc->fillRect(rect.adjusted(2, 2, -2, -2), theGlobalState.halftoneBrush);
}

void CUIFVisualManager::OnDrawButtonSeparator(QPainter* dc, CUIFToolbarButton* button, QRect rect,
                                              ButtonDrawState state, BOOL)
{
    if (flatButtons && button && button->IsDroppedDown())
        return;
    OnDrawButtonBorder(dc, button, rect, state);
}

COLORREF CUIFVisualManager::GetToolbarButtonTextColor(CUIFToolbarButton* button, ButtonDrawState state)
{
    const CUIFGlobalState& g = theGlobalState;
    if (button && (button->nStyle & TBBS_DISABLED))
        return g.grayTextColor;
    // A toolbar's own hot text colour joins with the toolbars.
    return state == ButtonDrawHighlighted ? g.hotTextColor : g.barTextColor;
}

COLORREF CUIFVisualManager::OnFillCommandsListBackground(QPainter* dc, QRect rect, BOOL selected)
{
    const CUIFGlobalState& g = theGlobalState;
    if (!selected) {
        dc->fillRect(rect, g.faceBrush);
        return g.barTextColor;
    }
    dc->fillRect(rect, g.selectionBrush);
    // A dotted-looking inner frame: the four edges inverted.
    const QRect inner = rect.adjusted(1, 1, -2, -2);
    dc->save();
    dc->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor white(255, 255, 255);
    dc->fillRect(QRect(inner.left(), inner.top(), inner.width(), 1), white);
    dc->fillRect(QRect(inner.left(), inner.bottom(), inner.width(), 1), white);
    dc->fillRect(QRect(inner.left(), inner.top() + 1, 1, inner.height() - 2), white);
    dc->fillRect(QRect(inner.right(), inner.top() + 1, 1, inner.height() - 2), white);
    dc->restore();
    return g.selectionTextColor;
}

BOOL CUIFVisualManager::IsMenuButtonThemed(QWidget*)
{
    return FALSE;
}

void CUIFVisualManager::OnFillMenuButton(QPainter* dc, QRect rect, CUIFMenuButton* button)
{
    if (button->rightArrow || !button->parentWidget()) {
        dc->fillRect(rect, theGlobalState.faceBrush);
        return;
    }
    // The button shows its parent's background.
    dc->save();
    dc->setClipRect(rect);
    OnFillBarArea(dc, QRect(-button->pos(), button->parentWidget()->size()));
    dc->restore();
}

void CUIFVisualManager::OnDrawMenuButtonBorder(QPainter* dc, QRect rect, CUIFMenuButton* button)
{
    const CUIFGlobalState& g = theGlobalState;
    if (button->isDown() && button->IsHighlighted()) {
        Draw3dRect(*dc, rect, g.barDarkShadowColor, g.barLightColor);
        Draw3dRect(*dc, rect.adjusted(1, 1, -1, -1), g.barShadowColor, g.barHighlightColor);
    } else {
        Draw3dRect(*dc, rect, g.barLightColor, g.barDarkShadowColor);
        Draw3dRect(*dc, rect.adjusted(1, 1, -1, -1), g.barHighlightColor, g.barShadowColor);
    }
}

void CUIFVisualManager::OnHighlightMenuItem(QPainter* dc, CUIFToolbarButton*, QRect rect, COLORREF&)
{
    dc->fillRect(rect, theGlobalState.selectionBrush);
}

COLORREF CUIFVisualManager::GetHighlightedMenuItemTextColor(CUIFToolbarButton* item)
{
    return (item && (item->nStyle & TBBS_DISABLED)) ? theGlobalState.grayTextColor
                                                    : theGlobalState.selectionTextColor;
}

void CUIFVisualManager::OnEraseTabsButton(QPainter* dc, QRect rect, CUIFButton*, QWidget*)
{
    dc->fillRect(rect, theGlobalState.barFaceBrush);
}

void CUIFVisualManager::OnDrawTabsButtonBorder(QPainter* dc, QRect& rect, CUIFButton*, UINT state, QWidget*)
{
    const CUIFGlobalState& g = theGlobalState;
    constexpr UINT kSelected = 0x0001; // pushed and highlighted, or ODS_SELECTED
    if (state & kSelected) {
        Draw3dRect(*dc, rect, g.darkShadowColor, g.highlightColor);
        rect.setLeft(rect.left() + 2);
        rect.setTop(rect.top() + 2);
    } else {
        Draw3dRect(*dc, rect, g.highlightColor, g.darkShadowColor);
    }
    rect.adjust(2, 2, -2, -2);
}

void CUIFVisualManager::OnFillOutlookScrollButton(QPainter* dc, QRect rect, CUIFButton*)
{
    dc->fillRect(rect, theGlobalState.barFaceBrush);
}

void CUIFVisualManager::OnDrawOutlookBarSplitter(QPainter* dc, QRect rect)
{
    dc->fillRect(rect, theGlobalState.barFaceBrush);
    Draw3dRect(*dc, rect, theGlobalState.barHighlightColor, theGlobalState.barShadowColor);
}

void CUIFVisualManager::OnFillOutlookBarCaption(QPainter* dc, QRect rect, COLORREF& text)
{
    dc->fillRect(rect, UIFColor(theGlobalState.barFaceColor));
    Draw3dRect(*dc, rect, theGlobalState.barHighlightColor, theGlobalState.barShadowColor);
    text = theGlobalState.barTextColor;
}

void CUIFVisualManager::OnFillTasksPaneBackground(QPainter* dc, QRect rect)
{
    dc->fillRect(rect, UIFColor(GetSysColor(COLOR_WINDOW)));
}

void CUIFVisualManager::OnDrawTasksGroupHook(QPainter*, QWidget*, BOOL, BOOL, BOOL) {}

void CUIFVisualManager::OnFillTasksGroupInterior(QPainter*, QRect, BOOL) {}

void CUIFVisualManager::OnDrawTasksGroupAreaBorder(QPainter* dc, QRect rect, BOOL special, BOOL noTitle)
{
    const CUIFGlobalState& g = theGlobalState;
    dc->save();
    dc->setPen(special ? g.selectionPen : g.barFacePen);
    // Edges as exclusive coordinates: the lines run one pixel inside them.
    const int left = rect.left(), top = rect.top(), right = rect.left() + rect.width(),
              bottom = rect.top() + rect.height();
    dc->drawLine(left, top, left, bottom - 1);
    dc->drawLine(left, bottom - 1, right - 1, bottom - 1);
    dc->drawLine(right - 1, bottom - 1, right - 1, top);
    if (noTitle)
        dc->drawLine(right - 1, top, left, top);
    dc->restore();
}

void CUIFVisualManager::OnDrawScrollButtons(QPainter* dc, const QRect& rect, int borderSize, int glyph,
                                            BOOL highlighted)
{
    const CUIFGlobalState& g = theGlobalState;
    dc->fillRect(rect.adjusted(0, -borderSize, 0, 0), g.barFaceBrush);
    if (highlighted) {
        CUIFPainter(*dc).HighlightRect(rect);
        Draw3dRect(*dc, rect, g.barHighlightColor, g.barDarkShadowColor);
    }
    CUIFMenuGlyphs::DrawCentered(dc, glyph, rect);
}
