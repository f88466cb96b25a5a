#pragma once
// CTransitionDragList: the effect list of the album options page (control
// 1022, icons 40 x 30). An effect is dragged from it and dropped on a
// transition or photo item of the timeline, which then leads into that photo
// with the effect; a double click gives the effect to the timeline's selected
// item and moves the selection on to the next picture, so that repeated
// double clicks fill one transition after another. Each row's data
// (Qt::UserRole) is the effect's catalogue index.

#include <QListWidget>
#include <QPointer>

#include "album/dragdrop/RowDragGesture.h"

class CTimelineCtrl;
class CTimelineItem;

class CTransitionDragList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kControlId = 1022;
    static constexpr int kDragThreshold = CRowDragGesture::kThreshold;
    // The point of the drag picture (the effect's icon and name) that stays
    // under the mouse.
    static constexpr int kDragHotSpot = 8;

    explicit CTransitionDragList(QWidget* parent = nullptr);
    ~CTransitionDragList() override;

    // The timeline effects are dropped on.
    void SetTimeline(CTimelineCtrl* timeline) { m_timeline = timeline; }
    // Starts dragging row's effect (the mouse is captured until the release);
    // its picture follows the mouse (album/dragdrop/DragImage.h).
    void BeginDrag(int row, const QPoint& globalPos);
    bool IsDragging() const { return m_dragging; }
    // The timeline item (photo or transition) under a screen point, or null.
    CTimelineItem* DropTargetAt(const QPoint& globalPos) const;
    // What a release at globalPos does while dragging.
    void Drop(const QPoint& globalPos);
    // What a double click on row does.
    void ApplyToSelection(int row);

signals:
    void effectApplied();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QPointer<CTimelineCtrl> m_timeline;
    bool m_dragging = false;
    int m_dragItem = -1;
    CRowDragGesture m_press;
};
