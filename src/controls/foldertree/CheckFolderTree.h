#pragma once
// The folder tree of "Batch Collect": every folder has a check box. Ticking
// a folder ticks its whole sub-tree (folders added later by expanding take
// their parent's state); a folder that is ticked, or has a ticked folder
// below it, is shown in bold, so ticks deep in a collapsed tree show on their
// ancestors. At the end the paths of all ticked folders are collected,
// including sub-folders of ticked folders the tree never loaded, which are
// read from the disk (each folder once, so links that loop end).

#include "controls/foldertree/ShellFolderTree.h"

#include <QSet>
#include <QStringList>

class CCheckFolderTree : public CShellFolderTree {
    Q_OBJECT
public:
    explicit CCheckFolderTree(QWidget* parent = nullptr);

    // The selected folder alone, or with its sub-tree. 0 when none is selected.
    int CheckSelected();
    int UncheckSelected();
    int CheckSelectedTree();
    int UncheckSelectedTree();
    // Unticks every folder.
    void UncheckAll();
    bool IsChecked(QTreeWidgetItem* item) const;
    bool IsBold(QTreeWidgetItem* item) const;
    // Ticks or unticks an item with its sub-tree and marks its ancestors.
    void SetCheckedTree(QTreeWidgetItem* item, bool checked);

    // Empties paths and fills it with the ticked folders' paths in tree
    // order (depth first), each folder once even when links lead to it again. Waiting events are handled between folders; when
    // *cancel becomes set the collection stops (paths keeps what it has).
    int GetCheckedFolders(QStringList* paths, const BOOL* cancel);

protected:
    void OnChildrenAdded(QTreeWidgetItem* item) override;
    void OnItemAdded(QTreeWidgetItem* item) override { setChecked(item, false); }
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setChecked(QTreeWidgetItem* item, bool checked);
    void setTree(QTreeWidgetItem* item, bool checked);
    void markAncestors(QTreeWidgetItem* item);
    void setBold(QTreeWidgetItem* item, bool bold);
    bool collect(QTreeWidgetItem* item, QStringList* paths, const BOOL* cancel, QSet<QString>* visited);
    bool collectFromDisk(const QString& path, QStringList* paths, const BOOL* cancel, QSet<QString>* visited);

    bool m_updating = false;
};
