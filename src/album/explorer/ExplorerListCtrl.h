#pragma once
// The explore bar's file list: one row per ExplorerItem (owned by the list)
// with six texts (name, size, type, modified, photo date, dimensions), shown
// in one of five views over the same rows and selection: thumbnails (tiles
// drawn by the list), large icons, small icons, list and details.
//
// Rows are addressed by their position as shown. Every row also has a fixed
// id (its position when it was appended) by which late results, such as a
// thumbnail from the background loader, find it after a sort.

#include "album/dragdrop/DragHelper.h"
#include "album/explorer/ExplorerItem.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractItemView;
class QHeaderView;
class QListView;
class QStackedLayout;
class QTreeView;
class CExplorerListModel;

class CExplorerListCtrl : public QWidget, public IDragDropTarget {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 6;
    enum View { Thumbnails, LargeIcons, SmallIcons, List, Details };
    // The tile of the thumbnails view and the thumbnail inside it.
    static constexpr int kTileWidth = 78, kTileHeight = 94;
    static constexpr int kThumbOffset = 7, kThumbSize = 64;

    explicit CExplorerListCtrl(QWidget* parent = nullptr);
    ~CExplorerListCtrl() override;

    // --- rows -----------------------------------------------------------
    int GetItemCount() const;
    void DeleteAllItems();
    // Appends a row (the list owns item); returns its id.
    int AppendItem(std::unique_ptr<ExplorerItem> item, const QString (&texts)[kColumnCount], int iconIndex);
    QString GetItemText(int row, int column) const;
    void SetItemText(int row, int column, const QString& text);
    ExplorerItem* GetItemData(int row) const;
    // The row of an id, -1 when none.
    int RowOfId(int id) const;
    void SetThumbnail(int row, const QImage& image);
    bool HasThumbnail(int row) const;
    // Orders the rows by a column with a CListSorter comparison key (negative:
    // descending); the selection follows the rows. The parent link ".." stays
    // the first row.
    void SortByColumn(int column, int key);

    // --- selection ------------------------------------------------------
    QList<int> GetSelectedRows() const;
    void SetItemSelected(int row, bool selected);
    void SelectAllItems();
    void EnsureVisible(int row);
    // The row at a point of this widget, -1 for none.
    int HitTest(const QPoint& pos) const;
    bool HasFocusInside() const;

    // --- views ------------------------------------------------------------
    void SetView(View view);
    View GetView() const { return m_view; }
    QAbstractItemView* CurrentView() const;
    QListView* IconView() const;
    QTreeView* ReportView() const;
    QHeaderView* Header() const;
    void SetColumnHeading(int column, const QString& text);
    // The arrow of the sorted column in the details view (null: none).
    void SetHeaderImage(int column, const QImage& image);
    // The frame pictures of the thumbnails view: plain, selected with focus
    // or drop target, selected without focus.
    void SetTileFrames(const QList<QPixmap>& frames) { m_frames = frames; }
    // Draws one tile as the thumbnails view shows it, at origin.
    void PaintTile(QPainter& p, const QPoint& origin, int row, int frame) const;

    // --- drag and drop ----------------------------------------------------
    int DragItemAt(const QPoint& globalPos) const override;
    void SetDragHighlight(int item, bool on) override;
    void ClearDragHighlights() override;

signals:
    void itemDoubleClicked(int row);
    void beginDrag(const DragStart& start);
    void contextMenuRequested(const QPoint& globalPos);
    void columnClicked(int column);
    void selectAllRequested();

private:
    CExplorerListModel* m_model;
    QListView* m_icon;
    QTreeView* m_report;
    QStackedLayout* m_stack;
    View m_view = Thumbnails;
    QList<QPixmap> m_frames;
    class QAbstractItemDelegate* m_tileDelegate = nullptr;
    class QAbstractItemDelegate* m_plainDelegate = nullptr;
};
