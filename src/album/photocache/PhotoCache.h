#pragma once
// CPhotoCache keeps downsized JPEG copies of large photos on disk, so that the
// previews, the photo preloader and the encoders load a photo quickly instead
// of decoding a full-size photo for every frame. Photos are queued when they
// are added to an album; a worker thread shrinks every photo larger than
// 1600 x 1200 to fit inside that size and records the copy in the index of
// the path's bucket (see PhotoCacheFormat.h). Users ask for the copy with
// LookupCachedPath and take the photo's own file when the answer is empty.
//
// Threads: the worker is the only writer of the cache folder. Queueing,
// pausing and lookups may come from any thread. The queue and the flags are
// guarded by one mutex that is never held during file work; index files are
// guarded by a reader/writer lock so that a lookup never reads a record the
// worker is rewriting in place.

#include "render/slideshow/PhotoCacheControl.h"
#include "platform/core/WinTypes.h"

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <thread>

class CPhotoCache : public IPhotoCacheControl {
public:
    // Where the cache lives: a function giving the base folder ("PhotosCache/"
    // is made inside it). The default is the temporary base folder; the shell
    // hands the program's cache its project's cache base
    // (CDVDProject::GetTXCacheFolderBase), which the user may move.
    using BaseFolderFn = std::function<QString()>;

    static constexpr int kLimitWidth = 1600;
    static constexpr int kLimitHeight = 1200;

    // Starts the worker at once.
    explicit CPhotoCache(BaseFolderFn baseFolder = {});
    virtual ~CPhotoCache();
    CPhotoCache(const CPhotoCache&) = delete;
    CPhotoCache& operator=(const CPhotoCache&) = delete;

    // A new base folder, taken at the next queued photo or validation.
    void SetBaseFolder(BaseFolderFn baseFolder);

    // Appends path to the queue and wakes the worker. Returns 1.
    BOOL QueuePhoto(const QString& path);

    // Renderers pause the worker while they render: queued photos wait (a
    // photo being shrunk when the pause comes is finished).
    void SetPaused(BOOL paused) override;
    BOOL IsPaused() const;
    // 1 while the worker handles one photo.
    void SetIndexBusy(BOOL busy);
    BOOL IsIndexBusy() const;

    // The path of the current downsized copy of the photo, the photo's own
    // path, or "" (see the .cpp). stale may be null; when given it is set to 1
    // when the index holds a record for the photo that no longer matches the
    // file (size or time changed), else 0.
    QString LookupCachedPath(const QString& path, int* stale);
    // The renderers' lookup: no stale flag.
    QString LookupCachedPath(const QString& path) override { return LookupCachedPath(path, nullptr); }

    // The frame size the caller renders at. Lookups without a stale flag for
    // frames larger than the limits answer the photo's own path: a copy would
    // be too small.
    void SetRequiredPictureSize(QSize size) override;
    std::atomic<int> m_nRenderWidth{0};
    std::atomic<int> m_nRenderHeight{0};

    // Checks the version file and starts the cache afresh when it is missing
    // or of another version. Returns 1 in every case.
    BOOL ValidateCacheFolder();

    // Ends the worker and joins it. Queued photos are dropped.
    void StopWorker();

    // Caches one photo now (the worker's step; public for tests and tools).
    // 1 when the index was handled, 0 when the cache was paused or busy, or
    // the index could not be opened.
    int ProcessPhoto(const QString& path);

    // The size a w x h photo is shrunk to: scaled by the smaller of
    // 1600 / w and 1200 / h, each side rounded to the nearest pixel.
    static QSize ShrinkSize(QSize photo);

    // A name for a new copy in folder (ending in '/') that no file has yet:
    // "YYMMDDhhmmss_ttt.jpg" from the local time and a millisecond tick.
    static QString MakeCacheFileName(const QString& folder, const QDateTime& now, qint64 tick);

    // "<base>/PhotosCache/", as taken when the last photo was queued (or the
    // folder was checked): the worker and the renderers' threads never ask
    // the project themselves.
    QString GetCacheRoot() const;

    // Waits until the queue is empty and the worker idle; FALSE on timeout.
    BOOL WaitUntilIdle(int timeoutMs);

private:
    enum class Msg { Next, Quit };

    void workerMain();
    void postToWorker(Msg msg);
    // Writes a downsized copy of path; the copy's path, or "" when the photo
    // is small, unreadable or the copy cannot be written.
    QString writeShrunkCopy(const QString& path, int bucket);

    void refreshRoot();

    BaseFolderFn m_baseFolder;
    QString m_root; // guarded by m_lock

    mutable std::mutex m_lock; // the queue, the flags and the worker's messages
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    QStringList m_queue;
    std::deque<Msg> m_messages;
    BOOL m_indexBusy = FALSE;
    BOOL m_paused = FALSE;
    BOOL m_quit = FALSE;
    bool m_working = false;

    std::shared_mutex m_indexLock; // index files: the worker writes, lookups read
    std::thread m_worker;
};

// The program's one photo cache, made on first use and registered as the
// renderers' cache (GetImageCacheWorker); it lives until the application
// object ends.
CPhotoCache* GetPhotoCache();
