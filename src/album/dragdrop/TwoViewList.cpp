#include "album/dragdrop/TwoViewList.h"

#include "album/dragdrop/DropRow.h"

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QStackedLayout>
#include <QTreeView>

#include <algorithm>

namespace twoview {

void JoinViews(QListView* icon, QTreeView* details, QAbstractItemModel* model, QStackedLayout* stack,
               const QList<int>& widths)
{
    icon->setModel(model);
    details->setModel(model);
    // One selection for both views.
    QItemSelectionModel* old = details->selectionModel();
    details->setSelectionModel(icon->selectionModel());
    delete old;
    for (int c = 0; c < widths.size(); ++c)
        details->setColumnWidth(c, widths[c]);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(icon);
    stack->addWidget(details);
}

void SetUpDetailsView(QTreeView* details)
{
    details->setRootIsDecorated(false);
    details->setItemsExpandable(false);
    details->setUniformRowHeights(true);
    details->setAllColumnsShowFocus(true);
    details->header()->setSectionsClickable(true);
    details->header()->setStretchLastSection(false);
}

QList<int> SelectedRows(const QAbstractItemView* view)
{
    QList<int> rows;
    for (const QModelIndex& i : view->selectionModel()->selectedRows())
        rows.append(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SelectRow(QAbstractItemView* view, int row, bool selected)
{
    view->selectionModel()->select(view->model()->index(row, 0),
                                   (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                       | QItemSelectionModel::Rows);
}

int RowAt(const QAbstractItemView* view, const QWidget* owner, const QPoint& pos)
{
    const QModelIndex i = view->indexAt(view->viewport()->mapFrom(owner, pos));
    return i.isValid() ? i.row() : -1;
}

int DropRowAt(const QAbstractItemView* view, const QWidget* owner, const QPoint& pos)
{
    if (const int row = RowAt(view, owner, pos); row >= 0)
        return row;
    const QAbstractItemModel* model = view->model();
    if (!model)
        return -1;
    QList<QRect> items;
    items.reserve(model->rowCount());
    for (int r = 0; r < model->rowCount(); ++r)
        items << view->visualRect(model->index(r, 0));
    return RowFollowingPoint(items, view->viewport()->mapFrom(owner, pos));
}

bool HasFocusInside(const QWidget* list)
{
    const QWidget* f = QApplication::focusWidget();
    return f && (f == list || list->isAncestorOf(f));
}

} // namespace twoview
