#include "album/transitions/TransitionDragList.h"

#include "album/dragdrop/DragImage.h"
#include "album/timeline/TimelineCtrl.h"
#include "album/timeline/TimelineItems.h"
#include "album/timeline/TimelineTracks.h"
#include "platform/ui/ControlIds.h"

#include <QApplication>
#include <QMouseEvent>

CTransitionDragList::CTransitionDragList(QWidget* parent)
    : CRowDragList<QListWidget>(parent)
{
    qfu::setControlId(this, kControlId);
    setViewMode(QListView::IconMode);
    setIconSize(QSize(40, 30));
    setGridSize(GridSize(fontMetrics()));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setWordWrap(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
}

QSize CTransitionDragList::GridSize(const QFontMetrics& fm)
{
    // Two lines of name under the icon: "Nach links schieben" and "Push
    // Left" cut to one line read alike ("Nach lin...").
    return QSize(kGridWidth, 30 + 12 + 2 * fm.lineSpacing());
}

int CTransitionDragList::rowAtPoint(const QPoint& pos) const
{
    QListWidgetItem* it = itemAt(pos);
    return it ? row(it) : -1;
}

void CTransitionDragList::mouseDoubleClickEvent(QMouseEvent* e)
{
    QListWidget::mouseDoubleClickEvent(e);
    if (QListWidgetItem* it = itemAt(e->position().toPoint()))
        ApplyToSelection(row(it));
}

void CTransitionDragList::beginDragPicture(int r)
{
    // The effect's icon and name follow the mouse, held 8 pixels right of
    // and below the picture's corner.
    if (QListWidgetItem* it = item(r))
        dragimage::Begin(viewport()->grab(visualItemRect(it)), QPoint(kDragHotSpot, kDragHotSpot));
}

CTimelineItem* CTransitionDragList::DropTargetAt(const QPoint& globalPos) const
{
    if (!m_timeline || QApplication::widgetAt(globalPos) != m_timeline.data())
        return nullptr;
    TLHITTESTINFO hit;
    hit.pt = m_timeline->mapFromGlobal(globalPos);
    if (!m_timeline->HitTest(&hit) || hit.track != m_timeline->PhotoTrack())
        return nullptr;
    if (dynamic_cast<CTLPhotoItem*>(hit.item) || dynamic_cast<CTLTransitionItem*>(hit.item))
        return hit.item;
    return nullptr;
}

void CTransitionDragList::dropRow(int r, const QPoint& globalPos)
{
    CTimelineItem* target = DropTargetAt(globalPos);
    QListWidgetItem* it = item(r);
    if (!target || !it)
        return;
    const int n = it->data(Qt::UserRole).toInt();
    if (n == -1)
        return;
    m_timeline->ApplyTransitionToItem(target, n, TRUE);
    m_timeline->update();
    emit effectApplied();
}

void CTransitionDragList::ApplyToSelection(int r)
{
    QListWidgetItem* it = item(r);
    if (!it || !m_timeline || !m_timeline->PhotoTrack())
        return;
    CTimelineItem* selected = m_timeline->PhotoTrack()->GetSelectedItem();
    if (!dynamic_cast<CTLPhotoItem*>(selected) && !dynamic_cast<CTLTransitionItem*>(selected))
        return;
    const int n = it->data(Qt::UserRole).toInt();
    if (n == -1)
        return;
    m_timeline->ApplyTransitionToItem(selected, n, TRUE);
    m_timeline->update();
    m_timeline->SelectNextPicture(m_timeline->Album());
    emit effectApplied();
}
