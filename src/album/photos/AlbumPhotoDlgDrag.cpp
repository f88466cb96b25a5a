// Dragging slides on the photo list page: within the list to reorder them
// (Ctrl copies), onto the album list to move or copy them to another album,
// with the list scrolling while the mouse is above or below it.

#include "album/photos/AlbumPhotoDlg.h"
#include "album/photos/RowDrag.h"

#include "album/dragdrop/DragImage.h"
#include "album/media/AlbumEditorSite.h"
#include "album/media/AlbumMediaAdder.h"
#include "album/photos/PhotoListCtrl.h"
#include "datamodel/DVDAlbumImage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

// --- drag and drop -------------------------------------------------------------

void AlbumPhotoDlg::OnBeginDrag(const DragStart& start)
{
    BeginRowDrag(m_dragHelper, m_list, m_site.AlbumListWindow(), start, [this](DragBeginRecord& record) {
        if (m_thumbnailView)
            record.pfnMakeImage = [this](const DragBeginRecord& r, QPoint* origin) {
                return MakeSelectionDragImage(r, origin);
            };
        record.lOwnerValue1 = m_thumbnailView ? 1 : 0;
    });
}

void AlbumPhotoDlg::mouseMoveEvent(QMouseEvent* e)
{
    OnDragMouseMove(MouseKeyFlags(e->buttons(), e->modifiers()), e->position().toPoint());
    CAlbumPage::mouseMoveEvent(e);
}

void AlbumPhotoDlg::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnDragButtonUp(MouseKeyFlags(e->buttons(), e->modifiers()), e->position().toPoint());
    CAlbumPage::mouseReleaseEvent(e);
}

void AlbumPhotoDlg::OnDragMouseMove(UINT flags, const QPoint& pos)
{
    if (!m_dragHelper || !m_dragHelper->IsDragging()) {
        m_scrollTimer.stop();
        m_autoScroll = false;
        return;
    }
    m_dragHelper->DragMove(flags, pos.x(), pos.y());
    QWidget* viewport = m_list->CurrentView()->viewport();
    const QPoint p = viewport->mapFrom(this, pos);
    int direction = 0;
    if (p.y() < 0)
        direction = 1;
    else if (p.y() > viewport->height())
        direction = 2;
    if (direction == 0) {
        m_scrollTimer.stop();
        m_autoScroll = false;
    } else if (!m_autoScroll) {
        m_autoScroll = true;
        m_scrollDirection = direction;
        m_scrollTimer.start();
    }
}

void AlbumPhotoDlg::OnAutoScrollTimer()
{
    if (!m_dragHelper || !m_dragHelper->IsDragging())
        return;
    dragimage::Show(false);
    QScrollBar* bar = m_list->CurrentView()->verticalScrollBar();
    bar->triggerAction(m_scrollDirection == 1 ? QAbstractSlider::SliderSingleStepSub
                                              : QAbstractSlider::SliderSingleStepAdd);
    dragimage::Show(true);
}

void AlbumPhotoDlg::OnDragButtonUp(UINT flags, const QPoint& pos)
{
    if (!m_dragHelper || !m_dragHelper->IsDragging())
        return;
    m_scrollTimer.stop();
    m_autoScroll = false;
    QWidget* source = nullptr;
    QWidget* target = nullptr;
    QAbstractItemView* view = m_list->CurrentView();
    if (!m_dragHelper->EndDrag(flags, pos.x(), pos.y(), &source, &target) || source != view)
        return;
    const bool copy = flags & MK_CONTROL;
    if (target == m_list) {
        const int row = m_list->DropRowAt(m_list->mapFrom(this, pos));
        if (copy)
            DuplicateSelectionTo(row);
        else
            MoveSelectionTo(row);
    } else if (target && target == m_site.AlbumListWindow()) {
        const QList<CDVDImage*> slides = SelectedSlides();
        if (!slides.isEmpty())
            m_site.Media().DropPhotosOnAlbumList(mapToGlobal(pos), CDVDImageArray(slides.begin(), slides.end()),
                                                copy ? TRUE : FALSE);
    }
}

void AlbumPhotoDlg::ReloadAfterDrop()
{
    LoadAlbumAt(m_site.GetAlbumListSel(), TRUE);
}

BOOL AlbumPhotoDlg::MoveSelectionTo(int row)
{
    return DropSelectionAt(row, false);
}

BOOL AlbumPhotoDlg::DuplicateSelectionTo(int row)
{
    return DropSelectionAt(row, true);
}

BOOL AlbumPhotoDlg::DropSelectionAt(int row, bool copy)
{
    CDVDImage* target = m_list->GetItemData(row);
    const QList<CDVDImage*> slides = SelectedSlides();
    if (slides.isEmpty() || !slides.first()->Get_pAlbum())
        return FALSE;
    CDVDAlbumImage* album = slides.first()->Get_pAlbum();
    const CDVDImageArray selected(slides.begin(), slides.end());
    // The slides that land: the moved ones, or the copies.
    CDVDImageArray landed;
    if (copy) {
        if (album->DuplicateDVDImageToPos(selected, target, &landed) <= 0)
            return FALSE;
    } else {
        if (!album->MoveDVDImagePos(target, selected))
            return FALSE;
        landed = selected;
    }
    ReloadAfterDrop();
    m_list->DeselectAllItems();
    for (CDVDImage* s : landed) {
        const int r = m_list->FindItem(s);
        m_list->SetItemSelected(r, true);
        m_list->EnsureVisible(r);
    }
    // A copy changes the album's count in its entry and in the status bar.
    m_site.RedrawAlbumList();
    m_site.PostUpdateStatus();
    m_site.RebuildTimeline();
    UpdateButtons();
    return TRUE;
}

QPixmap AlbumPhotoDlg::MakeTileDragImage(int row)
{
    if (row < 0 || row >= m_list->GetItemCount())
        return QPixmap();
    QPixmap picture(kPhotoTileWidth, kPhotoTileHeight);
    picture.fill(palette().color(QPalette::Base));
    QPainter p(&picture);
    p.setFont(QApplication::font());
    DrawPhotoTile(p, QPoint(0, 0), m_list->GetItemData(row), m_list->GetItemText(row, 0), 1, m_tileImages);
    return picture;
}

QPixmap AlbumPhotoDlg::MakeSelectionDragImage(const DragBeginRecord& record, QPoint* origin)
{
    if (record.nKind != DragBeginRecord::ListCtrl || m_list->GetSelectedCount() == 0)
        return QPixmap();
    auto* view = qobject_cast<QAbstractItemView*>(record.pSource.data());
    if (view != m_list->CurrentView())
        return CListCtrlDragHelper::MakeSelectionImage(view, origin);
    return CListCtrlDragHelper::MakeSelectionImage(view, origin,
                                                   [this](const QModelIndex& i) { return MakeTileDragImage(i.row()); });
}

