// The tasks pane's history of visited pages, without a pane: visits, moves
// back and forward, the largest count of entries and the lists either side.

#include "uiframework/panes/TasksPaneHistory.h"

#include <gtest/gtest.h>

namespace {

// Steps written as text: "v3" visits page 3, "p3" pushes it, "b2" / "f1"
// move back or forward, "m2" sets the largest count.
void Walk(CUIFTasksPaneHistory& h, const QList<QString>& steps)
{
    for (const QString& step : steps) {
        const int n = step.mid(1).toInt();
        switch (step[0].toLatin1()) {
        case 'v': h.Visit(n); break;
        case 'p': h.Push(n); break;
        case 'b': h.Back(n); break;
        case 'f': h.Forward(n); break;
        case 'm': h.SetMax(n); break;
        default: FAIL() << step.toStdString();
        }
    }
}

} // namespace

TEST(TasksPaneHistory, StepsLeaveTheEntriesAndTheEntryShown)
{
    struct Row {
        QList<QString> steps;
        QList<int> entries;
        int index;
    };
    const Row rows[] = {
        {{}, {0}, 0},
        {{"v1", "v2"}, {0, 1, 2}, 2},
        {{"v1", "v1"}, {0, 1}, 1},                 // the page shown again: no entry
        {{"v1", "v2", "b2"}, {0, 1, 2}, 0},
        {{"v1", "v2", "b3"}, {0, 1, 2}, 2},        // past the start: nothing moves
        {{"v1", "v2", "b1", "f2"}, {0, 1, 2}, 1},  // past the end: nothing moves
        {{"v1", "v2", "b0"}, {0, 1, 2}, 2},        // no steps: nothing moves
        {{"v1", "v2", "b2", "v3"}, {0, 3}, 1},     // a visit drops what was ahead
        {{"v1", "v2", "b1", "p4"}, {0, 1, 4}, 1},  // a push keeps the entry shown
        {{"m3", "v1", "v2", "v3"}, {1, 2, 3}, 2},  // full: the oldest goes
        {{"v1", "v2", "v3", "m2"}, {2, 3}, 1},
        {{"v1", "v2", "v3", "b3", "m2"}, {0, 1}, 0}, // the oldest shown: the newest go
        {{"m0"}, {0}, 0},                          // at least one entry
        {{"m1", "v1", "v2"}, {2}, 0},
    };
    for (const Row& row : rows) {
        CUIFTasksPaneHistory h;
        Walk(h, row.steps);
        EXPECT_EQ(h.Entries(), row.entries) << QStringList(row.steps).join(' ').toStdString();
        EXPECT_EQ(h.Index(), row.index) << QStringList(row.steps).join(' ').toStdString();
        EXPECT_EQ(h.ActivePage(), row.entries[row.index]);
    }
}

TEST(TasksPaneHistory, MovesAnswerWhetherTheyWereInside)
{
    CUIFTasksPaneHistory h;
    Walk(h, {"v1", "v2", "v3"});
    EXPECT_FALSE(h.Forward(1));
    EXPECT_TRUE(h.Back(3));
    EXPECT_FALSE(h.CanGoBack());
    EXPECT_TRUE(h.CanGoForward());
    EXPECT_FALSE(h.Back(1));
    EXPECT_TRUE(h.Forward(2));
    EXPECT_EQ(h.ActivePage(), 2);
}

TEST(TasksPaneHistory, ThePagesEitherSideNearestFirst)
{
    CUIFTasksPaneHistory h;
    Walk(h, {"v4", "v2", "v7", "v5", "b2"});
    EXPECT_EQ(h.Previous(), (QList<int>{4, 0}));
    EXPECT_EQ(h.Next(), (QList<int>{7, 5}));
    EXPECT_EQ(h.Max(), 10);
}
