// Photos into an album: 1,000 photos of 12 megapixels dropped on the album
// editor (the list shows at once, thumbnails follow in the background), and
// the photo cache shrinking a 24-megapixel JPEG. Targets, on two cores
// (`taskset -c 0,1`): list under 2 s, all thumbnails within 15 s, one shrink
// under 150 ms. Prints "name value unit" lines.
//
// The photos follow the reference workload's recipe (an ffmpeg test source
// plus noise, -q:v 3). The 1,000 photos are hard links of one file: each is
// decoded on its own, while the disk holds one copy.

#include "album/media/AlbumEditorSite.h"
#include "album/media/AlbumMediaAdder.h"
#include "album/photocache/PhotoCache.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/photos/PhotoListCtrl.h"
#include "app/core/Globals.h"
#include "datamodel/DVDProject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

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

void print(const char* name, double value, const char* unit)
{
    std::printf("%s %.1f %s\n", name, value, unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString photo12 = dir.filePath("photo_12mp.jpg");
    const QString photo24 = dir.filePath("photo_24mp.jpg");
    if (!makePhoto(photo12, "4000x3000") || !makePhoto(photo24, "6000x4000")) {
        std::fprintf(stderr, "ffmpeg could not make the photos\n");
        return 1;
    }
    print("photo_12mp_file_size", QFileInfo(photo12).size() / 1e6, "MB");

    const int count = 1000;
    QStringList paths;
    QDir().mkpath(dir.filePath("Trip"));
    for (int i = 0; i < count; ++i) {
        const QString p = dir.filePath(QString::asprintf("Trip/IMG_%04d.jpg", i));
        std::filesystem::create_hard_link(photo12.toStdString(), p.toStdString());
        paths << p;
    }

    CDVDProject* project = GetDVDProject();
    project->NewProject();
    project->Put_strTempFilePathBase(dir.filePath("temp"));
    GetPhotoCache()->SetPaused(TRUE); // measured on its own below
    BenchEditor editor;
    editor.show();
    QApplication::processEvents();

    QElapsedTimer t;
    t.start();
    editor.Media().OnDropFiles(paths);
    QApplication::processEvents();
    const qint64 listMs = t.elapsed();
    CPhotoListCtrl* list = editor.page->GetList();
    const bool listOk = list->GetItemCount() == count;
    print("photo_list_1000_shown", double(listMs), "ms");

    int firstEmpty = 0; // rows fill in about list order
    auto filled = [&] {
        while (firstEmpty < list->GetItemCount() && !list->GetItemText(firstEmpty, 4).isEmpty())
            ++firstEmpty;
        for (int r = firstEmpty; r < list->GetItemCount(); ++r)
            if (list->GetItemText(r, 4).isEmpty())
                return false;
        return true;
    };
    while (!filled() && t.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    const bool thumbsOk = filled();
    print("photo_list_1000_thumbnails", double(t.elapsed()), "ms");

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
