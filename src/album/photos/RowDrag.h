#pragma once
// The start of a drag of a media list's selected rows (the photo list and
// the video clip list alike): the rows may drop on their own list, where
// they move (or, with Ctrl, are copied), and on the album list.

#include "album/dragdrop/DragHelper.h"

#include <functional>

class CPhotoListCtrl;
class QWidget;

// Starts a drag on the list's current view; albumList (the editor's album
// list, null when there is none) is the other target. adjust may complete the
// record (a drag picture, the owner's values) before it starts.
void BeginRowDrag(CListCtrlDragHelper* helper, CPhotoListCtrl* list, QWidget* albumList, const DragStart& start,
                  const std::function<void(DragBeginRecord&)>& adjust = {});
