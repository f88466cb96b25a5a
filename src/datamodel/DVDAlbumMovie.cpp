#include "datamodel/DVDAlbumMovie.h"

#include "datamodel/DVDProject.h"
#include "datamodel/ListEdit.h"
#include "platform/media/MediaProbe.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

CDVDAlbumMovie::InsertVideoFilesProc g_insertProc = nullptr;

// The box clip thumbnails are made in (the video list's tiles).
const QSize kThumbnailBox(128, 96);

} // namespace

BOOL _DV_LIST_ITEM_DATA::MakeThumbnail()
{
    // One rule for a clip just added and one read from a project, so that
    // its picture does not change when the project is opened again: a
    // second into the clip, or its middle when it is shorter.
    if (thumbnail.isNull()) {
        const qint64 length = ClipLength() > 0 ? ClipLength() : nDuration;
        thumbnail = GrabVideoFrame(strPathName, timing.nInPoint + std::min<qint64>(1000, length / 2), kThumbnailBox);
    }
    return thumbnail.isNull() ? FALSE : TRUE;
}

CDVDAlbumMovie::CDVDAlbumMovie(CDVDProject* project) : CDVDAlbumBase(project) {}

CDVDAlbumMovie::CDVDAlbumMovie(const CDVDAlbumMovie& other, CDVDProject* project)
    : CDVDAlbumBase(other, project), m_interlaced(other.m_interlaced)
{
    for (const _DV_LIST_ITEM_DATA* item : other.m_items)
        m_items.append(new _DV_LIST_ITEM_DATA(*item));
}

CDVDAlbumMovie::~CDVDAlbumMovie()
{
    qDeleteAll(m_items);
}

_DV_LIST_ITEM_DATA* CDVDAlbumMovie::Get_pVideoItemData(int index) const
{
    return (index >= 0 && index < m_items.size()) ? m_items.at(index) : nullptr;
}

int CDVDAlbumMovie::IndexOfVideoItem(const _DV_LIST_ITEM_DATA* item) const
{
    return int(m_items.indexOf(const_cast<_DV_LIST_ITEM_DATA*>(item)));
}

_DV_LIST_ITEM_DATA* CDVDAlbumMovie::InsertVideoFile(const QString& path, const QString& orgPath,
                                                    _DV_LIST_ITEM_DATA* before, int)
{
    if (path.isEmpty())
        return nullptr;
    const VideoInfo info = ProbeVideo(path);
    if (!info.ok || info.durationMs <= 0)
        return nullptr;
    auto* item = new _DV_LIST_ITEM_DATA;
    item->strPathName = path;
    item->strOrgPathName = orgPath.isEmpty() ? path : orgPath;
    item->llFileSize = QFileInfo(path).size();
    item->nVideoWidth = info.width;
    item->nVideoHeight = info.height;
    item->nFpsNum = info.fpsNum > 0 ? info.fpsNum : 25;
    item->nFpsDen = info.fpsDen > 0 ? info.fpsDen : 1;
    item->nDuration = info.durationMs;
    item->dAspect = info.aspect;
    item->strCodec = info.codec;
    item->bDV = info.codec == QLatin1String("dvvideo") ? TRUE : FALSE;
    item->bHasAudio = info.hasAudio ? TRUE : FALSE;
    item->timing.nInPoint = 0;
    item->timing.nOutPoint = info.durationMs;
    item->MakeThumbnail();
    int pos = IndexOfVideoItem(before);
    if (pos < 0)
        pos = int(m_items.size());
    m_items.insert(pos, item);
    MarkChanged();
    return item;
}

int CDVDAlbumMovie::AddVideoItemData(const QList<_DV_LIST_ITEM_DATA*>& items, int bCopy)
{
    int n = 0;
    for (_DV_LIST_ITEM_DATA* item : items) {
        if (!item)
            continue;
        if (bCopy) {
            m_items.append(new _DV_LIST_ITEM_DATA(*item));
        } else {
            if (IndexOfVideoItem(item) >= 0)
                continue;
            m_items.append(item);
        }
        ++n;
    }
    if (n)
        MarkChanged();
    return n;
}

