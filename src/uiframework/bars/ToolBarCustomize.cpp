// The toolbar in customise mode: the selected button, dragging buttons within
// a bar, between bars and off every bar, the drop position with its insertion
// marker, groups made by dropping a button next to its own place, and the
// chevron's place in the button list.
#include "uiframework/bars/CustomizeButton.h"
#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarOptions.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/VisualManager.h"
#include "uiframework/menus/PopupMenu.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {
CUIFToolBar* g_selectedBar = nullptr;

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

// A press this close to a stretchable button's right edge stretches it.
constexpr int kStretchEdge = 6;
// A stretch ends at least this far right of the button's left edge.
constexpr int kStretchMinimum = 4;

// The distance along the bar below which a drop on its own place changes nothing.
constexpr int kGroupDistance = 6;
constexpr int kMarkerWidth = 6;
} // namespace

std::function<Qt::DropAction(QDrag*)> CUIFToolBar::dragRunner;

BOOL CUIFToolBar::IsCustomizeMode()
{
    return GetToolbarOptions().customizeMode;
}

BOOL CUIFToolBar::SetCustomizeMode(BOOL customize)
{
    return SetCustomizeMode(customize, GetAllToolbars());
}

BOOL CUIFToolBar::SetCustomizeMode(BOOL customize, const QList<CUIFToolBar*>& bars)
{
    if (bool(IsCustomizeMode()) == bool(customize))
        return FALSE;
    // A bar may go while another leaves the mode: walk a guarded copy.
    QList<QPointer<CUIFToolBar>> guarded;
    for (CUIFToolBar* bar : bars)
        guarded.append(bar);
    for (const QPointer<CUIFToolBar>& bar : guarded)
        if (bar)
            bar->SetBarCustomizeMode(customize);
    GetToolbarOptions().customizeMode = customize;
    if (!customize)
        g_selectedBar = nullptr;
    for (const QPointer<CUIFToolBar>& bar : guarded) {
        if (!bar)
            continue;
        if (bar->m_chevron)
            bar->UpdateLayout();
        bar->ArrangeButtons();
        bar->update();
    }
    return TRUE;
}

void CUIFToolBar::SetBarCustomizeMode(BOOL customize)
{
    if (customize && m_customizeMenu)
        m_customizeMenu = nullptr;
    SetHot(-1);
    m_pressed = -1;
    m_selected = -1;
    m_customizing = customize;
    m_stretching = FALSE;
    m_stretchRect = QRect();
    unsetCursor();
    for (CUIFToolbarButton* b : m_buttons) {
        b->nStyle &= ~TBBS_PRESSED;
        b->OnCancelMode();
        if (!(b->nStyle & TBBS_DISABLED))
            b->EnableWindow(!customize);
    }
    update();
}

CUIFToolBar* CUIFToolBar::GetSelectedToolbar()
{
    return g_selectedBar;
}

void CUIFToolBar::ClearSelectedToolbar()
{
    g_selectedBar = nullptr;
}

CUIFPopupMenu* CUIFToolBar::GetCustomizeMenuPopup() const
{
    return m_customizeMenu;
}

void CUIFToolBar::SelectButton(int index)
{
    if (g_selectedBar && g_selectedBar != this) {
        CUIFToolBar* previous = std::exchange(g_selectedBar, nullptr);
        previous->InvalidateButton(previous->m_selected);
        previous->m_selected = -1;
    }
    InvalidateButton(m_selected);
    m_selected = GetButton(index) ? index : -1;
    InvalidateButton(m_selected);
    g_selectedBar = this;
    update();
}

QList<CUIFToolbarButton*> CUIFToolBar::GetCommandButtons(UINT id)
{
    QList<CUIFToolbarButton*> found;
    for (CUIFToolBar* bar : GetAllToolbars())
        for (CUIFToolbarButton* b : bar->m_buttons)
            if (!b->IsSeparator() && b->nID == id)
                found.append(b);
    return found;
}

void CUIFToolBar::EnableCustomizeButton(BOOL enable, int customizeCommand, const QString& text)
{
    if (!enable) {
        if (m_chevron) {
            CCustomizeButton* chevron = std::exchange(m_chevron, nullptr);
            m_buttons.removeAll(chevron);
            delete chevron;
        }
        UpdateLayout();
        return;
    }
    if (!m_chevron) {
        m_chevron = new CCustomizeButton;
        m_buttons.append(m_chevron);
        m_chevron->OnChangeParentWnd(this);
    }
    m_chevron->customizeCommand = customizeCommand;
    m_chevron->customizeText = text;
    UpdateLayout();
}

void CUIFToolBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_resizingSelf)
        m_givenLength = m_horizontal ? width() : height();
    if (IsCustomizing())
        OnCancelCustomizeDrag();
    ArrangeButtons();
    update();
}

void CUIFToolBar::hideEvent(QHideEvent* event)
{
    // A hidden bar shows no selection.
    if (GetSelectedToolbar() == this) {
        m_selected = -1;
        ClearSelectedToolbar();
    }
    QWidget::hideEvent(event);
}

void CUIFToolBar::OnCancelCustomizeDrag()
{
    m_dropIndex = -1;
    m_marker = QRect();
}

// --- pressing, selecting, dragging -------------------------------------------

BOOL CUIFToolBar::OnCustomizePress(QMouseEvent* event)
{
    if (!IsCustomizing() || event->button() != Qt::LeftButton)
        return FALSE;
    const QPoint point = event->position().toPoint();
    const int hit = HitTest(point);
    CUIFToolbarButton* b = GetButton(hit);
    if (!b || b == m_chevron) {
        m_pressed = -1;
        SelectButton(-1);
        SetHot(-1);
        return TRUE;
    }
    SelectButton(hit);
    m_dragButton = b;
    m_dragCopies = (event->modifiers() & Qt::ControlModifier) != 0;
    m_dragStart = point;
    if (!b->IsCustomizable()) {
        SelectButton(-1);
        m_dragButton = nullptr;
        return TRUE;
    }
    if (b->CanBeStretched() && b->rect.right() + 1 - point.x() <= kStretchEdge) {
        m_stretching = TRUE;
        m_stretchRect = b->GetHostedWidget() ? b->rect.adjusted(-2, -2, 2, 2) : b->rect;
        setCursor(Qt::SizeHorCursor);
    }
    return TRUE;
}

BOOL CUIFToolBar::OnCustomizeRelease(QMouseEvent* event)
{
    if (!IsCustomizing())
        return FALSE;
    if (m_stretching) {
        CUIFToolbarButton* b = m_dragButton;
        const int x = event->position().toPoint().x();
        if (b && x > b->rect.left() + kStretchMinimum && std::abs(x - (b->rect.right() + 1)) > kStretchEdge) {
            b->OnSize(x - b->rect.left());
            UpdateLayout();
        }
        m_stretching = FALSE;
        m_stretchRect = QRect();
        unsetCursor();
        update();
    }
    m_dragButton = nullptr; // pressed and let go without a drag
    return TRUE;
}

BOOL CUIFToolBar::OnCustomizeMove(QMouseEvent* event)
{
    if (!IsCustomizing())
        return FALSE;
    const QPoint point = event->position().toPoint();
    if (m_stretching) {
        // The rubber band follows the pointer to the right of the left edge.
        if (m_dragButton && point.x() > m_dragButton->rect.left() + kStretchMinimum) {
            update(m_stretchRect.adjusted(-1, -1, 1, 1));
            m_stretchRect.setRight(point.x() - 1);
            update(m_stretchRect.adjusted(-1, -1, 1, 1));
        }
        return TRUE;
    }
    // Near a stretchable selected button's right edge the pointer tells it.
    const CUIFToolbarButton* selected = GetButton(m_selected);
    if (selected && selected->CanBeStretched() && selected->rect.contains(point)
        && selected->rect.right() + 1 - point.x() <= kStretchEdge)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
    // The drag starts when the pointer leaves the pressed button.
    if (m_dragButton && (event->buttons() & Qt::LeftButton) && !m_dragButton->rect.contains(event->position().toPoint()))
        StartButtonDrag();
    return TRUE;
}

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

void CUIFToolBar::PaintCustomizeMarks(QPainter* dc)
{
    if (!IsCustomizing())
        return;
    if (m_selected >= GetCount())
        m_selected = -1;
    const CUIFToolbarButton* selected = GetButton(m_selected);
    if (g_selectedBar == this && selected && selected->CanBeStored() && !selected->hidden) {
        // Two nested one-pixel frames in the button text colour.
        QRect r = selected->rect;
        if (selected->GetHostedWidget())
            r.adjust(0, -1, 0, 1);
        dc->save();
        dc->setPen(UIFColor(theGlobalState.buttonTextColor));
        dc->setBrush(Qt::NoBrush);
        dc->drawRect(r.adjusted(0, 0, -1, -1));
        dc->drawRect(r.adjusted(1, 1, -2, -2));
        dc->restore();
    }
    if (m_dropIndex >= 0)
        DrawInsertMarker(dc);
    if (m_stretching && !m_stretchRect.isEmpty())
        CUIFVisualManager::GetActiveManager()->OnDrawDragFrame(dc, m_stretchRect, QMargins(2, 2, 2, 2));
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
