#include "album/timeline/TimelineTracks.h"

#include "album/timeline/TimelineCtrl.h"
#include "album/timeline/TimelineItems.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/PromptService.h"

#include <QPainter>

#include <algorithm>

namespace {

// The music track's repeated-music band and the empty hint's colours.
const QColor kLoopFill(0xF7, 0xD8, 0x79);
const QColor kLoopEdge(0xC8, 0xC8, 0xC8);
const QColor kHintFrame(0xDB, 0xDB, 0xDB);
const QColor kHintText(0xA0, 0xA0, 0xA0);

} // namespace

// --- base ---------------------------------------------------------------------------

CTimelineTrack::~CTimelineTrack()
{
    RemoveAllItems();
}

void CTimelineTrack::RemoveAllItems()
{
    qDeleteAll(items);
    items.clear();
    totalWidth = 0;
}

int CTimelineTrack::AddItem(CTimelineItem* item, int width)
{
    if (width == 0)
        width = item->GetWidth();
    QRect r;
    if (!items.isEmpty()) {
        const QRect& last = items.last()->rect;
        r = QRect(QPoint(last.right() + 1, last.top()), QPoint(last.right() + width, last.bottom()));
    } else {
        const int bottom = bandTop + bandHeight == 0 ? bandHeight : bandTop + bandHeight;
        r = QRect(QPoint(0, bandTop), QPoint(width - 1, bottom - 1));
    }
    item->rect = r;
    items.append(item);
    totalWidth += width;
    return width;
}

bool CTimelineTrack::PrepareItem(CTimelineItem* item)
{
    const QRect client = owner->ClientRect();
    const QRect band(owner->ScrollPos(), bandTop, client.width(), bandHeight);
    if (!item->rect.intersects(band))
        return false;
    item->Offset(-owner->ScrollPos());
    item->visible = item->displayRect.intersects(client);
    return true;
}

void CTimelineTrack::Draw(QPainter& dc)
{
    const TLHITTESTINFO& hit = owner->LastHit();
    int t = 0;
    for (CTimelineItem* item : items) {
        if (PrepareItem(item)) {
            item->hot = hit.track == this && hit.item == item;
            item->Draw(dc, t);
        }
        t += item->GetDuration();
    }
}

CTimelineItem* CTimelineTrack::HitTest(QPoint pt)
{
    CTimelineItem* found = nullptr;
    for (CTimelineItem* item : items)
        if (PrepareItem(item) && item->HitTest(pt))
            found = item;
    return found;
}

int CTimelineTrack::SelectItemAt(int index)
{
    for (int k = 0; k < items.size(); ++k)
        items[k]->Select(k == index);
    return index;
}

int CTimelineTrack::SelectItem(CTimelineItem* item)
{
    for (CTimelineItem* it : items)
        it->Select(it == item);
    return int(items.indexOf(item));
}

void CTimelineTrack::DrawEmptyHint(QPainter& dc, const QString& text) const
{
    const QRect client = owner->ClientRect();
    const QRect r = QRect(client.left(), bandTop, client.width(), bandHeight).adjusted(2, 2, -2, -2);
    dc.save();
    dc.setPen(QPen(kHintFrame, 1));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(r.adjusted(0, 0, -1, -1));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(16);
    f.setWeight(QFont::Medium);
    dc.setFont(f);
    dc.setPen(kHintText);
    dc.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
    dc.restore();
}

// --- photo track ----------------------------------------------------------------------

int CTLPhotoTrack::GetTotalDuration() const
{
    int sum = 0;
    for (CTimelineItem* item : items)
        sum += item->GetDuration();
    return sum;
}

void CTLPhotoTrack::NumberPhotos()
{
    int n = 0;
    for (CTimelineItem* item : items)
        if (auto* photo = dynamic_cast<CTLPhotoItem*>(item))
            photo->number = n++;
}

void CTLPhotoTrack::Draw(QPainter& dc)
{
    if (items.isEmpty()) {
        DrawEmptyHint(dc, LoadLangString(IDS_TIMELINE_EMPTY));
        return;
    }
    NumberPhotos();
    CTimelineTrack::Draw(dc);
}

BOOL CTLPhotoTrack::GetItemStartTime(const CTimelineItem* item, int* startMs) const
{
    int sum = 0;
    for (CTimelineItem* it : items) {
        if (it == item) {
            *startMs = sum;
            return TRUE;
        }
        sum += it->GetDuration();
    }
    *startMs = sum;
    return FALSE;
}

