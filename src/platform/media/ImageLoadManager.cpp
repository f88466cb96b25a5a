#include "ImageLoadManager.h"

#include "ExifReader.h"
#include "PhotoDecode.h"
#include "PhotoLoader.h"
#include "ThumbnailCache.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <QTransform>

#include <algorithm>

// What queued deliveries check on the receiving thread.
struct CImageLoadManager::Token {
    std::atomic<int> liveGeneration{0};  // rows of this run are wanted
    std::atomic<bool> alive{true};       // the manager exists
};

// One load: the rows, the next row to take, the stop flag. Shared by the
// workers of the run, so a worker never reaches into the manager.
struct CImageLoadManager::Run {
    std::vector<ImageLoadItem> items;
    QSize box;
    CThumbnailCache cache;
    int generation = 0;
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::atomic<int> running{0};
    ResultCallback deliver;
    DoneCallback done;
};

namespace {

int defaultWorkerCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(int(cores / 2), 1, 4);
}

ImageLoadResult loadRow(const ImageLoadItem& item, QSize box, const CThumbnailCache& cache,
                        const std::atomic<bool>& stop)
{
    ImageLoadResult r;
    r.row = item.row;
    r.path = item.path;
    const QFileInfo info(item.path);
    if (!info.isFile())
        return r;
    r.fileSize = info.size();
    const int degrees = ((item.rotateAngle % 360) + 360) % 360;
    CachedThumbnail kept;
    if (cache.Lookup(item.path, box, degrees, &kept)) {
        r.thumbnail = kept.thumbnail;
        r.photoSize = kept.photoSize;
        r.photoDate = kept.photoDate;
        r.dateFromExif = kept.dateFromExif;
        r.ok = true;
        return r;
    }
    ExifSummary exif;
    ReadExifFromFile(item.path, &exif);
    const QDateTime exifDate = ParseExifDate(exif.dateTimeOriginal);
    r.dateFromExif = exifDate.isValid();
    r.photoDate = r.dateFromExif ? exifDate : info.lastModified();
    if (stop.load())
        return r;

    const bool quarter = degrees == 90 || degrees == 270;
    const QSize upright = quarter ? box.transposed() : box;
    // The camera's thumbnail when it serves; otherwise the photo, decoded
    // at the smallest scale that still fills the box.
    QImage picture;
    if (!exif.thumbnailJpeg.isEmpty()) {
        r.photoSize = ReadPhotoSize(item.path);
        picture = FitExifThumbnail(exif.thumbnailJpeg, exif.orientation, r.photoSize, upright);
    }
    if (picture.isNull()) {
        const DecodedPhoto d = DecodePhoto(item.path, upright);
        if (d.image.isNull())
            return r;
        r.photoSize = d.orientedSize;
        picture = d.image;
    }
    if (degrees == 0) {
        r.thumbnail = picture;
    } else {
        QImage turned = picture.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
        const QSize fit = FitSizeInside(turned.size(), box, false);
        r.thumbnail = fit == turned.size()
            ? turned
            : turned.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    r.ok = !r.thumbnail.isNull();
    if (r.ok)
        cache.Store(item.path, box, degrees, {r.thumbnail, r.photoSize, r.photoDate, r.dateFromExif});
    return r;
}

} // namespace

CImageLoadManager::CImageLoadManager(int mode, int dateColumn, int dimensionsColumn, int nameColumn,
                                     int sizeColumn, int pathColumn)
    : m_columns{mode, dateColumn, dimensionsColumn, nameColumn, sizeColumn, pathColumn},
      m_workerCount(defaultWorkerCount()),
      m_token(std::make_shared<Token>())
{
}

CImageLoadManager::~CImageLoadManager()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_token->alive.store(false);
    m_token->liveGeneration.store(0);
    stopLocked(true);
}

void CImageLoadManager::SetThumbnailSize(QSize box)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!box.isEmpty())
        m_box = box;
}

QSize CImageLoadManager::GetThumbnailSize() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_box;
}

void CImageLoadManager::SetWorkerCount(int count)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_workerCount = std::clamp(count, 1, 16);
}

