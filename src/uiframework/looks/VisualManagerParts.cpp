// What the classic look draws for captions, frames, panes and menus, its
// answers to the look queries, and the themed-part forwards.

#include "uiframework/foundation/VisualManager.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/MenuGlyphs.h"
#include "uiframework/foundation/Painter.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

void CUIFVisualManager::SetLook2000(BOOL bLook2000)
{
    look2000 = bLook2000 ? TRUE : FALSE;
    RedrawAll();
}

BOOL CUIFVisualManager::OnDrawPushButtonWinXP(QPainter* dc, QRect rect, CUIFButton* button, UINT itemState)
{
    return DrawPushButtonWinXP(dc, rect, button, itemState);
}

BOOL CUIFVisualManager::OnDrawComboDropButtonWinXP(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped,
                                                   BOOL highlighted)
{
    return DrawComboDropButtonWinXP(dc, rect, disabled, dropped, highlighted);
}

BOOL CUIFVisualManager::OnDrawComboBorderWinXP(QPainter* dc, QRect rect, BOOL disabled, BOOL dropped,
                                               BOOL highlighted)
{
    return DrawComboBorderWinXP(dc, rect, disabled, dropped, highlighted);
}

COLORREF CUIFVisualManager::OnDrawControlBarCaption(QPainter* dc, QWidget*, BOOL active, QRect caption, QRect)
{
    const CUIFGlobalState& g = theGlobalState;
    dc->fillRect(caption, UIFColor(active ? g.activeCaptionColor : g.inactiveCaptionColor));
    return active ? g.captionTextColor : g.inactiveCaptionTextColor;
}

COLORREF CUIFVisualManager::OnFillActiveCaption(QPainter* dc, QRect rect, int)
{
    dc->fillRect(rect, UIFColor(theGlobalState.activeCaptionColor));
    return theGlobalState.captionTextColor;
}

void CUIFVisualManager::OnDrawTearOffCaption(QPainter* dc, QRect rect, BOOL active)
{
    const CUIFGlobalState& g = theGlobalState;
    dc->fillRect(rect, g.barFaceBrush);
    rect.adjust(2, 1, -2, -1);
    // Not the inactive caption colour: the palette gives it the window face,
    // the menu's own colour, and the strip the user drags would not show.
    dc->fillRect(rect, UIFColor(active ? g.activeCaptionColor : g.barShadowColor));
}

void CUIFVisualManager::OnDrawCaptionText(QPainter* dc, int, QRect rect, const QString& text)
{
    const CUIFGlobalState& g = theGlobalState;
    dc->fillRect(rect, g.barFaceBrush);
    dc->save();
    dc->setPen(UIFColor(g.barTextColor));
    dc->setFont(g.boldFont);
    dc->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    dc->restore();
}

void CUIFVisualManager::OnFillBarArea(QPainter* dc, QRect rect)
{
    dc->fillRect(rect, theGlobalState.barFaceBrush);
}

void CUIFVisualManager::OnDrawRaisedFrame(QPainter* dc, QRect rect)
{
    const CUIFGlobalState& g = theGlobalState;
    Draw3dRect(*dc, rect, g.barLightColor, g.barDarkShadowColor);
    rect.adjust(1, 1, -1, -1);
    Draw3dRect(*dc, rect, g.barHighlightColor, g.barShadowColor);
}

void CUIFVisualManager::OnDrawPaneFrame(QPainter* dc, QWidget*, QRect rect)
{
    const CUIFGlobalState& g = theGlobalState;
    Draw3dRect(*dc, rect, g.barShadowColor, g.barHighlightColor);
    rect.adjust(1, 1, -1, -1);
    FrameRect(*dc, rect, g.barFaceColor);
}

void CUIFVisualManager::OnDrawPaneBorder(QPainter* dc, QWidget*, QRect& rect)
{
    Draw3dRect(*dc, rect, theGlobalState.barFaceColor, theGlobalState.barShadowColor);
}

void CUIFVisualManager::OnFillPane(QPainter* dc, QWidget*, QRect rect)
{
    dc->fillRect(rect, UIFColor(theGlobalState.barFaceColor));
}

