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

#include "ReferenceWorkload.h"

#include "render/transitions/TransitionCatalogue.h"
#include "render/slideshow/SlideEncoder.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "platform/sync/ManualResetEvent.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <fcntl.h>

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
    std::printf("peak_rss_mb %.1f MB\n", workload::PeakRssMb());
    return frames == count * 75 ? 0 : 2;
}
