#pragma once
// Where a drop goes that lands between the items of a list shown in reading
// order (tiles in rows, or rows of a table): before the first item that
// follows the point, an item of a later row or one further right in the
// point's row. A drop in the gap after the first tile used to send the
// slides to the end of a long album.

#include <QList>
#include <QPoint>
#include <QRect>

namespace twoview {

// The index of the first of items (in list order) that follows point p;
// -1 when none does (past the last item: the end).
int RowFollowingPoint(const QList<QRect>& items, const QPoint& p);

} // namespace twoview
