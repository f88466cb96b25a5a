#pragma once
// The thumbnails of the photo list and the explore bar kept on disk, so a
// folder opened again shows its thumbnails without decoding a photo.
//
// An entry is one file in the cache folder (by default
// $XDG_CACHE_HOME/glennary/thumbnails), named by a hash of the photo's path,
// the thumbnail box and the rotation. It records the photo's size in bytes
// and its modification time: an entry whose photo no longer has both is not
// used (and is replaced by the next store). An entry holds the thumbnail as
// PNG (lossless: a hit shows the same pixels as the decode did), the photo's
// oriented size and its date.
//
// Photos changed in the last two seconds are not stored: a file rewritten
// within the file system's time resolution keeps its modification time, and
// a same-sized rewrite would otherwise hit the old entry. Entries are
// written to a temporary name and renamed into place (not synced to the
// disk: an entry lost in a crash is a miss), so two loaders storing the same
// photo at once never leave a torn file. Safe to use from any thread.

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

struct CachedThumbnail {
    QImage thumbnail;
    QSize photoSize;        // full size after EXIF orientation
    QDateTime photoDate;    // as the loader found it
    bool dateFromExif = false;
};

class CThumbnailCache {
public:
    // folder empty: the default folder under the user's cache folder.
    explicit CThumbnailCache(QString folder = {});

    QString Folder() const { return m_folder; }

    // The entry of path at box and rotation when the photo is unchanged.
    bool Lookup(const QString& path, QSize box, int rotation, CachedThumbnail* out) const;
    // Stores the entry (see above for photos too new). False when nothing
    // was written.
    bool Store(const QString& path, QSize box, int rotation, const CachedThumbnail& entry) const;

private:
    QString entryPath(const QString& path, QSize box, int rotation) const;

    QString m_folder;
};

// The default cache folder: "thumbnails" in the program's folder under
// $XDG_CACHE_HOME.
QString DefaultThumbnailCacheFolder();
