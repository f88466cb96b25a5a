#include "album/explorer/ExplorerFixture.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace albumtest;

namespace {

struct FileTreeTest : ExplorerFixture {
    QString base;
    void SetUp() override
    {
        ExplorerFixture::SetUp();
        base = qfutest::freshDir(QStringLiteral("tree"));
        QDir(base).mkpath(QStringLiteral("a/b/c"));
        QDir(base).mkpath(QStringLiteral("other/inner"));
    }
};

TEST_F(FileTreeTest, SelectingANestedPathExpandsEachLevel)
{
    const QString deep = base + QStringLiteral("/a/b/c");
    QTreeWidgetItem* item = tree->SelectPath(deep, false);
    QString shape;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        shape += tree->ItemToPath(top) + QStringLiteral(" [");
        for (int c = 0; c < top->childCount(); ++c)
            shape += tree->ItemToPath(top->child(c)) + QLatin1Char(' ');
        shape += QStringLiteral("] ");
    }
    ASSERT_TRUE(item) << qPrintable(shape) << " home " << qPrintable(QDir::homePath()) << " want " << qPrintable(deep);
    EXPECT_EQ(tree->currentItem(), item);
    EXPECT_EQ(tree->GetSelectedPath(), deep);
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        EXPECT_TRUE(p->isExpanded()) << qPrintable(tree->ItemToPath(p));
    // The tree's selection lists the folder.
    EXPECT_EQ(bar->GetCurrentFolder(), deep);
    // A path that is not there selects nothing.
    EXPECT_EQ(tree->SelectPath(base + QStringLiteral("/a/missing"), false), nullptr);
    EXPECT_EQ(tree->GetSelectedPath(), deep);
    // Letter case is part of a name.
    EXPECT_EQ(tree->SelectPath(base + QStringLiteral("/A/B"), false), nullptr);
}

TEST_F(FileTreeTest, RefreshKeepsSelectionAndExpandedFolders)
{
    QTreeWidgetItem* other = tree->SelectPath(base + QStringLiteral("/other"), true);
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->isExpanded());
    tree->SelectPath(base + QStringLiteral("/a/b"), true);
    tree->RefreshNow();
    EXPECT_EQ(tree->GetSelectedPath(), base + QStringLiteral("/a/b"));
    QTreeWidgetItem* again = tree->FindItemForPath(base + QStringLiteral("/other"));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isExpanded());
    EXPECT_TRUE(tree->FindItemForPath(base + QStringLiteral("/other/inner")));
    EXPECT_TRUE(tree->currentItem()->isExpanded());
    // F5 is the same refresh; no history step.
    const int back = int(tree->BackHistory().size());
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F5);
    EXPECT_EQ(tree->GetSelectedPath(), base + QStringLiteral("/a/b"));
    EXPECT_EQ(tree->BackHistory().size(), back);
}

TEST_F(FileTreeTest, BackAndForwardRetraceTheSelections)
{
    const QString a = base + QStringLiteral("/a"), b = base + QStringLiteral("/a/b"), c = base + QStringLiteral("/a/b/c");
    tree->SelectPath(a, false);
    tree->SelectPath(b, false);
    tree->SelectPath(c, false);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(tree->GetSelectedPath(), b);
    QTest::keyClick(tree, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(tree->GetSelectedPath(), a);
    QTest::keyClick(tree, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(tree->GetSelectedPath(), b);
    EXPECT_EQ(bar->GetCurrentFolder(), b);
    // Backspace goes up.
    QTest::keyClick(tree, Qt::Key_Backspace);
    EXPECT_EQ(tree->GetSelectedPath(), a);

    // The back history keeps the limit plus the newest step.
    for (int i = 0; i < 30; ++i) {
        const QString p = QStringLiteral("%1/h%2").arg(base).arg(i);
        QDir().mkpath(p);
        tree->SelectPath(p, false);
    }
    EXPECT_EQ(tree->GetHistoryLimit(), 20);
    EXPECT_EQ(tree->BackHistory().size(), 21);
    tree->SetHistoryLimit(5);
    EXPECT_EQ(tree->BackHistory().size(), 5);

    // Places that are gone are skipped.
    tree->SelectPath(base + QStringLiteral("/h3"), false);
    tree->SelectPath(base + QStringLiteral("/h4"), false);
    QDir(base + QStringLiteral("/h3")).removeRecursively();
    const int before = int(tree->BackHistory().size());
    EXPECT_TRUE(tree->GoBack());
    EXPECT_NE(tree->GetSelectedPath(), base + QStringLiteral("/h3"));
    EXPECT_LT(tree->BackHistory().size(), before);
}

TEST_F(FileTreeTest, AFolderMadeOutsideTheProgramAppears)
{
    const QString folder = base + QStringLiteral("/other");
    ASSERT_TRUE(tree->SelectPath(folder, true));
    EXPECT_EQ(tree->WatchedPath(), folder);
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("fresh")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->FindItemForPath(folder + QStringLiteral("/fresh")) != nullptr; }, 5000));
    EXPECT_EQ(tree->GetSelectedPath(), folder);
    // The list of the watched folder follows too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf(QStringLiteral("fresh")) >= 0; }, 5000));
}

TEST_F(FileTreeTest, AShownFolderDeletedOutsideTheProgramGivesWayToTheNearestFolderLeft)
{
    const QString a = base + QStringLiteral("/a"), c = base + QStringLiteral("/a/b/c");
    ASSERT_TRUE(tree->SelectPath(c, false));
    ASSERT_EQ(tree->WatchedPath(), c);
    ASSERT_EQ(bar->GetCurrentFolder(), c);
    // The shown folder and its parent go at once.
    ASSERT_TRUE(QDir(base + QStringLiteral("/a/b")).removeRecursively());
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree->GetSelectedPath() == a; }, 5000))
        << qPrintable(tree->GetSelectedPath());
    EXPECT_EQ(bar->GetCurrentFolder(), a);
    EXPECT_EQ(tree->WatchedPath(), a);
    EXPECT_EQ(rowOf(QStringLiteral("b")), -1);
    EXPECT_GE(rowOf(QStringLiteral("..")), 0);
}

TEST_F(FileTreeTest, NewFolderNamesCountUp)
{
    EXPECT_EQ(CFileTreeCtrl::MakeNewFolderPath(base + QLatin1Char('/')), base + QStringLiteral("/New Folder"));
    QDir(base).mkdir(QStringLiteral("New Folder"));
    EXPECT_EQ(CFileTreeCtrl::MakeNewFolderPath(base), base + QStringLiteral("/New Folder (2)"));
}

} // namespace
