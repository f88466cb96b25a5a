// The tab windows' parts in the classic and the office looks (the Windows XP
// look keeps the office ones).

#include "uiframework/foundation/VisualManager.h"
#include "uiframework/looks/VisualManagerXP.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/Button.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/RectUtil.h"
#include "uiframework/tabs/TabWnd.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {

BOOL IsSpecial(const CUIFTabWnd* tabs)
{
    return tabs->IsWideOverlapStyle() || tabs->IsOverlapStyle();
}

BOOL IsTop(const CUIFTabWnd* tabs)
{
    return tabs->GetLocation() == TabLocationTop;
}

// The outline of a special-style tab (styles 4 and 5), tabs at the top; each
// y is mirrored for tabs at the bottom.
QPolygon SpecialOutline(const CUIFTabWnd* tabs, const QRect& r)
{
    const int left = r.x(), top = r.y(), right = RectRight(r) - 1, bottom = RectBottom(r) - 1;
    const int h = bottom - top;
    QPolygon poly;
    poly << QPoint(left, bottom);
    if (tabs->IsWideOverlapStyle())
        poly << QPoint(left + 2, bottom - 1) << QPoint(left + 4, bottom - 2);
    else
        poly << QPoint(left, bottom) << QPoint(left + 2, bottom);
    poly << QPoint(left + h, top + 2) << QPoint(left + h + 4, top) << QPoint(right - 2, top)
         << QPoint(right, top + 2) << QPoint(right, bottom);
    if (!IsTop(tabs))
        for (QPoint& pt : poly)
            pt.setY(top + bottom - pt.y());
    return poly;
}

// How far each sloped side of a half-overlapping tab reaches in: the slope of
// its height, at most a third of a narrow tab.
int HalfOverlapInset(const QRect& r)
{
    return std::min(HalfOverlapSlope(r.height()), r.width() / 3);
}

// The stepped outline of a half-overlapping tab (styles 6 and 7): each side
// climbs one pixel inward per two pixels of height, then one per pixel.
QPolygon SteppedOutline(const CUIFTabWnd* tabs, const QRect& r)
{
    const int left = r.x(), right = RectRight(r) - 1;
    const int top = r.y(), bottom = RectBottom(r) - 1;
    const int inset = HalfOverlapInset(r);
    QPolygon poly;
    poly << QPoint(left, top) << QPoint(left + inset, bottom) << QPoint(right - inset, bottom) << QPoint(right, top);
    if (IsTop(tabs))
        for (QPoint& pt : poly)
            pt.setY(top + bottom - pt.y());
    return poly;
}

} // namespace

void CUIFVisualManager::OnEraseTabsArea(QPainter* dc, QRect rect, const CUIFTabWnd*)
{
    dc->fillRect(rect, theGlobalState.barFaceBrush);
}

BOOL CUIFVisualManager::OnEraseTabsFrame(QPainter* dc, QRect rect, const CUIFTabWnd* tabs)
{
    const COLORREF colour = tabs->GetTabBackColor(tabs->GetActiveTab());
    if (colour == COLORREF(-1))
        return FALSE;
    FillSolidRect(*dc, rect, colour);
    return TRUE;
}

CUIFVisualManager::TabFrameColors CUIFVisualManager::GetTabFrameColors(const CUIFTabWnd* tabs)
{
    const CUIFGlobalState& g = theGlobalState;
    TabFrameColors c;
    c.dark = g.barShadowColor;
    c.black = g.barTextColor;
    c.highlight = tabs->IsOverlapStyle() ? g.barShadowColor : g.barHighlightColor;
    const COLORREF active = tabs->GetTabBackColor(tabs->GetActiveTab());
    c.face = tabs->IsWideOverlapStyle() && active != COLORREF(-1) ? active : g.barFaceColor;
    c.darkShadow = g.barDarkShadowColor;
    c.light = g.barLightColor;
    c.faceBrush = g.barFaceBrush;
    c.blackBrush = g.darkShadowBrush;
    return c;
}

