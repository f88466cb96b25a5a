// The property grid's painting: the background, the rows (name, value,
// button, the divider and the lines between rows) and the description area.

#include "uiframework/propgrid/PropList.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/RectUtil.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/foundation/WindowStyles.h"
#include "uiframework/propgrid/Prop.h"

#include <QPainter>

#include <algorithm>

void CUIFPropList::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    if (m_dwStyle & WS_BORDER)
        look->OnDrawControlBorder(&p, this);
    p.translate(m_ptOrigin);
    const QRect client = ClientRect();
    p.setClipRect(client);
    const CUIFPropListOption option = LookOption();
    m_clrGray = look->GetPropListGroupColor(&option);
    OnFillBackground(&p, client);
    p.setFont(font());
    const COLORREF text = m_clrCustom[ColorText];
    p.setPen(UIFColor(text != COLORREF(-1) ? text : theGlobalState.windowTextColor));
    OnDrawList(&p);
    if (m_bDescriptionArea) {
        OnDrawDescriptionArea(&p, m_layout.DescriptionRect().adjusted(1, 1, -1, -1));
    }
    // The description splitter being dragged.
    if (!RectIsEmpty(m_rectTrackDescr))
        p.fillRect(m_rectTrackDescr, UIFColor(theGlobalState.darkShadowColor));
}

void CUIFPropList::OnFillBackground(QPainter* dc, QRect rect)
{
    dc->fillRect(rect, m_bHasBackgroundBrush ? m_brBackground : theGlobalState.windowBrush);
}

COLORREF CUIFPropList::LineColour() const
{
    // The divider's and the lines' colour: the custom one, the shaded groups'
    // grey, or the shadow of the bar or dialog colours.
    if (m_clrCustom[ColorLine] != COLORREF(-1))
        return m_clrCustom[ColorLine];
    if (m_bShadedGroups)
        return m_clrGray;
    return m_bControlBarColors ? theGlobalState.barShadowColor : theGlobalState.shadowColor;
}

void CUIFPropList::OnDrawList(QPainter* dc)
{
    const COLORREF line = LineColour();
    const int divider = m_layout.listRect.left() + m_nLeftColumnWidth;
    dc->fillRect(RectLTRB(divider, m_layout.listRect.top() - 1, divider + 1, RectBottom(m_layout.listRect)), UIFColor(line));
    const QList<CUIFProp*>& rows = m_bAlphabeticMode ? m_lstTerminalProps : m_lstProps;
    for (CUIFProp* prop : rows)
        if (!OnDrawProperty(dc, prop))
            break;
}

BOOL CUIFPropList::OnDrawProperty(QPainter* dc, CUIFProp* prop) const
{
    const CUIFGlobalState& g = theGlobalState;
    const QRect row = prop->GetRect();
    const int listBottom = RectBottom(m_layout.listRect);
    auto drawSubItems = [&]() -> BOOL {
        if (prop->IsExpanded() || m_bAlphabeticMode)
            for (int i = 0; i < prop->GetSubItemsCount(); ++i)
                if (!OnDrawProperty(dc, prop->GetSubItem(i)))
                    return FALSE;
        return TRUE;
    };
    if (RectIsEmpty(row))
        return drawSubItems();
    if (row.top() >= listBottom)
        return FALSE;
    if (RectBottom(row) >= m_layout.listRect.top()) {
        const int divider = m_layout.listRect.left() + m_nLeftColumnWidth;
        const int rowBottom = std::min(RectBottom(row), listBottom);
        const bool plainGroup = prop->IsGroup() && !prop->IsValueList();

        if (m_bShadedGroups) {
            int right;
            if (plainGroup)
                right = RectRight(row);
            else if (prop->IsValueList())
                right = row.left() + m_layout.rowHeight;
            else
                right = std::min(divider, row.left());
            const QRect shade = RectLTRB(m_layout.listRect.left(), row.top(), right, rowBottom);
            if (!RectIsEmpty(shade)) {
                const COLORREF custom = m_clrCustom[ColorGroupBackground];
                dc->fillRect(shade, UIFColor(custom != COLORREF(-1) ? custom : m_clrGray));
            }
        }
        const QPen oldPen = dc->pen();
        if (!prop->IsEnabled())
            dc->setPen(UIFColor(g.grayTextColor));

        QRect name = row;
        if (prop->HasValueField() && !(plainGroup && m_bGroupNameFullWidth))
            name.setRight(divider - 1);
        const QBrush& background = m_bHasBackgroundBrush ? m_brBackground : g.windowBrush;
        if (prop->IsGroup()) {
            if (m_bGroupNameFullWidth && !m_bShadedGroups && !prop->IsValueList())
                dc->fillRect(RectLTRB(row.left(), row.top() + 1, RectRight(name), RectBottom(row)), background);
            dc->save();
            dc->setClipRect(RectLTRB(row.left(), row.top(), row.left() + m_layout.rowHeight, rowBottom), Qt::IntersectClip);
            prop->OnDrawExpandBox(dc, RectLTRB(row.left(), row.top(), row.left() + m_layout.rowHeight, RectBottom(row)));
            dc->restore();
            name.setLeft(row.left() + m_layout.rowHeight);
        } else if (!prop->HasValueField()) {
            dc->fillRect(RectLTRB(row.left(), row.top() + 1, RectRight(name), RectBottom(row)), background);
        }
        if (!RectIsEmpty(name)) {
            dc->save();
            dc->setClipRect(RectLTRB(name.left(), name.top(), RectRight(name), std::min(RectBottom(name), listBottom)),
                            Qt::IntersectClip);
            if (plainGroup)
                dc->setFont(m_fontBold);
            prop->OnDrawName(dc, name);
            dc->restore();
        }
        dc->save();
        dc->setClipRect(RectLTRB(divider + 1, row.top(), RectRight(row), rowBottom), Qt::IntersectClip);
        prop->OnDrawValue(dc, RectLTRB(divider + 1, row.top(), RectRight(row), RectBottom(row)));
        if (!RectIsEmpty(prop->GetButtonRect()))
            prop->OnDrawButton(dc, prop->GetButtonRect());
        dc->restore();

        const COLORREF line = LineColour();
        if (RectBottom(row) < listBottom)
            dc->fillRect(RectLTRB(m_layout.listRect.left(), RectBottom(row), RectRight(m_layout.listRect), RectBottom(row) + 1),
                         UIFColor(line));
        dc->setPen(oldPen);
    }
    return drawSubItems();
}

void CUIFPropList::OnDrawDescriptionArea(QPainter* dc, QRect rect)
{
    const CUIFGlobalState& g = theGlobalState;
    const COLORREF back = m_clrCustom[ColorDescriptionBackground];
    if (back != COLORREF(-1))
        dc->fillRect(rect, UIFColor(back));
    else
        dc->fillRect(rect, m_bControlBarColors ? g.barFaceBrush : g.faceBrush);
    rect.setTop(rect.top() + 4);
    const COLORREF frame = m_bControlBarColors ? g.barShadowColor : g.shadowColor;
    Draw3dRect(*dc, rect, frame, frame);
    if (!m_pSel)
        return;
    rect.adjust(4, 4, -4, -4);
    const QPen oldPen = dc->pen();
    const COLORREF text = m_clrCustom[ColorDescriptionText];
    if (text != COLORREF(-1))
        dc->setPen(UIFColor(text));
    m_pSel->OnDrawDescription(dc, rect);
    dc->setPen(oldPen);
}
