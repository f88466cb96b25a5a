#pragma once
// What the slideshow renderers need of the photo cache (the background worker
// that keeps downsized copies of the project's photos): pausing it while a
// render runs so it does not compete for the disk and the processors, telling
// it the picture size renders use, and finding the downsized copy of a photo.
// The cache implements this interface and registers itself; without a
// registered cache the renderers load every photo from its own file.

#include "platform/core/WinTypes.h"

#include <QSize>
#include <QString>

class IPhotoCacheControl {
public:
    virtual void SetPaused(BOOL paused) = 0;
    virtual void SetRequiredPictureSize(QSize size) = 0;
    // The cached copy of the photo at path, or an empty string.
    virtual QString LookupCachedPath(const QString& path) = 0;

protected:
    ~IPhotoCacheControl() = default;
};

// The process's photo cache (null until one registers).
IPhotoCacheControl* GetImageCacheWorker();
void SetImageCacheWorker(IPhotoCacheControl* cache);

// Renderers pause the cache through these: it stays paused while any
// renderer holds a pause (albums, and the pieces of one album, render side by
// side, and the first to end must not wake the cache while others still
// render). The cache's SetPaused is called on the first hold and the last
// release only.
void HoldPhotoCachePause(IPhotoCacheControl* cache);
void ReleasePhotoCachePause(IPhotoCacheControl* cache);
