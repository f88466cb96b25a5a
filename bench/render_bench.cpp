// The reference slideshow workload through the frame renderer: 20 photos of
// 3000 x 2000, each held so that it lasts 3 s with a 1 s cross-fade into it,
// zooming linearly from the full-height 4:3 crop to a 70 % centre crop;
// 1500 PAL frames written as yuv4mpeg to /dev/null. With --photos N the album
// has N photos (the 20 reused in turn), for the memory figure of a long album.
//
//   render_bench [--photos N] [--threads T] [--objects [--rounds R]]
//
// Prints: load_average (one minute, at the start), render_fps,
// render_seconds, the process's processor time in all and a frame, and
// peak_rss_mb (whole process). With --objects the album is rendered without
// and with two objects on every slide (a text in a gradient style and a
// clip-art picture) in turn, R pairs (3; each in the other order than the
// one before) after one uncounted render, and the medians are printed with
// the cost of the objects, each pair's ratio (objects_cpu_cost_percent, the
// process's processor time: target under 10 %).
// Run under `taskset -c 0` for the one-core figure.

#include "ReferenceWorkload.h"

#include "render/transitions/TransitionCatalogue.h"
#include "render/slideshow/SlideEncoder.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDImageSprite.h"
#include "datamodel/DVDProject.h"
#include "platform/core/Paths.h"
#include "platform/sync/ManualResetEvent.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <ctime>
#include <fcntl.h>

namespace {

// Two objects on every slide: a text in a gradient style and a clip-art drawing.
void addObjects(CDVDAlbumImage* album)
{
    const QString clip = qfu::joinPath(qfu::contentDir(), QStringLiteral("ArtClip/nature/sun.svg"));
    for (int i = 0; i < album->GetDVDImageCount(); ++i) {
        CDVDImage* slide = album->GetDVDImage(i);
        auto* text = new CDVDImageText(slide);
        _DVDImageTextFont font;
        CDVDImageText::SetDefaultTextFontData(font);
        font.nFontSize = 48;
        font.effect.brush.nType = 1;
        text->SetDVDImageTextFont(font);
        text->Set_strText(QStringLiteral("Slide $[p] of $[P]"));
        text->Set_ptPosition(QPoint(60, 450));
        text->SetTextSize();
        slide->AddImageSprite(text);
        auto* picture = new CDVDImageProps(slide);
        picture->Set_strPathName(clip);
        picture->Set_ptPosition(QPoint(560, 40));
        picture->Set_szSize(QSize(160, 160));
        slide->AddImageSprite(picture);
    }
}

struct RunResult {
    int frames = 0;
    double seconds = 0;
    double cpuSeconds = 0; // of the whole process: steadier than wall time on a busy machine
};

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

RunResult renderOnce(CDVDAlbumImage* album, int threads)
{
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
    const double cpu = processCpuSeconds();
    encoder.Start(params);
    done.wait();
    encoder.Wait();
    ::close(fd);
    return {encoder.FramesWritten(), timer.nsecsElapsed() / 1e9, processCpuSeconds() - cpu};
}

double loadAverage()
{
    double avg[1] = {0};
    return getloadavg(avg, 1) == 1 ? avg[0] : -1;
}

CDVDAlbumImage* addAlbum(CDVDProject& project, const QStringList& photos, int count)
{
    CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
    project.AddAlbum(album);
    album->Set_nOneDuration(-1, 1);
    album->Set_nTwoDuration(-1, 2);
    workload::AddKenBurnsSlides(album, photos, count);
    return album;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // No window is shown: pictures only.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int count = 20, threads = 0, rounds = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--photos")
            count = args[i + 1].toInt();
        if (args[i] == "--threads")
            threads = args[i + 1].toInt();
        if (args[i] == "--rounds")
            rounds = std::max(1, args[i + 1].toInt());
    }
    const bool objects = args.contains(QStringLiteral("--objects"));
    std::printf("load_average %.2f\n", loadAverage());
    const QStringList photos = workload::MakePhotos(20, 3000, 2000);
    if (photos.isEmpty())
        return 1;
    LoadBuiltinTransitions();

    CDVDProject project;
    project.GetOptionsData()->bPAL = 1;
    CDVDAlbumImage* album = addAlbum(project, photos, count);
    const int expected = count * 75;

    if (!objects) {
        const RunResult plain = renderOnce(album, threads);
        std::printf("render_frames %d frames\n", plain.frames);
        std::printf("render_seconds %.3f s\n", plain.seconds);
        std::printf("render_fps %.1f frames/s\n", plain.frames / plain.seconds);
        // The processor time a frame: what the machine's load does not
        // change, so a fall in frames per second without a rise here is the
        // load and not the renderer.
        std::printf("render_cpu_seconds %.3f s\n", plain.cpuSeconds);
        std::printf("render_cpu_ms_per_frame %.3f ms\n", 1000.0 * plain.cpuSeconds / std::max(1, plain.frames));
        std::printf("peak_rss_mb %.1f MB\n", workload::PeakRssMb());
        return plain.frames == expected ? 0 : 2;
    }

    // The album without and with objects rendered in turn, after one
    // uncounted render (the photos into the page cache): the cost is the
    // median of each pair's ratio, which holds while the machine's load
    // drifts between the renders.
    CDVDAlbumImage* withObjects = addAlbum(project, photos, count);
    addObjects(withObjects);
    renderOnce(album, threads);
    std::vector<double> fps, fpsObjects, cpu, cpuObjects, wallCost, cpuCost;
    int frames = expected;
    for (int r = 0; r < rounds; ++r) {
        // Each pair in the other order than the one before.
        RunResult plain, with;
        if (r % 2 == 0) {
            plain = renderOnce(album, threads);
            with = renderOnce(withObjects, threads);
        } else {
            with = renderOnce(withObjects, threads);
            plain = renderOnce(album, threads);
        }
        frames = std::min({frames, plain.frames, with.frames});
        fps.push_back(plain.frames / plain.seconds);
        fpsObjects.push_back(with.frames / with.seconds);
        cpu.push_back(plain.cpuSeconds);
        cpuObjects.push_back(with.cpuSeconds);
        wallCost.push_back((with.seconds / plain.seconds - 1.0) * 100.0);
        cpuCost.push_back((with.cpuSeconds / plain.cpuSeconds - 1.0) * 100.0);
    }
    std::printf("render_rounds %d pairs\n", rounds);
    std::printf("render_fps %.1f frames/s\n", median(fps));
    std::printf("render_fps_objects %.1f frames/s\n", median(fpsObjects));
    std::printf("objects_cost_percent %.1f %%\n", median(wallCost));
    std::printf("render_cpu_seconds %.3f s\n", median(cpu));
    std::printf("render_cpu_seconds_objects %.3f s\n", median(cpuObjects));
    std::printf("objects_cpu_cost_percent %.1f %%\n", median(cpuCost));
    std::printf("objects_cpu_cost_percent_min %.1f %%\n", *std::min_element(cpuCost.begin(), cpuCost.end()));
    std::printf("objects_cpu_cost_percent_max %.1f %%\n", *std::max_element(cpuCost.begin(), cpuCost.end()));
    std::printf("peak_rss_mb %.1f MB\n", workload::PeakRssMb());
    return frames == expected ? 0 : 2;
}
