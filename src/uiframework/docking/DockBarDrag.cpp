// Dragging a docked bar of another kind (a toolbar) to a place in the rows
// of a dock side: the drop place under a point, and the drag itself.

#include "uiframework/docking/DockBar.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/docking/DockBarDragGuard.h"
#include "uiframework/docking/MiniDockFrame.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/foundation/VisualManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>



CUIFDockBar::DropPlace CUIFDockBar::DropPlaceAt(QPoint local, const QWidget* dropped) const
{
    const int across = IsHorizontal() ? local.y() : local.x();
    const int along = IsHorizontal() ? local.x() : local.y();
    DropPlace place;
    if (across < 0) {
        place.newRowFirst = TRUE;
        return place;
    }
    int start = 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        int thickness = 0;
        for (const QWidget* b : m_rows[r])
            if (!b->isHidden())
                thickness = std::max(thickness, Across(b));
        if (thickness == 0)
            continue;
        if (across < start + thickness) {
            place.row = r;
            place.position = int(m_rows[r].size());
            for (int i = 0; i < m_rows[r].size(); ++i) {
                const QWidget* b = m_rows[r][i];
                if (b == dropped || b->isHidden())
                    continue;
                const QRect g = b->geometry();
                const int middle = IsHorizontal() ? g.center().x() : g.center().y();
                if (middle > along) {
                    place.position = i;
                    break;
                }
            }
            return place;
        }
        start += thickness;
    }
    return place; // past the rows: a new row after them
}

void CUIFDockBar::DockControlBarAt(QWidget* bar, QPoint global)
{
    if (!bar)
        return;
    const DropPlace place = DropPlaceAt(mapFromGlobal(global), bar);
    if (place.row < 0) {
        if (auto* old = qobject_cast<CUIFDockBar*>(bar->parentWidget()))
            old->RemoveControlBar(bar);
        if (place.newRowFirst) {
            m_rows.prepend(QList<QWidget*>());
            DockControlBar(bar, 0, 0);
        } else {
            DockControlBar(bar);
        }
        return;
    }
    // Name the place by the bars around it: taking the bar out may remove
    // its row and move the indices.
    const QList<QWidget*>& row = m_rows[place.row];
    QWidget* anchor = nullptr;
    for (QWidget* b : row)
        if (b != bar) {
            anchor = b;
            break;
        }
    if (!anchor)
        return; // dropped on its own row: it stays
    if (auto* old = qobject_cast<CUIFDockBar*>(bar->parentWidget()); old && old != this)
        old->RemoveControlBar(bar);
    QWidget* before = nullptr;
    for (int i = place.position; i < row.size(); ++i)
        if (row[i] != bar) {
            before = row[i];
            break;
        }
    RemoveControlBar(bar);
    for (int r = 0; r < m_rows.size(); ++r) {
        if (!m_rows[r].contains(anchor))
            continue;
        DockControlBar(bar, r, before ? int(m_rows[r].indexOf(before)) : -1);
        return;
    }
}

QRubberBand* CUIFDockBar::DragOutline() const
{
    return qobject_cast<QRubberBand*>(m_outline.data());
}

QRect CUIFDockBar::GripperRect(const QWidget* bar) const
{
    if (!bar || bar->parentWidget() != this || bar->isHidden() || qobject_cast<const CUIFSizingControlBar*>(bar))
        return QRect();
    const QRect g = bar->geometry();
    return IsHorizontal() ? QRect(g.x() - kGripper, g.y(), kGripper, g.height())
                          : QRect(g.x(), g.y() - kGripper, g.width(), kGripper);
}

void CUIFDockBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CUIFVisualManager* look = CUIFVisualManager::GetActiveManager();
    for (const QList<QWidget*>& row : m_rows)
        for (QWidget* b : row) {
            const QRect gripper = GripperRect(b);
            if (!gripper.isEmpty())
                look->OnDrawBarGripper(&p, gripper, IsHorizontal(), b);
        }
}

void CUIFDockBar::mousePressEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (e->button() == Qt::LeftButton && !m_dragged)
        for (const QList<QWidget*>& row : m_rows)
            for (QWidget* b : row)
                if (GripperRect(b).contains(pt)) {
                    BeginBarDrag(b, e->globalPosition().toPoint(), pt - b->pos());
                    return;
                }
    QWidget::mousePressEvent(e);
}

