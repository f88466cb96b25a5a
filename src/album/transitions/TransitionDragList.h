#pragma once
// CTransitionDragList: the effect list of the album options page (control
// 1022, icons 40 x 30). An effect is dragged from it and dropped on a
// transition or photo item of the timeline, which then leads into that photo
// with the effect; a double click gives the effect to the timeline's selected
// item and moves the selection on to the next picture, so that repeated
// double clicks fill one transition after another. Each row's data
// (Qt::UserRole) is the effect's catalogue index.

#include "album/dragdrop/RowDragList.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPointer>

class CTimelineCtrl;
class CTimelineItem;

class CTransitionDragList : public CRowDragList<QListWidget> {
    Q_OBJECT
public:
    static constexpr int kControlId = 1022;
    // The point of the drag picture (the effect's icon and name) that stays
    // under the mouse.
    static constexpr int kDragHotSpot = 8;

    // A cell's width; its height holds the icon and two lines of name.
    static constexpr int kGridWidth = 100;

    explicit CTransitionDragList(QWidget* parent = nullptr);

    // The cell of each effect for a font.
    static QSize GridSize(const QFontMetrics& fm);

    // The timeline effects are dropped on.
    void SetTimeline(CTimelineCtrl* timeline) { m_timeline = timeline; }
    // The timeline item (photo or transition) under a screen point, or null.
    CTimelineItem* DropTargetAt(const QPoint& globalPos) const;
    // What a double click on row does.
    void ApplyToSelection(int row);

signals:
    void effectApplied();

protected:
    int rowAtPoint(const QPoint& pos) const override;
    // The effect's icon and name follow the mouse.
    void beginDragPicture(int row) override;
    bool isDropTarget(const QPoint& globalPos) const override { return DropTargetAt(globalPos) != nullptr; }
    Qt::CursorShape dropCursor() const override { return Qt::DragCopyCursor; }
    // Gives the target item the row's effect.
    void dropRow(int row, const QPoint& globalPos) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QPointer<CTimelineCtrl> m_timeline;
};
