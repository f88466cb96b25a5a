#pragma once
// CDragListCtrl: the background-music list of the album options page
// (control 1087). Its rows are the album's clips in the order of the
// timeline's music track. A row dragged onto a photo, transition, title or
// credit item of the timeline moves that clip to start where the item
// starts; the notify window is then posted WM_TIMELINE_MUSIC_CHANGED with
// CTimelineCtrl::kFromTimeline, as the timeline's own clip drag does, so the
// album takes the track's new order and the list is filled again. A release
// anywhere else changes nothing.

#include "album/dragdrop/RowDragList.h"

#include <QIcon>
#include <QPointer>
#include <QTreeWidget>

class CTimelineCtrl;
class CTimelineItem;

class CDragListCtrl : public CRowDragList<QTreeWidget> {
    Q_OBJECT
public:
    // The drag picture is 32 x 32, its middle under the mouse.
    static constexpr int kDragImageSize = 32;

    explicit CDragListCtrl(QWidget* parent = nullptr);

    void SetTimeline(CTimelineCtrl* timeline) { m_timeline = timeline; }
    void SetNotifyWindow(QObject* window) { m_notify = window; }
    // The picture that follows the mouse (scaled to 32 x 32).
    void SetDragImage(const QImage& image);

    // The timeline item a clip can be dropped on under a screen point, or null.
    CTimelineItem* DropTargetAt(const QPoint& globalPos) const;

    // Sizes the columns to their headers (in every language) and entries:
    // each column but the last as wide as its header and its widest entry,
    // the first (the file name) no wider than a third of the list, or its
    // header, where a longer name is elided in its middle (its tooltip
    // shows it whole); the last column (the folder) takes what is left.
    void FitColumns();
    // The layout maths of FitColumns: a column's width from its header's and
    // its widest entry's, at most cap unless the header needs more (cap < 0:
    // none).
    static int FittedColumnWidth(int header, int widestEntry, int cap);

protected:
    int rowAtPoint(const QPoint& pos) const override;
    void beginDragPicture(int row) override;
    bool isDropTarget(const QPoint& globalPos) const override { return DropTargetAt(globalPos) != nullptr; }
    Qt::CursorShape dropCursor() const override { return Qt::DragMoveCursor; }
    // Moves the row's clip to start where the target item starts.
    void dropRow(int row, const QPoint& globalPos) override;

private:
    QPointer<CTimelineCtrl> m_timeline;
    QPointer<QObject> m_notify;
    QPixmap m_dragImage;
};
