#include "controls/foldertree/CheckFolderTree.h"

#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct CheckTreeTest : ::testing::Test {
    QString base;
    CCheckFolderTree tree;
    void SetUp() override
    {
        base = qfutest::freshDir(QStringLiteral("ticks"));
        for (const char* p : {"top/a/a1", "top/a/a2", "top/b", "top/c"})
            QDir(base).mkpath(QLatin1String(p));
        tree.resize(400, 500);
        tree.InitTree();
        tree.show();
        QApplication::processEvents();
    }
    QTreeWidgetItem* item(const QString& rel)
    {
        EXPECT_TRUE(tree.SelectPath(base + QLatin1Char('/') + rel)) << qPrintable(rel);
        return tree.currentItem();
    }
};

TEST_F(CheckTreeTest, StartsAtHomeWithEveryFolderUnticked)
{
    EXPECT_EQ(tree.GetItemPath(), QDir::homePath());
    EXPECT_TRUE(tree.currentItem()->isExpanded());
    EXPECT_FALSE(tree.IsChecked(tree.currentItem()));
    EXPECT_EQ(tree.currentItem()->checkState(0), Qt::Unchecked);
}

TEST_F(CheckTreeTest, TickingACollapsedFolderTicksWhatExpandingShows)
{
    QTreeWidgetItem* top = item(QStringLiteral("top"));
    top->setExpanded(false);
    tree.CheckSelectedTree();
    EXPECT_TRUE(tree.IsChecked(top));
    EXPECT_TRUE(tree.IsBold(top));
    // Its ancestors show it in bold.
    EXPECT_TRUE(tree.IsBold(top->parent()));
    EXPECT_FALSE(tree.IsChecked(top->parent()));
    QTreeWidgetItem* a = item(QStringLiteral("top/a"));
    EXPECT_TRUE(tree.IsChecked(a));
    tree.ExpandItem(a);
    ASSERT_EQ(a->childCount(), 2);
    EXPECT_TRUE(tree.IsChecked(a->child(0)));
    EXPECT_TRUE(tree.IsChecked(a->child(1)));

    // Unticking the only ticked sub-tree takes bold off the ancestors.
    tree.setCurrentItem(top);
    tree.UncheckSelectedTree();
    EXPECT_FALSE(tree.IsBold(top->parent()));
    EXPECT_FALSE(tree.IsChecked(a->child(1)));
}

TEST_F(CheckTreeTest, AClickOnTheBoxTicksTheSubTree)
{
    QTreeWidgetItem* a = item(QStringLiteral("top/a"));
    tree.ExpandItem(a);
    a->setCheckState(0, Qt::Checked); // as the box's click does
    EXPECT_TRUE(tree.IsChecked(a->child(0)));
    EXPECT_TRUE(tree.IsBold(a->parent()));
    // A click on empty space does nothing.
    QTreeWidgetItem* before = tree.currentItem();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(tree.viewport()->width() - 2, tree.viewport()->height() - 2));
    EXPECT_EQ(tree.currentItem(), before);
}

TEST_F(CheckTreeTest, CollectingReadsUnloadedFoldersFromTheDiskWithoutLooping)
{
    // A link back up: the walk must not go round it for ever.
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/top"), base + QStringLiteral("/top/b/loop")));
    QTreeWidgetItem* top = item(QStringLiteral("top"));
    top->setExpanded(false);
    // Never expanded: collapse resets nothing here, so tick a fresh tree's item.
    CCheckFolderTree fresh;
    fresh.InitTree();
    ASSERT_TRUE(fresh.SelectPath(base));
    QTreeWidgetItem* baseItem = fresh.currentItem();
    ASSERT_EQ(baseItem->childCount(), 0); // not loaded below the selected path
    fresh.CheckSelected();
    QStringList paths;
    BOOL cancel = FALSE;
    EXPECT_EQ(fresh.GetCheckedFolders(&paths, &cancel), 1);
    EXPECT_EQ(paths, (QStringList{base, base + "/top", base + "/top/a", base + "/top/a/a1", base + "/top/a/a2",
                                  base + "/top/b", base + "/top/c"}));

    // An expanded ticked folder gives itself and its ticked items only.
    tree.ExpandItem(top);
    tree.setCurrentItem(top);
    tree.CheckSelected();
    tree.setCurrentItem(top->child(1)); // b
    tree.CheckSelected();
    EXPECT_EQ(tree.GetCheckedFolders(&paths, &cancel), 1);
    EXPECT_TRUE(paths.contains(base + "/top"));
    EXPECT_TRUE(paths.contains(base + "/top/b"));
    EXPECT_FALSE(paths.contains(base + "/top/c"));

    // A raised cancel flag ends the collection early.
    cancel = TRUE;
    fresh.GetCheckedFolders(&paths, &cancel);
    EXPECT_LT(paths.size(), 7);
}

} // namespace
