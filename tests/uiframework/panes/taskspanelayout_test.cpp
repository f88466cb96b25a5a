// The tasks pane's layout without a pane: captions, group areas and tasks
// of a page (folded, animated, scrolled, hosted widgets, wrapped texts, the
// last group at the bottom), the scroll range in rows and the hover bands.

#include "uiframework/panes/TasksPaneLayout.h"

#include <gtest/gtest.h>

namespace {

using Layout = CUIFTasksPaneLayout;

// A pane 200 x 300 with margins 10 and 5: the groups lie in x 10..189 from
// y 5; a caption is 20 high, a task 16, the task spacing 3, the group
// spacing 10; wrapped text is 14 a line of 6 pixels a character.
Layout Pane()
{
    Layout layout;
    layout.tasksRect = QRect(0, 0, 200, 300);
    layout.vertMargin = 5;
    layout.horzMargin = 10;
    layout.groupSpacing = 10;
    layout.captionMinHeight = 20;
    layout.captionExtraHeight = 4;
    layout.taskHorzOffset = 6;
    layout.iconTextSpacing = 4;
    layout.taskSpacing = 3;
    layout.imageSize = QSize(16, 16);
    layout.captionFontHeight = 14;
    layout.taskFontHeight = 14;
    layout.wrappedHeight = [](const QString& text, int width) { return (int(text.size()) * 6 + width - 1) / width * 14; };
    return layout;
}

Layout::Task Text(BOOL visible = TRUE, const QString& text = QStringLiteral("Open"), BOOL wrap = FALSE)
{
    Layout::Task task;
    task.visible = visible;
    task.text = text;
    task.wrap = wrap;
    return task;
}

Layout::Task Window(int height)
{
    Layout::Task task;
    task.window = TRUE;
    task.windowHeight = height;
    return task;
}

Layout::Group Group(BOOL caption, QList<Layout::Task> tasks, BOOL collapsed = FALSE, BOOL alignBottom = FALSE,
                    QSize icon = QSize())
{
    Layout::Group group;
    group.hasCaption = caption;
    group.collapsed = collapsed;
    group.alignBottom = alignBottom;
    group.icon = icon;
    group.tasks = tasks;
    return group;
}

struct Placed {
    QRect caption, group;
    QList<QRect> tasks;
};

// A task row 168 wide from x 16.
QRect TaskAt(int y, int h = 16)
{
    return QRect(16, y, 168, h);
}

} // namespace

