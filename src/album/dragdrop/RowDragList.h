#pragma once
// The mouse side of the album options page's drag lists (the background
// music list and the effect list): a press on a row that moves a few pixels
// starts the program's own drag onto the timeline, the drag picture follows
// the mouse with the cursor telling whether a drop target is under it, and
// the release drops. What a row's picture is, what a target is and what a
// drop does are the list's own: the hooks below.

#include "album/dragdrop/DragImage.h"
#include "album/dragdrop/RowDragGesture.h"

#include <QMouseEvent>

template <class Base>
class CRowDragList : public Base {
public:
    static constexpr int kDragThreshold = CRowDragGesture::kThreshold;

    explicit CRowDragList(QWidget* parent) : Base(parent)
    {
        this->setDragEnabled(false); // the list runs its own drag onto the timeline
    }
    ~CRowDragList() override
    {
        if (m_dragging)
            dragimage::End();
    }

    // Starts dragging row: the mouse is captured until the release.
    void BeginDrag(int row, const QPoint& globalPos)
    {
        m_dragRow = row;
        m_dragging = true;
        beginDragPicture(row);
        dragimage::Enter(nullptr, globalPos);
        this->setCursor(Qt::ForbiddenCursor);
        // The viewport takes the grab: the list, a scroll area, passes its own
        // mouse events by, so a grab on it would swallow the drag.
        this->viewport()->grabMouse();
    }
    bool IsDragging() const { return m_dragging; }
    // What a release at globalPos does while dragging.
    void Drop(const QPoint& globalPos)
    {
        this->viewport()->releaseMouse();
        m_dragging = false;
        this->unsetCursor();
        dragimage::Leave();
        dragimage::End();
        const int row = m_dragRow;
        m_dragRow = -1;
        dropRow(row, globalPos);
    }

protected:
    // The row under a point of the list, or -1.
    virtual int rowAtPoint(const QPoint& pos) const = 0;
    // Shows the dragged row's picture (dragimage::Begin), if it has one.
    virtual void beginDragPicture(int row) = 0;
    // Whether a drop target is under a screen point.
    virtual bool isDropTarget(const QPoint& globalPos) const = 0;
    // The cursor over a drop target.
    virtual Qt::CursorShape dropCursor() const = 0;
    // The release at globalPos with row dragged (the drag has ended).
    virtual void dropRow(int row, const QPoint& globalPos) = 0;

    void mousePressEvent(QMouseEvent* e) override
    {
        Base::mousePressEvent(e);
        if (e->button() == Qt::LeftButton)
            m_press.Press(rowAtPoint(e->position().toPoint()), e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QPoint global = e->globalPosition().toPoint();
        if (!m_dragging) {
            if (const int dragRow = m_press.RowToDrag(e->buttons(), e->position().toPoint()); dragRow >= 0)
                BeginDrag(dragRow, global);
            else
                Base::mouseMoveEvent(e);
            return;
        }
        const bool over = dragimage::MoveOver(global, [this](const QPoint& at) { return isDropTarget(at); });
        this->setCursor(over ? dropCursor() : Qt::ForbiddenCursor);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        m_press.Release();
        if (m_dragging && e->button() == Qt::LeftButton) {
            Drop(e->globalPosition().toPoint());
            return;
        }
        Base::mouseReleaseEvent(e);
    }

private:
    bool m_dragging = false;
    int m_dragRow = -1;
    CRowDragGesture m_press;
};
