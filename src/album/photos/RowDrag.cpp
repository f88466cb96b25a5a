#include "album/photos/RowDrag.h"

#include "album/photos/PhotoListCtrl.h"

#include <QAbstractItemView>

void BeginRowDrag(CListCtrlDragHelper* helper, CPhotoListCtrl* list, QWidget* albumList, const DragStart& start,
                  const std::function<void(DragBeginRecord&)>& adjust)
{
    if (!helper || !list)
        return;
    QList<QWidget*> targets{list};
    if (albumList)
        targets.append(albumList);
    DragBeginRecord record;
    record.nKind = DragBeginRecord::ListCtrl;
    record.pOwnerSource = list->CurrentView();
    record.pSource = list->CurrentView();
    record.bSelfDrop = 1;
    if (adjust)
        adjust(record);
    helper->BeginDrag(record, start, targets);
}