TEST(TasksPaneLayout, GroupsAndTasksOfAPage)
{
    struct Row {
        const char* what;
        QList<Layout::Group> groups;
        int scrollPos, maxScroll, animatedGroup, animatedHeight;
        QList<Placed> placed;
        int content;
    };
    const QString longText(60, QLatin1Char('x')); // 360 pixels: three lines in 147
    const Row rows[] = {
        {"a caption, then the tasks with the spacing above the first", {Group(TRUE, {Text(), Text()})}, 0, 0, -1, 0,
         {{QRect(10, 5, 180, 20), QRect(QPoint(10, 25), QPoint(189, 65)), {TaskAt(28), TaskAt(47)}}}, 63},
        {"no caption: the tasks from the top", {Group(FALSE, {Text()})}, 0, 0, -1, 0,
         {{QRect(10, 5, 180, 0), QRect(QPoint(10, 5), QPoint(189, 26)), {TaskAt(8)}}}, 24},
        {"the next group after the group spacing", {Group(TRUE, {Text(), Text()}), Group(FALSE, {Text()})}, 0, 0, -1, 0,
         {{QRect(10, 5, 180, 20), QRect(QPoint(10, 25), QPoint(189, 65)), {TaskAt(28), TaskAt(47)}},
          {QRect(10, 76, 180, 0), QRect(QPoint(10, 76), QPoint(189, 97)), {TaskAt(79)}}}, 95},
        {"a hidden task takes no room", {Group(FALSE, {Text(FALSE), Text()})}, 0, 0, -1, 0,
         {{QRect(10, 5, 180, 0), QRect(QPoint(10, 5), QPoint(189, 26)), {QRect(), TaskAt(8)}}}, 24},
        {"a folded group shows its caption only", {Group(TRUE, {Text()}, TRUE)}, 0, 0, -1, 0,
         {{QRect(10, 5, 180, 20), QRect(10, 24, 180, 0), {QRect()}}}, 22},
        {"a group without a caption does not fold", {Group(FALSE, {Text()}, TRUE)}, 0, 0, -1, 0,
         {{QRect(10, 5, 180, 0), QRect(QPoint(10, 5), QPoint(189, 26)), {TaskAt(8)}}}, 24},
        {"a wrapped text is as high as its lines", {Group(FALSE, {Text(TRUE, longText, TRUE)})}, 0, 0, -1, 0,
         {{QRect(10, 5, 180, 0), QRect(QPoint(10, 5), QPoint(189, 52)), {TaskAt(8, 42)}}}, 50},
        {"a hosted widget, then the spacing again", {Group(FALSE, {Window(40), Text()})}, 0, 0, -1, 0,
         {{QRect(10, 5, 180, 0), QRect(QPoint(10, 5), QPoint(189, 72)),
           {QRect(QPoint(16, 8), QPoint(183, 47)), TaskAt(54)}}}, 70},
        {"a hosted widget is cut at the top of the tasks", {Group(FALSE, {Window(40)})}, 1, 0, -1, 0,
         {{QRect(10, -11, 180, 0), QRect(QPoint(10, -11), QPoint(189, 34)), {QRect(QPoint(16, 1), QPoint(183, 31))}}},
         48},
        {"scrolled a row up, the height the same", {Group(TRUE, {Text(), Text()})}, 1, 0, -1, 0,
         {{QRect(10, -11, 180, 20), QRect(QPoint(10, 9), QPoint(189, 49)), {TaskAt(12), TaskAt(31)}}}, 63},
        {"the animated group shows its height so far", {Group(TRUE, {Text(), Text()}, TRUE)}, 0, 0, 0, 10,
         {{QRect(10, 5, 180, 20), QRect(QPoint(10, 25), QPoint(189, 34)), {TaskAt(28, 7), TaskAt(35, 0)}}}, 32},
        {"folded once its animated height is gone", {Group(TRUE, {Text()}, TRUE)}, 0, 0, 0, 0,
         {{QRect(10, 5, 180, 20), QRect(10, 24, 180, 0), {QRect()}}}, 22},
        {"an icon taller than the caption pushes it down", {Group(TRUE, {Text()}, FALSE, FALSE, QSize(32, 32))}, 0, 0, -1,
         0, {{QRect(10, 17, 180, 20), QRect(QPoint(10, 37), QPoint(189, 58)), {TaskAt(40)}}}, 56},
        {"the last group sits at the bottom", {Group(FALSE, {Text()}, FALSE, TRUE)}, 0, 0, -1, 0,
         {{QRect(10, 273, 180, 0), QRect(QPoint(10, 273), QPoint(189, 294)), {TaskAt(276)}}}, 24},
        {"but not while the tasks scroll", {Group(FALSE, {Text()}, FALSE, TRUE)}, 0, 3, -1, 0,
         {{QRect(10, 5, 180, 0), QRect(QPoint(10, 5), QPoint(189, 26)), {TaskAt(8)}}}, 24},
    };
    for (const Row& row : rows) {
        Layout layout = Pane();
        layout.groups = row.groups;
        layout.scrollPos = row.scrollPos;
        layout.maxScroll = row.maxScroll;
        layout.animatedGroup = row.animatedGroup;
        layout.animatedHeight = row.animatedHeight;
        layout.Compute();
        EXPECT_EQ(layout.rowHeight, 16) << row.what;
        EXPECT_EQ(layout.contentHeight, row.content) << row.what;
        ASSERT_EQ(layout.groups.size(), row.placed.size()) << row.what;
        for (int g = 0; g < row.placed.size(); ++g) {
            EXPECT_EQ(layout.groups[g].captionRect, row.placed[g].caption) << row.what << " group " << g;
            EXPECT_EQ(layout.groups[g].groupRect, row.placed[g].group) << row.what << " group " << g;
            for (int t = 0; t < row.placed[g].tasks.size(); ++t)
                EXPECT_EQ(layout.groups[g].tasks[t].rect, row.placed[g].tasks[t]) << row.what << " task " << t;
        }
    }
}

