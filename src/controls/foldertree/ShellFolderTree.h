#pragma once
// A tree of the folders of the Linux desktop: the home folder (expanded and
// selected at start) and the file system root, each folder's sub-folders
// read from the disk when it is first expanded and kept afterwards. Hidden
// folders (names starting with '.') are left out. Every item keeps its path.
//
// Derived trees hook in after an item's children were added
// (OnChildrenAdded), as the check-box folder tree does.

#include "platform/core/WinTypes.h"

#include <QTreeWidget>

class CShellFolderTree : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kPathRole = Qt::UserRole;
    static constexpr int kFilledRole = Qt::UserRole + 1;
    // String ids of the root items' names (the language's "Home" and "File System").
    static constexpr UINT kHomeNameId = 57580;
    static constexpr UINT kFileSystemNameId = 57582;

    explicit CShellFolderTree(QWidget* parent = nullptr);

    // Puts in the root items, expands the home folder and selects it.
    void InitTree();
    // The item's path; with no item the selected one's; "" when none.
    QString GetItemPath(QTreeWidgetItem* item = nullptr) const;
    // Selects the item of a path, filling and expanding folders on the way.
    // FALSE when a level of the path is not in the tree.
    BOOL SelectPath(const QString& path);
    // Reads an item's sub-folders from the disk (once; again with refill).
    void FillChildren(QTreeWidgetItem* item, bool refill = false);
    void ExpandItem(QTreeWidgetItem* item);

protected:
    // Called after an item's children were added and sorted.
    virtual void OnChildrenAdded(QTreeWidgetItem* item);
    // Called for every item as it is put into the tree.
    virtual void OnItemAdded(QTreeWidgetItem*) {}

private:
    QTreeWidgetItem* addFolder(QTreeWidgetItem* parent, const QString& text, const QString& path);
};