CTimelineItem* CTLPhotoTrack::GetSelectedItem() const
{
    for (CTimelineItem* it : items)
        if (it->selected)
            return it;
    return nullptr;
}

CTimelineItem* CTLPhotoTrack::SelectItemForImage(CDVDImage* picture)
{
    NumberPhotos();
    CDVDAlbumImage* album = picture ? picture->Get_pAlbum() : nullptr;
    const bool firstTransition = album && album->Get_bFirstTransActive();
    CTimelineItem* result = nullptr;
    bool matched = false;
    for (int i = 0; i < items.size(); ++i) {
        CTimelineItem* it = items[i];
        it->selected = FALSE;
        if (auto* t = dynamic_cast<CTLTransitionItem*>(it)) {
            if (t->picture == picture && firstTransition) {
                t->selected = TRUE;
                if (auto* next = dynamic_cast<CTLPhotoItem*>(ItemAt(i + 1))) {
                    result = next;
                    matched = true;
                }
            }
        } else if (auto* p = dynamic_cast<CTLPhotoItem*>(it)) {
            if (!result)
                result = p;
            if (p->picture == picture && !firstTransition) {
                p->selected = TRUE;
                result = p;
                matched = true;
            }
        }
    }
    Q_UNUSED(matched);
    return result;
}

void CTLPhotoTrack::SetItemTransition(CTimelineItem* item, int n, const QString& name, BOOL preview)
{
    CTLTransitionItem* target = nullptr;
    if (dynamic_cast<CTLPhotoItem*>(item)) {
        const int i = int(items.indexOf(item));
        target = dynamic_cast<CTLTransitionItem*>(ItemAt(i - 1));
    } else {
        target = dynamic_cast<CTLTransitionItem*>(item);
    }
    if (!target)
        return;
    target->SetTransition(n, name);
    if (preview)
        target->PreviewInPage();
}

void CTLPhotoTrack::SetAllTransitions(int n, const QString& name)
{
    for (CTimelineItem* item : items)
        SetItemTransition(item, n, name, FALSE);
}

// --- music track ------------------------------------------------------------------------

namespace {

_AUDIO_SOURCE* sourceOf(CTimelineItem* item)
{
    auto* music = dynamic_cast<CTLMusicItem*>(item);
    return music ? music->source : nullptr;
}

unsigned clipLength(const _AUDIO_SOURCE* s)
{
    return s->nEnd > s->nStart ? unsigned(s->nEnd - s->nStart) : 0u;
}

} // namespace

void CMusicTrack::SetLoop(BOOL on)
{
    loop = on;
    owner->update();
}

int CMusicTrack::SelectItem(CTimelineItem* item)
{
    const int pos = CTimelineTrack::SelectItem(item);
    PostMessage(owner->NotifyWindow(), WM_TIMELINE_SELECT_MUSIC, WPARAM(pos), 1);
    return pos;
}

CTimelineItem* CMusicTrack::FindItemOf(const _AUDIO_SOURCE* source) const
{
    for (CTimelineItem* item : items)
        if (sourceOf(item) == source)
            return item;
    return nullptr;
}

QList<_AUDIO_SOURCE*> CMusicTrack::GetAudioSourceList() const
{
    QList<_AUDIO_SOURCE*> list;
    for (CTimelineItem* item : items)
        if (_AUDIO_SOURCE* s = sourceOf(item))
            list.append(s);
    return list;
}

int CMusicTrack::TimeToX(unsigned ms) const
{
    const CTLPhotoTrack* photos = owner->PhotoTrack();
    if (!photos || photos->Items().isEmpty())
        return 0;
    unsigned s = 0;
    for (CTimelineItem* item : photos->Items()) {
        const unsigned d = unsigned(std::max(0, item->GetDuration()));
        if (d > 0 && s <= ms && ms < s + d) {
            const unsigned w = unsigned(item->rect.width());
            return item->rect.left() + int(w * (ms - s) / d);
        }
        s += d;
    }
    return photos->Items().last()->rect.right() + 1;
}

int CMusicTrack::LayoutClips()
{
    if (!owner->PhotoTrack() || owner->PhotoTrack()->GetTotalDuration() == 0)
        return 0;
    int right = 0;
    for (CTimelineItem* item : items) {
        const _AUDIO_SOURCE* s = sourceOf(item);
        if (!s)
            continue;
        const unsigned pos = unsigned(std::max(0, s->nTimeInTrack));
        const int left = TimeToX(pos);
        right = TimeToX(pos + clipLength(s));
        item->rect.setLeft(left);
        item->rect.setRight(right - 1);
    }
    return right;
}

