#include "album/editor/AlbumPictureLoader.h"

#include "album/editor/MyListBoxA.h"
#include "datamodel/AlbumPicture.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDImage.h"

#include <QTimer>

AlbumPictureLoader::AlbumPictureLoader(CMyListBoxA* list)
    : QObject(list)
    , m_list(list)
{
    // A few albums at a time: one worker keeps the photo list's loader first.
    m_loader.SetWorkerCount(1);
    m_loader.SetResultReceiver(this, [this](const ImageLoadResult& r) { onLoaded(r); });
}

void AlbumPictureLoader::Want(int row, const CDVDImage& slide)
{
    const QString path = slide.Get_strPathName();
    if (path.isEmpty() || m_unreadable.contains(path) || m_pending.contains(path))
        return;
    m_pending.insert(path, ImageLoadItem{row, path, slide.Get_nRotateAngle()});
    queueStart();
}

void AlbumPictureLoader::WantClipPictures()
{
    m_clipsWanted = true;
    queueStart();
}

void AlbumPictureLoader::queueStart()
{
    // Asked while painting: the work starts after the paint, once for all
    // the rows drawn.
    if (!m_startQueued) {
        m_startQueued = true;
        QTimer::singleShot(0, this, [this] { start(); });
    }
}

void AlbumPictureLoader::Forget()
{
    m_unreadable.clear();
}

void AlbumPictureLoader::start()
{
    m_startQueued = false;
    // A new start replaces the run before it, so it carries every picture
    // still owed.
    if (!m_pending.isEmpty())
        m_loader.StartLoadImageThread(std::vector<ImageLoadItem>(m_pending.cbegin(), m_pending.cend()));
    if (m_clipsWanted)
        makeClipPictures();
}

void AlbumPictureLoader::makeClipPictures()
{
    m_clipsWanted = false;
    for (int row = 0; row < m_list->GetCount(); ++row) {
        auto* album = dynamic_cast<CDVDAlbumMovie*>(m_list->GetItemDataPtr(row));
        _DV_LIST_ITEM_DATA* clip = album && album->Get_nVideoItemCount() > 0 ? album->Get_pVideoItemData(0) : nullptr;
        if (!clip || !clip->thumbnail.isNull() || m_unreadable.contains(clip->strPathName))
            continue;
        if (clip->MakeThumbnail())
            m_list->viewport()->update(m_list->GetItemRect(row));
        else
            m_unreadable.insert(clip->strPathName);
    }
}

void AlbumPictureLoader::onLoaded(const ImageLoadResult& result)
{
    const auto asked = m_pending.constFind(result.path);
    if (asked == m_pending.cend())
        return;
    const int angle = asked->rotateAngle;
    m_pending.erase(asked);
    if (!result.ok) {
        m_unreadable.insert(result.path);
        return;
    }
    // The rows may have moved since: every album that still shows this
    // picture, unrotated since the ask and without a thumbnail, takes it.
    for (int row = 0; row < m_list->GetCount(); ++row) {
        auto* album = dynamic_cast<CDVDAlbumImage*>(m_list->GetItemDataPtr(row));
        CDVDImage* slide = album ? ShownAlbumImage(*album) : nullptr;
        if (!slide || slide->Get_strPathName() != result.path || slide->GetThumbnail())
            continue;
        if (slide->Get_nRotateAngle() != angle)
            continue; // turned meanwhile: the next paint asks again
        slide->SetThumbnailData(result.thumbnail, result.photoSize, result.photoDate, result.fileSize);
        m_list->viewport()->update(m_list->GetItemRect(row));
    }
}
