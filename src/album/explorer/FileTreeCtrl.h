#pragma once
// The folder tree of the explore bar: the places of the Linux desktop (the
// home folder and the user folders Desktop, Pictures, Music and Videos) and a
// "Computer" item holding the file system root and the mounted volumes, each
// folder filled from the disk when it is first expanded and emptied again
// when it is collapsed. It selects an item by path, keeps a back and forward
// history of selections, refreshes itself keeping the selection and the
// expanded folders, and, with watching on, refreshes when a folder is created,
// renamed or removed inside the selected folder (QFileSystemWatcher).
//
// Paths are compared exactly (letter case is part of a name here). Every item
// carries its path and node type.

#include "album/dragdrop/DragHelper.h"

#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>

class CFileTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    // What an item stands for.
    enum FileTreeNodeType {
        NodeDesktop = 0, NodeNetwork = 1, NodeDocuments = 2, NodeComputer = 3, NodeProfile = 4,
        NodeFile = 5, NodeFolder = 6, NodeDrive = 7
    };
    static constexpr int kPathRole = Qt::UserRole;
    static constexpr int kTypeRole = Qt::UserRole + 1;

    explicit CFileTreeCtrl(QWidget* parent = nullptr);
    ~CFileTreeCtrl() override;

    // --- options ------------------------------------------------------------
    void SetShowFiles(bool on);
    bool GetShowFiles() const { return m_showFiles; }
    void SetAllowOpen(bool on) { m_allowOpen = on; }
    void SetWatchingEnabled(bool on);
    bool IsWatchingEnabled() const { return m_watchingEnabled; }

    // --- items and paths ------------------------------------------------------
    QString ItemToPath(QTreeWidgetItem* item) const;
    QString GetSelectedPath() const;
    int NodeType(QTreeWidgetItem* item) const;
    // Selects the item of path, filling and expanding folders on the way; with
    // expand the item itself is expanded too. The item, or null when a level
    // of the path is not in the tree (then nothing is selected).
    QTreeWidgetItem* SelectPath(const QString& path, bool expand);
    // The item of path among the items present (no filling), or null.
    QTreeWidgetItem* FindItemForPath(const QString& path) const;
    // Rebuilds the tree, keeping the selected item and the expanded folders.
    void RefreshNow();
    // Fills a folder item's children from the disk (replacing any).
    void FillFolder(QTreeWidgetItem* item);

    // --- operations -----------------------------------------------------------
    void GoUp();
    bool GoBack();
    bool GoForward();
    bool CanGoBack() const { return !m_back.isEmpty(); }
    bool CanGoForward() const { return !m_forward.isEmpty(); }
    int GetHistoryLimit() const { return m_historyLimit; }
    void SetHistoryLimit(int limit);
    const QStringList& BackHistory() const { return m_back; }
    const QStringList& ForwardHistory() const { return m_forward; }
    // Opens the item's folder with the desktop's file manager (only when
    // allowed). FALSE when not allowed or not opened.
    bool OpenItem(QTreeWidgetItem* item);
    // "<parent>/New Folder", or "New Folder (2)", (3) ... when taken.
    static QString MakeNewFolderPath(const QString& parentPath);

    // --- watching -------------------------------------------------------------
    bool CanWatch(const QString& path) const;
    bool StartWatching(const QString& path);
    void StopWatching();
    QString WatchedPath() const { return m_watched; }

    // The item a drag started from (for the tree drag helper).
    QModelIndex IndexOfItem(QTreeWidgetItem* item) const { return indexFromItem(item); }
    QTreeWidgetItem* ItemOfIndex(const QModelIndex& index) const { return itemFromIndex(index); }

signals:
    // A new item became the selected one (after the history and watcher).
    void selectedPathChanged(const QString& path);
    // The watched folder changed on disk and the tree was refreshed.
    void watchedFolderChanged(const QString& path);
    void beginDrag(const DragStart& start);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions actions) override;

private:
    QTreeWidgetItem* addItem(QTreeWidgetItem* parent, const QString& text, const QString& path, int type,
                             bool checkChildren);
    void fillTopLevel();
    void fillComputer(QTreeWidgetItem* item);
    void onExpanded(QTreeWidgetItem* item);
    void onCollapsed(QTreeWidgetItem* item);
    void onCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void onDirectoryChanged();
    void selectQuietly(QTreeWidgetItem* item);
    // One step back or forward: the last place of from that still exists is
    // selected, and the place left goes to to.
    bool stepHistory(QStringList& from, QStringList& to);
    static bool hasSubFolders(const QString& path);
    QTreeWidgetItem* childWithPath(QTreeWidgetItem* parent, const QString& path) const;
    // The top-level or volume item whose path is the longest prefix of path.
    QTreeWidgetItem* startItemFor(const QString& path) const;

    bool m_showFiles = false;
    bool m_allowOpen = false;
    bool m_watchingEnabled = false;
    bool m_navigating = false;
    bool m_refreshing = false;
    QStringList m_back;
    QStringList m_forward;
    int m_historyLimit = 20;
    QString m_lastSelected;
    QFileSystemWatcher m_watcher;
    QString m_watched;
    QTimer m_changeTimer;
    QPoint m_pressPoint;
    QPersistentModelIndex m_pressIndex;
    QTreeWidgetItem* m_computer = nullptr;
};