void CUIFVisualManager::OnDrawSeparator(QPainter* dc, QWidget*, QRect rect, BOOL horizontal)
{
    // Edges as exclusive coordinates, as the line arithmetic is written.
    if (horizontal)
        rect = QRect(rect.left() + rect.width() / 2 - 1, rect.top(), 2, rect.height());
    else
        rect = QRect(rect.left(), rect.top() + rect.height() / 2 - 1, rect.width(), 2);
    Draw3dRect(*dc, rect, theGlobalState.barShadowColor, theGlobalState.barHighlightColor);
}

void CUIFVisualManager::OnDrawMenuBorder(QPainter* dc, QWidget*, QRect rect)
{
    OnDrawRaisedFrame(dc, rect);
}

void CUIFVisualManager::OnDrawMenuShadow(QPainter* dc, const QRect& client, const QRect&, int depth, int minBrightness,
                                         int maxBrightness, QImage* saveBottom, QImage* saveRight, BOOL rightToLeft)
{
    CUIFPainter(*dc).DrawShadow(client, depth, minBrightness, maxBrightness, saveBottom, saveRight,
                                rightToLeft ? FALSE : TRUE);
}

void CUIFVisualManager::OnDrawMenuCheck(QPainter* dc, CUIFToolbarButton*, QRect rect, BOOL, BOOL radio)
{
    CUIFMenuGlyphs::DrawCentered(dc, radio ? CUIFMenuGlyphs::kRadio : CUIFMenuGlyphs::kCheck, rect);
}

COLORREF CUIFVisualManager::GetMenuItemTextColor(CUIFToolbarButton*, BOOL highlighted, BOOL disabled)
{
    const CUIFGlobalState& g = theGlobalState;
    if (highlighted)
        return disabled ? g.faceColor : g.selectionTextColor;
    return disabled ? g.grayTextColor : g.windowTextColor;
}

void CUIFVisualManager::OnHighlightRarelyUsedMenuItems(QPainter* dc, QRect rect)
{
    CUIFPainter(*dc).HighlightRect(rect);
    Draw3dRect(*dc, rect, theGlobalState.barShadowColor, theGlobalState.barHighlightColor);
}

int CUIFVisualManager::GetShowAllMenuItemsHeight(const QSize&)
{
    return CUIFMenuGlyphs::kCell + 6;
}

void CUIFVisualManager::OnDrawShowAllMenuItems(QPainter* dc, QRect rect, ButtonDrawState)
{
    CUIFMenuGlyphs::DrawCentered(dc, CUIFMenuGlyphs::kShowAll, rect);
}

BOOL CUIFVisualManager::IsFlatMenuLook()
{
    return FALSE;
}

BOOL CUIFVisualManager::HidesMenuCheckFrame()
{
    return FALSE;
}

COLORREF CUIFVisualManager::GetGrayImageBlendColor()
{
    return COLORREF(-1);
}

BOOL CUIFVisualManager::UsesToolbarWindowRegion(QWidget*)
{
    return FALSE;
}

COLORREF CUIFVisualManager::GetToolbarHighlightColor()
{
    return theGlobalState.barFaceColor;
}

COLORREF CUIFVisualManager::GetCaptionBarTextColor(QWidget*)
{
    return GetSysColor(COLOR_WINDOW);
}

BOOL CUIFVisualManager::HotTracksStyle4Tabs()
{
    return FALSE;
}

BOOL CUIFVisualManager::AlwaysHotTrackTabs()
{
    return FALSE;
}

QSize CUIFVisualManager::GetButtonExtraBorder()
{
    return QSize(0, 0);
}

int CUIFVisualManager::GetMenuImageMargin()
{
    return 2;
}

int CUIFVisualManager::GetSubmenuOffset()
{
    return 1;
}

BOOL CUIFVisualManager::IsLook2000Supported()
{
    return TRUE;
}

int CUIFVisualManager::GetDropDownArrowMargin()
{
    return 2;
}

BOOL CUIFVisualManager::ShiftsPressedButtonImage()
{
    return TRUE;
}

BOOL CUIFVisualManager::IsMenuAttachedToButton()
{
    return menuAttachedToButton;
}

int CUIFVisualManager::GetPopupMenuBorderSize()
{
    return popupMenuBorderSize;
}

BOOL CUIFVisualManager::IsFrameMenuCheckedItems()
{
    return frameMenuCheckedItems;
}

int CUIFVisualManager::GetOutlookCustomizeButtonStyle()
{
    return outlookCustomizeButtonStyle;
}

BOOL CUIFVisualManager::HasSizingBarEdges()
{
    return TRUE;
}
