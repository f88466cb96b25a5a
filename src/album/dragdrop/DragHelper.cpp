#include "album/dragdrop/DragHelper.h"

#include "album/dragdrop/DragImage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QListView>
#include <QPainter>
#include <QTreeView>

UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

QWidget* WindowFromPoint(const QPoint& globalPos)
{
    // The drag picture is hidden by the caller while it looks; skip it
    // anyway, in case a platform reports hidden windows.
    QWidget* w = QApplication::widgetAt(globalPos);
    if (w && dragimage::Window() && (w == dragimage::Window() || dragimage::Window()->isAncestorOf(w)))
        return nullptr;
    return w;
}

namespace {

QAbstractItemView* itemViewOf(QWidget* w)
{
    return qobject_cast<QAbstractItemView*>(w);
}

} // namespace

CDragHelper::CDragHelper(QWidget* owner, BOOL copyOnly) : QObject(owner), m_copyOnly(copyOnly), m_owner(owner)
{
}

CDragHelper::~CDragHelper()
{
    if (IsDragging()) {
        dragimage::End();
        if (m_cursorSet)
            QGuiApplication::restoreOverrideCursor();
    }
}

BOOL CDragHelper::IsDragging() const
{
    return m_hasImage && m_source ? TRUE : FALSE;
}

QWidget* CDragHelper::SourceArea() const
{
    QWidget* source = m_record.pSource;
    if (QAbstractItemView* view = itemViewOf(source))
        return view->viewport();
    return source;
}

BOOL CDragHelper::BeginDrag(const DragBeginRecord& record, const DragStart& start, const QList<QWidget*>& targets)
{
    m_record = record;
    if (!CanDrag() || !m_record.pSource || !HasDragItems(start))
        return FALSE;
    if (m_hasImage) {
        dragimage::End();
        m_hasImage = false;
    }
    m_targets.clear();
    for (QWidget* t : targets)
        m_targets.append(t);

    QPoint origin;
    const QPixmap picture = m_record.pfnMakeImage ? m_record.pfnMakeImage(m_record, &origin)
                                                  : MakeOwnImage(start, &origin);
    if (picture.isNull())
        return FALSE;
    m_hasImage = true;
    m_source = m_record.pSource;
    m_hover = m_source;
    m_highlighted = -1;
    OnBegin(start);
    dragimage::Begin(picture, HotSpot(start, origin));
    QWidget* area = SourceArea();
    dragimage::Enter(nullptr, area->mapToGlobal(start.point));
    if (m_owner)
        m_owner->grabMouse();
    return TRUE;
}

QWidget* CDragHelper::targetAt(const QPoint& globalPos, QWidget** under) const
{
    // The window under the point is the registered target that holds it
    // (an item view's viewport belongs to its view), else the window itself.
    QWidget* raw = WindowFromPoint(globalPos);
    for (QWidget* w = raw; w; w = w->parentWidget()) {
        for (const QPointer<QWidget>& t : m_targets) {
            if (t == w) {
                *under = w;
                return w;
            }
        }
        if (dynamic_cast<IDragDropTarget*>(w)) {
            *under = w;
            return nullptr;
        }
        if (w->isWindow())
            break;
    }
    *under = raw;
    return nullptr;
}

void CDragHelper::unhighlight(QWidget* window)
{
    auto* t = dynamic_cast<IDragDropTarget*>(window);
    if (!t)
        return;
    if (m_highlighted < 0)
        t->ClearDragHighlights();
    else
        t->SetDragHighlight(m_highlighted, false);
}

void CDragHelper::setCursor(Qt::CursorShape shape)
{
    m_cursor = shape;
    if (m_cursorSet) {
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shape));
        m_cursorSet = true;
    }
}

void CDragHelper::dragMove(UINT flags, int x, int y, bool final)
{
    if (!CanDrag() || !IsDragging() || !m_owner)
        return;
    const QPoint global = m_owner->mapToGlobal(QPoint(x, y));
    dragimage::Move(global);
    dragimage::Show(false);
    if (m_firstMovePending) {
        m_firstMovePending = false;
        OnFirstMove();
    }

    QWidget* w = nullptr;
    QWidget* target = targetAt(global, &w);
    if (m_copyOnly)
        setCursor(target ? Qt::DragCopyCursor : Qt::ForbiddenCursor);
    else if (target)
        setCursor((flags & MK_CONTROL) ? Qt::DragCopyCursor : Qt::ArrowCursor);
    else
        setCursor(Qt::ForbiddenCursor);

    if (w != m_hover) {
        unhighlight(m_hover);
        m_highlighted = -1;
        m_hover = w;
    }

    if (auto* t = dynamic_cast<IDragDropTarget*>(w)) {
        const int item = t->DragItemAt(global);
        if (final) {
            if (m_highlighted >= 0)
                t->SetDragHighlight(m_highlighted, false);
        } else if (item != m_highlighted) {
            if (m_highlighted >= 0)
                t->SetDragHighlight(m_highlighted, false);
            m_highlighted = item;
            const bool isSource = w == m_source || (m_source && w->isAncestorOf(m_source));
            const bool selfOk = !isSource || m_record.bSelfDrop;
            if (item >= 0 && target && selfOk)
                t->SetDragHighlight(item, true);
        }
    }
    dragimage::Show(true);
}

