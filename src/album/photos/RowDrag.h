#pragma once
// The start of a drag of a media list's selected rows (the photo list and
// the video clip list alike): the rows may drop on their own list, where
// they move (or, with Ctrl, are copied), and on the album list.

#include "album/dragdrop/DragHelper.h"

#include <functional>

class CPhotoListCtrl;

// Marks a drag active and starts it on the list's current view. adjust may
// complete the record (a drag picture, the owner's values) before it starts.
void BeginRowDrag(CListCtrlDragHelper* helper, CPhotoListCtrl* list, const DragStart& start,
                  const std::function<void(DragBeginRecord&)>& adjust = {});
