#include "album/photos/RowDrag.h"

#include "album/photos/PhotoListCtrl.h"
#include "app/core/WindowRegistry.h"

#include <QAbstractItemView>

void BeginRowDrag(CListCtrlDragHelper* helper, CPhotoListCtrl* list, const DragStart& start,
                  const std::function<void(DragBeginRecord&)>& adjust)
{
    if (!helper || !list)
        return;
    QList<QWidget*> targets{list};
    if (QWidget* albums = GetWindowRegistry()->m_pAlbumList)
        targets.append(albums);
    GetWindowRegistry()->m_bDragActive = true;
    DragBeginRecord record;
    record.nKind = DragBeginRecord::ListCtrl;
    record.pOwnerSource = list->CurrentView();
    record.pSource = list->CurrentView();
    record.bSelfDrop = 1;
    if (adjust)
        adjust(record);
    helper->BeginDrag(record, start, targets);
}
