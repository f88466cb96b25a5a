// Photos into an album: 1,000 photos of 12 megapixels dropped on the album
// editor (the list shows at once, thumbnails follow in the background), and
// the photo cache shrinking a 24-megapixel JPEG. Targets, on two cores
// (`taskset -c 0,1`): list under 2 s; every thumbnail within 12 s for photos
// without an EXIF thumbnail, within 1 s for camera photos with one (raised
// from 3 s), within 0.5 s for the same folder opened again (the thumbnails'
// disk cache; raised from 1 s); one
// shrink under 150 ms. Prints "name value unit" lines.
//
// The photos follow the reference workload's recipe (an ffmpeg test source
// plus noise, -q:v 3). The 1,000 photos are hard links of one file: each is
// decoded on its own, while the disk holds one copy. The camera photos carry
// a 160 x 120 EXIF thumbnail, as cameras write them, and are dated a day
// back, as photos copied from a card are. Settings and caches go to a
// temporary home.

#include "album/media/AlbumEditorSite.h"
#include "album/media/AlbumMediaAdder.h"
#include "album/photocache/PhotoCache.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/photos/PhotoListCtrl.h"
#include "app/core/Globals.h"
#include "datamodel/DVDProject.h"
#include "support/ExifJpeg.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// The album editor's album list and the photo page, as the organise view
// holds them.
class BenchEditor : public QWidget, public CAlbumEditorSite {
public:
    BenchEditor()
        : CAlbumEditorSite(*GetDVDProject())
    {
        albums = new QListWidget(this);
        page = new AlbumPhotoDlg(*this, this);
        page->OnInitDialog();
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(albums);
        layout->addWidget(page, 1);
        resize(1000, 700);
    }
    QWidget* EditorWindow() override { return this; }
    int GetAlbumListSel() override { return sel; }
    void SetAlbumListSel(int index) override { sel = index; }
    void SelectAlbum(BOOL, BOOL) override { page->SetAlbum(Project().GetAlbum(sel)); }
    void RedrawAlbumList() override
    {
        albums->clear();
        for (CDVDAlbumBase* a : Project().GetAlbumArray())
            albums->addItem(a->Get_strAlbumName());
    }
    BOOL AlbumListEntryAt(const QPoint&, int*) override { return FALSE; }
    QString NewAlbumName() override { return QStringLiteral("Album"); }
    void SelectAlbumTab(int) override {}
    void ShowSelectedSheet(int) override {}
    QWidget* AlbumListWindow() override { return albums; }
    // Only files are dropped here.
    BOOL AddFolderAlone(const QString&, CDVDAlbumImage*&, BOOL) override { return FALSE; }

    QListWidget* albums;
    AlbumPhotoDlg* page;
    int sel = -1;
};

bool makePhoto(const QString& path, const char* size)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-nostdin", "-f", "lavfi", "-i", QString("testsrc2=size=%1:rate=1").arg(size),
                  "-vf", "noise=alls=12:allf=u", "-frames:v", "1", "-q:v", "3", path});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// The photo again with a camera's 160 x 120 EXIF thumbnail, written to
// path and dated a day back.
bool makeCameraPhoto(const QString& photo, const QString& path)
{
    QFile in(photo);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray jpeg = in.readAll();
    QByteArray thumbnail;
    QBuffer buffer(&thumbnail);
    buffer.open(QIODevice::WriteOnly);
    if (!QImage::fromData(jpeg).scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(&buffer, "JPG", 90))
        return false;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(qfutest::WithExifThumbnail(jpeg, thumbnail)) <= 0)
        return false;
    return out.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
}

bool ageFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite)
        && f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
}

QStringList linkPhotos(const QString& photo, const QString& folder, int count)
{
    QStringList paths;
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        const QString p = QDir(folder).filePath(QString::asprintf("IMG_%04d.jpg", i));
        std::filesystem::create_hard_link(photo.toStdString(), p.toStdString());
        paths << p;
    }
    return paths;
}

