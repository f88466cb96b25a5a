#include "album/editor/ListBoxDragHelper.h"

#include "album/editor/MyListBoxA.h"
#include "datamodel/DVDAlbumBase.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>

CListBoxDragHelper::CListBoxDragHelper(QWidget* owner, BOOL copyOnly)
    : QObject(owner)
    , m_owner(owner)
    , m_copyOnly(copyOnly)
    , m_windowAt([](const QPoint& g) { return QApplication::widgetAt(g); })
{
}

CListBoxDragHelper::~CListBoxDragHelper()
{
    if (m_cursorSet)
        QGuiApplication::restoreOverrideCursor();
    delete m_image;
}

BOOL CListBoxDragHelper::IsDragging() const
{
    return m_image && m_source;
}

BOOL CListBoxDragHelper::CanDrag() const
{
    if (m_record.kind != 3)
        return FALSE;
    auto* list = qobject_cast<QAbstractItemView*>(m_record.source);
    return !list || (list->selectionMode() != QAbstractItemView::MultiSelection
                     && list->selectionMode() != QAbstractItemView::ExtendedSelection);
}

BOOL CListBoxDragHelper::BeginDrag(const DragBeginRecord& record, const QPoint& start, const QList<QWidget*>& targets)
{
    m_record = record;
    if (!CanDrag())
        return FALSE;
    auto* list = qobject_cast<CMyListBoxA*>(record.source);
    if (!list)
        return FALSE;
    const int row = list->GetCurSel();
    if (row < 0)
        return FALSE;
    delete m_image;
    m_image = nullptr;
    m_targets.clear();
    for (QWidget* t : targets)
        m_targets << t;

    // A picture of the row as shown.
    const QRect rowRect = list->GetItemRect(row);
    const QPixmap picture = list->viewport()->grab(rowRect);
    if (picture.isNull())
        return FALSE;
    m_image = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_image->setAttribute(Qt::WA_ShowWithoutActivating);
    m_image->setPixmap(picture);
    m_image->setWindowOpacity(0.7);
    m_image->resize(picture.size() / picture.devicePixelRatio());

    m_source = list;
    m_hovered = list;
    m_highlighted = -1;
    m_hotSpot = start - rowRect.topLeft();
    m_image->move(list->viewport()->mapToGlobal(start) - m_hotSpot);
    m_image->show();
    if (m_owner)
        m_owner->grabMouse();
    m_cursor = Qt::ArrowCursor;
    QGuiApplication::setOverrideCursor(m_cursor);
    m_cursorSet = true;
    return TRUE;
}

void CListBoxDragHelper::ShowDragImage(bool show)
{
    if (m_image)
        m_image->setVisible(show);
}

QWidget* CListBoxDragHelper::TargetAt(const QPoint& global, QWidget** under) const
{
    QWidget* w = m_windowAt ? m_windowAt(global) : nullptr;
    *under = w;
    // The point may lie on a part of a target (a list's viewport or scroll bar).
    for (QWidget* p = w; p; p = p->parentWidget())
        for (const QPointer<QWidget>& t : m_targets)
            if (t == p) {
                *under = p;
                return p;
            }
    return nullptr;
}

void CListBoxDragHelper::ClearHighlight(QWidget* window, int index)
{
    auto* list = qobject_cast<CMyListBoxA*>(window);
    if (!list)
        return;
    if (index < 0) {
        for (CDVDAlbumBase* a : list->Albums())
            if (a)
                a->Set_bDropHighlight(FALSE);
    } else if (CDVDAlbumBase* a = list->GetItemDataPtr(index)) {
        a->Set_bDropHighlight(FALSE);
    }
    list->viewport()->update();
}

void CListBoxDragHelper::DragMove(UINT flags, int x, int y)
{
    Move(flags, x, y, false);
}

void CListBoxDragHelper::Move(UINT flags, int x, int y, bool final)
{
    if (!CanDrag() || !IsDragging() || !m_owner)
        return;
    const QPoint global = m_owner->mapToGlobal(QPoint(x, y));
    // The picture is hidden while the window under the cursor is looked
    // for, so that it is not the window found.
    if (m_image) {
        m_image->move(global - m_hotSpot);
        m_image->hide();
    }
    struct ShowAgain {
        QLabel* image;
        bool final;
        ~ShowAgain()
        {
            if (image && !final)
                image->show();
        }
    } showAgain{m_image, final};
    QWidget* under = nullptr;
    QWidget* target = TargetAt(global, &under);
    const bool isTarget = target != nullptr;

    if (m_copyOnly)
        m_cursor = isTarget ? Qt::DragCopyCursor : Qt::ForbiddenCursor;
    else if (isTarget)
        m_cursor = (flags & MK_CONTROL) ? Qt::DragCopyCursor : Qt::ArrowCursor;
    else
        m_cursor = Qt::ForbiddenCursor;
    if (m_cursorSet)
        QGuiApplication::changeOverrideCursor(m_cursor);

    if (under != m_hovered) {
        ClearHighlight(m_hovered, m_highlighted);
        m_highlighted = -1;
        m_hovered = under;
    }
    auto* list = qobject_cast<CMyListBoxA*>(under);
    if (!list)
        return;
    const QPoint local = list->viewport()->mapFromGlobal(global);
    const int row = list->ItemFromPoint(local);
    if (final) {
        if (CDVDAlbumBase* a = list->GetItemDataPtr(m_highlighted))
            a->Set_bDropHighlight(FALSE);
        list->viewport()->update();
        return;
    }
    if (row != m_highlighted) {
        if (CDVDAlbumBase* a = list->GetItemDataPtr(m_highlighted))
            a->Set_bDropHighlight(FALSE);
        m_highlighted = row;
        if (isTarget && (list != m_source || m_record.selfDrop) && row >= 0)
            if (CDVDAlbumBase* a = list->GetItemDataPtr(row))
                a->Set_bDropHighlight(TRUE);
        list->viewport()->update();
    }
}

BOOL CListBoxDragHelper::EndDrag(UINT flags, int x, int y, QWidget** source, QWidget** target)
{
    if (!CanDrag() || !IsDragging())
        return FALSE;
    Move(flags, x, y, true);
    if (m_owner)
        m_owner->releaseMouse();
    if (m_cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    BOOL dropped = FALSE;
    QWidget* under = nullptr;
    if (m_image)
        m_image->hide();
    if (m_owner) {
        if (QWidget* t = TargetAt(m_owner->mapToGlobal(QPoint(x, y)), &under)) {
            if (source)
                *source = m_source;
            if (target)
                *target = t;
            dropped = TRUE;
        }
    }
    delete m_image;
    m_image = nullptr;
    m_source = nullptr;
    m_hovered = nullptr;
    m_highlighted = -1;
    return dropped;
}
