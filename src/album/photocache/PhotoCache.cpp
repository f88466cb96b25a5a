#include "album/photocache/PhotoCache.h"

#include "album/photocache/PhotoCacheFormat.h"
#include "platform/core/Paths.h"
#include "datamodel/DVDProject.h"
#include "platform/media/CxImage.h"
#include "platform/media/PhotoLoader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <cstring>

using namespace photocache;

namespace {

// Clears the index-busy flag on every way out of ProcessPhoto.
class BusyScope {
public:
    explicit BusyScope(CPhotoCache& cache) : m_cache(cache) {}
    ~BusyScope() { m_cache.SetIndexBusy(FALSE); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    CPhotoCache& m_cache;
};

// The path held by a record field (not necessarily zero-terminated).
QByteArray fieldBytes(const char* field)
{
    return QByteArray(field, int(qstrnlen(field, kPathField)));
}

// The index of the first record whose source path is exactly source, or -1.
// Paths are compared as given: on this system two names that differ in
// letter case are two different photos.
int findRecord(const QByteArray& index, const QByteArray& source, PHOTOCACHE_INDEX_RECORD* out)
{
    const qsizetype count = (index.size() - kIndexHeaderSize) / kRecordSize;
    for (int i = 0; i < count; ++i) {
        PHOTOCACHE_INDEX_RECORD rec;
        std::memcpy(&rec, index.constData() + RecordOffset(i), kRecordSize);
        if (fieldBytes(rec.szSourcePath) == source) {
            if (out)
                *out = rec;
            return i;
        }
    }
    return -1;
}

bool isCurrent(const PHOTOCACHE_INDEX_RECORD& rec, const SourceStamp& stamp)
{
    return stamp.exists && rec.dwFileSize == stamp.size && rec.dwWriteTimeLow == stamp.timeLow
        && rec.dwWriteTimeHigh == stamp.timeHigh;
}

QString bucketName(int bucket)
{
    return QString::asprintf("%03d", bucket);
}

} // namespace

CPhotoCache::CPhotoCache(BaseFolderFn baseFolder) : m_baseFolder(std::move(baseFolder))
{
    if (!m_baseFolder)
        m_baseFolder = [] { return qfu::defaultTempBaseDir(); };
    refreshRoot();
    m_worker = std::thread([this] { workerMain(); });
}

CPhotoCache::~CPhotoCache()
{
    StopWorker();
}

BOOL CPhotoCache::QueuePhoto(const QString& path)
{
    refreshRoot();
    {
        std::lock_guard lk(m_lock);
        m_queue.append(path);
    }
    postToWorker(Msg::Next);
    return 1;
}

void CPhotoCache::postToWorker(Msg msg)
{
    {
        std::lock_guard lk(m_lock);
        m_messages.push_back(msg);
    }
    m_wake.notify_all();
}

void CPhotoCache::SetPaused(BOOL paused)
{
    {
        std::lock_guard lk(m_lock);
        m_paused = paused ? TRUE : FALSE;
    }
    m_wake.notify_all();
}

BOOL CPhotoCache::IsPaused() const
{
    std::lock_guard lk(m_lock);
    return m_paused;
}

void CPhotoCache::SetIndexBusy(BOOL busy)
{
    std::lock_guard lk(m_lock);
    m_indexBusy = busy ? TRUE : FALSE;
}

BOOL CPhotoCache::IsIndexBusy() const
{
    std::lock_guard lk(m_lock);
    return m_indexBusy;
}

void CPhotoCache::SetRequiredPictureSize(QSize size)
{
    m_nRenderWidth = size.width();
    m_nRenderHeight = size.height();
}

void CPhotoCache::SetBaseFolder(BaseFolderFn baseFolder)
{
    std::lock_guard lk(m_lock);
    m_baseFolder = baseFolder ? std::move(baseFolder) : BaseFolderFn([] { return qfu::defaultTempBaseDir(); });
}

void CPhotoCache::refreshRoot()
{
    BaseFolderFn base;
    {
        std::lock_guard lk(m_lock);
        base = m_baseFolder;
    }
    const QString root = qfu::withTrailingSlash(base()) + QStringLiteral("PhotosCache/");
    std::lock_guard lk(m_lock);
    m_root = root;
}

QString CPhotoCache::GetCacheRoot() const
{
    std::lock_guard lk(m_lock);
    return m_root;
}

void CPhotoCache::StopWorker()
{
    {
        std::lock_guard lk(m_lock);
        m_quit = TRUE;
        m_messages.push_back(Msg::Quit);
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

BOOL CPhotoCache::WaitUntilIdle(int timeoutMs)
{
    std::unique_lock lk(m_lock);
    return m_idle.wait_for(lk, std::chrono::milliseconds(timeoutMs),
                           [this] { return m_quit || (m_messages.empty() && !m_working); })
        ? TRUE : FALSE;
}

void CPhotoCache::workerMain()
{
    std::unique_lock lk(m_lock);
    for (;;) {
        m_wake.wait(lk, [this] { return m_quit || !m_messages.empty(); });
        if (m_quit)
            break;
        if (m_paused) {
            // Messages stay queued while a renderer runs; the pause is
            // checked again at least every 300 ms.
            m_wake.wait_for(lk, std::chrono::milliseconds(300), [this] { return m_quit || !m_paused; });
            continue;
        }
        const Msg msg = m_messages.front();
        m_messages.pop_front();
        if (msg == Msg::Quit) {
            m_quit = TRUE;
            break;
        }
        QString path;
        bool remain = false;
        if (!m_queue.isEmpty()) {
            path = m_queue.takeFirst();
            remain = !m_queue.isEmpty();
        }
        m_working = true;
        lk.unlock();
        if (!path.isEmpty())
            ProcessPhoto(path);
        lk.lock();
        m_working = false;
        bool nextWaiting = false;
        for (Msg m : m_messages)
            nextWaiting = nextWaiting || m == Msg::Next;
        if (remain && !nextWaiting)
            m_messages.push_back(Msg::Next);
        m_idle.notify_all();
    }
    m_idle.notify_all();
}

QSize CPhotoCache::ShrinkSize(QSize photo)
{
    const int w = photo.width();
    const int h = photo.height();
    if (w <= 0 || h <= 0)
        return QSize();
    const double rx = double(kLimitWidth) / w;
    const double ry = double(kLimitHeight) / h;
    const double scale = ry < rx ? ry : rx;
    return QSize(std::max(1, int(w * scale + 0.5)), std::max(1, int(h * scale + 0.5)));
}

QString CPhotoCache::MakeCacheFileName(const QString& folder, const QDateTime& now, qint64 ticks)
{
    const QDate d = now.date();
    const QTime t = now.time();
    const QString stem = QString::asprintf("%02d%02d%02d%02d%02d%02d", d.year() % 1000, d.month() % 13,
                                           d.day() % 32, t.hour() % 25, t.minute() % 61, t.second() % 61);
    // Two photos cached within one millisecond, or a clock set back, would
    // give the same name: take the next free number, so that a new copy
    // never replaces one that another record points to.
    for (int k = 0; k < 1000; ++k) {
        const QString name = folder + stem + QString::asprintf("_%03d.jpg", int((ticks + k) % 1000));
        if (!QFileInfo::exists(name))
            return name;
    }
    for (int k = 0;; ++k) {
        const QString name = folder + stem + QString::asprintf("_%03d_%d.jpg", int(ticks % 1000), k);
        if (!QFileInfo::exists(name))
            return name;
    }
}

QString CPhotoCache::writeShrunkCopy(const QString& path, int bucket)
{
    const QSize size = ReadPhotoSize(path);
    if (!size.isValid() || (size.width() <= kLimitWidth && size.height() <= kLimitHeight))
        return QString(); // small photos are never cached
    const QSize target = ShrinkSize(size);
    // Decoded once at about the target size (DCT scaling for JPEGs), then
    // brought to the exact size.
    QImage image = LoadPhotoScaled(path, target);
    if (image.isNull())
        return QString();
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString folder = GetCacheRoot() + bucketName(bucket) + QLatin1Char('/');
    if (!CDVDProject::CreateAllDirectories(folder))
        return QString();
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
    const QString copy = MakeCacheFileName(folder, QDateTime::currentDateTime(), ticks);
    if (StoredPathBytes(copy).isEmpty())
        return QString(); // a copy the record could not name
    if (!CxImage(image).Save(copy, CXIMAGE_FORMAT_JPG))
        return QString();
    return copy;
}

int CPhotoCache::ProcessPhoto(const QString& path)
{
    {
        std::lock_guard lk(m_lock);
        if (m_paused || m_indexBusy)
            return 0;
        m_indexBusy = TRUE;
    }
    BusyScope busy(*this);

    const QByteArray source = StoredPathBytes(path);
    if (source.isEmpty())
        return 0; // too long for a record: never cached
    const SourceStamp stamp = StampOf(path);
    const int bucket = BucketOf(path);
    const QString root = GetCacheRoot();
    CDVDProject::CreateAllDirectories(root);
    QFile index(root + bucketName(bucket) + QStringLiteral(".idx"));
    if (!index.open(QIODevice::ReadWrite))
        return 0;

    QByteArray content;
    {
        std::unique_lock lk(m_indexLock);
        if (index.size() == 0) {
            if (index.write(QByteArray(kIndexHeaderSize, '\0')) != kIndexHeaderSize || !index.flush())
                return 0;
        }
        index.seek(0);
        content = index.readAll();
    }
    if (content.size() < kIndexHeaderSize)
        return 0;

    PHOTOCACHE_INDEX_RECORD found;
    int slot = findRecord(content, source, &found);
    if (slot >= 0 && isCurrent(found, stamp)
        && QFileInfo::exists(QString::fromUtf8(fieldBytes(found.szCachedPath))))
        return 1; // up to date: nothing to do
    if (slot < 0)
        slot = int((content.size() - kIndexHeaderSize) / kRecordSize);
    if (!stamp.exists)
        return 1;

    const QString copy = writeShrunkCopy(path, bucket);
    if (copy.isEmpty())
        return 1;
    PHOTOCACHE_INDEX_RECORD rec;
    std::memset(&rec, 0, sizeof rec);
    std::memcpy(rec.szSourcePath, source.constData(), size_t(source.size()));
    const QByteArray copyBytes = StoredPathBytes(copy);
    std::memcpy(rec.szCachedPath, copyBytes.constData(), size_t(copyBytes.size()));
    rec.dwWriteTimeLow = stamp.timeLow;
    rec.dwWriteTimeHigh = stamp.timeHigh;
    rec.dwFileSize = stamp.size;

    std::unique_lock lk(m_indexLock);
    if (index.seek(RecordOffset(slot)))
        index.write(reinterpret_cast<const char*>(&rec), kRecordSize);
    index.flush();
    return 1;
}

QString CPhotoCache::LookupCachedPath(const QString& path, int* stale)
{
    if (stale)
        *stale = 0;
    if (IsIndexBusy())
        return QString();
    if (!stale && (m_nRenderWidth > kLimitWidth || m_nRenderHeight > kLimitHeight))
        return path;
    const QByteArray source = StoredPathBytes(path);
    if (source.isEmpty())
        return QString();
    const SourceStamp stamp = StampOf(path);
    const QString root = GetCacheRoot();
    CDVDProject::CreateAllDirectories(root);
    QFile index(root + bucketName(BucketOf(path)) + QStringLiteral(".idx"));
    if (!index.open(QIODevice::ReadOnly))
        return QString();
    QByteArray content;
    {
        std::shared_lock lk(m_indexLock);
        content = index.readAll();
    }
    if (content.isEmpty())
        return QString();
    PHOTOCACHE_INDEX_RECORD rec;
    if (findRecord(content, source, &rec) < 0)
        return QString();
    if (!isCurrent(rec, stamp)) {
        if (stale)
            *stale = 1;
        return QString();
    }
    const QString cached = QString::fromUtf8(fieldBytes(rec.szCachedPath));
    return QFileInfo::exists(cached) ? cached : QString();
}

BOOL CPhotoCache::ValidateCacheFolder()
{
    refreshRoot();
    const QString root = GetCacheRoot();
    CDVDProject::CreateAllDirectories(root);
    const QString versionPath = root + QStringLiteral("pc_info.bin");
    QFile version(versionPath);
    if (version.open(QIODevice::ReadOnly) && IsValidVersionFile(version.read(kVersionFileSize)))
        return 1;
    version.close();
    // Another version (or none): every copy and index may be in another
    // layout, so the whole cache starts afresh.
    std::unique_lock lk(m_indexLock);
    CDVDProject::RemoveAllDirectories(root);
    CDVDProject::CreateAllDirectories(root);
    QSaveFile out(versionPath);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(VersionFileBytes());
        out.commit();
    }
    return 1;
}

namespace {
void stopProgramCache()
{
    SetImageCacheWorker(nullptr);
    GetPhotoCache()->StopWorker();
}
} // namespace

CPhotoCache* GetPhotoCache()
{
    static CPhotoCache cache;
    // The worker uses Qt's image code, whose helper threads end with the
    // application object: the worker ends before them.
    static const bool stopsWithApp = [] {
        qAddPostRoutine(stopProgramCache);
        SetImageCacheWorker(&cache);
        return true;
    }();
    Q_UNUSED(stopsWithApp);
    return &cache;
}
