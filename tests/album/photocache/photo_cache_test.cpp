#include "album/photocache/PhotoCache.h"
#include "album/photocache/PhotoCacheFormat.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <thread>

using namespace photocache;

namespace {

// Large photos are made once per test process: the size rules need photos
// above 1600 x 1200.
QString photoDir()
{
    static const QString dir = qfutest::freshDir("cachephotos");
    return dir;
}

QString makePhoto(const QString& name, int w, int h, QColor colour = Qt::darkCyan)
{
    const QString path = photoDir() + "/" + name;
    if (!QFileInfo::exists(path)) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        QPainter p(&img);
        p.setPen(Qt::yellow);
        p.drawLine(0, 0, w, h);
        p.end();
        EXPECT_TRUE(img.save(path, "JPEG", 80));
    }
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

PHOTOCACHE_INDEX_RECORD recordAt(const QByteArray& index, int i)
{
    PHOTOCACHE_INDEX_RECORD rec;
    std::memcpy(&rec, index.constData() + RecordOffset(i), kRecordSize);
    return rec;
}

QString indexPathOf(CPhotoCache& cache, const QString& photo)
{
    return cache.GetCacheRoot() + QString::asprintf("%03d.idx", BucketOf(photo));
}

class PhotoCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = qfutest::freshDir("cachebase");
        cache = std::make_unique<CPhotoCache>([this] { return base; });
    }
    // Caches one photo through the worker.
    void queueAndWait(const QString& path)
    {
        cache->QueuePhoto(path);
        ASSERT_TRUE(cache->WaitUntilIdle(20000));
    }
    QString base;
    std::unique_ptr<CPhotoCache> cache;
};

TEST(PhotoCacheFormatTest, VersionFileLayout)
{
    const QByteArray v = VersionFileBytes();
    ASSERT_EQ(v.size(), 32);
    EXPECT_EQ(QByteArray(v.constData(), 8), QByteArray("PC_Info\0", 8));
    EXPECT_EQ(qFromLittleEndian<quint32>(v.constData() + 16), 756u);
    EXPECT_TRUE(IsValidVersionFile(v));
    QByteArray other = v;
    qToLittleEndian<quint32>(755, other.data() + 16);
    EXPECT_FALSE(IsValidVersionFile(other));
}

TEST(PhotoCacheFormatTest, BucketSumsTheBytesAsGiven)
{
    EXPECT_EQ(BucketOf("A"), 65);
    EXPECT_EQ(BucketOf(QString(300, 'a')), (300 * 97) % 256);
    EXPECT_NE(BucketOf("/p/IMG.jpg"), BucketOf("/p/img.jpg"));
    EXPECT_EQ(RecordOffset(0), 520);
    EXPECT_EQ(RecordOffset(3), 520 + 3 * 532);
}

TEST(PhotoCacheFormatTest, PathsThatDoNotFitARecordAreRefused)
{
    EXPECT_EQ(StoredPathBytes(QString(259, 'x')).size(), 259);
    EXPECT_TRUE(StoredPathBytes(QString(260, 'x')).isEmpty());
    // 130 two-byte characters: 260 bytes.
    EXPECT_TRUE(StoredPathBytes(QString(130, QChar(0xe9))).isEmpty());
}

