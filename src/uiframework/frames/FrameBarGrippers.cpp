// The grippers of a frame's bar rows: each toolbar in the rows has one at its
// left, drawn by the look, by which the user drags the bar off the rows into
// a floating frame (and on to a dock side or back).
#include "uiframework/frames/FrameWnd.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/docking/DockBar.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/foundation/ToolbarOptions.h"
#include "uiframework/foundation/VisualManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

QRect CUIFFrameWnd::BarGripperRect(const CUIFToolBar* bar) const
{
    if (!bar || !m_docked.contains(const_cast<CUIFToolBar*>(bar)) || bar->isHidden() || bar->parentWidget() != this)
        return QRect();
    const QRect g = bar->geometry();
    return QRect(g.x() - CUIFDockBar::kGripper, g.y(), CUIFDockBar::kGripper, g.height());
}

void CUIFFrameWnd::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    for (CUIFToolBar* bar : m_docked) {
        const QRect gripper = BarGripperRect(bar);
        if (!gripper.isEmpty())
            look->OnDrawBarGripper(&p, gripper, TRUE, bar);
    }
}

void CUIFFrameWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (event->button() == Qt::LeftButton && !GetToolbarOptions().customizeMode)
        for (CUIFToolBar* bar : m_docked)
            if (BarGripperRect(bar).contains(pt)) {
                m_gripped = bar;
                m_gripPress = event->globalPosition().toPoint();
                m_gripOffset = pt - bar->pos();
                return;
            }
    QWidget::mousePressEvent(event);
}

void CUIFFrameWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (!m_gripped) {
        BOOL onGripper = FALSE;
        for (CUIFToolBar* bar : m_docked)
            onGripper = onGripper || BarGripperRect(bar).contains(event->position().toPoint());
        if (onGripper)
            setCursor(Qt::SizeAllCursor);
        else
            unsetCursor();
        QWidget::mouseMoveEvent(event);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        m_gripped = nullptr; // the release went elsewhere
        return;
    }
    if ((global - m_gripPress).manhattanLength() < QApplication::startDragDistance())
        return;
    // Off the rows: the bar floats with the cursor on its frame's caption,
    // over the place it was pressed, and the frame goes on with the drag.
    CUIFToolBar* bar = m_gripped;
    m_gripped = nullptr;
    const QPoint inFrame(CUIFMiniDockFrameWnd::kBorder + std::max(0, m_gripOffset.x()),
                         CUIFMiniDockFrameWnd::kBorder + CUIFMiniDockFrameWnd::kCaption / 2);
    unsetCursor();
    if (CUIFMiniDockFrameWnd* frame = FloatToolBar(bar, global - inFrame))
        frame->BeginDrag(inFrame);
}

void CUIFFrameWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_gripped && event->button() == Qt::LeftButton) {
        m_gripped = nullptr; // a click on the gripper moves nothing
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
