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
    scrollUpRect = scrollDownRect = QRect();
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

    // Pages up to the active one at the top, the rest at the bottom; with
    // no active page every button goes to the top.
    const int topCount = activeIndex < 0 ? pageCount : activeIndex + 1;
    const int bottomCount = pageCount - topCount;
    for (int i = 0; i < topCount; ++i)
        pageRects.append(QRect(inner.left(), inner.top() + i * pageButtonHeight, inner.width(), pageButtonHeight));
    const int bottomTop = std::max(inner.top() + topCount * pageButtonHeight,
                                   inner.bottom() + 1 - bottomCount * pageButtonHeight);
    for (int i = 0; i < bottomCount; ++i)
        pageRects.append(QRect(inner.left(), bottomTop + i * pageButtonHeight, inner.width(), pageButtonHeight));
    headerRect = topCount > 0 ? QRect(inner.left(), inner.top(), inner.width(), topCount * pageButtonHeight) : QRect();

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
