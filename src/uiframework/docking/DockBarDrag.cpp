// Dragging a docked bar of another kind (a toolbar) to a place in the rows
// of a dock side: the drop place under a point, and the drag itself.

#include "uiframework/docking/DockBar.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/docking/SizingControlBar.h"
#include "uiframework/foundation/VisualManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <functional>

namespace {

// Escape anywhere while a bar is dragged.
class EscapeFilter : public QObject {
public:
    EscapeFilter(QObject* parent, std::function<void()> onEscape) : QObject(parent), m_onEscape(std::move(onEscape))
    {
        setObjectName(QStringLiteral("EscapeFilter"));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape)
            return false;
        m_onEscape();
        return true;
    }

private:
    std::function<void()> m_onEscape;
};

} // namespace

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
}

void CUIFDockBar::MoveBarDrag(QPoint global)
{
    if (!m_dragged)
        return;
    if (!m_dragging) {
        if ((global - m_dragPress).manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragging = TRUE;
        new EscapeFilter(this, [this] { EndBarDrag(FALSE, QPoint()); });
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
    for (QObject* filter : findChildren<QObject*>(QStringLiteral("EscapeFilter"), Qt::FindDirectChildrenOnly))
        filter->deleteLater();
    if (m_outline) {
        m_outline->hide();
        m_outline->deleteLater();
    }
    if (!drop || !bar)
        return;
    // The side under the cursor takes the bar; elsewhere it stays.
    for (CUIFDockBar* side : window()->findChildren<CUIFDockBar*>()) {
        if (!side->IsDockPoint(global))
            continue;
        side->DockControlBarAt(bar, global);
        emit arrangementChanged();
        if (side != this)
            emit side->arrangementChanged();
        return;
    }
}