TEST(TasksPaneLayout, AFoldedGroupLeavesAHostedWidgetWhereItWas)
{
    Layout layout = Pane();
    Layout::Task window = Window(40);
    window.rect = QRect(1, 2, 3, 4);
    layout.groups = {Group(TRUE, {window, Text()}, TRUE)};
    layout.Compute();
    EXPECT_EQ(layout.groups[0].tasks[0].rect, QRect(1, 2, 3, 4));
    EXPECT_EQ(layout.groups[0].tasks[1].rect, QRect());
}

TEST(TasksPaneLayout, NoRoomNoHeight)
{
    Layout layout = Pane();
    layout.tasksRect = QRect(0, 0, 200, 0);
    layout.groups = {Group(TRUE, {Text()})};
    layout.Compute();
    EXPECT_EQ(layout.contentHeight, 0);
}

TEST(TasksPaneLayout, ScrollRangeInRows)
{
    struct Row {
        const char* what;
        QRect tasks;
        int reserved, content, rowHeight, scrollPos;
        Layout::Scroll expected;
    };
    const QRect tasks(0, 0, 200, 100);
    const Row rows[] = {
        {"what fits does not scroll", tasks, 0, 80, 16, 3, {0, 0, 0}},
        {"nothing to show", tasks, 0, 0, 16, 0, {0, 0, 0}},
        {"taller: a page of rows less one, rows of the content less one", tasks, 0, 200, 16, 0, {5, 11, 0}},
        {"the position is kept", tasks, 0, 200, 16, 4, {5, 11, 4}},
        {"up to the last page", tasks, 0, 200, 16, 9, {5, 11, 7}},
        {"a hover band's room is not the tasks'", tasks, 13, 200, 16, 0, {4, 11, 0}},
        {"which can make the tasks scroll", tasks, 13, 95, 16, 0, {4, 4, 0}},
        {"no rows", tasks, 0, 200, 0, 2, {0, 0, 0}},
        {"no room", QRect(0, 0, 200, 0), 0, 200, 16, 2, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        const Layout::Scroll s = Layout::ScrollRange(row.tasks, row.reserved, row.content, row.rowHeight, row.scrollPos);
        EXPECT_EQ(s.pageRows, row.expected.pageRows) << row.what;
        EXPECT_EQ(s.maxScroll, row.expected.maxScroll) << row.what;
        EXPECT_EQ(s.scrollPos, row.expected.scrollPos) << row.what;
    }
}

TEST(TasksPaneLayout, HoverBandsWhereTheTasksCanScroll)
{
    struct Row {
        const char* what;
        Layout::Scroll scroll;
        QRect up, down, tasks;
    };
    const Row rows[] = {
        {"nothing scrolls: no bands", {0, 0, 0}, QRect(), QRect(), QRect(0, 20, 200, 100)},
        {"at the top: the lower band", {5, 11, 0}, QRect(), QRect(0, 108, 200, 12), QRect(QPoint(0, 20), QPoint(199, 106))},
        {"in the middle: both", {5, 11, 3}, QRect(0, 21, 200, 12), QRect(0, 108, 200, 12),
         QRect(QPoint(0, 33), QPoint(199, 106))},
        {"at the last page: the upper band", {5, 11, 7}, QRect(0, 21, 200, 12), QRect(),
         QRect(QPoint(0, 33), QPoint(199, 119))},
    };
    for (const Row& row : rows) {
        const Layout::Bands b = Layout::ScrollBands(QRect(0, 20, 200, 100), 12, row.scroll);
        EXPECT_EQ(b.up, row.up) << row.what;
        EXPECT_EQ(b.down, row.down) << row.what;
        EXPECT_EQ(b.tasks, row.tasks) << row.what;
    }
}
