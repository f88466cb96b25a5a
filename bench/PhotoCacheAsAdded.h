#pragma once
// The photo cache as a user's project has it. The program queues every photo
// added to an album for its photo cache, whose worker shrinks it in the
// background within a second or so, and the DVD run's renderers draw from
// those copies where they are detailed enough (with the default encoding
// engine every photo, with the other the first). By the Burn press a
// project's photos are in the cache, unless they were added moments before.
//
// The bench's projects are built without the album's media adder, so this
// does what the adder does: queues every slide's photo in a photo cache of
// its own (in a temporary folder, registered as the renderers' cache) and
// waits until the worker has shrunk them all, before anything is timed.
// Disabled (--uncached), the renderers find no cache and read the photos'
// own files, as for photos added just before the press.

#include "album/photocache/PhotoCache.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "render/slideshow/PhotoCacheControl.h"

#include <QTemporaryDir>

#include <memory>

namespace workload {

class PhotoCacheAsAdded
{
public:
    explicit PhotoCacheAsAdded(bool enabled)
    {
        if (!enabled || !m_folder.isValid())
            return;
        m_cache = std::make_unique<CPhotoCache>([path = m_folder.path()] { return path; });
        m_cache->ValidateCacheFolder();
        SetImageCacheWorker(m_cache.get());
    }
    // The worker uses Qt's image code: it ends before the application does.
    ~PhotoCacheAsAdded()
    {
        if (!m_cache)
            return;
        SetImageCacheWorker(nullptr);
        m_cache->StopWorker();
    }
    PhotoCacheAsAdded(const PhotoCacheAsAdded&) = delete;
    PhotoCacheAsAdded& operator=(const PhotoCacheAsAdded&) = delete;

    bool enabled() const { return m_cache != nullptr; }

    // Queues the photos of every photo album of project, as adding them did,
    // and waits until they are shrunk. False when the worker did not finish
    // within two minutes.
    bool addPhotosOf(const CDVDProject& project)
    {
        if (!m_cache)
            return true;
        for (int a = 0; a < project.GetAlbumCount(); ++a) {
            const CDVDAlbumBase* base = project.GetAlbum(a);
            if (!base || !base->IsImageAlbum())
                continue;
            const auto* album = static_cast<const CDVDAlbumImage*>(base);
            for (int i = 0; i < album->GetDVDImageCount(); ++i)
                m_cache->QueuePhoto(album->GetDVDImage(i)->Get_strPathName());
        }
        return m_cache->WaitUntilIdle(120000) != FALSE;
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<CPhotoCache> m_cache;
};

} // namespace workload
