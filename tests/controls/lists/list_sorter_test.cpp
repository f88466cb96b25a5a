// Sorting a report list by one column's text, and the empty list's hint.

#include "controls/ControlStrings.h"
#include "controls/lists/BufferedListCtrl.h"
#include "controls/lists/ListSorter.h"

#include <gtest/gtest.h>

TEST(ListSorter, ComparisonsByType)
{
    struct Case {
        const char* a;
        const char* b;
        int key;
        int sign; // of the comparison
    };
    const Case cases[] = {
        {"10", "9", 1, 1},          {"0.5", "0.7", 2, -1},        {"b", "B", 3, 1},
        {"b", "B", 4, 0},           {"a", "bb", 6, -1},           {"zz", "a", 6, 1},
        {"Abc", "abd", 6, -1},      {"a", "bb", -6, 1},           {"10 KB", "9 KB", 3, -1},
        {"2024-01-02", "2023-12-31", 5, 1}, {"not a date", "2023-12-31", 5, 1}, {"x", "y", 0, 0},
        {"x", "y", 7, 0},
    };
    for (const Case& c : cases) {
        const int r = CListSorter::Compare(QString::fromUtf8(c.a), QString::fromUtf8(c.b), c.key);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " " << c.b << " " << c.key;
    }
}

TEST(ListSorter, SortsRowsByTheColumnAndKeepsTheSelection)
{
    CBufferedListCtrl list;
    list.setColumnCount(2);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const char* size : {"9 KB", "10 KB", "1,234 KB"}) {
        auto* row = new QTreeWidgetItem(QStringList{QString(), QString::fromLatin1(size)});
        list.addTopLevelItem(row);
    }
    list.topLevelItem(0)->setSelected(true);
    CListSorter sorter(&list, 1);
    sorter.Sort(true, 3);
    QStringList shown;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        shown << list.topLevelItem(i)->text(1);
    EXPECT_EQ(shown, (QStringList{"1,234 KB", "10 KB", "9 KB"})); // text order
    EXPECT_TRUE(list.topLevelItem(2)->isSelected());
    sorter.Sort(false, 3);
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("9 KB"));
}

TEST(BufferedListCtrl, ShowsItsHintOnlyWhileEmpty)
{
    SetControlStringLoader([](UINT id) { return id == 57477 ? QStringLiteral("Drop photos here.") : QString(); });
    CBufferedListCtrl list;
    EXPECT_TRUE(list.GetShownEmptyText().isEmpty());
    list.SetEmptyText(TRUE, 57477);
    EXPECT_EQ(list.GetShownEmptyText(), QStringLiteral("Drop photos here."));
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("1")}));
    EXPECT_TRUE(list.GetShownEmptyText().isEmpty());
    EXPECT_EQ(CBufferedListCtrl::VirtualKeyOf(Qt::Key_Delete), 46u);
    SetControlStringLoader({});
}
