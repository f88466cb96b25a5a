#include "uiframework/propgrid/PropListLayout.h"

#include "uiframework/foundation/RectUtil.h"

#include <algorithm>
#include <cstdlib>

void CUIFPropListLayout::Compute()
{
    rowHeight = fontHeight + 4;
    headerHeight = header ? rowHeight + 4 : 0;
    headerRect = header ? QRect(client.left(), client.top(), client.width(), headerHeight) : QRect();
    listRect = client;
    listRect.setTop(client.top() + headerHeight);

    if (description && descriptionHeight == -1 && rowHeight > 0)
        descriptionHeight = rowHeight * descriptionRows + rowHeight / 2;
    if (description && descriptionHeight != -1 && client.height() > 0) {
        descriptionHeight = std::max(descriptionHeight, rowHeight);
        descriptionHeight = std::min(descriptionHeight, client.height() - rowHeight);
        listRect.setBottom(listRect.bottom() - descriptionHeight);
    }

    if (rowHeight > 0) {
        scrollPage = listRect.height() / rowHeight - 1;
        scrollTotal = rowCount;
        if (scrollPage >= scrollTotal)
            scrollPage = scrollTotal = 0;
        scrollOffset = std::min(scrollOffset, scrollTotal);
    } else {
        scrollPage = scrollTotal = scrollOffset = 0;
    }

    scrollBarRect = QRect();
    if (scrollTotal > 0) {
        listRect.setRight(listRect.right() - scrollBarExtent);
        scrollBarRect = RectLTRB(RectRight(listRect), listRect.top(), RectRight(listRect) + scrollBarExtent,
                                 RectBottom(listRect));
    }
}

int CUIFPropListLayout::FirstRowTop() const
{
    return listRect.top() - scrollOffset * rowHeight - 1;
}

QRect CUIFPropListLayout::RowRect(int y, int indent) const
{
    return RectLTRB(listRect.left() + indent, y, RectRight(listRect), y + rowHeight);
}

int CUIFPropListLayout::Indent(BOOL alphabetic, BOOL valueList, int depth, int rowHeight)
{
    if (alphabetic)
        return valueList ? 0 : rowHeight;
    return depth * rowHeight;
}

QRect CUIFPropListLayout::DescriptionRect() const
{
    return RectLTRB(client.left(), RectBottom(listRect), RectRight(client), RectBottom(client));
}

BOOL CUIFPropListLayout::IsNearDivider(QPoint point, int leftColumnWidth) const
{
    return std::abs(point.x() - DividerX(leftColumnWidth)) <= kNear ? TRUE : FALSE;
}

BOOL CUIFPropListLayout::IsNearSplitter(QPoint point) const
{
    return (description && std::abs(point.y() - (RectBottom(listRect) + 4)) <= kNear) ? TRUE : FALSE;
}

int CUIFPropListLayout::ClampLeftColumn(int width) const
{
    const int limit = client.width() - scrollBarExtent - 5;
    return std::clamp(width, rowHeight, std::max(rowHeight, limit));
}

int CUIFPropListLayout::ClampSplitter(int y) const
{
    const int lo = client.top() + headerHeight + rowHeight;
    const int hi = RectBottom(client) - rowHeight;
    return std::clamp(y, lo, std::max(lo, hi));
}

int CUIFPropListLayout::DescriptionHeightAt(int y) const
{
    return std::max(rowHeight, client.height() - std::max(y, headerHeight + rowHeight) + 2);
}
