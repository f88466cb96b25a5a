#pragma once
// A press on a list row that becomes a drag once the mouse has moved a few
// pixels with the left button held, and the drag picture's move over the
// drop targets: what the program's own drag lists share.

#include <QPoint>
#include <Qt>

#include <functional>

class CRowDragGesture {
public:
    static constexpr int kThreshold = 4; // pixels the mouse moves before a press becomes a drag

    void Press(int row, const QPoint& pos)
    {
        m_row = row;
        m_pos = pos;
    }
    void Release() { m_row = -1; }
    // The pressed row when a move to pos with these buttons starts its drag, else -1.
    int RowToDrag(Qt::MouseButtons buttons, const QPoint& pos) const
    {
        if (!(buttons & Qt::LeftButton) || m_row < 0 || (pos - m_pos).manhattanLength() < kThreshold)
            return -1;
        return m_row;
    }

private:
    int m_row = -1;
    QPoint m_pos;
};

namespace dragimage {
// Moves the drag picture to a screen point and tells whether a drop target is
// under it (the picture is hidden while the window under the mouse is looked
// for).
bool MoveOver(const QPoint& globalPos, const std::function<bool(const QPoint&)>& isTarget);
} // namespace dragimage
