#include "uiframework/bars/ToolBarLayout.h"

#include <algorithm>

int CUIFToolBarLayout::BreakRows(int width, int height, int chevronWidth)
{
    width -= chevronWidth;
    int x = 0, y = 0, breaks = 0;
    Item* previous = nullptr;
    for (Item& item : items) {
        item.wrap = FALSE;
        if (item.chevron)
            break;
        if (!item.visible)
            continue;
        QSize size = item.size;
        if (item.separator && x == 0)
            size = QSize(0, 0);
        if (x + size.width() > width && y + size.height() < height && !item.separator && previous) {
            previous->wrap = TRUE;
            y += size.height() + kRowGap;
            x = 0;
            ++breaks;
        }
        x += size.width();
        previous = &item;
    }
    return breaks + 1;
}

QSize CUIFToolBarLayout::Extent(BOOL vertical, int columnWidth, int rowHeight) const
{
    QSize result(columnWidth, rowHeight);
    QPoint cur = vertical ? QPoint(0, 1) : QPoint(1, 0);
    for (const Item& item : items) {
        QSize size = item.size;
        if (!vertical) {
            if (item.separator && (cur.x() == 1 || item.wrap))
                size = QSize(0, 0);
            cur.rx() += size.width();
            result.setWidth(std::max(result.width(), cur.x()));
            result.setHeight(std::max(result.height(), cur.y() + size.height()));
            if (item.wrap)
                cur = QPoint(1, cur.y() + rowHeight + kRowGap);
        } else {
            result.setWidth(std::max(result.width(), cur.x() + size.width()));
            result.setHeight(std::max(result.height(), cur.y() + size.height()));
            cur.ry() += size.height();
        }
    }
    return result;
}

int CUIFToolBarLayout::FitLength(int length, BOOL lengthIsHeight, int step, const std::function<int(int)>& breakRows,
                                 const std::function<QSize()>& extent)
{
    if (lengthIsHeight) {
        breakRows(kOneRow);
        QSize size = extent();
        if (size.height() < length) {
            for (int w = step;; w += step) {
                breakRows(w);
                size = extent();
                if (size.height() <= length || w >= kOneRow)
                    break;
            }
        }
        return breakRows(size.width());
    }
    const int rows0 = breakRows(0);
    const int rowsN = breakRows(length);
    if (rows0 != rowsN) {
        // The narrowest width that still gives rowsN rows.
        int lo = 0, hi = length;
        while (true) {
            const int mid = (lo + hi) / 2;
            if (breakRows(mid) == rowsN) {
                hi = mid;
            } else if (lo == mid) {
                breakRows(hi);
                break;
            } else {
                lo = mid;
            }
        }
    }
    return breakRows(extent().width());
}

namespace {

// Moves the shown items first..last right by shift (> 0).
void CentreRow(QList<CUIFToolBarLayout::Item>& items, int first, int last, int shift)
{
    if (shift <= 0)
        return;
    for (int j = first; j <= last && j < items.size(); ++j) {
        CUIFToolBarLayout::Item& item = items[j];
        if (item.chevron || !item.shown || item.rect.isEmpty())
            continue;
        item.rect.translate(shift, 0);
    }
}

} // namespace

void CUIFToolBarLayout::Arrange(const QRect& client, int rowHeight, BOOL centreRows, Chevron& chevron)
{
    chevron.overflowItems.clear();
    const int start = horizontal ? client.left() + 1 : client.top() + 1;
    int chevronIndex = -1;
    for (int i = 0; i < items.size() && chevronIndex < 0; ++i)
        if (items[i].chevron)
            chevronIndex = i;
    int rowFirst = 0;
    int pos = start, rowTop = client.top();
    bool previousWasSeparator = true; // a row never starts with a separator
    for (int i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        if (item.chevron)
            continue;
        QSize size = item.size;
        bool shown = item.visible;
        if (item.separator && previousWasSeparator) {
            size = QSize(0, 0);
            shown = false;
        }
        QRect r = horizontal ? QRect(pos, rowTop, size.width(), size.height())
                             : QRect(client.left(), pos, size.width(), size.height());
        if (chevron.overflow && shown) {
            QSize keep = chevron.size;
            if (!chevron.command && i == chevronIndex - 1 && chevron.overflowItems.isEmpty())
                keep = QSize(0, 0);
            const bool out = horizontal ? r.left() + r.width() > client.width() - keep.width()
                                        : r.top() + r.height() > client.height() - keep.height();
            if (out || !chevron.overflowItems.isEmpty()) {
                shown = false;
                chevron.overflowItems.append(i);
                r = QRect();
            }
        }
        if (shown)
            pos += horizontal ? size.width() : size.height();
        item.shown = shown;
        item.rect = r;
        if (shown)
            previousWasSeparator = item.separator;
        if (centreRows && item.wrap) {
            CentreRow(items, rowFirst, i, (client.width() - pos) / 2);
            rowFirst = i + 1;
        }
        if (horizontal && item.wrap) {
            pos = start;
            rowTop += rowHeight + kRowGap;
            previousWasSeparator = true;
        }
    }
    if (centreRows)
        CentreRow(items, rowFirst, int(items.size()) - 1, (client.width() - pos) / 2);
    chevron.shown = chevron.overflow && (chevron.command || !chevron.overflowItems.isEmpty());
    chevron.rect = QRect();
    if (chevron.shown)
        chevron.rect = horizontal ? QRect(client.width() - chevron.size.width(), client.top(), chevron.size.width() - 1,
                                          client.height())
                                  : QRect(client.left(), client.height() - 1 - chevron.size.height(), client.width(),
                                          chevron.size.height());
}
