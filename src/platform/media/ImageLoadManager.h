#pragma once
// The background thumbnail loader behind the photo list and the file
// explorer. It takes a list of rows (row number, picture path), makes each
// row's thumbnail on worker threads of its own and hands every finished row
// back. Workers never touch widgets: a row is delivered either to a callback
// on the worker thread (the receiver posts it on) or, with a context object,
// as a queued call on that object's thread.
//
// One run at a time: StartLoadImageThread stops and joins a previous run
// first. Every worker thread is joined by the manager (at the latest by its
// destructor). A stop request is seen between rows and before the slow steps
// of a row, so a stop while loading returns within a few hundred ms.

#include "platform/core/WinTypes.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QObject;

// One row to load.
struct ImageLoadItem {
    int row = -1;          // the caller's row (list index); handed back as is
    QString path;          // the picture file
    int rotateAngle = 0;   // clockwise degrees applied to the thumbnail (the slide's rotation)
};

// One finished row.
struct ImageLoadResult {
    int row = -1;
    QString path;
    bool ok = false;          // the picture was read
    QImage thumbnail;         // fitted inside the thumbnail size, no bars; null when !ok
    QSize photoSize;          // full size after EXIF orientation (before rotateAngle)
    QDateTime photoDate;      // EXIF DateTimeOriginal, else the file's modification time
    bool dateFromExif = false;
    qint64 fileSize = 0;      // bytes
    int generation = 0;       // the run that made it (see Generation())
};

class CImageLoadManager {
public:
    using ResultCallback = std::function<void(const ImageLoadResult&)>;
    using DoneCallback = std::function<void(int generation, bool stopped)>;

    // The six values name the list's columns that the receiver fills from a
    // result: a mode flag (1: the rows are slides of an album, 0: explorer
    // items), then the columns of photo date, dimensions, name, size and path
    // (0 where the list has none to fill). The loader only carries them.
    CImageLoadManager(int mode = 0, int dateColumn = 0, int dimensionsColumn = 0,
                      int nameColumn = 0, int sizeColumn = 0, int pathColumn = 0);
    ~CImageLoadManager();  // stops and joins
    CImageLoadManager(const CImageLoadManager&) = delete;
    CImageLoadManager& operator=(const CImageLoadManager&) = delete;

    int GetMode() const { return m_columns[0]; }
    int GetDateColumn() const { return m_columns[1]; }
    int GetDimensionsColumn() const { return m_columns[2]; }
    int GetNameColumn() const { return m_columns[3]; }
    int GetSizeColumn() const { return m_columns[4]; }
    int GetPathColumn() const { return m_columns[5]; }

    // The box thumbnails are fitted into (default 104 x 78). Takes effect at
    // the next start.
    void SetThumbnailSize(QSize box);
    QSize GetThumbnailSize() const;
    // Worker threads per run (1..16; default: half the cores, at most 4).
    void SetWorkerCount(int count);

    // Delivery on the worker thread. Set before starting; the callback must be
    // thread-safe and must not call back into the manager.
    void SetResultCallback(ResultCallback callback);
    // Delivery as queued calls on context's thread (e.g. the page that owns
    // the manager; context must outlive the manager). Rows of a run that was
    // stopped or replaced before they arrive are dropped, and nothing arrives
    // after the manager is destroyed. done (optional) follows the last row of
    // a run, or its stop. Replaces a callback set before.
    void SetResultReceiver(QObject* context, ResultCallback onRow, DoneCallback done = {});

    // Stops a running load (waiting for it), then starts loading the list.
    // An empty list starts nothing. TRUE when a run started.
    BOOL StartLoadImageThread(const std::vector<ImageLoadItem>& list);
    // TRUE while a run is loading rows (until its last row or a stop).
    BOOL IsThreadStarted() const;
    // Asks a running load to stop. With wait the call returns once every
    // worker has ended (joined); without it returns at once and the workers
    // are joined by the next start, wait or the destructor.
    void WaitForThreadTerminated(BOOL wait = TRUE);
    // Stops (waiting) and loads the list again from the start.
    BOOL WaitForThreadTerminatedAndRestart(const std::vector<ImageLoadItem>& list);

    // The stop event: RequestStop signals it (a running load ends soon),
    // ResetEvents clears it before a new load. StartLoadImageThread resets it.
    void RequestStop();
    void ResetEvents();
    bool IsStopRequested() const;

    // The number of the current (or last) run; results carry it.
    int Generation() const;

private:
    struct Run;
    struct Token;
    void stopLocked(bool wait);
    static void workerMain(std::shared_ptr<Run> run);

    int m_columns[6];
    QSize m_box{104, 78};
    int m_workerCount;
    ResultCallback m_callback;
    QObject* m_context = nullptr;
    ResultCallback m_contextRow;
    DoneCallback m_contextDone;

    mutable std::mutex m_lock;  // guards m_run, m_threads and the settings against concurrent calls
    std::shared_ptr<Run> m_run;
    std::vector<std::thread> m_threads;
    // Shared with queued deliveries: which run's rows are still wanted, and
    // whether the manager still exists.
    std::shared_ptr<Token> m_token;
    int m_generation = 0;
    bool m_stopRequested = false;
};
