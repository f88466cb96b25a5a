#include "uiframework/panes/OutlookBarLayout.h"

#include <algorithm>

QRect CUIFOutlookBarLayout::SplitterRect(const QRect& client, Side side, BOOL resizable)
{
    if (!resizable || client.isEmpty())
        return {};
    switch (side) {
    case DockTop:
        return QRect(client.left(), client.bottom() - 2, client.width(), 3);
    case DockBottom:
        return QRect(client.left(), client.top(), client.width(), 3);
    case DockLeft:
        return QRect(client.right() - 2, client.top(), 3, client.height());
    default: // docked at the right or floating
        return QRect(client.left(), client.top(), 3, client.height());
    }
}

void CUIFOutlookBarLayout::Compute()
{
    pageRects.clear();
    buttonRects.clear();
    canScrollDown = FALSE;
    scrollUpRect = scrollDownRect = pageSplitterRect = toolBarRect = QRect();
    splitterRect = SplitterRect(client, side, resizable);

    // The room left by the splitter.
    QRect inner = client;
    if (!splitterRect.isEmpty()) {
        switch (side) {
        case DockTop: inner.setBottom(splitterRect.top() - 1); break;
        case DockBottom: inner.setTop(splitterRect.bottom() + 1); break;
        case DockLeft: inner.setRight(splitterRect.left() - 1); break;
        default: inner.setLeft(splitterRect.right() + 1); break;
        }
    }

    // With a page-button count, the small toolbar takes the bottom and only
    // the first count pages have page buttons.
    const BOOL limited = LimitsPageButtons();
    const int shown = limited ? std::min(visiblePageButtons, pageCount) : pageCount;
    if (limited) {
        toolBarRect = QRect(inner.left(), inner.bottom() + 1 - toolBarHeight, inner.width(), toolBarHeight);
        inner.setBottom(toolBarRect.top() - 1);
    }

    // Pages up to the active one at the top, the rest at the bottom; with
    // no active page every button goes to the top, with the active page on
    // the small toolbar every one to the bottom.
    const int topCount = activeIndex < 0 ? shown : activeIndex < shown ? activeIndex + 1 : 0;
    const int bottomCount = shown - topCount;
    for (int i = 0; i < topCount; ++i)
        pageRects.append(QRect(inner.left(), inner.top() + i * pageButtonHeight, inner.width(), pageButtonHeight));
    int bottomTop = std::max(inner.top() + topCount * pageButtonHeight,
                             inner.bottom() + 1 - bottomCount * pageButtonHeight);
    for (int i = 0; i < bottomCount; ++i)
        pageRects.append(QRect(inner.left(), bottomTop + i * pageButtonHeight, inner.width(), pageButtonHeight));
    while (pageRects.size() < pageCount)
        pageRects.append(QRect()); // on the small toolbar
    headerRect = topCount > 0 ? QRect(inner.left(), inner.top(), inner.width(), topCount * pageButtonHeight) : QRect();
    if (limited) {
        const int top = std::max(inner.top() + topCount * pageButtonHeight, bottomTop - kPageSplitterHeight);
        pageSplitterRect = QRect(inner.left(), top, inner.width(), bottomTop - top);
        bottomTop = top;
    }

    workArea = QRect(QPoint(inner.left(), inner.top() + topCount * pageButtonHeight),
                     QPoint(inner.right(), bottomTop - 1));
    if (workArea.isEmpty())
        return;

    const BOOL horizontal = IsHorizontal();
    int pos = (horizontal ? workArea.left() : workArea.top()) - scrollOffset;
    for (const QSize& size : buttonSizes) {
        pos += buttonSpacing;
        QRect r;
        if (horizontal)
            r = QRect(pos, workArea.top() + (workArea.height() - size.height()) / 2, size.width(), size.height());
        else
            r = QRect(workArea.left() + (workArea.width() - size.width()) / 2, pos, size.width(), size.height());
        buttonRects.append(r);
        pos += horizontal ? size.width() : size.height();
    }
    const int end = horizontal ? workArea.right() : workArea.bottom();
    canScrollDown = !buttonRects.isEmpty() && pos - 1 > end;

    // The arrows sit in the work area's top-right and bottom-right corners
    // (left and right ends when the buttons run horizontally).
    const int a = std::min({arrowSide, workArea.width(), workArea.height()});
    if (scrollOffset > 0)
        scrollUpRect = horizontal ? QRect(workArea.left(), workArea.top(), a, a)
                                  : QRect(workArea.right() - a + 1, workArea.top(), a, a);
    if (canScrollDown)
        scrollDownRect = horizontal ? QRect(workArea.right() - a + 1, workArea.bottom() - a + 1, a, a)
                                    : QRect(workArea.right() - a + 1, workArea.bottom() - a + 1, a, a);
}

int CUIFOutlookBarLayout::PageAt(const QPoint& pt) const
{
    for (int i = 0; i < pageRects.size(); ++i)
        if (pageRects[i].contains(pt))
            return i;
    return -1;
}

int CUIFOutlookBarLayout::ButtonAt(const QPoint& pt) const
{
    if (!workArea.contains(pt) || scrollUpRect.contains(pt) || scrollDownRect.contains(pt))
        return -1;
    for (int i = 0; i < buttonRects.size(); ++i)
        if (buttonRects[i].contains(pt))
            return i;
    return -1;
}
