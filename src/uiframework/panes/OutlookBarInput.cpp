// The outlook bar's mouse: the bar's splitter and the page splitter, then
// the toolbar's handling; drags waiting over page buttons and drops in the
// work area.
#include "uiframework/foundation/Environment.h"
#include "uiframework/panes/OutlookBar.h"

#include <QCursor>
#include <QDropEvent>
#include <QMouseEvent>
#include <QRubberBand>

#include <algorithm>
#include <memory>

// --- the mouse: the splitters, then the toolbar's handling --------------------

void CUIFOutlookBar::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (event->button() == Qt::LeftButton && !IsCustomizing()) {
        if (m_layout.splitterRect.contains(pt)) {
            EndRename(TRUE);
            m_splitterDrag = TRUE;
            m_splitterPos = m_layout.IsHorizontal() ? pt.y() : pt.x();
            if (!m_tracker)
                m_tracker = new QRubberBand(QRubberBand::Line, this);
            return;
        }
        if (m_layout.pageSplitterRect.contains(pt)) {
            EndRename(TRUE);
            m_pageSplitterDrag = TRUE;
            return;
        }
    }
    CUIFToolBar::mousePressEvent(event);
}

void CUIFOutlookBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (m_splitterDrag) {
        m_splitterPos = m_layout.IsHorizontal() ? pt.y() : pt.x();
        if (QWidget* parent = parentWidget()) {
            // The tracker stays within the parent's client area.
            const QRect area(mapFromParent(parent->rect().topLeft()), parent->rect().size());
            m_splitterPos = m_layout.IsHorizontal() ? std::clamp(m_splitterPos, area.top(), area.bottom())
                                                    : std::clamp(m_splitterPos, area.left(), area.right());
        }
        const int axis = m_splitterPos;
        const QRect band = m_layout.IsHorizontal() ? QRect(0, axis - 1, width(), 3) : QRect(axis - 1, 0, 3, height());
        m_tracker->setGeometry(band);
        m_tracker->show();
        return;
    }
    if (m_pageSplitterDrag) {
        if (m_visiblePageButtons == -1)
            return;
        const int steps = (m_layout.pageSplitterRect.top() - pt.y()) / std::max(1, m_layout.pageButtonHeight);
        if (steps == 0)
            return;
        const int count = std::clamp(m_visiblePageButtons + steps, 0, GetPageCount());
        if (count != m_visiblePageButtons && count <= maxPageButtons) {
            ChangeVisiblePageButtons(count);
            // The cursor stays on the splitter.
            const QRect r = m_layout.pageSplitterRect;
            QCursor::setPos(mapToGlobal(QPoint(pt.x(), r.top() + r.height() / 2)));
        }
        return;
    }
    if (m_layout.splitterRect.contains(pt))
        setCursor(m_layout.IsHorizontal() ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    else if (m_layout.pageSplitterRect.contains(pt))
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    CUIFToolBar::mouseMoveEvent(event);
}

void CUIFOutlookBar::EndSplitterDrag(BOOL apply)
{
    if (m_pageSplitterDrag) {
        m_pageSplitterDrag = FALSE;
    }
    if (!m_splitterDrag)
        return;
    m_splitterDrag = FALSE;
    if (m_tracker)
        m_tracker->hide();
    if (!apply)
        return;
    switch (m_layout.side) {
    case CUIFOutlookBarLayout::DockTop:
    case CUIFOutlookBarLayout::DockLeft:
        m_barSize = m_splitterPos + 3;
        break;
    case CUIFOutlookBarLayout::DockRight:
        m_barSize = width() - m_splitterPos;
        break;
    default:
        m_barSize = height() - m_splitterPos;
        break;
    }
    m_barSize = std::max(3, m_barSize);
    m_splitterPos = 0;
    emit barSizeChanged(m_barSize);
}

void CUIFOutlookBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && (m_splitterDrag || m_pageSplitterDrag)) {
        if (m_splitterDrag)
            CUIFOutlookBar::mouseMoveEvent(event); // the release point, clamped like a move
        EndSplitterDrag(TRUE);
        return;
    }
    CUIFToolBar::mouseReleaseEvent(event);
    // The pressed shortcut is no longer hot once the press ended.
    if (!rect().contains(event->position().toPoint()))
        SetHot(-1);
}

void CUIFOutlookBar::leaveEvent(QEvent* event)
{
    CUIFToolBar::leaveEvent(event);
}

void CUIFOutlookBar::hideEvent(QHideEvent* event)
{
    CancelMode();
    CUIFToolBar::hideEvent(event);
}

void CUIFOutlookBar::CancelMode()
{
    EndRename(FALSE);
    EndSplitterDrag(FALSE);
}

// --- drags over page buttons, drops on the bar ---------------------------------

void CUIFOutlookBar::dragEnterEvent(QDragEnterEvent* event)
{
    if (!TakesDrops()) {
        event->ignore();
        return;
    }
    CUIFToolBar::dragEnterEvent(event);
}

