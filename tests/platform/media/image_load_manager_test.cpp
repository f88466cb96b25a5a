#include "platform/media/ImageLoadManager.h"
#include "platform/media/PhotoDecode.h"
#include "platform/media/ThumbnailCache.h"

#include "MediaFixtures.h"
#include "support/ExifJpeg.h"

#include <QBuffer>
#include <QPainter>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <map>
#include <mutex>
#include <set>

using namespace mediatest;

namespace {

// Collects the rows a loader hands out on its worker threads.
class Collector {
public:
    CImageLoadManager::ResultCallback callback()
    {
        return [this](const ImageLoadResult& r) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_rows[r.row] = r;
            ++m_count;
        };
    }
    // Polls rather than waiting on a condition variable: ThreadSanitizer
    // loses track of the mutex that libstdc++'s timed condition waits take
    // back, and would report the counter as unguarded.
    bool waitFor(int target, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (count() < target) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(5);
        }
        return true;
    }
    int count()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_count;
    }
    std::map<int, ImageLoadResult> rows()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_rows;
    }

private:
    std::mutex m_lock;
    std::map<int, ImageLoadResult> m_rows;
    int m_count = 0;
};

// n rows over a few distinct photos of different shapes.
std::vector<ImageLoadItem> makeRows(const QString& dir, int n)
{
    const QString shapes[] = {
        saveImage(quadrants(640, 480), dir, "a.jpg"),
        saveImage(quadrants(300, 400), dir, "b.png"),
        saveImage(quadrants(900, 300), dir, "c.jpg"),
    };
    std::vector<ImageLoadItem> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({i, shapes[i % 3], 0});
    return rows;
}

// Rows slow enough to stop a run half-way: one large photo under many
// names (links), so that every row is decoded; under one name all rows but
// the first would come from the thumbnail cache at once.
std::vector<ImageLoadItem> slowRows(const QString& dir, int n)
{
    const QString path = saveImage(noisyQuadrants(3000, 2000), dir, "big.jpg", 95);
    std::vector<ImageLoadItem> rows;
    for (int i = 0; i < n; ++i) {
        const QString name = QDir(dir).filePath(QStringLiteral("big-%1.jpg").arg(i));
        EXPECT_TRUE(QFile::link(path, name)) << name.toStdString();
        rows.push_back({i, name, 0});
    }
    return rows;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

} // namespace

TEST(ImageLoadManager, FillsEveryRow)
{
    const QString dir = qfutest::freshDir();
    auto rows = makeRows(dir, 50);
    rows.push_back({50, QDir(dir).filePath("missing.jpg"), 0});
    rows.push_back({51, rows[0].path, 90});

    CImageLoadManager loader(1, 3, 4, 1, 2, 5);
    EXPECT_EQ(loader.GetDateColumn(), 3);
    EXPECT_EQ(loader.GetPathColumn(), 5);
    Collector got;
    loader.SetResultCallback(got.callback());
    ASSERT_TRUE(loader.StartLoadImageThread(rows));
    ASSERT_TRUE(got.waitFor(52, 30000));
    loader.WaitForThreadTerminated(TRUE);
    EXPECT_FALSE(loader.IsThreadStarted());

    const auto results = got.rows();
    ASSERT_EQ(results.size(), 52u);
    for (int i = 0; i < 50; ++i) {
        const ImageLoadResult& r = results.at(i);
        ASSERT_TRUE(r.ok) << i;
        EXPECT_EQ(r.path, rows[i].path);
        EXPECT_LE(r.thumbnail.width(), 104);
        EXPECT_LE(r.thumbnail.height(), 78);
        EXPECT_TRUE(r.thumbnail.width() == 104 || r.thumbnail.height() == 78) << i;
        EXPECT_TRUE(r.photoDate.isValid());
        EXPECT_GT(r.fileSize, 0);
    }
    EXPECT_EQ(results.at(0).photoSize, QSize(640, 480));
    EXPECT_EQ(results.at(0).thumbnail.size(), QSize(104, 78));
    EXPECT_EQ(results.at(1).thumbnail.size(), QSize(59, 78));
    EXPECT_EQ(results.at(2).thumbnail.size(), QSize(104, 35));
    EXPECT_FALSE(results.at(50).ok);                               // a missing file still reports
    EXPECT_EQ(results.at(51).thumbnail.size(), QSize(59, 78));     // the slide's rotation applied
    EXPECT_EQ(results.at(51).photoSize, QSize(640, 480));
}