BOOL CDragHelper::EndDrag(UINT flags, int x, int y, QWidget** source, QWidget** target)
{
    if (!CanDrag())
        return FALSE;
    if (!IsDragging()) {
        if (m_hasImage) {
            dragimage::End();
            m_hasImage = false;
        }
        return FALSE;
    }
    dragMove(flags, x, y, true);
    if (m_owner)
        m_owner->releaseMouse();
    dragimage::Leave();
    dragimage::End();

    BOOL dropped = FALSE;
    QWidget* under = nullptr;
    if (QWidget* t = m_owner ? targetAt(m_owner->mapToGlobal(QPoint(x, y)), &under) : nullptr) {
        if (source)
            *source = m_source;
        if (target)
            *target = t;
        dropped = TRUE;
    }
    reset();
    return dropped;
}

void CDragHelper::reset()
{
    m_hasImage = false;
    m_source = nullptr;
    m_hover = nullptr;
    m_highlighted = -1;
    if (m_cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    m_cursor = Qt::ArrowCursor;
}

// --- list box ----------------------------------------------------------------

BOOL CListBoxDragHelper::CanDrag() const
{
    auto* view = itemViewOf(m_record.pSource);
    const bool multi = view && view->selectionMode() == QAbstractItemView::MultiSelection;
    return m_record.nKind == DragBeginRecord::ListBox && !multi ? TRUE : FALSE;
}

namespace {
// The selected row of a list box (its current row while a press is still
// selecting it).
QModelIndex listBoxRow(QAbstractItemView* view)
{
    if (!view)
        return {};
    if (view->selectionModel() && !view->selectionModel()->selectedIndexes().isEmpty())
        return view->selectionModel()->selectedIndexes().first();
    return view->currentIndex();
}
} // namespace

bool CListBoxDragHelper::HasDragItems(const DragStart&) const
{
    return listBoxRow(itemViewOf(m_record.pSource)).isValid();
}

QPixmap CListBoxDragHelper::MakeOwnImage(const DragStart&, QPoint* origin)
{
    // A picture of the selected row as shown.
    auto* view = itemViewOf(m_record.pSource);
    const QRect row = view->visualRect(listBoxRow(view));
    if (row.isEmpty())
        return QPixmap();
    *origin = row.topLeft();
    return view->viewport()->grab(row);
}

// --- list control --------------------------------------------------------------

BOOL CListCtrlDragHelper::CanDrag() const
{
    return m_record.nKind == DragBeginRecord::ListCtrl ? TRUE : FALSE;
}

bool CListCtrlDragHelper::HasDragItems(const DragStart&) const
{
    auto* view = itemViewOf(m_record.pSource);
    return view && view->selectionModel() && view->selectionModel()->hasSelection();
}

QPixmap CListCtrlDragHelper::MakeOwnImage(const DragStart&, QPoint* origin)
{
    return MakeSelectionImage(itemViewOf(m_record.pSource), origin);
}

QPixmap CListCtrlDragHelper::MakeSelectionImage(QAbstractItemView* view, QPoint* origin,
                                                const std::function<QPixmap(const QModelIndex&)>& itemImage)
{
    if (!view || !view->selectionModel())
        return QPixmap();
    const QRect client = view->viewport()->rect();
    // The selected rows that show, each clipped to the client width.
    QList<QPair<QModelIndex, QRect>> shown;
    QRect all;
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    for (const QModelIndex& index : rows) {
        QRect r = view->visualRect(index);
        if (!r.intersects(client))
            continue;
        r.setLeft(std::max(r.left(), 0));
        r.setRight(std::min(r.right(), client.right()));
        shown.append({index, r});
        all |= r;
    }
    if (all.isEmpty())
        return QPixmap();
    QPixmap picture(all.size());
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    for (const auto& [index, r] : shown) {
        const QPixmap item = itemImage ? itemImage(index) : view->viewport()->grab(r);
        p.drawPixmap(r.topLeft() - all.topLeft(), item);
    }
    p.end();
    *origin = all.topLeft();
    return picture;
}

// --- tree control --------------------------------------------------------------

BOOL CTreeCtrlDragHelper::CanDrag() const
{
    return m_record.nKind == DragBeginRecord::TreeCtrl ? TRUE : FALSE;
}

bool CTreeCtrlDragHelper::HasDragItems(const DragStart& start) const
{
    return start.item.isValid();
}

QPixmap CTreeCtrlDragHelper::MakeOwnImage(const DragStart& start, QPoint* origin)
{
    auto* view = itemViewOf(m_record.pSource);
    if (!view)
        return QPixmap();
    const QRect r = view->visualRect(start.item);
    if (r.isEmpty())
        return QPixmap();
    *origin = r.topLeft();
    return view->viewport()->grab(r);
}

void CTreeCtrlDragHelper::OnBegin(const DragStart& start)
{
    m_item = start.item;
    m_firstMovePending = true;
}

void CTreeCtrlDragHelper::OnFirstMove()
{
    if (auto* view = itemViewOf(m_record.pSource))
        view->viewport()->update();
}
