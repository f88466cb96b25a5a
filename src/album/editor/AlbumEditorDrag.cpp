// Dragging albums in the album editor's list: a drag moves an album to
// another place, with Ctrl it copies it there; the list scrolls while the
// mouse is above or below it.

#include "album/editor/AlbumEditorDlg.h"

#include "album/dragdrop/DragImage.h"
#include "album/editor/MyListBoxA.h"
#include "album/pages/UpdatesLocked.h"
#include "datamodel/DVDProject.h"

#include <QMouseEvent>
#include <QScrollBar>

// --- album drag --------------------------------------------------------------

void AlbumEditorDlg::OnAlbumListLButtonDown(UINT, const QPoint& screenPoint)
{
    if (!m_drag || !m_list->isVisible())
        return;
    const QPoint local = m_list->viewport()->mapFromGlobal(screenPoint);
    if (!m_list->viewport()->rect().contains(local))
        return;
    const int row = m_list->ItemFromPoint(local);
    if (row < 0)
        return;
    DragBeginRecord record;
    record.nKind = DragBeginRecord::ListBox;
    record.pOwnerSource = m_list;
    record.pSource = m_list;
    record.bSelfDrop = 1;
    record.lOwnerValue1 = row;
    record.lOwnerValue2 = 0;
    m_drag->BeginDrag(record, DragStart{local, {}}, {m_list});
}

void AlbumEditorDlg::StopScrollTimer()
{
    m_scrollTimer.stop();
    m_scrolling = false;
    m_scrollDirection = 0;
}

void AlbumEditorDlg::OnDragMouseMove(UINT flags, const QPoint& clientPoint)
{
    if (!m_drag || !m_drag->IsDragging()) {
        StopScrollTimer();
        return;
    }
    m_drag->DragMove(flags, clientPoint.x(), clientPoint.y());
    const QPoint p = m_list->viewport()->mapFrom(this, clientPoint);
    const QRect inner = m_list->viewport()->rect().adjusted(0, 12, 0, -12);
    int direction = 0;
    if (p.y() < inner.top())
        direction = 1;
    else if (p.y() > inner.bottom())
        direction = 2;
    if (direction == 0) {
        StopScrollTimer();
    } else {
        m_scrollDirection = direction;
        if (!m_scrolling) {
            m_scrolling = true;
            m_scrollTimer.start();
        }
    }
}

void AlbumEditorDlg::OnScrollTimer()
{
    if (!m_drag || !m_drag->IsDragging()) {
        StopScrollTimer();
        return;
    }
    dragimage::Show(false);
    QScrollBar* bar = m_list->verticalScrollBar();
    bar->setValue(bar->value() + (m_scrollDirection == 1 ? -1 : 1));
    dragimage::Show(true);
}

void AlbumEditorDlg::MoveEntry(int from, int to)
{
    CDVDAlbumBase* album = m_list->GetItemDataPtr(from);
    m_list->DeleteItem(from);
    m_list->InsertItem(to, album);
}

void AlbumEditorDlg::OnDragLButtonUp(UINT flags, const QPoint& clientPoint)
{
    StopScrollTimer();
    if (!m_drag || !m_drag->IsDragging())
        return;
    const int dragged = int(m_drag->Record().lOwnerValue1);
    QWidget* source = nullptr;
    QWidget* target = nullptr;
    if (!m_drag->EndDrag(flags, clientPoint.x(), clientPoint.y(), &source, &target))
        return;
    if (source != m_list || target != m_list)
        return;
    const int drop = m_list->ItemFromPoint(m_list->viewport()->mapFrom(this, clientPoint));
    CDVDAlbumBase* moved = m_list->GetItemDataPtr(dragged);
    if (!moved)
        return;
    CDVDAlbumBase* dropAlbum = drop >= 0 ? m_list->GetItemDataPtr(drop) : nullptr;
    CDVDProject& project = Project();
    if (flags & MK_CONTROL) {
        UpdatesLocked lock(m_list);
        CDVDAlbumBase* copy = nullptr;
        if (auto* photos = dynamic_cast<CDVDAlbumImage*>(moved))
            copy = project.AllocImageAlbum(photos);
        else if (auto* movie = dynamic_cast<CDVDAlbumMovie*>(moved))
            copy = project.AllocMovieAlbum(movie);
        if (!copy)
            return;
        // The copy goes to the end first, then before the album it was dropped on.
        SetActiveAlbumIndex(-1);
        project.AddAlbum(copy);
        m_list->AddItem(copy);
        if (dropAlbum)
            project.MoveAlbumPos(dropAlbum, copy);
        const int at = project.IndexOfAlbum(copy);
        MoveEntry(m_list->GetCount() - 1, at);
        m_list->SetCurSel(at);
    } else if (drop != dragged) {
        UpdatesLocked lock(m_list);
        project.MoveAlbumPos(dropAlbum, moved);
        const int at = project.IndexOfAlbum(moved);
        MoveEntry(dragged, at);
        m_list->SetCurSel(at);
    } else {
        return;
    }
    SetActiveAlbumIndex(-1);
    m_list->viewport()->update();
    RebuildTimeline();
    SelectAlbum(1, 0);
    NotifyAlbumsChanged();
}

void AlbumEditorDlg::mouseMoveEvent(QMouseEvent* event)
{
    OnDragMouseMove(CMyListBoxA::CurrentKeyFlags(event->buttons(), event->modifiers()), event->position().toPoint());
    CMessageReceiver<QWidget>::mouseMoveEvent(event);
}

void AlbumEditorDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnDragLButtonUp(CMyListBoxA::CurrentKeyFlags(event->buttons(), event->modifiers()),
                        event->position().toPoint());
    CMessageReceiver<QWidget>::mouseReleaseEvent(event);
}
