// The reference slideshow workload through the frame renderer: 20 photos of
// 3000 x 2000, each held so that it lasts 3 s with a 1 s cross-fade into it,
// zooming linearly from the full-height 4:3 crop to a 70 % centre crop;
// 1500 PAL frames written as yuv4mpeg to /dev/null. With --photos N the album
// has N photos (the 20 reused in turn), for the memory figure of a long album.
//
//   render_bench [--photos N] [--threads T]
//
// Prints: render_fps, render_seconds, peak_rss_mb (whole process).
// Run under `taskset -c 0` for the one-core figure.

#include "album/transitions/TransitionCatalogue.h"
#include "authoring/renderer/SlideEncoder.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "sync/ManualResetEvent.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <fcntl.h>

namespace {

// The workload's photos: ffmpeg test sources plus noise, so they decode like
// real photos. Made once and kept in the cache folder.
QStringList makePhotos()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/qfu-render-bench";
    QDir().mkpath(dir);
    const QStringList sources = {"mandelbrot=size=3000x2000:rate=1", "testsrc2=size=3000x2000:rate=1",
                                 "cellauto=size=3000x2000:rate=1:rule=110",
                                 "gradients=size=3000x2000:rate=1:n=5:seed=%1"};
    QStringList photos;
    for (int i = 0; i < 20; ++i) {
        const QString path = QStringLiteral("%1/photo%2.jpg").arg(dir).arg(i, 2, 10, QLatin1Char('0'));
        photos << path;
        if (QFile::exists(path))
            continue;
        QString src = sources[i % sources.size()];
        if (src.contains("%1"))
            src = src.arg(i);
        QProcess p;
        p.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", src, "-vf",
                           QStringLiteral("noise=alls=12:allf=u,hue=h=%1").arg(i * 17), "-frames:v", "1", "-q:v", "3",
                           path});
        p.waitForFinished(120000);
        if (p.exitCode() != 0) {
            std::fprintf(stderr, "ffmpeg failed to make %s\n", qPrintable(path));
            return {};
        }
    }
    return photos;
}

double peakRssMb()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // No window is shown: pictures only.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int count = 20, threads = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--photos")
            count = args[i + 1].toInt();
        if (args[i] == "--threads")
            threads = args[i + 1].toInt();
    }
    const QStringList photos = makePhotos();
    if (photos.isEmpty())
        return 1;
    LoadBuiltinTransitions();

    CDVDProject project;
    project.GetOptionsData()->bPAL = 1;
    CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
    project.AddAlbum(album);
    album->Set_nOneDuration(-1, 1);
    album->Set_nTwoDuration(-1, 2);
    // The photos are 3:2; on the 4:3 picture the full-height crop is zoom
    // 2250/2000 = 112.5 % and the 70 % centre crop 160.7 %.
    _tagPhotoPanZoomSaveParam kenBurns;
    kenBurns.start = PanZoomPosition{0, 0, 112.5, 0};
    kenBurns.end = PanZoomPosition{0, 0, 112.5 / 0.7, 0};
    for (int i = 0; i < count; ++i) {
        auto* slide = new CDVDImage(album, photos[i % photos.size()]);
        album->AddDVDImage(slide);
        slide->Set_strTransName("Fade[Pellary]");
        slide->Set_nPanZoom(-2, &kenBurns);
    }

    const int fd = ::open("/dev/null", O_WRONLY);
    qfu::ManualResetEvent done;
    CSlideEncoder encoder(1);
    encoder.SetFrameFormat(720, 576, 1);
    encoder.SetPhotoSize(768, 576);
    encoder.SetStartDelay(0);
    encoder.SetRenderThreads(threads);
    SlideEncodeParams params;
    params.album = album;
    params.doneEvent = &done;
    params.output = fd;
    params.mode = 0;
    QElapsedTimer timer;
    timer.start();
    encoder.Start(params);
    done.wait();
    encoder.Wait();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const int frames = encoder.FramesWritten();
    std::printf("render_frames %d frames\n", frames);
    std::printf("render_seconds %.3f s\n", seconds);
    std::printf("render_fps %.1f frames/s\n", frames / seconds);
    std::printf("peak_rss_mb %.1f MB\n", peakRssMb());
    return frames == count * 75 ? 0 : 2;
}
