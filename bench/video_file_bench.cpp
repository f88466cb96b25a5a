// The video-file run on the reference workload.
//
//   video_file_bench            the reference album as a 1080p H.264 MP4
//   video_file_bench --bluray   the same album as a Blu-ray folder
//
// The reference album (20 photos of 3000 x 2000, 3 s each with a 1 s
// cross-fade, zooming from the full-height 4:3 crop to a 70 % centre crop,
// 60 s of music fading out: 1500 frames at 25 fps) is encoded as the run does
// it (CVideoFileRun: rendered frames and mixed music through FIFOs into one
// ffmpeg) with the "MP4 Full HD 1080p" profile (H.264 1920 x 1080 at 8 Mbit/s,
// AAC). Then the same frames and sound, rendered into files beforehand, are
// encoded by ffmpeg alone with the same command: the run's time is reported
// as a multiple of ffmpeg's. The load average before and after is printed so
// figures taken on a busy machine can be told apart.
//
// Prints "name value unit" lines. Photos and music are made once and kept in
// the cache folder ($XDG_CACHE_HOME/qfu-render-bench, shared with the other
// benchmarks).

#include "ReferenceWorkload.h"
#include "RenderedAlbum.h"

#include "authoring/encode/VideoFileRun.h"
#include "authoring/jobs/RunHandler.h"
#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/audio/DSTLAudio.h"
#include "mediaplatform/encoding/StreamCheck.h"
#include "mediaplatform/encoding/VideoFileOptions.h"
#include "platform/log/Log.h"
#include "platform/sync/ManualResetEvent.h"
#include "render/slideshow/SlideEncoder.h"
#include "render/transitions/TransitionCatalogue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

void line(const char* name, double value, const char* unit)
{
    std::printf("%s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

double loadAverage()
{
    QFile f("/proc/loadavg");
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : 0;
}

// The run's picture and sound format: the profile's size and sound.
workload::RenderFormat renderFormat(const CAVOutputProfile& profile)
{
    workload::RenderFormat f;
    f.frameWidth = f.photoWidth = profile.Get_nVideoWidth();
    f.frameHeight = f.photoHeight = profile.Get_nVideoHeight();
    f.sampleRate = profile.Get_nAudioSampleRate();
    f.channels = profile.Get_nAudioChannel();
    f.mode = CDVDProject::OutputTypeVideoFiles;
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool bluray = app.arguments().contains("--bluray");
    const QStringList photos = workload::MakePhotos(20, 3000, 2000);
    const QString music = workload::MakeReferenceMusic();
    if (photos.isEmpty() || music.isEmpty())
        return 1;
    LogOpen(workload::CacheDir() + "/video_file_bench.log");
    LoadBuiltinTransitions();
    CDVDProject::SetDefaultPipeNames();

    CDVDProject project;
    project.NewProject();
    project.GetOptionsData()->bPAL = 1;
    CAVOutputProfileBlueRay blurayProfile;
    blurayProfile.Init();
    project.Set_pBlueRayProfile(&blurayProfile);
    CAVOutputProfileManager& profiles = CDVDProject::GetAVOutputProfileManager();
    profiles.InitProfileManager();
    CAVOutputProfileGroup* group = profiles.FindGroup("MP4");
    CAVOutputProfile* mp4 = group ? group->FindProfile("mp4_1080p") : nullptr;
    if (!mp4) {
        std::fprintf(stderr, "no MP4 1080p profile\n");
        return 1;
    }
    profiles.Set_pActiveProfileGroup(group);
    group->Set_pActiveAVOutputProfile(mp4);
    const QString work = project.Get_strTempFilePath();
    profiles.Set_strOutputPath(work + "bench_out");
    project.SetEmOutputType(bluray ? CDVDProject::OutputTypeBluRay : CDVDProject::OutputTypeVideoFiles);
    CDVDAlbumImage* album = workload::AddReferenceAlbum(project, photos, 20, 2, music);
    album->Set_strAlbumName(QStringLiteral("Reference"));
    const CAVOutputProfile& profile = bluray ? static_cast<const CAVOutputProfile&>(blurayProfile) : *mp4;

    line("load_average_before", loadAverage(), "");
    // The run asks nothing; a bench answers nothing either.
    struct : IRunHandler {
        bool SaveProjectQuiet() override { return true; }
        bool WaitForMedium() override { return false; }
        int Ask(const RunText&, UINT) override { return IDCANCEL; }
    } handler;
    CVideoFileRun run(project, handler);
    run.SetRenderThreads(qEnvironmentVariableIntValue("QFU_RENDER_THREADS"));
    QElapsedTimer timer;
    timer.start();
    if (!run.Start(CPostTarget()))
        return 1;
    run.Wait();
    const double runSeconds = timer.nsecsElapsed() / 1e9;
    if (run.GetOutcome() != CVideoFileRun::Outcome::Finished) {
        std::fprintf(stderr, "run failed: %s\n", qUtf8Printable(run.GetFailure().detail));
        return 1;
    }
    line(bluray ? "bluray_run_seconds" : "video_file_seconds", runSeconds, "s");
    if (!bluray) {
        const dvdenc::ProgramStreamInfo info = dvdenc::ProbeProgramStream(run.GetOutputFiles().value(0));
        line("video_file_frames", info.videoFrames, "frames");
        line("video_file_av_difference", std::fabs(info.audioSeconds - info.videoSeconds) * 1000.0, "ms");
        line("video_file_fps", info.videoFrames / runSeconds, "frames/s");
    }

    // ffmpeg alone on the same frames and sound with the same command.
    const QString y4m = work + "bench_frames.y4m", pcm = work + "bench_sound.pcm";
    const QString alone = work + (bluray ? "bench_alone.m2ts" : "bench_alone.mp4");
    if (!workload::RenderAlbumToFiles(album, renderFormat(profile), y4m, pcm))
        return 1;
    videoenc::AlbumInputs in;
    in.pcm = pcm;
    in.pcmChannels = profile.Get_nAudioChannel();
    in.pcmRate = profile.Get_strAudioSampleRate();
    in.frames = y4m;
    in.title = album->Get_strAlbumName();
    in.exactSamples = qint64(1500) * profile.Get_nAudioSampleRate() / 25;
    const QStringList args = videoenc::AlbumVideoFileOptions(profile, in, alone).Arguments();
    timer.restart();
    const bool aloneOk = workload::RunFfmpegJobs({args});
    const double aloneSeconds = timer.nsecsElapsed() / 1e9;
    QFile::remove(y4m);
    QFile::remove(pcm);
    QFile::remove(alone);
    if (!aloneOk)
        return 1;
    line("ffmpeg_alone_seconds", aloneSeconds, "s");
    line(bluray ? "bluray_run_time_per_ffmpeg_alone" : "video_file_time_per_ffmpeg_alone", runSeconds / aloneSeconds,
         "x");
    line("load_average_after", loadAverage(), "");
    line("peak_rss_mb", workload::PeakRssMb(), "MB");
    CDVDProject::RemoveAllDirectoriesZW(work);
    LogClose();
    return 0;
}
