#pragma once
// What the album's two-view lists (the explore bar's file list and the
// photo list) do alike: an icon view and a details view over one model,
// stacked in the list, sharing the icon view's selection; rows are picked
// whole and addressed by their position as shown.

#include <QList>
#include <QPoint>

class QAbstractItemModel;
class QAbstractItemView;
class QListView;
class QStackedLayout;
class QTreeView;
class QWidget;

namespace twoview {

// Puts both views over model into stack (no margins), the details view
// using the icon view's selection, its columns as wide as widths says.
void JoinViews(QListView* icon, QTreeView* details, QAbstractItemModel* model, QStackedLayout* stack,
               const QList<int>& widths);
// A details view of whole rows: no tree, one row height, clickable headings,
// the last column as wide as set.
void SetUpDetailsView(QTreeView* details);
// The selected rows, in row order.
QList<int> SelectedRows(const QAbstractItemView* view);
// Selects or deselects the whole of row.
void SelectRow(QAbstractItemView* view, int row, bool selected);
// The row of view at pos, a point of owner; -1 for none.
int RowAt(const QAbstractItemView* view, const QWidget* owner, const QPoint& pos);
// Where a drop at pos (in owner's coordinates) goes: the row under it, or
// between the rows the one that follows it (RowFollowingPoint); -1 the end.
int DropRowAt(const QAbstractItemView* view, const QWidget* owner, const QPoint& pos);
// The list or a child of it has the keyboard focus.
bool HasFocusInside(const QWidget* list);

} // namespace twoview