TEST(PhotoCacheShrink, ScalesIntoTheLimitsRoundingEachSide)
{
    struct Case {
        QSize in, out;
    };
    const Case cases[] = {
        {{1601, 1200}, {1600, 1199}}, {{3200, 1200}, {1600, 600}},   {{1000, 2400}, {500, 1200}},
        {{6000, 4000}, {1600, 1067}}, {{1600, 1201}, {1599, 1200}}, {{4000, 3000}, {1600, 1200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPhotoCache::ShrinkSize(c.in), c.out) << c.in.width() << "x" << c.in.height();
}

TEST_F(PhotoCacheTest, WrongOrMissingVersionStartsTheCacheAfresh)
{
    cache->ValidateCacheFolder();
    const QString root = cache->GetCacheRoot();
    const QByteArray v = readFile(root + "pc_info.bin");
    ASSERT_EQ(v.size(), 32);
    EXPECT_EQ(qFromLittleEndian<quint32>(v.constData() + 16), 756u);

    // A valid cache keeps its files.
    QFile keep(root + "007.idx");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    cache->ValidateCacheFolder();
    EXPECT_TRUE(QFileInfo::exists(root + "007.idx"));

    // Another version wipes everything.
    QByteArray old = v;
    qToLittleEndian<quint32>(700, old.data() + 16);
    QFile f(root + "pc_info.bin");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old);
    f.close();
    QDir(root).mkdir("007");
    EXPECT_EQ(cache->ValidateCacheFolder(), 1);
    EXPECT_FALSE(QFileInfo::exists(root + "007.idx"));
    EXPECT_FALSE(QFileInfo::exists(root + "007"));
    EXPECT_TRUE(IsValidVersionFile(readFile(root + "pc_info.bin")));
}

TEST_F(PhotoCacheTest, LargePhotosAreShrunkAndRecorded)
{
    struct Case {
        const char* name;
        QSize size, shrunk;
    };
    const Case cases[] = {{"wide1601.jpg", {1601, 1200}, {1600, 1199}},
                          {"pano.jpg", {3200, 1200}, {1600, 600}},
                          {"tall.jpg", {1000, 2400}, {500, 1200}}};
    for (const Case& c : cases) {
        const QString photo = makePhoto(c.name, c.size.width(), c.size.height());
        queueAndWait(photo);
        const QString copy = cache->LookupCachedPath(photo, nullptr);
        ASSERT_FALSE(copy.isEmpty()) << c.name;
        EXPECT_TRUE(copy.startsWith(cache->GetCacheRoot() + QString::asprintf("%03d/", BucketOf(photo))));
        EXPECT_EQ(QImageReader(copy).size(), c.shrunk) << c.name;

        const QByteArray index = readFile(indexPathOf(*cache, photo));
        ASSERT_GE(index.size(), RecordOffset(1));
        EXPECT_EQ(index.left(520), QByteArray(520, '\0'));
        const PHOTOCACHE_INDEX_RECORD rec = recordAt(index, (index.size() - 520) / 532 - 1);
        EXPECT_EQ(QString::fromUtf8(rec.szSourcePath), photo);
        EXPECT_EQ(QString::fromUtf8(rec.szCachedPath), copy);
        EXPECT_EQ(rec.dwFileSize, DWORD(QFileInfo(photo).size()));
        const SourceStamp stamp = StampOf(photo);
        EXPECT_EQ(rec.dwWriteTimeLow, stamp.timeLow);
        EXPECT_EQ(rec.dwWriteTimeHigh, stamp.timeHigh);
    }
}

TEST_F(PhotoCacheTest, PhotosWithinTheLimitsAreNeverCached)
{
    const QString photo = makePhoto("exact.jpg", 1600, 1200);
    queueAndWait(photo);
    EXPECT_EQ(cache->LookupCachedPath(photo, nullptr), "");
    const QByteArray index = readFile(indexPathOf(*cache, photo));
    EXPECT_EQ(index.size(), 520); // the header only
    EXPECT_FALSE(QFileInfo::exists(cache->GetCacheRoot() + QString::asprintf("%03d", BucketOf(photo))));
}

TEST_F(PhotoCacheTest, UnchangedPhotoTouchesNoFileAndAModifiedOneIsRewrittenInPlace)
{
    const QString photo = photoDir() + "/changing.jpg";
    QFile::remove(photo);
    QFile::copy(makePhoto("pano.jpg", 3200, 1200), photo);
    queueAndWait(photo);
    const QString idx = indexPathOf(*cache, photo);
    const QByteArray before = readFile(idx);
    const QDateTime idxTime = QFileInfo(idx).lastModified();
    const QString firstCopy = cache->LookupCachedPath(photo, nullptr);
    ASSERT_FALSE(firstCopy.isEmpty());
    const QStringList folderBefore = QDir(QFileInfo(firstCopy).path()).entryList(QDir::Files);

    QThread::msleep(20);
    queueAndWait(photo);
    EXPECT_EQ(readFile(idx), before);
    EXPECT_EQ(QFileInfo(idx).lastModified(), idxTime);
    EXPECT_EQ(QDir(QFileInfo(firstCopy).path()).entryList(QDir::Files), folderBefore);

    // The photo changes: the old record is stale until the worker runs.
    QFile::remove(photo);
    QFile::copy(makePhoto("pano2.jpg", 3300, 1200, Qt::darkRed), photo);
    int stale = -1;
    EXPECT_EQ(cache->LookupCachedPath(photo, &stale), "");
    EXPECT_EQ(stale, 1);

    queueAndWait(photo);
    const QByteArray after = readFile(idx);
    EXPECT_EQ(after.size(), before.size()); // rewritten in place
    const QString secondCopy = cache->LookupCachedPath(photo, &stale);
    EXPECT_EQ(stale, 0);
    ASSERT_FALSE(secondCopy.isEmpty());
    EXPECT_NE(secondCopy, firstCopy);
    EXPECT_TRUE(QFileInfo::exists(firstCopy)); // replaced copies are not deleted
    EXPECT_EQ(QImageReader(secondCopy).size(), QSize(1600, 582));

    // A deleted copy is made again into the same record.
    QFile::remove(secondCopy);
    queueAndWait(photo);
    EXPECT_EQ(readFile(idx).size(), before.size());
    const QString thirdCopy = cache->LookupCachedPath(photo, nullptr);
    EXPECT_FALSE(thirdCopy.isEmpty());
    EXPECT_NE(thirdCopy, secondCopy);
}

TEST_F(PhotoCacheTest, LookupWithoutRecordAndForLargeFrames)
{
    const QString photo = makePhoto("wide1601.jpg", 1601, 1200);
    int stale = -1;
    EXPECT_EQ(cache->LookupCachedPath(photo, &stale), "");
    EXPECT_EQ(stale, 0);
    cache->SetRequiredPictureSize(QSize(1920, 1080));
    EXPECT_EQ(cache->LookupCachedPath(photo, nullptr), photo);
    EXPECT_FALSE(QFileInfo::exists(indexPathOf(*cache, photo)));
    // The burn view's stale check always reads the index.
    EXPECT_EQ(cache->LookupCachedPath(photo, &stale), "");
}

TEST_F(PhotoCacheTest, NamesDifferingInLetterCaseAreDifferentPhotos)
{
    const QString upper = photoDir() + "/CASE.jpg";
    const QString lower = photoDir() + "/case.jpg";
    QFile::copy(makePhoto("pano.jpg", 3200, 1200), upper);
    QFile::copy(makePhoto("tall.jpg", 1000, 2400), lower);
    queueAndWait(upper);
    queueAndWait(lower);
    const QString a = cache->LookupCachedPath(upper, nullptr);
    const QString b = cache->LookupCachedPath(lower, nullptr);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(QImageReader(a).size(), QSize(1600, 600));
    EXPECT_EQ(QImageReader(b).size(), QSize(500, 1200));
}

TEST_F(PhotoCacheTest, OverLongPathsAreNeverCached)
{
    QString dir = photoDir() + "/" + QString(120, 'd') + "/" + QString(120, 'e');
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString photo = dir + "/photo.jpg";
    QFile::copy(makePhoto("pano.jpg", 3200, 1200), photo);
    ASSERT_GE(photo.toUtf8().size(), 260);
    EXPECT_EQ(cache->ProcessPhoto(photo), 0);
    EXPECT_FALSE(QFileInfo::exists(indexPathOf(*cache, photo)));
    EXPECT_EQ(cache->LookupCachedPath(photo, nullptr), "");
}

TEST_F(PhotoCacheTest, NewCopyNamesNeverReplaceExistingFiles)
{
    const QString folder = qfutest::freshDir("names") + "/";
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    const QString first = CPhotoCache::MakeCacheFileName(folder, when, 1005);
    EXPECT_EQ(QFileInfo(first).fileName(), "26030405060" + QString("7_005.jpg"));
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(QFileInfo(CPhotoCache::MakeCacheFileName(folder, when, 1005)).fileName(), "260304050607_006.jpg");
}

TEST_F(PhotoCacheTest, PausedWorkerWaitsAndResumes)
{
    const QString photo = makePhoto("tall.jpg", 1000, 2400);
    cache->SetPaused(TRUE);
    EXPECT_TRUE(cache->IsPaused());
    cache->QueuePhoto(photo);
    EXPECT_FALSE(cache->WaitUntilIdle(500));
    EXPECT_EQ(cache->LookupCachedPath(photo, nullptr), "");
    EXPECT_EQ(cache->ProcessPhoto(photo), 0); // refused while paused
    cache->SetPaused(FALSE);
    ASSERT_TRUE(cache->WaitUntilIdle(20000));
    EXPECT_FALSE(cache->LookupCachedPath(photo, nullptr).isEmpty());
}

TEST_F(PhotoCacheTest, BusyIndexAnswersEmptyAndEmptyPathsAreIgnored)
{
    const QString photo = makePhoto("wide1601.jpg", 1601, 1200);
    queueAndWait(photo);
    cache->SetIndexBusy(TRUE);
    EXPECT_EQ(cache->LookupCachedPath(photo, nullptr), "");
    EXPECT_EQ(cache->ProcessPhoto(photo), 0);
    cache->SetIndexBusy(FALSE);
    EXPECT_FALSE(cache->LookupCachedPath(photo, nullptr).isEmpty());
    queueAndWait(QString());
    cache->StopWorker();
    cache->StopWorker(); // twice is harmless
}

TEST_F(PhotoCacheTest, LookupsDuringRewritesSeeWholeRecords)
{
    const QString photo = photoDir() + "/busy.jpg";
    QFile::remove(photo);
    QFile::copy(makePhoto("wide1601.jpg", 1601, 1200), photo);
    queueAndWait(photo);
    const QString root = cache->GetCacheRoot();
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::atomic<int> found{0};
    std::thread reader([&] {
        while (!done) {
            int stale = 0;
            const QString copy = cache->LookupCachedPath(photo, &stale);
            if (copy.isEmpty())
                continue;
            // A torn record would name a file that is not one of the copies.
            if (!copy.startsWith(root) || !copy.endsWith(".jpg") || !QFileInfo::exists(copy))
                ++bad;
            ++found;
        }
    });
    // The rewrites start once the reader is looking up: on a loaded machine
    // the reader thread may otherwise first run after them.
    QElapsedTimer started;
    started.start();
    while (found.load() == 0 && started.elapsed() < 10000)
        QThread::msleep(1);
    for (int i = 0; i < 6; ++i) {
        QFile::remove(photo);
        QFile::copy(makePhoto(i % 2 ? "pano.jpg" : "wide1601.jpg", i % 2 ? 3200 : 1601, 1200), photo);
        queueAndWait(photo);
    }
    done = true;
    reader.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_GT(found.load(), 0);
}

} // namespace
