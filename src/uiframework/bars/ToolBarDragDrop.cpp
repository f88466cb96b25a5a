// Dragging toolbar buttons: the drag of a bar's button (the source's side),
// the bar as a drop target (drop position, insertion marker, the drop), and
// groups made by dropping a button next to its own place.
#include "uiframework/bars/CustomizeButton.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/foundation/GlobalState.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

namespace {
// The drag source: what the end of a drag tells the bar it started on.
struct DragSourceState : QObject {
    BOOL running = FALSE;
    BOOL escapePressed = FALSE;
    // The bar under the cursor refused the drop (a failed insertion): the
    // source keeps its button instead of treating the drag as dropped outside.
    BOOL dropRefused = FALSE;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            escapePressed = TRUE;
        return false;
    }
};
DragSourceState& DragSource()
{
    static DragSourceState state;
    return state;
}

// The distance along the bar below which a drop on its own place changes nothing.
constexpr int kGroupDistance = 6;
constexpr int kMarkerWidth = 6;
} // namespace

std::function<Qt::DropAction(QDrag*)> CUIFToolBar::dragRunner;

void CUIFToolBar::StartButtonDrag()
{
    CUIFToolbarButton* button = m_dragButton;
    if (!button || !button->CanBeStored()) {
        m_dragButton = nullptr;
        return;
    }
    button->dragging = TRUE;
    QMimeData* data = button->PutOnMimeData();
    button->dragging = FALSE;
    if (!data) {
        m_dragButton = nullptr;
        return;
    }
    DragSourceState& source = DragSource();
    source.escapePressed = FALSE;
    source.dropRefused = FALSE;
    const QRect startRect = button->rect;
    QPointer<CUIFToolBar> self(this);
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (!startRect.isEmpty())
        drag->setPixmap(grab(startRect));
    drag->setHotSpot(m_dragStart - startRect.topLeft());
    // The escape watch goes in front of the drag loop's own filter once that loop runs.
    source.running = TRUE;
    QTimer::singleShot(0, &source, [] {
        if (DragSource().running)
            qApp->installEventFilter(&DragSource());
    });
    const Qt::DropAction result = dragRunner ? dragRunner(drag) : drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    source.running = FALSE;
    qApp->removeEventFilter(&source);
    if (!self)
        return; // the bar went during the drag
    delete drag;
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    if (!m_dragButton || result == Qt::CopyAction || source.escapePressed || source.dropRefused
        || (result == Qt::IgnoreAction && startRect.contains(cursor))) {
        // Copied, moved within this bar (the drop took the button), cancelled,
        // refused by a bar, or let go where it started: it stays.
        update();
    } else {
        // Moved to another bar, or dropped where nothing takes buttons.
        RemoveButtonAt(ButtonToIndex(m_dragButton));
        UpdateLayout();
    }
    m_dragButton = nullptr;
    m_dragStart = QPoint(-1, -1);
}

// --- dropping -----------------------------------------------------------------

