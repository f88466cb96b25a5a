#include "uiframework/panes/TasksPaneLayout.h"

#include <algorithm>

namespace {

// The place of a hosted widget: its height at y, cut to the tasks rectangle.
QRect WindowRect(const CUIFTasksPaneLayout::Task& task, const QRect& area, const QRect& tasks, int offset, int y)
{
    const int top = std::max(y, tasks.top() + 1);
    const int bottom = std::min(y + (task.visible ? task.windowHeight : 0), tasks.bottom());
    return QRect(QPoint(area.left() + offset, top), QPoint(area.right() - offset, bottom - 1));
}

} // namespace

void CUIFTasksPaneLayout::Compute()
{
    rowHeight = std::max(imageSize.height(), captionFontHeight);
    contentHeight = 0;
    if (tasksRect.width() <= 0 || tasksRect.height() <= 0)
        return;
    const QRect area = tasksRect.adjusted(horzMargin, vertMargin, -horzMargin, -vertMargin);
    const int spacing = taskSpacing, offset = taskHorzOffset;
    int y = area.top() - rowHeight * scrollPos;
    for (int g = 0; g < groups.size(); ++g) {
        Group& group = groups[g];
        const int captionH = group.hasCaption ? std::max(captionFontHeight + captionExtraHeight, captionMinHeight) : 0;
        if (!group.icon.isEmpty() && group.icon.width() < area.width() - captionH && group.icon.height() > captionH)
            y += group.icon.height() - captionH;
        group.captionRect = QRect(area.left(), y, area.width(), captionH);
        y += captionH;
        const int groupTop = y;
        const BOOL animated = g == animatedGroup;
        if (group.collapsed && group.hasCaption && collapsibleGroups && !(animated && animatedHeight > 0)) {
            group.groupRect = QRect(area.left(), groupTop - 1, area.width(), 0);
            for (Task& task : group.tasks)
                if (!task.window)
                    task.rect = QRect();
        } else {
            // The spacing goes above the first task and after each hosted widget.
            BOOL afterWindow = TRUE;
            for (Task& task : group.tasks) {
                if (task.window) {
                    if (task.visible && afterWindow)
                        y += spacing;
                    task.rect = WindowRect(task, area, tasksRect, offset, y);
                    if (task.visible) {
                        y += task.windowHeight + spacing;
                        afterWindow = TRUE;
                    }
                } else if (task.visible) {
                    if (afterWindow)
                        y += spacing;
                    const int left = area.left() + offset;
                    const int textLeft = left + imageSize.width() + iconTextSpacing;
                    int h;
                    if (task.wrap) {
                        h = wrappedHeight ? wrappedHeight(task.text, std::max(1, area.right() - offset - textLeft)) : 0;
                        if (task.minTen)
                            h = std::max(h, 10);
                        h = std::max(h, imageSize.height());
                    } else {
                        h = std::max(imageSize.height(), taskFontHeight);
                    }
                    task.rect = QRect(left, y, std::max(0, area.right() - offset - left + 1), h);
                    y += h + spacing;
                    afterWindow = FALSE;
                } else {
                    task.rect = QRect();
                }
                if (animated) {
                    y = std::min(y, groupTop + std::max(0, animatedHeight));
                    if (task.rect.bottom() > y - 1)
                        task.rect.setBottom(std::max(task.rect.top() - 1, y - 1));
                }
            }
            group.groupRect = QRect(QPoint(area.left(), groupTop), QPoint(area.right(), y - 1));
        }
        y += groupSpacing;
    }
    if (!groups.isEmpty()) {
        // The last group may sit at the bottom when nothing scrolls.
        Group& last = groups.back();
        const BOOL anyVisible = std::any_of(last.tasks.begin(), last.tasks.end(), [](const Task& t) { return t.visible; });
        const int shift = area.bottom() - last.groupRect.bottom();
        if (last.alignBottom && maxScroll == 0 && anyVisible && shift >= 1) {
            for (Task& task : last.tasks)
                if (task.visible)
                    task.rect.translate(0, shift);
            last.captionRect.translate(0, shift);
            last.groupRect.translate(0, shift);
        }
    }
    contentHeight = scrollPos * rowHeight + vertMargin + y - area.top() - spacing - groupSpacing;
}

CUIFTasksPaneLayout::Scroll CUIFTasksPaneLayout::ScrollRange(const QRect& tasks, int reserved, int contentHeight,
                                                             int rowHeight, int scrollPos)
{
    Scroll s;
    if (rowHeight <= 0 || tasks.isEmpty())
        return s;
    const int visible = tasks.height() - reserved;
    s.pageRows = visible / rowHeight - 1;
    if (contentHeight != 0 && contentHeight > visible) {
        s.maxScroll = contentHeight / rowHeight - 1;
        s.scrollPos = scrollPos;
    } else {
        s.pageRows = 0;
    }
    s.scrollPos = std::clamp(s.scrollPos, 0, LastScrollPos(s.maxScroll, s.pageRows));
    return s;
}

CUIFTasksPaneLayout::Bands CUIFTasksPaneLayout::ScrollBands(const QRect& tasks, int bandHeight, const Scroll& s)
{
    Bands b;
    b.tasks = tasks;
    if (s.scrollPos > 0) {
        b.up = QRect(b.tasks.left(), b.tasks.top() + 1, b.tasks.width(), bandHeight);
        b.tasks.setTop(b.up.bottom() + 1);
    }
    if (CanScrollDown(s)) {
        b.down = QRect(b.tasks.left(), b.tasks.bottom() - bandHeight + 1, b.tasks.width(), bandHeight);
        b.tasks.setBottom(b.down.top() - 2);
    }
    return b;
}