void CMusicTrack::Draw(QPainter& dc)
{
    if (items.isEmpty()) {
        DrawEmptyHint(dc, LoadLangString(IDS_TIMELINE_MUSIC_TRACK));
        return;
    }
    const int x0 = LayoutClips();
    if (loop && x0 < owner->TotalWidth()) {
        const QRect client = owner->ClientRect();
        const QRect band(owner->ScrollPos(), bandTop, client.width(), bandHeight);
        QRect r(QPoint(x0, bandTop), QPoint(owner->TotalWidth() - 1, bandTop + bandHeight - 1));
        if (r.intersects(band)) {
            r.translate(-owner->ScrollPos(), 5);
            dc.fillRect(r, kLoopFill);
            dc.setPen(QPen(kLoopEdge, 1));
            dc.drawLine(r.bottomLeft(), r.bottomRight());
            dc.drawLine(r.bottomRight(), r.topRight());
            dc.drawLine(r.topRight(), r.topLeft());
        }
    }
    CTimelineTrack::Draw(dc);
}

CTimelineItem* CMusicTrack::FindClipAt(unsigned ms) const
{
    for (CTimelineItem* item : items) {
        const _AUDIO_SOURCE* s = sourceOf(item);
        if (!s)
            continue;
        const unsigned pos = unsigned(std::max(0, s->nTimeInTrack));
        if (pos <= ms && ms < pos + clipLength(s))
            return item;
    }
    return nullptr;
}

void CMusicTrack::SortClips()
{
    std::stable_sort(items.begin(), items.end(), [](CTimelineItem* a, CTimelineItem* b) {
        const _AUDIO_SOURCE* sa = sourceOf(a);
        const _AUDIO_SOURCE* sb = sourceOf(b);
        return unsigned(sa ? sa->nTimeInTrack : 0) < unsigned(sb ? sb->nTimeInTrack : 0);
    });
}

BOOL CMusicTrack::PlaceClip(CTimelineItem* clip, unsigned pos)
{
    _AUDIO_SOURCE* moved = sourceOf(clip);
    if (!moved)
        return FALSE;
    if (CTimelineItem* otherItem = FindClipAt(pos); otherItem && otherItem != clip) {
        if (AfxMessageBox(LookupDictionary(QStringLiteral("Truncate the current audio clip?")), MB_OKCANCEL) != IDOK)
            return FALSE;
        _AUDIO_SOURCE* other = sourceOf(otherItem);
        other->nEnd = int(std::min<long long>(
            (long long)pos + other->nStart - other->nTimeInTrack, (long long)other->nLength));
    }
    const unsigned newEnd = pos + clipLength(moved);
    unsigned run = newEnd;
    if (pos > unsigned(moved->nTimeInTrack)) {
        for (CTimelineItem* item : items) {
            _AUDIO_SOURCE* s = sourceOf(item);
            if (s && s != moved && unsigned(s->nTimeInTrack) >= pos) {
                s->nTimeInTrack = int(run);
                run += clipLength(s);
            }
        }
    } else {
        for (CTimelineItem* item : items) {
            _AUDIO_SOURCE* s = sourceOf(item);
            if (s && unsigned(s->nTimeInTrack) >= newEnd) {
                s->nTimeInTrack = int(run);
                run += clipLength(s);
            }
        }
    }
    moved->nTimeInTrack = int(pos);
    SortClips();
    return TRUE;
}

BOOL CMusicTrack::MoveClipToPosition(CTimelineItem* clip, CTimelineItem* target)
{
    int start = 0;
    if (!owner->PhotoTrack() || !owner->PhotoTrack()->GetItemStartTime(target, &start))
        return FALSE;
    return PlaceClip(clip, unsigned(start));
}

void CMusicTrack::ShiftClip(_AUDIO_SOURCE* source, int seconds)
{
    CTimelineItem* item = FindItemOf(source);
    if (!item)
        return;
    long long start = (long long)source->nTimeInTrack + seconds * 1000LL;
    if (start < 0)
        start = 0;
    else
        start = std::min<long long>(start, owner->PhotoTrack() ? owner->PhotoTrack()->GetTotalDuration() : 0);
    PlaceClip(item, unsigned(start));
    owner->update();
}
