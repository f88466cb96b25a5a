#include "album/options/DragListCtrl.h"

#include "album/dragdrop/DragImage.h"
#include "album/timeline/TimelineCtrl.h"
#include "album/timeline/TimelineItems.h"
#include "album/timeline/TimelineTracks.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

CDragListCtrl::CDragListCtrl(QWidget* parent)
    : QTreeWidget(parent)
{
    setDragEnabled(false); // the list runs its own drag onto the timeline
}

CDragListCtrl::~CDragListCtrl()
{
    if (m_dragging)
        dragimage::End();
}

void CDragListCtrl::SetDragImage(const QImage& image)
{
    m_dragImage = image.isNull() ? QPixmap()
                                 : QPixmap::fromImage(image.scaled(kDragImageSize, kDragImageSize,
                                                                   Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void CDragListCtrl::mousePressEvent(QMouseEvent* e)
{
    QTreeWidget::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) {
        QTreeWidgetItem* it = itemAt(e->position().toPoint());
        m_press.Press(it ? indexOfTopLevelItem(it) : -1, e->position().toPoint());
    }
}

void CDragListCtrl::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint global = e->globalPosition().toPoint();
    if (!m_dragging) {
        if (const int dragRow = m_press.RowToDrag(e->buttons(), e->position().toPoint()); dragRow >= 0)
            BeginDrag(dragRow, global);
        else
            QTreeWidget::mouseMoveEvent(e);
        return;
    }
    const bool over = dragimage::MoveOver(global, [this](const QPoint& at) { return DropTargetAt(at) != nullptr; });
    setCursor(over ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void CDragListCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    m_press.Release();
    if (m_dragging && e->button() == Qt::LeftButton) {
        Drop(e->globalPosition().toPoint());
        return;
    }
    QTreeWidget::mouseReleaseEvent(e);
}

void CDragListCtrl::BeginDrag(int row, const QPoint& globalPos)
{
    m_draggedRow = row;
    m_dragging = true;
    if (!m_dragImage.isNull())
        dragimage::Begin(m_dragImage, QPoint(kDragImageSize / 2, kDragImageSize / 2));
    dragimage::Enter(nullptr, globalPos);
    setCursor(Qt::ForbiddenCursor);
    // The viewport takes the grab: the list, a scroll area, passes its own
    // mouse events by, so a grab on it would swallow the drag.
    viewport()->grabMouse();
}

CTimelineItem* CDragListCtrl::DropTargetAt(const QPoint& globalPos) const
{
    if (!m_timeline || QApplication::widgetAt(globalPos) != m_timeline.data())
        return nullptr;
    TLHITTESTINFO hit;
    hit.pt = m_timeline->mapFromGlobal(globalPos);
    if (!m_timeline->HitTest(&hit) || !hit.item)
        return nullptr;
    CTimelineItem* item = hit.item;
    if (dynamic_cast<CTLPhotoItem*>(item) || dynamic_cast<CTLTransitionItem*>(item)
        || dynamic_cast<CTLTitleItem*>(item) || dynamic_cast<CTLCreditItem*>(item))
        return item;
    return nullptr;
}

void CDragListCtrl::Drop(const QPoint& globalPos)
{
    viewport()->releaseMouse();
    m_dragging = false;
    unsetCursor();
    dragimage::Leave();
    dragimage::End();
    CTimelineItem* target = DropTargetAt(globalPos);
    const int row = m_draggedRow;
    m_draggedRow = -1;
    if (!target || !m_timeline || !m_timeline->MusicTrack())
        return;
    CMusicTrack* music = m_timeline->MusicTrack();
    const QList<_AUDIO_SOURCE*> clips = music->GetAudioSourceList();
    if (row < 0 || row >= clips.size())
        return;
    CTimelineItem* clip = music->FindItemOf(clips[row]);
    if (!clip || !music->MoveClipToPosition(clip, target))
        return;
    m_timeline->update();
    if (m_notify)
        PostMessage(m_notify, WM_TIMELINE_MUSIC_CHANGED, CTimelineCtrl::kFromTimeline);
}