void CUIFVisualManager::OnFillTab(QPainter* dc, QRect rect, const QBrush& brush, int tab, BOOL active,
                                  const CUIFTabWnd* tabs)
{
    const BOOL scrolled = tabs->GetStyle() >= TabStyle3DWideOverlap;
    if (active && scrolled && tabs->GetTabBackColor(tab) == COLORREF(-1) && !theGlobalState.isDarkHighContrast &&
        !theGlobalState.isLightHighContrast)
        dc->fillRect(rect, theGlobalState.windowBrush);
    else
        dc->fillRect(rect, brush);
}

void CUIFVisualManager::OnDrawTabContent(QPainter* dc, QRect rect, int tab, BOOL, const CUIFTabWnd* tabs,
                                         COLORREF text)
{
    QString label;
    tabs->GetTabLabel(tab, label);
    const int noPrefix = tabs->labelsNoPrefix ? 0 : Qt::TextShowMnemonic;
    if (tabs->IsFlatTab()) {
        dc->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine | noPrefix, label);
        return;
    }
    const int imageW = tabs->HasImage(tab) ? tabs->GetImageSize().width() : 0;
    if (rect.width() < 4 + imageW)
        return;
    if (imageW > 0) {
        const int imageH = tabs->GetImageSize().height();
        tabs->DrawTabImage(dc, tabs->GetTabImage(tab), QPoint(rect.x() + 4, rect.y() + (rect.height() - imageH) / 2));
    }
    QRect textRect = rect;
    textRect.setLeft(rect.x() + imageW + 6);
    if (text != COLORREF(-1))
        dc->setPen(UIFColor(text));
    const int align = IsSpecial(tabs) ? Qt::AlignHCenter : Qt::AlignLeft;
    const QString shown = dc->fontMetrics().elidedText(label, Qt::ElideRight, textRect.width() - 2);
    dc->drawText(textRect, align | Qt::AlignVCenter | Qt::TextSingleLine | noPrefix, shown);
}