// A stop waits for the rows in flight and starts no other. How long a row
// takes depends on the machine's load, and on a busy machine one worker's
// row can take several times the others' (a fixed bound failed there), so
// the stop is held against the pace of the rows just before it: a few rows
// a worker at most, where the rows left are many more. A loader that
// decoded the rows left after the stop fails both tests.
TEST(ImageLoadManager, StopsPromptlyAndRestarts)
{
    const QString dir = qfutest::freshDir();
    const auto rows = slowRows(dir, 120);
    CImageLoadManager loader(0, 4, 5, 0, 0, 0);
    loader.SetWorkerCount(2);
    Collector got;
    loader.SetResultCallback(got.callback());
    QElapsedTimer firstRows;
    firstRows.start();
    ASSERT_TRUE(loader.StartLoadImageThread(rows));
    EXPECT_TRUE(loader.IsThreadStarted());
    ASSERT_TRUE(got.waitFor(10, 30000));
    // Five rows a worker; the 100 or more left would take 50.
    const qint64 fiveRowsAWorker = firstRows.elapsed();

    QElapsedTimer t;
    t.start();
    loader.WaitForThreadTerminated(TRUE);
    EXPECT_LT(t.elapsed(), std::max<qint64>(100, 3 * fiveRowsAWorker));
    EXPECT_FALSE(loader.IsThreadStarted());
    const int atStop = got.count();
    EXPECT_LT(atStop, 120);
    QThread::msleep(100);
    EXPECT_EQ(got.count(), atStop);  // nothing arrives after the stop

    // The restart loads every row of its list from the start.
    const std::vector<ImageLoadItem> fewer(rows.begin(), rows.begin() + 60);
    Collector again;
    loader.SetResultCallback(again.callback());
    ASSERT_TRUE(loader.WaitForThreadTerminatedAndRestart(fewer));
    ASSERT_TRUE(again.waitFor(60, 60000));
    loader.WaitForThreadTerminated(TRUE);
    EXPECT_EQ(again.rows().size(), 60u);
}

TEST(ImageLoadManager, StopWithoutWaitingAndDestroyWhileLoading)
{
    const QString dir = qfutest::freshDir();
    const auto rows = slowRows(dir, 120);
    Collector got;
    QElapsedTimer t;
    qint64 bound = 0;
    {
        CImageLoadManager loader;
        loader.SetResultCallback(got.callback());
        ASSERT_TRUE(loader.StartLoadImageThread(rows));
        ASSERT_TRUE(got.waitFor(2, 30000));
        // The stop event as the explorer uses it: signal, then go on.
        loader.RequestStop();
        EXPECT_TRUE(loader.IsStopRequested());
        EXPECT_FALSE(loader.IsThreadStarted());
        loader.ResetEvents();
        EXPECT_FALSE(loader.IsStopRequested());
        ASSERT_TRUE(loader.StartLoadImageThread(rows));
        // The stopped run has ended: the rows from here are the new run's.
        QElapsedTimer eightRows;
        eightRows.start();
        ASSERT_TRUE(got.waitFor(got.count() + 8, 30000));
        // The 100 or more rows left would take over twelve times as long.
        bound = std::max<qint64>(100, 6 * eightRows.elapsed());
        t.start();
    }  // destroyed mid-run: stops and joins
    EXPECT_LT(t.elapsed(), bound);
}

TEST(ImageLoadManager, EmptyListStartsNothing)
{
    CImageLoadManager loader;
    EXPECT_FALSE(loader.StartLoadImageThread({}));
    EXPECT_FALSE(loader.IsThreadStarted());
    loader.WaitForThreadTerminated(TRUE);
    loader.WaitForThreadTerminated(FALSE);
}

TEST(ImageLoadManager, QueuedDeliveryDropsRowsOfReplacedRuns)
{
    const QString dir = qfutest::freshDir();
    const auto first = makeRows(dir, 12);
    std::vector<ImageLoadItem> second;
    for (int i = 0; i < 5; ++i)
        second.push_back({100 + i, first[i].path, 0});

    QObject page;  // stands in for the page that owns the loader
    std::set<int> delivered;
    std::vector<std::pair<int, bool>> done;
    bool wrongThread = false;
    CImageLoadManager loader;
    loader.SetResultReceiver(
        &page,
        [&](const ImageLoadResult& r) {
            wrongThread |= QThread::currentThread() != page.thread();
            delivered.insert(r.row);
        },
        [&](int gen, bool stopped) { done.emplace_back(gen, stopped); });

    ASSERT_TRUE(loader.StartLoadImageThread(first));
    const int firstGen = loader.Generation();
    // Let the first run finish its rows on the workers, but deliver nothing yet.
    QThread::msleep(300);
    ASSERT_TRUE(loader.WaitForThreadTerminatedAndRestart(second));
    ASSERT_TRUE(waitUntil([&] { return delivered.size() >= 5 && done.size() >= 2; }, 30000));
    EXPECT_FALSE(wrongThread);
    // Only the rows of the current run arrive.
    EXPECT_EQ(delivered, (std::set<int>{100, 101, 102, 103, 104}));
    EXPECT_EQ(done.back(), std::make_pair(loader.Generation(), false));
    EXPECT_EQ(done.front().first, firstGen);
}

namespace {

// The rows of one load, waited for.
std::map<int, ImageLoadResult> loadOnce(const std::vector<ImageLoadItem>& rows)
{
    CImageLoadManager loader;
    Collector got;
    loader.SetResultCallback(got.callback());
    EXPECT_TRUE(loader.StartLoadImageThread(rows));
    EXPECT_TRUE(got.waitFor(int(rows.size()), 30000));
    loader.WaitForThreadTerminated(TRUE);
    return got.rows();
}

QByteArray jpegBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPG", 92));
    return bytes;
}

