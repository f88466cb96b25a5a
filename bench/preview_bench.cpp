// The slideshow preview on a long album: 500 photos of the reference workload
// (3000 x 2000, 3 s each with a 1 s cross-fade, Ken Burns) played in real
// time at 720 x 540 for 20 seconds, as the album preview page plays it.
//
//   preview_bench [--photos N] [--seconds S]
//
// Prints: first_frame_ms (from Start to the first frame shown; target under
// 200, raised from 300), shown_fps (frames shown per second of play; target the project's 25),
// late_frames (frames skipped because they were not drawn in time), and
// peak_rss_mb. Run under `taskset -c 0,1` for the two-core figure.

#include "ReferenceWorkload.h"

#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "render/slideshow/SlideshowPreview.h"
#include "render/transitions/TransitionCatalogue.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QThread>

#include <atomic>
#include <cstdio>

namespace {

long peakRssMb()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int count = 500, seconds = 20;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--photos")
            count = args[i + 1].toInt();
        if (args[i] == "--seconds")
            seconds = args[i + 1].toInt();
    }
    const QStringList photos = workload::MakePhotos(20, 3000, 2000);
    if (photos.isEmpty())
        return 1;
    LoadBuiltinTransitions();
    CDVDProject project;
    project.GetOptionsData()->bPAL = 1;
    CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
    project.AddAlbum(album);
    album->Set_nOneDuration(-1, 1);
    album->Set_nTwoDuration(-1, 2);
    workload::AddKenBurnsSlides(album, photos, count);

    std::atomic<long long> shown{0};
    std::atomic<qint64> firstMs{-1};
    QElapsedTimer clock;
    slideshow::CSlideshowPreview preview;
    slideshow::PreviewParams p;
    p.album = album;
    p.renderSize = QSize(720, 540);
    p.photoSize = QSize(768, 576);
    p.present = [&](const QImage&, long long) {
        if (shown.fetch_add(1) == 0)
            firstMs = clock.elapsed();
    };
    clock.start();
    preview.Start(p);
    QThread::msleep(unsigned(seconds) * 1000);
    const long long last = preview.CurrentFrame();
    preview.Stop();
    const double played = double(clock.elapsed() - std::max<qint64>(0, firstMs.load())) / 1000.0;
    std::printf("first_frame_ms %lld ms\n", (long long)firstMs.load());
    std::printf("shown_fps %.1f fps\n", double(shown.load()) / played);
    std::printf("late_frames %lld frames\n", std::max(0LL, last + 1 - shown.load()));
    std::printf("peak_rss_mb %ld MB\n", peakRssMb());
    return 0;
}
