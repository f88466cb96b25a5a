// The reference album (20 photos of 3000 x 2000, 60 s of music, 1500 PAL
// frames) made into a Super Video CD as the run does it: the album's MPEG-2
// stream at 480 x 576 with MPEG audio, the menu page as a still, the disc
// laid out and written as a bin/cue. Then, in the same run, the ceiling: the
// same frames and sound rendered into files beforehand and encoded by ffmpeg
// alone with the run's encoder settings into an SVCD stream. Prints the time
// from the start of the run to the finished image (target under 3.5 s on 8
// cores), its ratio to ffmpeg alone (target at most 1.2 x), the image's size
// and the album's frames read back.
//
// --vcd: the same album as a Video CD (every photo a segment of two stills,
// the menu page, the image), against ffmpeg making a whole Video CD stream
// of the show's frames at 352 x 288 (`-target pal-vcd`; target at most 1.5 x).
//
// Both print the processor seconds of the run and of ffmpeg alone (this
// process's and its reaped tools') and the load average at the start.

#include "ReferenceWorkload.h"
#include "RenderedAlbum.h"

#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/encode/VcdEncodeRun.h"
#include "authoring/jobs/RunHandler.h"
#include "platform/vcd/VcdData.h"
#include "mediaplatform/encoding/DvdToolOptions.h"
#include "mediaplatform/encoding/StreamCheck.h"
#include "platform/log/Log.h"
#include "render/transitions/TransitionCatalogue.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

void line(const QByteArray& name, double value, const char* unit)
{
    std::printf("%s %.3f %s\n", name.constData(), value, unit);
    std::fflush(stdout);
}

// This process's and its reaped children's processor seconds.
double processorSeconds()
{
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(who, &u);
        total += u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    }
    return total;
}

// No window: saves are skipped, questions answered with OK.
struct QuietHandler : IRunHandler {
    bool SaveProjectQuiet() override { return true; }
    bool WaitForMedium() override { return true; }
    int Ask(const RunText&, UINT) override { return IDOK; }
};

struct Timed {
    bool ok = false;
    double seconds = 0;
    double processorSeconds = 0;
};