// A camera's thumbnail: left half magenta, right half cyan, colours the
// quadrant photos never show.
QImage cameraThumbnail(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h, Qt::magenta);
    p.fillRect(w / 2, 0, w - w / 2, h, Qt::cyan);
    return img;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Photos on a camera card are older than the last seconds: dates the file
// in the past so the cache may keep it.
void ageFile(const QString& path, int secondsAgo)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
}

// Counts the photo files decoded while it lives.
struct ReadCounter {
    std::atomic<int> reads{0};
    ReadCounter() { SetPhotoReadObserver([this](const QString&) { ++reads; }); }
    ~ReadCounter() { SetPhotoReadObserver({}); }
};

} // namespace

TEST(ImageLoadManager, TakesTheCamerasThumbnailWhenItServes)
{
    struct Case {
        const char* name;
        QSize photo;       // as stored
        QSize thumbnail;   // as stored
        int orientation;
        bool fromCamera;   // the thumbnail is the camera's
        QSize expected;    // the thumbnail's size
    };
    const Case cases[] = {
        {"same shape, large enough", {640, 480}, {160, 120}, 1, true, {104, 78}},
        {"too small", {640, 480}, {80, 60}, 1, false, {104, 78}},
        {"barred 4:3 thumbnail of a 3:1 photo", {900, 300}, {160, 120}, 1, false, {104, 35}},
        {"turned upright by the orientation", {640, 480}, {160, 120}, 6, true, {59, 78}},
    };
    const QString dir = qfutest::freshDir();
    std::vector<ImageLoadItem> rows;
    int row = 0;
    for (const Case& c : cases) {
        const QByteArray photo = jpegBytes(quadrants(c.photo.width(), c.photo.height()));
        const QString path = QDir(dir).filePath(QStringLiteral("camera%1.jpg").arg(row));
        writeFile(path, qfutest::WithExifThumbnail(photo, jpegBytes(cameraThumbnail(c.thumbnail.width(), c.thumbnail.height())),
                                                   c.orientation));
        rows.push_back({row++, path, 0});
    }
    const auto results = loadOnce(rows);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        const ImageLoadResult& r = results.at(i);
        ASSERT_TRUE(r.ok) << c.name;
        EXPECT_EQ(r.thumbnail.size(), c.expected) << c.name;
        const QSize upright = c.orientation == 6 ? c.photo.transposed() : c.photo;
        EXPECT_EQ(r.photoSize, upright) << c.name;
        // Top left: the camera's magenta, or the photo's red quadrant.
        const QColor corner = at(r.thumbnail, 2, 2);
        EXPECT_TRUE(near(corner, c.fromCamera ? QColor(Qt::magenta) : QColor(Qt::red))) << c.name;
        if (c.orientation == 6) { // a quarter turn clockwise: the left half is on top
            EXPECT_TRUE(near(at(r.thumbnail, 2, r.thumbnail.height() - 3), QColor(Qt::cyan))) << c.name;
        }
    }
}

TEST(ImageLoadManager, ASecondLoadOfUnchangedPhotosHitsTheDiskCache)
{
    const QString dir = qfutest::freshDir();
    const QString old = saveImage(quadrants(640, 480), dir, "old.jpg");
    ageFile(old, 3600);
    // A photo dated less than two seconds ago (here: ahead of the clock, so
    // no slowness of the machine can age it) may still change within the
    // file system's time resolution.
    const QString fresh = saveImage(quadrants(300, 400), dir, "fresh.jpg");
    ageFile(fresh, -3600);
    const std::vector<ImageLoadItem> rows = {{0, old, 0}, {1, old, 90}, {2, fresh, 0}};

    ReadCounter counter;
    const auto first = loadOnce(rows);
    EXPECT_EQ(counter.reads.load(), 3);
    counter.reads = 0;
    const auto second = loadOnce(rows);
    // Only the fresh photo is decoded again.
    EXPECT_EQ(counter.reads.load(), 1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(second.at(i).ok) << i;
        EXPECT_EQ(second.at(i).thumbnail, first.at(i).thumbnail) << i;
        EXPECT_EQ(second.at(i).photoSize, first.at(i).photoSize) << i;
        EXPECT_EQ(second.at(i).photoDate, first.at(i).photoDate) << i;
    }
    EXPECT_TRUE(QDir(DefaultThumbnailCacheFolder()).exists());

    // The photo changes (same size in pixels, other colours): the entry no
    // longer matches its size and time.
    QImage other(640, 480, QImage::Format_RGB32);
    other.fill(Qt::blue);
    ASSERT_TRUE(other.save(old, "JPG", 92));
    ageFile(old, 1800);
    counter.reads = 0;
    const auto third = loadOnce({{0, old, 0}});
    EXPECT_EQ(counter.reads.load(), 1);
    ASSERT_TRUE(third.at(0).ok);
    EXPECT_TRUE(near(at(third.at(0).thumbnail, 2, 2), QColor(Qt::blue)));
}