BOOL CDVDAlbumMovie::AddVideoItemData(_DV_LIST_ITEM_DATA* item)
{
    return AddVideoItemData(QList<_DV_LIST_ITEM_DATA*>{item}, 0) == 1 ? TRUE : FALSE;
}

BOOL CDVDAlbumMovie::RemoveVideoItemData(_DV_LIST_ITEM_DATA* item)
{
    const int i = IndexOfVideoItem(item);
    if (i < 0)
        return FALSE;
    m_items.removeAt(i);
    MarkChanged();
    return TRUE;
}

int CDVDAlbumMovie::RemoveVideoItemData(const QList<_DV_LIST_ITEM_DATA*>& items)
{
    int n = 0;
    for (_DV_LIST_ITEM_DATA* item : items)
        if (RemoveVideoItemData(item))
            ++n;
    return n;
}

void CDVDAlbumMovie::FreeVideoItemData(_DV_LIST_ITEM_DATA* item, int)
{
    delete item;
}

BOOL CDVDAlbumMovie::MoveVideoItemPos(_DV_LIST_ITEM_DATA* before, const QList<_DV_LIST_ITEM_DATA*>& items)
{
    if (!qfu::listedit::moveBefore(m_items, before, items))
        return FALSE;
    MarkChanged();
    return TRUE;
}

int CDVDAlbumMovie::DuplicateVideoItemToPos(const QList<_DV_LIST_ITEM_DATA*>& items,
                                            _DV_LIST_ITEM_DATA* before,
                                            QList<_DV_LIST_ITEM_DATA*>* newItems)
{
    QList<_DV_LIST_ITEM_DATA*> made;
    for (const _DV_LIST_ITEM_DATA* item : items)
        if (item)
            made.append(new _DV_LIST_ITEM_DATA(*item));
    qfu::listedit::insertBefore(m_items, before, made, [newItems](_DV_LIST_ITEM_DATA* c) {
        if (newItems)
            newItems->append(c);
    });
    if (!made.isEmpty())
        MarkChanged();
    return int(made.size());
}

BOOL CDVDAlbumMovie::SetVideoItemInOut(_DV_LIST_ITEM_DATA* item, qint64 inMs, qint64 outMs)
{
    if (IndexOfVideoItem(item) < 0)
        return FALSE;
    const qint64 length = item->nDuration > 0 ? item->nDuration : std::max(inMs, outMs);
    const qint64 in = std::clamp<qint64>(inMs, 0, length);
    const qint64 out = std::clamp<qint64>(outMs, in, length);
    if (out <= in)
        return FALSE;
    _DV_TIMING timing{in, out};
    if (timing == item->timing)
        return TRUE;
    item->timing = timing;
    MarkChanged();
    return TRUE;
}

qint64 CDVDAlbumMovie::GetAlbumDuration() const
{
    qint64 total = 0;
    for (const _DV_LIST_ITEM_DATA* item : m_items)
        total += item->ClipLength();
    return total;
}

void CDVDAlbumMovie::GetIsDVVideoAndPALFlag(BOOL& isDV, BOOL& isPAL) const
{
    isDV = m_items.isEmpty() ? FALSE : TRUE;
    for (const _DV_LIST_ITEM_DATA* item : m_items)
        if (!item->bDV)
            isDV = FALSE;
    isPAL = FALSE;
    if (!m_items.isEmpty()) {
        const _DV_LIST_ITEM_DATA* first = m_items.first();
        const bool fps25 = first->nFpsDen > 0 && first->nFpsNum == 25 * first->nFpsDen;
        isPAL = (first->nVideoHeight == 576 || fps25) ? TRUE : FALSE;
    }
}

void CDVDAlbumMovie::Set_bInterlaced(BOOL on)
{
    assign(m_interlaced, BOOL(on ? TRUE : FALSE));
}

void CDVDAlbumMovie::SetProcInsertVideoFilesFuncPtr(InsertVideoFilesProc proc)
{
    g_insertProc = proc;
}

CDVDAlbumMovie::InsertVideoFilesProc CDVDAlbumMovie::GetProcInsertVideoFilesFuncPtr()
{
    return g_insertProc;
}

CStringArray CDVDAlbumMovie::GetReferencedFiles() const
{
    CStringArray files;
    for (const _DV_LIST_ITEM_DATA* item : m_items)
        files.append(item->strPathName);
    return files;
}