void CUIFVisualManager::OnDrawTab(QPainter* dc, QRect rect, int tab, BOOL active, const CUIFTabWnd* tabs)
{
    const CUIFGlobalState& g = theGlobalState;
    const COLORREF back = tabs->GetTabBackColor(tab);
    const BOOL top = IsTop(tabs);
    QRect content = rect;
    dc->save();

    if (tabs->IsFlatTab()) {
        const int s = tabs->GetTabHeight() / 2;
        const int left = rect.x(), right = RectRight(rect) - 1, t = rect.y(), b = RectBottom(rect) - 1;
        QPolygon poly;
        if (top)
            poly << QPoint(left + s, t + 1) << QPoint(left, b) << QPoint(right, b) << QPoint(right - s, t + 1);
        else
            poly << QPoint(left, t) << QPoint(left + s, b - 1) << QPoint(right - s, b - 1) << QPoint(right, t);
        if (!active && back != COLORREF(-1))
            dc->setBrush(UIFColor(back));
        dc->drawPolygon(poly);
    } else if (tabs->IsHalfOverlapStyle()) {
        const QPolygon poly = SteppedOutline(tabs, rect);
        const COLORREF fill = back != COLORREF(-1) ? back : g.faceColor;
        QPainterPath path;
        path.addPolygon(poly);
        dc->save();
        dc->setClipPath(path, Qt::IntersectClip);
        OnFillTab(dc, rect, QBrush(UIFColor(fill)), tab, active, tabs);
        dc->restore();
        dc->setPen(UIFColor(g.barShadowColor));
        dc->setBrush(Qt::NoBrush);
        dc->drawPolyline(poly);
        const int inset = HalfOverlapInset(rect);
        content = rect.adjusted(inset, 0, -inset, 0);
    } else {
        const QRect visible = tabs->GetTabsRect();
        const BOOL special = IsSpecial(tabs);
        const int g0 = special && tabs->IsWideOverlapStyle() && !active && tab > 0 ? tabs->GetTabHeight() : 0;
        if (rect.x() + g0 + 10 > RectRight(visible) || RectRight(rect) - 10 <= visible.x()) {
            dc->restore();
            return;
        }
        dc->setClipRect(visible.adjusted(0, -2, 0, 2), Qt::IntersectClip);
        const QBrush brush(UIFColor(back != COLORREF(-1) ? back : g.faceColor));
        const BOOL fill = special || back != COLORREF(-1) || fillPlainTabs || active;
        if (special) {
            const QPolygon poly = SpecialOutline(tabs, rect);
            QPainterPath path;
            path.addPolygon(poly);
            if (fill) {
                dc->save();
                dc->setClipPath(path, Qt::IntersectClip);
                OnFillTab(dc, rect, brush, tab, active, tabs);
                dc->restore();
            }
            dc->setPen(UIFColor(g.barShadowColor));
            dc->drawPolyline(poly);
            const int h = rect.height();
            content = rect.adjusted(active && tabs->IsOverlapStyle() ? 3 * h / 4 : h, 0,
                                    tabs->IsOverlapStyle() ? -3 : -4, 0);
        } else {
            if (fill)
                OnFillTab(dc, rect.adjusted(1, top ? 1 : 0, -1, top ? 0 : -1), brush, tab, active, tabs);
            const int l = rect.x(), r = RectRight(rect) - 1, t = rect.y(), b = RectBottom(rect) - 1;
            const COLORREF darkPen = darkTabOutline ? g.barDarkShadowColor : g.barShadowColor;
            const COLORREF lightPen = darkTabOutline ? g.barHighlightColor : g.barShadowColor;
            if (top) {
                dc->setPen(UIFColor(darkPen));
                dc->drawLine(r, b, r, t + 2);
                dc->drawLine(r, t + 2, r - 2, t);
                dc->setPen(UIFColor(lightPen));
                dc->drawLine(r - 2, t, l + 2, t);
                dc->drawLine(l + 2, t, l, t + 2);
                dc->drawLine(l, t + 2, l, b);
                if (darkTabOutline) {
                    dc->setPen(UIFColor(g.barShadowColor));
                    dc->drawLine(r - 1, b, r - 1, t + 2);
                }
            } else {
                dc->setPen(UIFColor(lightPen));
                dc->drawLine(l, t, l, b - 2);
                dc->setPen(UIFColor(darkPen));
                dc->drawLine(l, b - 2, l + 2, b);
                dc->drawLine(l + 2, b, r - 2, b);
                dc->drawLine(r - 2, b, r, b - 2);
                dc->drawLine(r, b - 2, r, t);
                if (darkTabOutline) {
                    dc->setPen(UIFColor(g.barShadowColor));
                    dc->drawLine(l + 2, b - 1, r - 2, b - 1);
                    dc->drawLine(r - 1, b - 2, r - 1, t);
                }
            }
        }
        if (active) {
            // The active tab opens into the page.
            const COLORREF join = back != COLORREF(-1) ? back : special ? g.windowColor : g.barFaceColor;
            const QRect strip = top ? QRect(rect.x() + 1, RectBottom(rect) - 1, rect.width() - 2, 2)
                                    : QRect(rect.x() + 1, rect.y() - 1, rect.width() - 2, 2);
            dc->fillRect(strip, UIFColor(join));
        }
    }

    const COLORREF text = tabs->GetTabForeColor(tab);
    dc->setPen(UIFColor(!active && text != COLORREF(-1) ? text : g.barTextColor));
    OnDrawTabContent(dc, content, tab, active, tabs, COLORREF(-1));
    dc->restore();
}

// The office look: plain tabs lie flat on a tinted strip, separated by short
// lines; flat, overlapping and coloured tabs keep the classic shapes.
void CUIFVisualManagerXP::OnEraseTabsArea(QPainter* dc, QRect rect, const CUIFTabWnd* tabs)
{
    if (tabs->IsFlatTab())
        CUIFVisualManager::OnEraseTabsArea(dc, rect, tabs);
    else
        dc->fillRect(rect, tabAreaBrush);
}

