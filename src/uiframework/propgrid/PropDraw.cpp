// The property item's drawing: name, value, expand box, button and
// description. The grid clips each call to the visible part of the row; the
// painter's pen colour is the text colour.

#include "uiframework/propgrid/Prop.h"

#include "platform/ui/GdiHelpers.h"
#include "uiframework/bars/ToolbarComboBoxButton.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/propgrid/PropList.h"
#include "uiframework/foundation/RectUtil.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kSingleLine = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

// Draws text cut with an ellipsis to rect; TRUE when it did not fit.
BOOL drawCutText(QPainter* dc, const QRect& rect, const QString& text)
{
    const QFontMetrics fm = dc->fontMetrics();
    const BOOL cut = fm.horizontalAdvance(text) > rect.width();
    const QString shown = cut ? fm.elidedText(text, Qt::ElideRight, rect.width()) : text;
    dc->drawText(rect, kSingleLine, shown);
    return cut;
}

} // namespace

void CUIFProp::OnDrawName(QPainter* dc, QRect rect)
{
    CUIFPropList* list = m_pWndList;
    const CUIFGlobalState& g = theGlobalState;
    const QPen oldPen = dc->pen();
    const bool plainGroup = m_bGroup && !m_bIsValueList;
    if (IsSelected() && !(plainGroup && list->IsShadedGroupsLook())) {
        const QRect fill = RectLTRB(rect.left(), rect.top() + 1, RectRight(rect), RectBottom(rect));
        if (list->HasGridFocus()) {
            dc->setPen(UIFColor(g.selectionTextColor));
            dc->fillRect(fill, g.selectionBrush);
        } else {
            dc->setPen(UIFColor(g.buttonTextColor));
            dc->fillRect(fill, list->DrawsControlBarColors() ? g.barFaceBrush : g.faceBrush);
        }
    }
    if (plainGroup && list->IsShadedGroupsLook()) {
        const CUIFPropListOption option = list->LookOption();
        const COLORREF custom = list->GetCustomColor(CUIFPropList::ColorGroupText);
        dc->setPen(UIFColor(custom != COLORREF(-1) ? custom
                                                   : CUIFVisualManager::GetActiveManager()->GetPropListGroupTextColor(&option)));
    }
    if (m_pParent && m_pParent->m_bIsValueList)
        rect.setLeft(rect.left() + list->GetRowHeight());
    rect.adjust(4, 0, -4, 0);
    m_bNameIsCut = drawCutText(dc, rect, m_strName);

    if (IsSelected() && plainGroup && list->IsShadedGroupsLook()) {
        // A frame around the caption text, 2 pixels wider on each side.
        const QFontMetrics fm = dc->fontMetrics();
        const int textWidth = fm.horizontalAdvance(m_strName);
        const int top = rect.top() + (rect.height() - fm.height()) / 2;
        const QRect frame = RectLTRB(rect.left() - 2, top, std::min(RectRight(rect), rect.left() + textWidth) + 2,
                                     top + fm.height());
        FrameRect(*dc, frame, list->DrawsControlBarColors() ? g.barShadowColor : g.shadowColor);
    }
    dc->setPen(oldPen);
}

void CUIFProp::OnDrawValue(QPainter* dc, QRect rect)
{
    if ((m_bGroup && !m_bIsValueList) || !HasValueField())
        return;
    const QFont oldFont = dc->font();
    if (m_bIsModified && m_pWndList->IsMarkModifiedProperties())
        dc->setFont(m_pWndList->GetBoldFont());
    rect.adjust(4, 0, -4, 0);
    m_bValueIsCut = drawCutText(dc, rect, FormatProperty());
    dc->setFont(oldFont);
}

void CUIFProp::OnDrawExpandBox(QPainter* dc, QRect rect)
{
    CUIFPropList* list = m_pWndList;
    const CUIFGlobalState& g = theGlobalState;
    const int d = std::min(rect.width(), 9);
    const int half = d / 2;
    const int cx = (rect.left() + RectRight(rect)) / 2;
    const int cy = (rect.top() + RectBottom(rect)) / 2;
    const QRect box = RectLTRB(cx - half, cy - half, cx + half + 1, cy + half + 1);
    if (m_bIsValueList)
        dc->fillRect(box, list->HasBackgroundBrush() ? list->GetBackgroundBrush() : g.windowBrush);
    COLORREF colour;
    if (list->IsShadedGroupsLook())
        colour = list->DrawsControlBarColors() ? g.barTextColor : g.buttonTextColor;
    else
        colour = list->DrawsControlBarColors() ? g.barShadowColor : g.shadowColor;
    CUIFVisualManager::GetActiveManager()->OnDrawExpandingBox(dc, box, m_bExpanded && !m_lstSubItems.isEmpty(),
                                                              colour);
}

void CUIFProp::OnDrawButton(QPainter* dc, QRect rect)
{
    const CUIFGlobalState& g = theGlobalState;
    dc->fillRect(rect, m_pWndList->DrawsControlBarColors() ? g.barFaceBrush : g.faceBrush);
    // The looks draw the button as a toolbar combo box's drop part; a
    // window-less button made for the call stands for it.
    CUIFToolbarComboBoxButton button;
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    if (m_dwFlags & PROP_HAS_LIST) {
        look->OnDrawComboDropButton(dc, rect, !m_bEnabled, m_bButtonIsDown, m_bButtonIsDown, &button);
    } else {
        const QPen oldPen = dc->pen();
        dc->setPen(UIFColor(m_bEnabled ? g.buttonTextColor : g.grayTextColor));
        dc->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("..."));
        dc->setPen(oldPen);
        look->OnDrawButtonBorder(dc, &button, rect, m_bButtonIsDown ? ButtonDrawPressed : ButtonDrawRegular);
    }
}

void CUIFProp::OnDrawDescription(QPainter* dc, QRect rect)
{
    const QFont oldFont = dc->font();
    dc->setFont(m_pWndList->GetBoldFont());
    const int nameHeight = dc->fontMetrics().height();
    dc->drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_strName);
    dc->setFont(oldFont);
    rect.setTop(rect.top() + nameHeight + 2);
    dc->drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_strDescr);
}