void CUIFDockBar::mouseMoveEvent(QMouseEvent* e)
{
    if (m_dragged)
        return MoveBarDrag(e->globalPosition().toPoint());
    const QPoint pt = e->position().toPoint();
    BOOL onGripper = FALSE;
    for (const QList<QWidget*>& row : m_rows)
        for (QWidget* b : row)
            onGripper = onGripper || GripperRect(b).contains(pt);
    if (onGripper)
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
}

void CUIFDockBar::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_dragged && e->button() == Qt::LeftButton)
        return EndBarDrag(m_dragging, e->globalPosition().toPoint());
    QWidget::mouseReleaseEvent(e);
}

void CUIFDockBar::BeginBarDrag(QWidget* bar, QPoint global, QPoint offset)
{
    m_dragged = bar;
    m_dragging = FALSE;
    m_dragPress = global;
    m_dragOffset = offset;
    // Escape, or the drag losing the mouse (the window deactivated, a popup,
    // the bar hidden), leaves the bar where it was; so does a press whose
    // release never comes.
    new CUIFDockDragGuard(bar, [this] { EndBarDrag(FALSE, QPoint()); }, this);
}

void CUIFDockBar::MoveBarDrag(QPoint global)
{
    if (!m_dragged)
        return;
    if (!m_dragging) {
        if ((global - m_dragPress).manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragging = TRUE;
        m_outline = new QRubberBand(QRubberBand::Rectangle, window());
    }
    // The bar's outline follows the cursor.
    QWidget* frame = window();
    m_outline->setGeometry(QRect(frame->mapFromGlobal(global - m_dragOffset), m_dragged->size()));
    m_outline->raise();
    m_outline->show();
}

bool CUIFDockBar::eventFilter(QObject* watched, QEvent* e)
{
    auto* bar = qobject_cast<QWidget*>(watched);
    if (!bar || bar->parentWidget() != this || qobject_cast<CUIFSizingControlBar*>(bar))
        return QWidget::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint pt = me->position().toPoint();
        // Buttons are the toolbar's; its empty part drags it.
        auto* toolbar = qobject_cast<CUIFToolBar*>(bar);
        if (me->button() != Qt::LeftButton || m_dragged || (toolbar && toolbar->HitTest(pt) >= 0))
            return false;
        BeginBarDrag(bar, me->globalPosition().toPoint(), pt);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // The empty part of a toolbar floats it where it floated last.
        auto* me = static_cast<QMouseEvent*>(e);
        auto* toolbar = qobject_cast<CUIFToolBar*>(bar);
        if (!floatsToolbars || me->button() != Qt::LeftButton || (toolbar && toolbar->HitTest(me->position().toPoint()) >= 0))
            return false;
        if (m_dragged)
            EndBarDrag(FALSE, QPoint());
        const QPoint last = LastFloatPos(bar);
        FloatBarAt(bar, last.isNull() ? bar->mapToGlobal(QPoint(0, 0)) : last);
        return true;
    }
    case QEvent::MouseMove:
        if (bar != m_dragged)
            return false;
        MoveBarDrag(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        if (bar != m_dragged || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
            return false;
        EndBarDrag(m_dragging, static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        return true;
    default:
        return QWidget::eventFilter(watched, e);
    }
}

void CUIFDockBar::EndBarDrag(BOOL drop, QPoint global)
{
    QWidget* bar = m_dragged.data();
    m_dragged = nullptr;
    m_dragging = FALSE;
    // The guard may be the caller: it goes later.
    for (CUIFDockDragGuard* guard : findChildren<CUIFDockDragGuard*>(Qt::FindDirectChildrenOnly))
        guard->deleteLater();
    if (m_outline) {
        m_outline->hide();
        m_outline->deleteLater();
    }
    if (!drop || !bar)
        return;
    // The side under the cursor takes the bar; elsewhere it floats there
    // (on a side that floats toolbars) or stays.
    for (CUIFDockBar* side : window()->findChildren<CUIFDockBar*>()) {
        if (!side->IsDockPoint(global))
            continue;
        side->DockControlBarAt(bar, global);
        emit arrangementChanged();
        if (side != this)
            emit side->arrangementChanged();
        return;
    }
    if (floatsToolbars)
        FloatBarAt(bar, global - m_dragOffset - QPoint(CUIFMiniDockFrameWnd::kBorder,
                                                       CUIFMiniDockFrameWnd::kBorder + CUIFMiniDockFrameWnd::kCaption));
}

QRect CUIFDockBar::LandingRect(const QWidget* bar, QPoint local) const
{
    if (!bar)
        return QRect();
    const CUIFSizingControlBar* dropped = qobject_cast<const CUIFSizingControlBar*>(bar);
    // The dropped bar's size on this side (a toolbar of another side turns).
    QSize hint = bar->sizeHint();
    if (const auto* toolbar = qobject_cast<const CUIFToolBar*>(bar); toolbar && toolbar->IsHorizontal() != IsHorizontal())
        hint.transpose();
    const int ownLength = dropped ? Length(dropped) : kGripper + (IsHorizontal() ? hint.width() : hint.height());
    const int ownThickness = dropped ? Thickness(dropped) : (IsHorizontal() ? hint.height() : hint.width());
    const int length = testAttribute(Qt::WA_Resized) ? AvailableLength() : 0;
    auto oriented = [this](int along, int across, int len, int thick) {
        return IsHorizontal() ? QRect(along, across, len, thick) : QRect(across, along, thick, len);
    };
    // Each row's start and thickness across the side.
    QList<int> starts, thicknesses;
    int across = 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        int thickness = 0;
        for (const QWidget* b : m_rows[r])
            if (!b->isHidden())
                thickness = std::max(thickness, Across(b));
        starts << across;
        thicknesses << thickness;
        across += thickness;
    }
    const DropPlace place = DropPlaceAt(local, bar);
    auto newRow = [&](int at) {
        // A sizing bar alone in a row is fitted to the whole length.
        return oriented(0, at, dropped && length > 0 ? length : ownLength, ownThickness);
    };
    if (place.row < 0)
        return newRow(place.newRowFirst ? 0 : across);
    // The row's visible bars with the dropped one in its place.
    QList<const QWidget*> row;
    for (int i = 0; i < m_rows[place.row].size(); ++i) {
        const QWidget* b = m_rows[place.row][i];
        if (i == place.position)
            row << bar;
        if (b != bar && !b->isHidden())
            row << b;
    }
    if (!row.contains(bar))
        row << bar;
    if (row.size() == 1) // dropped on its own row: it stays
        return oriented(0, starts[place.row], ownLength, ownThickness);
    // The row laid out by the rule of the side's layout: too short for its
    // bars' minimums, its last bar wraps into a row of its own after it
    // (when that is the dropped one, it lands in a new row after this one);
    // the dropped bar keeps its length while the others can give, and does
    // not have the row.
    QList<int> extents;
    for (const QWidget* b : row)
        extents << (b == bar ? ownLength : Extent(b));
    while (length > 0) {
        CUIFDockRowLayout layout;
        layout.length = length;
        for (const QWidget* b : row) {
            CUIFDockRowLayout::Bar item = RowBar(b);
            if (b == bar) {
                item.extent = ownLength;
                item.shown = TRUE;
                item.expanded = FALSE;
                if (!item.sizing)
                    item.minimum = std::min(ownLength, MinExtent(bar));
            }
            layout.bars << item;
        }
        layout.Compute();
        if (layout.fits) {
            extents = layout.extents;
            break;
        }
        if (row.last() == bar)
            return newRow(starts[place.row] + thicknesses[place.row]);
        row.removeLast();
    }
    int along = 0;
    for (int i = 0; i < row.size(); ++i) {
        if (row[i] == bar)
            return oriented(along, starts[place.row], extents[i], std::max(thicknesses[place.row], ownThickness));
        along += extents[i];
    }
    return QRect();
}

CUIFDockBar* CUIFDockBar::SideAt(QPoint global) const
{
    for (CUIFDockBar* side : window()->findChildren<CUIFDockBar*>())
        if (side->IsDockPoint(global))
            return side;
    return nullptr;
}

void CUIFDockBar::ShowLandingOutline(const QWidget* bar, QPoint global)
{
    const CUIFDockBar* side = SideAt(global);
    if (!side)
        return HideOutline();
    const QRect r = side->LandingRect(bar, side->mapFromGlobal(global));
    if (!m_outline)
        m_outline = new QRubberBand(QRubberBand::Rectangle, window());
    m_outline->setGeometry(QRect(side->mapTo(window(), r.topLeft()), r.size()));
    m_outline->raise();
    m_outline->show();
}

void CUIFDockBar::HideOutline()
{
    if (!m_outline)
        return;
    m_outline->hide();
    m_outline->deleteLater();
    m_outline = nullptr;
}