void CUIFVisualManagerXP::OnDrawTab(QPainter* dc, QRect rect, int tab, BOOL active, const CUIFTabWnd* tabs)
{
    if (tabs->IsFlatTab() || tabs->GetStyle() >= TabStyle3DWideOverlap || tabs->HasTabColors()) {
        CUIFVisualManager::OnDrawTab(dc, rect, tab, active, tabs);
        return;
    }
    const TabFrameColors c = GetTabFrameColors(tabs);
    const int l = rect.x(), r = RectRight(rect) - 1, t = rect.y(), b = RectBottom(rect) - 1;
    dc->save();
    const BOOL last = tab == tabs->GetTabsNum() - 1;
    if (tab + 1 != tabs->GetActiveTab() && (!last || separatorAfterLastTab)) {
        dc->setPen(UIFColor(c.dark));
        dc->drawLine(r, t + 3, r, b - 3);
    }
    if (active) {
        if (IsTop(tabs)) {
            OnFillTab(dc, RectLTRB(l + 1, t, r, b + 1), c.faceBrush, tab, active, tabs);
            dc->setPen(UIFColor(c.black));
            dc->drawLine(r, b, r, t);
            dc->setPen(UIFColor(c.highlight));
            dc->drawLine(r, t, l, t);
            dc->drawLine(l, t, l, b);
        } else {
            OnFillTab(dc, RectLTRB(l, t - 1, r, b), c.faceBrush, tab, active, tabs);
            dc->setPen(UIFColor(c.black));
            dc->drawLine(r, t, r, b);
            dc->drawLine(r, b, l, b);
            dc->setPen(UIFColor(c.highlight));
            dc->drawLine(l, b, l, t - 2);
        }
    }
    dc->setPen(UIFColor(active ? theGlobalState.barTextColor : inactiveTabTextColor));
    OnDrawTabContent(dc, rect, tab, active, tabs, COLORREF(-1));
    dc->restore();
}

void CUIFVisualManagerXP::OnFillTab(QPainter* dc, QRect rect, const QBrush& brush, int tab, BOOL active,
                                    const CUIFTabWnd* tabs)
{
    const COLORREF own = tabs->GetTabBackColor(tab);
    if (!active && own != COLORREF(-1))
        dc->fillRect(rect, UIFColor(own));
    else if (tabs->GetStyle() >= TabStyle3DWideOverlap)
        CUIFVisualManager::OnFillTab(dc, rect, brush, tab, active, tabs);
    else if (active)
        dc->fillRect(rect, brush);
}

void CUIFVisualManagerXP::OnEraseTabsButton(QPainter* dc, QRect rect, CUIFButton* button, QWidget* tabs)
{
    auto* tabWnd = qobject_cast<CUIFTabWnd*>(tabs);
    if (!tabWnd || !tabWnd->IsFlatTab()) {
        dc->fillRect(rect, tabAreaBrush);
        return;
    }
    const BOOL hot = button && button->IsHighlighted();
    const QBrush& brush = hot && button->IsPushed() ? highlightPressedBrush : hot ? highlightFillBrush : theGlobalState.barFaceBrush;
    OnFillHighlightedArea(dc, rect, brush, nullptr);
}

void CUIFVisualManagerXP::OnDrawTabsButtonBorder(QPainter* dc, QRect& rect, CUIFButton* button, UINT, QWidget* tabs)
{
    const CUIFGlobalState& g = theGlobalState;
    const BOOL pushed = button && button->IsPushed();
    const BOOL hot = button && button->IsHighlighted();
    auto* tabWnd = qobject_cast<CUIFTabWnd*>(tabs);
    if (tabWnd && tabWnd->IsFlatTab()) {
        if (pushed || hot)
            FrameRect(*dc, rect, g.barDarkShadowColor);
        return;
    }
    if (pushed && hot)
        Draw3dRect(*dc, rect, g.barDarkShadowColor, gripperColor);
    else if (pushed || hot)
        Draw3dRect(*dc, rect, gripperColor, g.barDarkShadowColor);
}
