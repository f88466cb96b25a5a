#pragma once
// CDragListCtrl: the background-music list of the album options page
// (control 1087). Its rows are the album's clips in the order of the
// timeline's music track. A row dragged onto a photo, transition, title or
// credit item of the timeline moves that clip to start where the item
// starts; the notify window is then posted WM_TIMELINE_MUSIC_CHANGED with
// CTimelineCtrl::kFromTimeline, as the timeline's own clip drag does, so the
// album takes the track's new order and the list is filled again. A release
// anywhere else changes nothing.

#include <QIcon>
#include <QPointer>

#include "album/dragdrop/RowDragGesture.h"
#include <QTreeWidget>

class CTimelineCtrl;
class CTimelineItem;

class CDragListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kDragThreshold = CRowDragGesture::kThreshold;
    // The drag picture is 32 x 32, its middle under the mouse.
    static constexpr int kDragImageSize = 32;

    explicit CDragListCtrl(QWidget* parent = nullptr);
    ~CDragListCtrl() override;

    void SetTimeline(CTimelineCtrl* timeline) { m_timeline = timeline; }
    void SetNotifyWindow(QObject* window) { m_notify = window; }
    // The picture that follows the mouse (scaled to 32 x 32).
    void SetDragImage(const QImage& image);

    // Starts dragging row's clip: the mouse is captured until the release.
    void BeginDrag(int row, const QPoint& globalPos);
    bool IsDragging() const { return m_dragging; }
    // The timeline item a clip can be dropped on under a screen point, or null.
    CTimelineItem* DropTargetAt(const QPoint& globalPos) const;
    // What a release at globalPos does while dragging.
    void Drop(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPointer<CTimelineCtrl> m_timeline;
    QPointer<QObject> m_notify;
    QPixmap m_dragImage;
    bool m_dragging = false;
    int m_draggedRow = -1;
    CRowDragGesture m_press;
};