void print(const char* name, double value, const char* unit)
{
    std::printf("%s %.1f %s\n", name, value, unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // The thumbnails' disk cache starts empty in every run.
    qputenv("XDG_CACHE_HOME", dir.filePath("cache").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
    QApplication app(argc, argv);
    const QString photo12 = dir.filePath("photo_12mp.jpg");
    const QString photo24 = dir.filePath("photo_24mp.jpg");
    const QString camera12 = dir.filePath("camera_12mp.jpg");
    if (!makePhoto(photo12, "4000x3000") || !makePhoto(photo24, "6000x4000") || !ageFile(photo12)
        || !makeCameraPhoto(photo12, camera12)) {
        std::fprintf(stderr, "ffmpeg could not make the photos\n");
        return 1;
    }
    print("photo_12mp_file_size", QFileInfo(photo12).size() / 1e6, "MB");

    const int count = 1000;
    const QStringList paths = linkPhotos(photo12, dir.filePath("Trip"), count);
    const QStringList cameraPaths = linkPhotos(camera12, dir.filePath("Camera"), count);

    CDVDProject* project = GetDVDProject();
    project->Put_strTempFilePathBase(dir.filePath("temp"));
    GetPhotoCache()->SetPaused(TRUE); // measured on its own below
    BenchEditor editor;
    editor.show();
    QApplication::processEvents();
    CPhotoListCtrl* list = editor.page->GetList();

    // Drops the photos on a new project's editor; the time until every row
    // shows its thumbnail and details (ms), or -1.
    auto fillAlbum = [&](const QStringList& photos, qint64* listMs) -> qint64 {
        editor.page->SetAlbum(nullptr);
        project->NewProject();
        project->Put_strTempFilePathBase(dir.filePath("temp"));
        editor.sel = -1;
        editor.RedrawAlbumList();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        editor.Media().OnDropFiles(photos);
        QApplication::processEvents();
        *listMs = t.elapsed();
        if (list->GetItemCount() != photos.size())
            return -1;
        int firstEmpty = 0; // rows fill in about list order
        auto filled = [&] {
            while (firstEmpty < list->GetItemCount() && !list->GetItemText(firstEmpty, 4).isEmpty())
                ++firstEmpty;
            for (int r = firstEmpty; r < list->GetItemCount(); ++r)
                if (list->GetItemText(r, 4).isEmpty())
                    return false;
            return true;
        };
        // The event loop waits for the rows as the program's would; a loop
        // of processEvents calls would spin, taking one of the two cores
        // from the thumbnail workers.
        QEventLoop wait;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
            if (filled() || t.elapsed() > 120000)
                wait.quit();
        });
        poll.start(10);
        wait.exec();
        return filled() ? t.elapsed() : -1;
    };

    qint64 listMs = 0;
    const qint64 plainMs = fillAlbum(paths, &listMs);
    print("photo_list_1000_shown", double(listMs), "ms");
    print("photo_list_1000_thumbnails", double(plainMs), "ms");
    const qint64 againMs = fillAlbum(paths, &listMs);
    print("photo_list_1000_thumbnails_again", double(againMs), "ms");
    const qint64 cameraMs = fillAlbum(cameraPaths, &listMs);
    print("photo_list_1000_exif_thumbnails", double(cameraMs), "ms");
    const bool listOk = plainMs >= 0 && againMs >= 0 && cameraMs >= 0;
    const bool thumbsOk = listOk;

    // The cache: one shrink of a 24 MP photo (median of 5, a new path each
    // time so that every run makes a copy).
    CPhotoCache cache([&] { return dir.filePath("cachebench"); });
    cache.SetPaused(FALSE);
    std::vector<double> ms;
    bool cacheOk = true;
    for (int i = 0; i < 6; ++i) {
        const QString p = dir.filePath(QString::asprintf("big_%d.jpg", i));
        std::filesystem::create_hard_link(photo24.toStdString(), p.toStdString());
        QElapsedTimer c;
        c.start();
        cacheOk &= cache.ProcessPhoto(p) == 1;
        if (i > 0) // the first run loads the decoder and warms the page cache
            ms.push_back(c.nsecsElapsed() / 1e6);
        cacheOk &= !cache.LookupCachedPath(p, nullptr).isEmpty();
    }
    std::sort(ms.begin(), ms.end());
    print("photo_cache_shrink_24mp", ms[ms.size() / 2], "ms");
    GetPhotoCache()->SetPaused(FALSE);
    return listOk && thumbsOk && cacheOk ? 0 : 1;
}
