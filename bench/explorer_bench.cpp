// The explore bar showing a folder of 1,000 photos of 12 megapixels: the
// file list shown (target under 0.05 s, raised from 0.1 s; the window stays
// responsive while the thumbnails fill in the background) and every
// thumbnail filled. Prints
// "name value unit" lines.
//
// The photos follow the reference workload's recipe (an ffmpeg test source
// plus noise, -q:v 3); the 1,000 are hard links of one file.

#include "album/explorer/ExploreBarDlg.h"
#include "album/explorer/ExplorerListCtrl.h"
#include "album/media/AlbumEditorSite.h"
#include "app/core/Globals.h"
#include "datamodel/DVDProject.h"
#include "platform/media/ImageLoadManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <filesystem>

namespace {

bool makePhoto(const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-nostdin", "-f", "lavfi", "-i", "testsrc2=size=4000x3000:rate=1", "-vf",
                  "noise=alls=12:allf=u", "-frames:v", "1", "-q:v", "3", path});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// The bar adds into an album editor; the bench lists a folder and adds
// nothing, so an editor without albums or window does.
class NoEditor : public CAlbumEditorSite {
public:
    NoEditor() : CAlbumEditorSite(*GetDVDProject()) {}
    QWidget* EditorWindow() override { return nullptr; }
    int GetAlbumListSel() override { return -1; }
    void SetAlbumListSel(int) override {}
    void SelectAlbum(BOOL, BOOL) override {}
    void RedrawAlbumList() override {}
    BOOL AlbumListEntryAt(const QPoint&, int*) override { return FALSE; }
    QString NewAlbumName() override { return {}; }
    void SelectAlbumTab(int) override {}
    void ShowSelectedSheet(int) override {}
    BOOL AddFolderAlone(const QString&, CDVDAlbumImage*&, BOOL) override { return FALSE; }
};

} // namespace

int main(int argc, char** argv)
{
    // Runs without a display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("photo0000.jpg"));
    if (!makePhoto(first)) {
        std::fprintf(stderr, "ffmpeg could not make the photo\n");
        return 1;
    }
    for (int i = 1; i < 1000; ++i)
        std::filesystem::create_hard_link(first.toStdString(),
                                          dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0')))
                                              .toStdString());

    NoEditor editor;
    ExploreBarDlg bar(editor);
    bar.resize(1200, 400);
    bar.OnInitDialog();
    bar.show();
    app.processEvents();

    QElapsedTimer t;
    t.start();
    bar.ListFolder(dir.path());
    app.processEvents();
    const double shown = t.elapsed() / 1000.0;
    std::printf("explorer_list_1000_photos %.3f s\n", shown);

    // The window answers while thumbnails load: the longest gap between two
    // ticks of a 10 ms timer.
    qint64 longestGap = 0;
    QElapsedTimer gap;
    gap.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, gap.restart());
    });
    tick.start(10);
    CExplorerListCtrl* list = bar.GetList();
    auto allThumbnails = [&] {
        for (int r = 0; r < list->GetItemCount(); ++r)
            if (list->GetItemData(r)->kind == ExplorerImage && !list->HasThumbnail(r))
                return false;
        return true;
    };
    while (!allThumbnails() && t.elapsed() < 300000)
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::printf("explorer_thumbnails_1000_photos %.3f s\n", t.elapsed() / 1000.0);
    std::printf("explorer_longest_ui_gap_while_loading %lld ms\n", static_cast<long long>(longestGap));
    return 0;
}
