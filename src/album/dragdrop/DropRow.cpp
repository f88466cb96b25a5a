#include "album/dragdrop/DropRow.h"

namespace twoview {

int RowFollowingPoint(const QList<QRect>& items, const QPoint& p)
{
    for (int i = 0; i < items.size(); ++i) {
        const QRect& r = items[i];
        const bool laterRow = r.top() > p.y();
        const bool sameRowFurtherRight = r.top() <= p.y() && p.y() <= r.bottom() && r.center().x() > p.x();
        if (laterRow || sameRowFurtherRight)
            return i;
    }
    return -1;
}

} // namespace twoview