void CUIFToolBar::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData() || !event->mimeData()->hasFormat(CUIFToolbarButton::MimeFormat())) {
        event->ignore();
        return;
    }
    const Qt::DropAction action = OnDragEnter(event->mimeData(), event->modifiers(), event->position().toPoint());
    if (action == Qt::IgnoreAction) {
        // Accepted all the same, so the bar keeps hearing the moves: the
        // position decides, not the bar.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void CUIFToolBar::dragMoveEvent(QDragMoveEvent* event)
{
    const Qt::DropAction action = OnDragOver(event->mimeData(), event->modifiers(), event->position().toPoint());
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void CUIFToolBar::dragLeaveEvent(QDragLeaveEvent* event)
{
    OnDragLeave();
    event->accept();
}

void CUIFToolBar::dropEvent(QDropEvent* event)
{
    const Qt::DropAction action = (event->modifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
    if (OnDrop(event->mimeData(), action, event->position().toPoint())) {
        event->setDropAction(action);
        event->accept();
    } else {
        DragSource().dropRefused = TRUE;
        event->ignore();
    }
}

Qt::DropAction CUIFToolBar::OnDragEnter(const QMimeData* data, Qt::KeyboardModifiers keys, QPoint point)
{
    m_dropIndex = -1;
    return OnDragOver(data, keys, point);
}

Qt::DropAction CUIFToolBar::OnDragOver(const QMimeData* data, Qt::KeyboardModifiers keys, QPoint point)
{
    if (m_locked || m_menuMode)
        return Qt::IgnoreAction;
    {
        std::unique_ptr<CUIFToolbarButton> probe(CUIFToolbarButton::CreateFromMimeData(data));
        if (!probe || !probe->CanBeDropped(this))
            return Qt::IgnoreAction;
    }
    const BOOL copies = (keys & Qt::ControlModifier) != 0;
    if (!m_dragButton && m_selected != -1) {
        InvalidateButton(m_selected);
        m_selected = -1;
    }
    QRect marker;
    const int index = GetDropPosition(point, marker);
    if (marker != m_marker) {
        update(m_marker.adjusted(-2, -2, 2, 2));
        m_dropIndex = index;
        m_marker = marker;
        update(m_marker.adjusted(-2, -2, 2, 2));
    }
    SetHot(HitTest(point));
    if (index == -1)
        return Qt::IgnoreAction;
    return copies ? Qt::CopyAction : Qt::MoveAction;
}

void CUIFToolBar::OnDragLeave()
{
    m_dropIndex = -1;
    update(m_marker.adjusted(-2, -2, 2, 2));
    m_marker = QRect();
}

BOOL CUIFToolBar::OnDrop(const QMimeData* data, Qt::DropAction action, QPoint point)
{
    if (m_dropIndex < 0) {
        // The drop may come without a move over the bar (a constructed drop).
        QRect marker;
        m_dropIndex = m_locked ? -1 : GetDropPosition(point, marker);
        if (m_dropIndex < 0)
            return FALSE;
    }
    int index = m_dropIndex;
    // A drag that started on this bar ends here: the source leaves it alone.
    CUIFToolbarButton* source = std::exchange(m_dragButton, nullptr);
    const QPoint start = m_dragStart;
    OnDragLeave();
    CUIFToolbarButton* button = MakeButtonFromData(data);
    if (!button) {
        m_dragButton = source;
        return FALSE;
    }
    button->dragging = FALSE;
    if (source && action != Qt::CopyAction) {
        const int from = ButtonToIndex(source);
        if (index == from || index == from + 1) {
            ToggleGroupOnDrop(source, start, point);
            delete button;
            return TRUE;
        }
        // The copy goes in first; the source leaves only once it is in, so a
        // failed insertion loses no button.
        if (InsertButton(button, index) < 0) {
            delete button;
            return FALSE;
        }
        RemoveButtonAt(ButtonToIndex(source));
    } else if (InsertButton(button, index) < 0) {
        delete button;
        if (source)
            m_dragButton = source;
        return FALSE;
    }
    UpdateLayout();
    SelectButton(-1);
    update();
    return TRUE;
}

CUIFToolbarButton* CUIFToolBar::MakeButtonFromData(const QMimeData* data)
{
    CUIFToolbarButton* button = CUIFToolbarButton::CreateFromMimeData(data);
    if (!button)
        return nullptr;
    button->strText = button->strText.section(u'\t', 0, 0);
    if (!button->dragging) {
        // From a command list: an image button.
        button->showText = FALSE;
        button->showImage = TRUE;
    }
    if (button->GetImage() < 0) {
        button->showText = TRUE;
        button->showImage = FALSE;
    }
    return button;
}

int CUIFToolBar::GetDropPosition(QPoint point, QRect& marker) const
{
    marker = QRect();
    point.setY(std::max(point.y(), 0));
    const QRect client = rect();
    const int count = GetCount();
    int index = -1;
    // The marker runs along one edge: x (or y) and the row's extent.
    int edge = 0, from = 0, to = 0;
    auto shown = [](const CUIFToolbarButton* b) { return !b->hidden && b->visible && !b->rect.isEmpty(); };
    if (count == 0 || (count == 1 && m_chevron)) {
        marker = client;
        index = 0;
    } else if (m_horizontal) {
        const CUIFToolbarButton* first = nullptr;
        const CUIFToolbarButton* lower = nullptr;
        for (const CUIFToolbarButton* b : m_buttons) {
            if (b == m_chevron || !shown(b))
                continue;
            if (!first)
                first = b;
            else if (b->rect.top() > first->rect.bottom()) {
                lower = b;
                break;
            }
        }
        const int rowHeight = GetRowHeight();
        const int gap = first && lower ? lower->rect.top() - (first->rect.bottom() + 1) : rowHeight;
        const int targetRow = point.y() / std::max(1, rowHeight + gap);
        int row = 0;
        const CUIFToolbarButton* previous = nullptr;
        int previousIndex = -1;
        bool found = false;
        for (int i = 0; i < count && !found; ++i) {
            const CUIFToolbarButton* b = m_buttons[i];
            if (b == m_chevron || !shown(b))
                continue;
            if (previous && b->rect.top() > previous->rect.bottom())
                ++row;
            if (row > targetRow) {
                // Past the end of the target row: just after its last button.
                if (previous) {
                    edge = previous->rect.right() + 1;
                    from = previous->rect.top();
                    to = previous->rect.bottom() + 1;
                }
                index = previousIndex + 1;
                found = true;
                break;
            }
            if (row == targetRow) {
                const QRect& r = b->rect;
                if (point.x() < r.left() || point.x() <= r.left() + r.width() / 2) {
                    index = i;
                    edge = r.left();
                } else if (point.x() <= r.right()) {
                    index = i + 1;
                    edge = r.right() + 1;
                }
                if (point.x() <= r.right()) {
                    from = r.top();
                    to = r.bottom() + 1;
                    found = true;
                    break;
                }
            }
            previous = b;
            previousIndex = i;
        }
        if (!found && row == targetRow && previous) {
            index = count;
            edge = previous->rect.right() + 1;
            from = previous->rect.top();
            to = previous->rect.bottom() + 1;
        }
    } else {
        for (int i = 0; i < count; ++i) {
            const CUIFToolbarButton* b = m_buttons[i];
            if (b == m_chevron || b->rect.isEmpty())
                continue;
            const QRect& r = b->rect;
            if (point.y() < r.top() || (point.y() <= r.bottom() && point.y() <= r.top() + r.height() / 2)) {
                index = i;
                edge = r.top();
            } else if (point.y() <= r.bottom()) {
                index = i + 1;
                edge = r.bottom() + 1;
            } else {
                continue;
            }
            from = r.left();
            to = r.right() + 1;
            break;
        }
    }
    if (m_chevron && index == count)
        index = std::max(0, count - 1);
    if (index < 0)
        return -1;
    if (marker.isEmpty()) {
        if (m_horizontal) {
            int left = std::max(client.left(), edge - kMarkerWidth / 2);
            left = std::min(left, client.right() + 1 - kMarkerWidth);
            marker = QRect(left, from, kMarkerWidth, to - from);
        } else {
            int top = std::max(client.top(), edge - kMarkerWidth / 2);
            top = std::min(top, client.bottom() + 1 - kMarkerWidth);
            marker = QRect(from, top, to - from, kMarkerWidth);
        }
    }
    return index;
}

void CUIFToolBar::DrawInsertMarker(QPainter* dc) const
{
    if (m_marker.isEmpty())
        return;
    // A 2-pixel I-beam with tapered end bars.
    dc->save();
    dc->setPen(UIFColor(theGlobalState.buttonTextColor));
    const int L = m_marker.left(), T = m_marker.top();
    const int R = L + m_marker.width(), B = T + m_marker.height();
    for (int i = 0; i < 2; ++i) {
        if (m_horizontal) {
            const int x = L + (R - L) / 2 - 1 + i;
            dc->drawLine(x, T, x, B - 1);
            dc->drawLine(L + i, T + i, R - i - 1, T + i);
            dc->drawLine(L + i, B - i - 1, R - i - 1, B - i - 1);
        } else {
            const int y = T + (B - T) / 2 - 1 + i;
            dc->drawLine(L, y, R - 1, y);
            dc->drawLine(L + i, T + i, L + i, B - i - 1);
            dc->drawLine(R - i - 1, T + i, R - i - 1, B - i - 1);
        }
    }
    dc->restore();
}

void CUIFToolBar::ToggleGroupOnDrop(CUIFToolbarButton* button, QPoint start, QPoint end)
{
    const int index = ButtonToIndex(button);
    if (index < 1)
        return;
    const int distance = m_horizontal ? end.x() - start.x() : end.y() - start.y();
    if (std::abs(distance) < kGroupDistance)
        return;
    CUIFToolbarButton* before = m_buttons[index - 1];
    if (distance <= 0) {
        if (!before->IsSeparator())
            return;
        if (before->visible)
            RemoveButtonAt(index - 1);
    } else {
        if (before->IsSeparator())
            return;
        InsertSeparator(index);
    }
    UpdateLayout();
    SelectButton(-1);
    update();
}
