#include "album/transitions/TransitionDragList.h"

#include "album/dragdrop/DragImage.h"
#include "album/timeline/TimelineCtrl.h"
#include "album/timeline/TimelineItems.h"
#include "album/timeline/TimelineTracks.h"
#include "platform/ui/ControlIds.h"

#include <QApplication>
#include <QMouseEvent>

CTransitionDragList::CTransitionDragList(QWidget* parent)
    : QListWidget(parent)
{
    qfu::setControlId(this, kControlId);
    setViewMode(QListView::IconMode);
    setIconSize(QSize(40, 30));
    setGridSize(QSize(92, 58));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setWordWrap(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
}

CTransitionDragList::~CTransitionDragList()
{
    if (m_dragging)
        dragimage::End();
}

void CTransitionDragList::mousePressEvent(QMouseEvent* e)
{
    QListWidget::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) {
        QListWidgetItem* it = itemAt(e->position().toPoint());
        m_press.Press(it ? row(it) : -1, e->position().toPoint());
    }
}

void CTransitionDragList::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint global = e->globalPosition().toPoint();
    if (!m_dragging) {
        if (const int dragRow = m_press.RowToDrag(e->buttons(), e->position().toPoint()); dragRow >= 0)
            BeginDrag(dragRow, global);
        else
            QListWidget::mouseMoveEvent(e);
        return;
    }
    const bool over = dragimage::MoveOver(global, [this](const QPoint& at) { return DropTargetAt(at) != nullptr; });
    setCursor(over ? Qt::DragCopyCursor : Qt::ForbiddenCursor);
}

void CTransitionDragList::mouseReleaseEvent(QMouseEvent* e)
{
    m_press.Release();
    if (m_dragging && e->button() == Qt::LeftButton) {
        Drop(e->globalPosition().toPoint());
        return;
    }
    QListWidget::mouseReleaseEvent(e);
}

void CTransitionDragList::mouseDoubleClickEvent(QMouseEvent* e)
{
    QListWidget::mouseDoubleClickEvent(e);
    if (QListWidgetItem* it = itemAt(e->position().toPoint()))
        ApplyToSelection(row(it));
}

void CTransitionDragList::BeginDrag(int r, const QPoint& globalPos)
{
    m_dragItem = r;
    m_dragging = true;
    // The effect's icon and name follow the mouse, held 8 pixels right of
    // and below the picture's corner.
    if (QListWidgetItem* it = item(r))
        dragimage::Begin(viewport()->grab(visualItemRect(it)), QPoint(kDragHotSpot, kDragHotSpot));
    dragimage::Enter(nullptr, globalPos);
    setCursor(Qt::ForbiddenCursor);
    // The viewport takes the grab: the list itself, a scroll area, passes
    // its own mouse events by, so a grab on it would swallow the drag.
    viewport()->grabMouse();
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

void CTransitionDragList::Drop(const QPoint& globalPos)
{
    viewport()->releaseMouse();
    m_dragging = false;
    unsetCursor();
    dragimage::Leave();
    dragimage::End();
    CTimelineItem* target = DropTargetAt(globalPos);
    QListWidgetItem* it = item(m_dragItem);
    m_dragItem = -1;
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