// ffmpeg alone on the album's frames and sound, rendered into files first
// (untimed) in format.
Timed ffmpegAlone(CDVDAlbumImage* album, const workload::RenderFormat& format, const QStringList& encode)
{
    const QString work = album->GetProject()->Get_strTempFilePath();
    const QString y4m = work + "bench_frames.y4m", pcm = work + "bench_sound.pcm", alone = work + "bench_alone.mpg";
    Timed t;
    if (!workload::RenderAlbumToFiles(album, format, y4m, pcm))
        return t;
    QStringList args{"-nostdin", "-v", "error", "-y", "-f", "yuv4mpegpipe", "-i", y4m, "-f", "s16le", "-ar",
                     QString::number(format.sampleRate), "-ac", "2", "-i", pcm, "-map", "0:v", "-map", "1:a"};
    args << encode << alone;
    const double before = processorSeconds();
    QElapsedTimer timer;
    timer.start();
    t.ok = workload::RunFfmpegJobs({args});
    t.seconds = timer.nsecsElapsed() / 1e9;
    t.processorSeconds = processorSeconds() - before;
    QFile::remove(y4m);
    QFile::remove(pcm);
    QFile::remove(alone);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (const int at = app.arguments().indexOf("--log"); at > 0 && at + 1 < app.arguments().size())
        LogOpen(app.arguments()[at + 1]);
    const bool vcd = app.arguments().contains(QStringLiteral("--vcd"));
    const char* disc = vcd ? "vcd" : "svcd";
    double load[1] = {0};
    line("load_average", getloadavg(load, 1) == 1 ? load[0] : -1, "");
    const QStringList photos = workload::MakePhotos(20, 3000, 2000);
    const QString music = workload::MakeReferenceMusic();
    if (photos.isEmpty() || music.isEmpty())
        return 1;
    LoadBuiltinTransitions();
    CDVDProject::SetDefaultPipeNames();
    CDVDProject project;
    project.NewProject();
    project.GetOptionsData()->bPAL = 1;
    project.GetOptionsData()->nCorrection = 1;
    project.GetOptionsData()->bDeleteTempFiles = 1;
    project.SetOutputDiscFormat(vcd ? 1 : 2);
    project.SetEmOutputType(vcd ? 1 : 2);
    project.SetMenuTemplateName("19basic.xml");
    CDVDAlbumImage* album = workload::AddReferenceAlbum(project, photos, 20, 2, music);
    album->Put_bEncodeDirty(TRUE);
    const QString work = project.Get_strTempFilePath();
    QFile::remove(album->Get_strEncodeFileAllName() + ".mpg");

    QuietHandler handler;
    CVcdEncodeRun run(project, handler);
    VcdJobRecord job;
    job.albumsPerPage = 6;
    job.albumCount = 1;
    job.cuePath = work + QString::fromLatin1(disc) + "_bench.cue";
    job.binPath = work + QString::fromLatin1(disc) + "_bench.bin";
    job.outputFlags = VcdOutputImageFiles;
    run.SetJob(job);
    run.SetMaySwitchMenuTemplate(false);
    const double processorBefore = processorSeconds();
    QElapsedTimer timer;
    timer.start();
    if (!run.Start(CPostTarget()))
        return 1;
    run.Wait();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double runProcessor = processorSeconds() - processorBefore;
    if (run.GetOutcome() != CVcdEncodeRun::Outcome::Finished) {
        std::fprintf(stderr, "the run failed: %s\n", qUtf8Printable(run.GetFailure().detail));
        return 1;
    }
    const QByteArray prefix(disc);
    line(prefix + "_run_seconds", seconds, "s");
    line(prefix + "_run_processor_seconds", runProcessor, "s");
    line(prefix + "_image_sectors", double(QFileInfo(job.binPath).size() / 2352), "sectors");
    int frames = 1500;
    if (!vcd) {
        const dvdenc::ProgramStreamInfo info =
            dvdenc::ProbeProgramStream(album->Get_strEncodeFileAllName() + ".mpg");
        frames = info.videoFrames;
        line("svcd_album_frames", info.videoFrames, "frames");
    }
    line("cores", QThread::idealThreadCount(), "cores");
    line("peak_rss_mb", workload::PeakRssMb(), "MB");

    // The ceiling, in the same run.
    Timed alone;
    if (vcd) {
        workload::RenderFormat format;
        format.frameWidth = 352;
        format.frameHeight = 288;
        format.photoWidth = 384;
        format.photoHeight = 288;
        format.sampleRate = 44100;
        alone = ffmpegAlone(album, format, {"-target", "pal-vcd"});
    } else {
        const dvdenc::DvdVideoFormat format = DvdFormatForProject(project);
        workload::RenderFormat render;
        render.frameWidth = format.width;
        render.frameHeight = format.height;
        render.sampleRate = 44100;
        render.mode = 2;
        QStringList encode = dvdenc::Mpeg2EncoderSettings(format, PlanPhotoAlbumStream(*album, format).keyFrames);
        encode << dvdenc::AudioEncoderSettings(false) << "-f" << "svcd" << "-packetsize" << "2324";
        alone = ffmpegAlone(album, render, encode);
    }
    if (!alone.ok) {
        std::fprintf(stderr, "ffmpeg alone failed\n");
        return 1;
    }
    line(prefix + "_ffmpeg_alone_seconds", alone.seconds, "s");
    line(prefix + "_ffmpeg_alone_processor_seconds", alone.processorSeconds, "s");
    line(prefix + "_run_ratio_to_ffmpeg_alone", seconds / alone.seconds, "x");
    line(prefix + "_run_processor_ratio_to_ffmpeg_alone", runProcessor / alone.processorSeconds, "x");
    // The album's stream and the image stay in the session folder otherwise,
    // one folder per run.
    CDVDProject::RemoveAllDirectoriesZW(work);
    return frames == 1500 ? 0 : 2;
}