void CUIFOutlookBar::dragMoveEvent(QDragMoveEvent* event)
{
    if (!TakesDrops()) {
        event->ignore();
        return;
    }
    CUIFOutlookBarPage* page = PageFromPoint(event->position().toPoint());
    if (!page || page->id == m_activePage) {
        m_pendingPage = 0;
        m_pendingTimer.stop();
    } else if (page->id != m_pendingPage) {
        m_pendingPage = page->id;
        m_pendingSinceMs = GetUIFEnvironment().TickCountMs();
        m_pendingTimer.start();
    }
    // Shortcuts take drops anywhere in the work area, before or after them,
    // and nowhere else (not on a page's window).
    QRect marker;
    const int index = GetShortcutDropIndex(event->position().toPoint(), marker);
    if (index < 0 || m_locked) {
        OnDragLeave();
        event->ignore();
        return;
    }
    std::unique_ptr<CUIFToolbarButton> probe(CUIFToolbarButton::CreateFromMimeData(event->mimeData()));
    if (!probe || !probe->CanBeDropped(this))
        return;
    update(m_marker.adjusted(-2, -2, 2, 2));
    m_dropIndex = index;
    m_marker = marker;
    update(m_marker.adjusted(-2, -2, 2, 2));
    event->setDropAction((event->modifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}

int CUIFOutlookBar::GetShortcutDropIndex(QPoint point, QRect& marker) const
{
    marker = QRect();
    CUIFOutlookBarPage* page = FindPage(m_activePage);
    if (!m_layout.workArea.contains(point) || (page && page->window))
        return -1;
    const BOOL horizontal = m_layout.IsHorizontal();
    const QRect area = m_layout.workArea;
    auto line = [&](int at) {
        return horizontal ? QRect(at - 2, area.top(), 4, area.height()) : QRect(area.left(), at - 2, area.width(), 4);
    };
    int after = -1;
    for (CUIFOutlookButton* b : PageButtons()) {
        const int index = ButtonToIndex(b);
        const QPoint middle = b->rect.center();
        if (horizontal ? point.x() < middle.x() : point.y() < middle.y()) {
            marker = line(horizontal ? b->rect.left() : b->rect.top());
            return index;
        }
        after = index + 1;
        marker = line(horizontal ? b->rect.right() + 1 : b->rect.bottom() + 1);
    }
    if (after >= 0)
        return after;
    marker = line(horizontal ? area.left() + 2 : area.top() + 2);
    return int(m_buttons.size());
}

void CUIFOutlookBar::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_pendingPage = 0;
    m_pendingTimer.stop();
    CUIFToolBar::dragLeaveEvent(event);
}

void CUIFOutlookBar::OnPendingPageTick()
{
    if (!m_pendingPage) {
        m_pendingTimer.stop();
        return;
    }
    if (GetUIFEnvironment().TickCountMs() - m_pendingSinceMs < kPageChangeDelayMs)
        return;
    const int id = std::exchange(m_pendingPage, 0);
    m_pendingTimer.stop();
    // Only while the pointer is still over that page's button.
    CUIFOutlookBarPage* page = FindPage(id);
    if (page && page->rect.contains(mapFromGlobal(GetUIFEnvironment().CursorPos())))
        SetActivePage(id, FALSE);
}

void CUIFOutlookBar::dropEvent(QDropEvent* event)
{
    m_pendingPage = 0;
    m_pendingTimer.stop();
    const QList<CUIFToolbarButton*> before = m_buttons;
    QRect marker;
    const int index = TakesDrops() ? GetShortcutDropIndex(event->position().toPoint(), marker) : -1;
    if (index < 0) {
        // Not taken here: as anywhere else nothing takes buttons.
        OnDragLeave();
        event->ignore();
        return;
    }
    m_dropIndex = index; // a drop may come without a move over the bar
    // A shortcut of this bar moved to another page next to its own place in
    // the list only changes its page (the toolbar would take it for a drop
    // on its own place).
    auto* source = dynamic_cast<CUIFOutlookButton*>(m_dragButton);
    const BOOL copies = (event->modifiers() & Qt::ControlModifier) != 0;
    if (source && !copies && index >= 0 && source->pageId != m_activePage && !m_pages.empty()) {
        const int from = ButtonToIndex(source);
        if (index == from || index == from + 1) {
            source->pageId = m_activePage;
            m_dragButton = nullptr; // the drop took it: the source keeps it
            OnDragLeave();
            event->setDropAction(Qt::MoveAction);
            event->accept();
            ArrangeButtons();
            update();
            return;
        }
    }
    CUIFToolBar::dropEvent(event);
    // What came in joins the active page; a button of another bar becomes a
    // shortcut with its command and label.
    for (int i = 0; i < m_buttons.size(); ++i) {
        CUIFToolbarButton* b = m_buttons[i];
        if (before.contains(b) || b->IsSeparator())
            continue;
        if (auto* shortcut = dynamic_cast<CUIFOutlookButton*>(b)) {
            shortcut->pageId = m_pages.empty() ? 0 : m_activePage;
            continue;
        }
        auto* shortcut = new CUIFOutlookButton(b->nID, -1, b->strText, m_pages.empty() ? 0 : m_activePage);
        RemoveButtonAt(i);
        InsertButton(shortcut, i);
    }
    ArrangeButtons();
    update();
}
