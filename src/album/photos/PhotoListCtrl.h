#pragma once
// The photo list of the photo list page: one row per slide, shown either as
// picture tiles (thumbnail view) or as detail rows with six columns (details
// view). Both views show the same rows and share one selection. A row holds
// its slide (not owned) and six texts; column 0 is the row's label.
//
// Rows are addressed by their position as shown. The list also takes part in
// the program's own drag and drop: it reports where a drag starts and shows
// the drop highlight on the row a drag is over.

#include "album/dragdrop/DragHelper.h"
#include "controls/lists/BufferedListHint.h"
#include "platform/core/WinTypes.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class CDVDImage;
class QAbstractItemView;
class QHeaderView;
class QListView;
class QStackedLayout;
class QTreeView;
class CPhotoListModel;
class CPhotoIconView;
class CPhotoReportView;

class CPhotoListCtrl : public QWidget, public IDragDropTarget {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 6;

    explicit CPhotoListCtrl(QWidget* parent = nullptr);
    ~CPhotoListCtrl() override;

    // --- rows -----------------------------------------------------------
    int GetItemCount() const;
    // Inserts a row at row (the end when row is the count or beyond); returns
    // its position.
    int InsertItem(int row, const QString& text, CDVDImage* slide);
    void DeleteItem(int row);
    void DeleteAllItems();
    void SetItemText(int row, int column, const QString& text);
    // Sets columns 1 to 5 at once (one redraw).
    void SetItemDetails(int row, const QString (&texts)[kColumnCount - 1]);
    QString GetItemText(int row, int column) const;
    CDVDImage* GetItemData(int row) const;
    // The first row holding slide, -1 when none.
    int FindItem(const CDVDImage* slide) const;
    // Orders the rows with less(a, b) on the rows' positions; the selection
    // follows the rows.
    void SortItems(const std::function<bool(int a, int b)>& less);

    // --- selection ------------------------------------------------------
    // The selected rows, in row order.
    QList<int> GetSelectedRows() const;
    int GetSelectedCount() const;
    bool IsItemSelected(int row) const;
    void SetItemSelected(int row, bool selected);
    void SelectAllItems();
    void DeselectAllItems();
    // Scrolls the row into view (a partly visible row is left as it is).
    void EnsureVisible(int row);
    // The row at a point of this widget, -1 for none.
    int HitTest(const QPoint& pos) const;
    // Where slides dropped at pos go: before the row under it, or between
    // rows before the one that follows; -1 after the last.
    int DropRowAt(const QPoint& pos) const;
    // The first row shown and the number of rows a page shows.
    int GetTopIndex() const;
    int GetCountPerPage() const;
    void RedrawItems(int first, int last);
    // The list or a child of it has the keyboard focus.
    bool HasFocusInside() const;

    // --- views ------------------------------------------------------------
    void SetIconView(bool icon);
    bool IsIconView() const { return m_iconMode; }
    // The view that shows the rows now.
    QAbstractItemView* CurrentView() const;
    QListView* IconView() const;
    QTreeView* ReportView() const;
    QHeaderView* Header() const;
    // The buffered list's hint over an empty list (controls/lists/BufferedListHint.h):
    // a language string id, read when the hint is painted, so that it follows
    // the language; takes effect at the next paint.
    void SetEmptyText(BOOL on, UINT stringId);
    // The hint's text while it is switched on (empty when off), rows or not.
    QString GetEmptyText() const;
    // The arrow shown in a column header (null image: none).
    void SetHeaderImage(int column, const QImage& image);
    void SetColumnHeading(int column, const QString& text);
    // Draws one tile: painter, the tile's rectangle, the row and the frame
    // (0 normal, 1 selected with focus or drop target, 2 selected).
    using TilePainter = std::function<void(QPainter&, const QRect&, int row, int frame)>;
    void SetTilePainter(TilePainter painter) { m_tilePainter = std::move(painter); }
    // The size of a tile (the photo tiles' 112 x 102 by default); tiles sit
    // on a grid kTileGap pixels larger.
    void SetTileSize(QSize size);
    QSize GetTileSize() const { return m_tileSize; }
    static constexpr int kTileGap = 4;

    // --- drag and drop (IDragDropTarget) --------------------------------
    int DragItemAt(const QPoint& globalPos) const override;
    void SetDragHighlight(int item, bool on) override;
    void ClearDragHighlights() override;
    bool IsDropHighlighted(int row) const;

    // Drawing done for the two views.
    void paintTile(QPainter& p, const QRect& rect, int row, bool selected);
    void paintEmptyText(QWidget* viewport);

signals:
    void itemClicked();
    void itemDoubleClicked();
    void columnClicked(int column);
    // A row became selected or lost its selection (deselections first).
    void itemSelectionChanged(int row, bool selected);
    void beginDrag(const DragStart& start);
    void deleteKeyPressed();
    void contextMenuRequested(const QPoint& globalPos);

private:

    QSize m_tileSize{112, 102};
    CPhotoListModel* m_model;
    CPhotoIconView* m_icon;
    CPhotoReportView* m_report;
    QStackedLayout* m_stack;
    bool m_iconMode = true;
    CBufferedListState m_hint;
    TilePainter m_tilePainter;
};
