#include "album/options/DragListCtrl.h"

#include "album/dragdrop/DragImage.h"
#include "album/timeline/TimelineCtrl.h"
#include "album/timeline/TimelineItems.h"
#include "album/timeline/TimelineTracks.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

#include <QApplication>
#include <QHeaderView>

#include <algorithm>

CDragListCtrl::CDragListCtrl(QWidget* parent)
    : CRowDragList<QTreeWidget>(parent)
{
    // File names keep their ends (the extension) when they must be cut.
    setTextElideMode(Qt::ElideMiddle);
}

int CDragListCtrl::FittedColumnWidth(int header, int widestEntry, int cap)
{
    const int wanted = std::max(header, widestEntry);
    return cap < 0 ? wanted : std::max(header, std::min(wanted, cap));
}

void CDragListCtrl::FitColumns()
{
    QHeaderView* head = header();
    for (int c = 0; c + 1 < columnCount(); ++c)
        head->resizeSection(c, FittedColumnWidth(head->sectionSizeHint(c), sizeHintForColumn(c),
                                                 c == 0 ? viewport()->width() / 3 : -1));
}

void CDragListCtrl::SetDragImage(const QImage& image)
{
    m_dragImage = image.isNull() ? QPixmap()
                                 : QPixmap::fromImage(image.scaled(kDragImageSize, kDragImageSize,
                                                                   Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

int CDragListCtrl::rowAtPoint(const QPoint& pos) const
{
    QTreeWidgetItem* it = itemAt(pos);
    return it ? indexOfTopLevelItem(it) : -1;
}

void CDragListCtrl::beginDragPicture(int)
{
    if (!m_dragImage.isNull())
        dragimage::Begin(m_dragImage, QPoint(kDragImageSize / 2, kDragImageSize / 2));
}

CTimelineItem* CDragListCtrl::DropTargetAt(const QPoint& globalPos) const
{
    if (!m_timeline || QApplication::widgetAt(globalPos) != m_timeline.data())
        return nullptr;
    TLHITTESTINFO hit;
    hit.pt = m_timeline->mapFromGlobal(globalPos);
    if (!m_timeline->HitTest(&hit) || !hit.item)
        return nullptr;
    CTimelineItem* item = hit.item;
    if (dynamic_cast<CTLPhotoItem*>(item) || dynamic_cast<CTLTransitionItem*>(item)
        || dynamic_cast<CTLTitleItem*>(item) || dynamic_cast<CTLCreditItem*>(item))
        return item;
    return nullptr;
}

void CDragListCtrl::dropRow(int row, const QPoint& globalPos)
{
    CTimelineItem* target = DropTargetAt(globalPos);
    if (!target || !m_timeline || !m_timeline->MusicTrack())
        return;
    CMusicTrack* music = m_timeline->MusicTrack();
    const QList<_AUDIO_SOURCE*> clips = music->GetAudioSourceList();
    if (row < 0 || row >= clips.size())
        return;
    CTimelineItem* clip = music->FindItemOf(clips[row]);
    if (!clip || !music->MoveClipToPosition(clip, target))
        return;
    m_timeline->update();
    if (m_notify)
        PostMessage(m_notify, WM_TIMELINE_MUSIC_CHANGED, CTimelineCtrl::kFromTimeline);
}