void CImageLoadManager::SetResultCallback(ResultCallback callback)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_callback = std::move(callback);
    m_context = nullptr;
    m_contextRow = nullptr;
    m_contextDone = nullptr;
}

void CImageLoadManager::SetResultReceiver(QObject* context, ResultCallback onRow, DoneCallback done)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_callback = nullptr;
    m_context = context;
    m_contextRow = std::move(onRow);
    m_contextDone = std::move(done);
}

BOOL CImageLoadManager::StartLoadImageThread(const std::vector<ImageLoadItem>& list)
{
    std::lock_guard<std::mutex> lock(m_lock);
    stopLocked(true);
    m_stopRequested = false;
    ++m_generation;
    if (m_generation <= 0)
        m_generation = 1;  // 0 means "no run wanted"
    if (list.empty()) {
        m_token->liveGeneration.store(0);
        return FALSE;
    }

    auto run = std::make_shared<Run>();
    run->items = list;
    run->box = m_box;
    run->generation = m_generation;
    if (m_context) {
        // Rows travel as queued calls; the receiving side drops rows of runs
        // that were stopped or replaced meanwhile, and everything once the
        // manager is gone.
        QObject* context = m_context;
        std::shared_ptr<Token> token = m_token;
        const int gen = m_generation;
        ResultCallback onRow = m_contextRow;
        DoneCallback onDone = m_contextDone;
        run->deliver = [context, token, gen, onRow](const ImageLoadResult& r) {
            if (!onRow)
                return;
            QMetaObject::invokeMethod(
                context,
                [token, gen, onRow, r] {
                    if (token->alive.load() && token->liveGeneration.load() == gen)
                        onRow(r);
                },
                Qt::QueuedConnection);
        };
        if (onDone) {
            run->done = [context, token, onDone](int g, bool stopped) {
                QMetaObject::invokeMethod(
                    context,
                    [token, onDone, g, stopped] {
                        if (token->alive.load())
                            onDone(g, stopped);
                    },
                    Qt::QueuedConnection);
            };
        }
    } else {
        run->deliver = m_callback;
    }
    m_token->liveGeneration.store(m_generation);

    const int workers = std::min<int>(m_workerCount, int(list.size()));
    run->running.store(workers);
    m_run = run;
    for (int i = 0; i < workers; ++i)
        m_threads.emplace_back(&CImageLoadManager::workerMain, run);
    return TRUE;
}

BOOL CImageLoadManager::IsThreadStarted() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_run && m_run->running.load() > 0 && !m_run->stop.load();
}

void CImageLoadManager::WaitForThreadTerminated(BOOL wait)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_token->liveGeneration.store(0);
    stopLocked(wait != FALSE);
}

BOOL CImageLoadManager::WaitForThreadTerminatedAndRestart(const std::vector<ImageLoadItem>& list)
{
    return StartLoadImageThread(list);
}

void CImageLoadManager::RequestStop()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_stopRequested = true;
    m_token->liveGeneration.store(0);
    if (m_run)
        m_run->stop.store(true);
}

void CImageLoadManager::ResetEvents()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_stopRequested = false;
}

bool CImageLoadManager::IsStopRequested() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stopRequested;
}

int CImageLoadManager::Generation() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_generation;
}

void CImageLoadManager::stopLocked(bool wait)
{
    if (m_run)
        m_run->stop.store(true);
    if (!wait)
        return;
    // Workers never take the manager's lock, so joining under it is safe.
    for (std::thread& t : m_threads) {
        if (t.joinable())
            t.join();
    }
    m_threads.clear();
    m_run.reset();
}

void CImageLoadManager::workerMain(std::shared_ptr<Run> run)
{
    while (!run->stop.load()) {
        const size_t i = run->next.fetch_add(1);
        if (i >= run->items.size())
            break;
        ImageLoadResult r = loadRow(run->items[i], run->box, run->cache, run->stop);
        if (run->stop.load())
            break;  // a stopped run hands nothing more out
        r.generation = run->generation;
        if (run->deliver)
            run->deliver(r);
    }
    if (run->running.fetch_sub(1) == 1 && run->done)
        run->done(run->generation, run->stop.load());
}
