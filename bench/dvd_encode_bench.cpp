// The DVD road on the reference workload.
//
//   dvd_encode_bench            album stream, ffmpeg alone, DVD folder + ISO
//   dvd_encode_bench --road     the whole road from the Burn button to the ISO
//                               for 50 photos of 12 MP, 5 s each (run it under
//                               `taskset -c 0,1` for the two-core figure)
//   dvd_encode_bench --long     the album stream of 300 photos at 3 s each
//                               (22,500 frames) only
//   dvd_encode_bench --albums   the whole road for a disc of one album of 30
//                               reference photos (3 s each, 90 s an album)
//                               with a menu, then for a disc of 10 such
//                               albums with a two-page menu: their times,
//                               processor time a frame and its ratio, and the
//                               program's peak memory
//   --pieces N                  encode every album in N pieces (default: by
//                               the album's length and the processors)
//   --uncached                  leave the photo cache empty, as for photos
//                               added just before the press (default: the
//                               photos shrunk by the photo cache first, as a
//                               project holds them once they were added;
//                               PhotoCacheAsAdded.h)
//   --memory-trace FILE         sample the memory every 0.1 s into FILE
//
// Default mode: the reference album (20 photos of 3000 x 2000, 3 s each with
// a 1 s cross-fade, zooming from the full-height 4:3 crop to a 70 % centre
// crop, 60 s of music fading out: 1500 PAL frames) is encoded into its PAL
// DVD programme stream as the DVD run does (rendered frames and mixed music
// through FIFOs into one-thread ffmpeg encoders side by side, multiplexed,
// the stream read back and checked). Then the same frames and sound, rendered
// into files beforehand, are encoded by ffmpeg alone with the same encoder
// settings into the same kind of stream, the ceiling the ratios are taken
// against (wall time and processor time, each measured the same way for
// both). Last, the DVD folder and the ISO image are made from the album
// stream. first_photo_seconds: from the start of the album's encode to the
// first frame a renderer finished.
//
// Prints "name value unit" lines (peak_rss_mb: this process; the encoders are
// separate ffmpeg processes; load_average: the machine's one-minute load
// when the run began, as figures measured on a busy machine mean little). Photos and music are made once and kept in the
// cache folder ($XDG_CACHE_HOME/qfu-render-bench, shared with render_bench).
// --log FILE writes the runs' log there.

#include "ReferenceWorkload.h"
#include "MemoryTrace.h"
#include "PhotoCacheAsAdded.h"
#include "RenderedAlbum.h"

#include "render/transitions/TransitionCatalogue.h"
#include "app/core/Globals.h"
#include "app/core/ViewSite.h"
#include "app/lang/LangText.h"
#include "mediaplatform/audio/DSTLAudio.h"
#include "authoring/encode/AlbumEncode.h"
#include "authoring/encode/AlbumSplit.h"
#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/encode/DVDAuthorXML.h"
#include "authoring/encode/DvdCompileAhead.h"
#include "authoring/encode/IsoImageStage.h"
#include "render/slideshow/FirstFrameClock.h"
#include "render/slideshow/SlideEncoder.h"
#include "burning/view/PageBurn.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/encoding/DVDCompile.h"
#include "mediaplatform/encoding/DvdToolOptions.h"
#include "mediaplatform/encoding/StreamCheck.h"
#include "platform/core/WorkFolderLock.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/sync/ManualResetEvent.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void line(const QByteArray& name, double value, const char* unit)
{
    std::printf("%s %.3f %s\n", name.constData(), value, unit);
    std::fflush(stdout);
}

int g_pieces = 0; // --pieces
bool g_compileAfter = false; // --compile-after: the folder only after the album (for comparison)
workload::PhotoCacheAsAdded* g_photoCache = nullptr;
// The run's work folder: removed when the bench ends, as the ISO and the
// streams of --albums alone take a gigabyte and runs are repeated.
QString g_workFolder;

// Empties the work folder but for the project's lock in it: the project goes
// on working there and holds the folder until it ends.
void emptyWorkFolder()
{
    const QDir dir(g_workFolder);
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == QLatin1String(qfu::kWorkFolderLockName))
            continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

double loadAverage()
{
    QFile f("/proc/loadavg");
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : 0.0;
}

// A PAL 4:3 project holding one album of count slides of the reference
// photos (in turn) over the reference music; null when the workload's media
// cannot be made.
CDVDAlbumImage* referenceProject(CDVDProject& project, int count)
{
    line("load_average", loadAverage(), "");
    const QStringList photos = workload::MakePhotos(20, 3000, 2000);
    const QString music = workload::MakeReferenceMusic();
    if (photos.isEmpty() || music.isEmpty())
        return nullptr;
    LoadBuiltinTransitions();
    CDVDProject::SetDefaultPipeNames();
    project.NewProject();
    g_workFolder = project.Get_strTempFilePath();
    project.GetOptionsData()->bPAL = 1;
    project.GetOptionsData()->nCorrection = 1;
    CDVDAlbumImage* album = workload::AddReferenceAlbum(project, photos, count, 2, music);
    if (album && g_photoCache && !g_photoCache->addPhotosOf(project)) {
        std::fprintf(stderr, "the photo cache did not shrink the photos\n");
        return nullptr;
    }
    return album;
}

// Processor seconds of this process (the renderers and the sound's mixing)
// or of its children reaped so far (the encoders and the multiplexer, reaped
// when the album's stage ends).
double processorSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The whole process's processor seconds so far: this process's and its
// reaped children's.
double allProcessorSeconds()
{
    return processorSeconds(RUSAGE_SELF) + processorSeconds(RUSAGE_CHILDREN);
}

std::int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Seconds from startNs to the first frame any renderer finished since the
// clock was reset (-1: none was).
double firstFrameSeconds(std::int64_t startNs)
{
    const std::int64_t first = slideshow::FirstFrameFinishedNs();
    return first > 0 ? (first - startNs) / 1e9 : -1.0;
}

// Encodes the album as the DVD run does; its seconds, -1 when it failed.
// firstPhoto: seconds to the first frame drawn.
double encodeAlbum(CDVDAlbumImage* album, AlbumEncodeContext& ctx, double* firstPhoto = nullptr)
{
    int written = 0;
    slideshow::ResetFirstFrameClock();
    const std::int64_t start = steadyNs();
    QElapsedTimer timer;
    timer.start();
    if (!EncodePhotoAlbumForDvd(album, &written, 1, ctx)) {
        std::fprintf(stderr, "album encode failed: %s\n", qUtf8Printable(ctx.failureText));
        return -1;
    }
    if (firstPhoto)
        *firstPhoto = firstFrameSeconds(start);
    return timer.nsecsElapsed() / 1e9;
}

int referenceWorkload()
{
    CDVDProject project;
    CDVDAlbumImage* album = referenceProject(project, 20);
    if (!album)
        return 1;
    const dvdenc::DvdVideoFormat format = DvdFormatForProject(project);
    const AlbumStreamPlan plan = PlanPhotoAlbumStream(*album, format);

    // The album as the DVD run encodes it.
    AlbumEncodeContext ctx;
    ctx.renderThreads = qEnvironmentVariableIntValue("QFU_RENDER_THREADS");
    ctx.pieces = g_pieces;
    const int pieces = int(CutAlbumIntoPieces(plan.frames, plan.cuts,
                                              g_pieces > 0 ? g_pieces
                                                           : AlbumPieceCount(plan.frames, format.framesPerSecond(),
                                                                             QThread::idealThreadCount()))
                               .size());
    line("album_pieces", pieces, "pieces");
    const double selfBefore = processorSeconds(RUSAGE_SELF), toolsBefore = processorSeconds(RUSAGE_CHILDREN);
    double firstPhoto = -1;
    // As the DVD run does: once the first frame is drawn, the folder's
    // compile starts beside the album, reading its stream as it is written.
    const QString work = project.Get_strTempFilePath();
    const QString xml = work + "dvd.xml", folder = work + "DVD_Folder";
    const QString stream = album->Get_strEncodeFileAllName() + ".mpg";
    qfu::ManualResetEvent firstFrame;
    ctx.firstFrameDrawn = &firstFrame;
    std::unique_ptr<CDvdCompileAhead> ahead;
    std::thread startAhead([&] {
        firstFrame.wait();
        if (g_compileAfter)
            return;
        const QString fifo = CDVDProject::GetPipePath(QStringLiteral("tarv_wmq_dvdauthor_pp"), work);
        CDVDAuthorXML authoring(&project);
        authoring.SetAlbumStreamFile(0, fifo);
        if (authoring.WriteDVDAuthorXMLFile(xml, 0))
            ahead = std::make_unique<CDvdCompileAhead>(xml, folder, fifo, stream, nullptr);
    });
    const double albumSeconds = encodeAlbum(album, ctx, &firstPhoto);
    firstFrame.set();
    startAhead.join();
    if (albumSeconds < 0)
        return 1;
    // The stage's processor time (measured before the compile's end reaps
    // dvdauthor, as before it started).
    const double renderCpu = processorSeconds(RUSAGE_SELF) - selfBefore;
    const double toolsCpu = processorSeconds(RUSAGE_CHILDREN) - toolsBefore;

    // The DVD folder and the ISO image of the album, at once as in the run.
    SetOptionsText(project.GetOptionsData()->szImageFile, work + "bench.iso");
    QElapsedTimer timer;
    timer.start();
    QString why;
    const bool besideAlbum = ahead && ahead->Finish(&why);
    ahead.reset();
    if (!besideAlbum) {
        if (!g_compileAfter)
            std::fprintf(stderr, "the folder is compiled after the album: %s\n", qUtf8Printable(why));
        CDVDAuthorXML(&project).WriteDVDAuthorXMLFile(xml, 0);
        if (fnDVDCompile(xml, folder, nullptr, 0, CPostTarget(), QFileInfo(stream).size(), 0) != 0)
            return 1;
    }
    qfu::ManualResetEvent isoDone, writerDone;
    IsoStageParams p;
    p.project = &project;
    p.dvdFolder = folder;
    p.imageFile = work + "bench.iso";
    p.graftListPath = work + "original.lst";
    p.fifoPath = CDVDProject::GetPipePath(CDVDProject::g_m_strMKISODumpPipeName, work);
    p.isoDone = &isoDone;
    p.writerDone = &writerDone;
    const IsoStageResult r = RunIsoImageStage(p);
    const double isoSeconds = timer.nsecsElapsed() / 1e9;
    if (!r.ok) {
        std::fprintf(stderr, "image failed: %s\n", qUtf8Printable(r.detail));
        return 1;
    }

    line("first_photo_seconds", firstPhoto, "s");
    // The stage's processor time over the processors: how short it could be
    // with every processor busy from its first to its last moment.
    const double albumCpu = renderCpu + toolsCpu;
    line("album_processor_seconds", albumCpu, "s");
    line("album_processor_seconds_tools", toolsCpu, "s");
    line("album_seconds_all_processors_busy", albumCpu / QThread::idealThreadCount(), "s");
    const dvdenc::ProgramStreamInfo info = dvdenc::ProbeProgramStream(stream);
    line("album_frames", info.videoFrames, "frames");
    line("album_av_difference", std::fabs(info.audioSeconds - info.videoSeconds) * 1000.0, "ms");
    line("album_encode_seconds", albumSeconds, "s");
    const double albumFps = info.videoFrames / albumSeconds;
    line("album_encode_fps", albumFps, "frames/s");
    // The run's own peak, before the comparison below renders the frames again.
    line("album_peak_rss_mb", workload::PeakRssMb(), "MB");

    // ffmpeg alone on the same frames and sound with the same settings.
    const QString y4m = work + "bench_frames.y4m", pcm = work + "bench_sound.pcm", alone = work + "bench_alone.mpg";
    if (!workload::RenderAlbumToFiles(album, workload::RenderFormat{}, y4m, pcm))
        return 1;
    QStringList args{"-nostdin", "-v", "error", "-y", "-f", "yuv4mpegpipe", "-i", y4m, "-f", "s16le", "-ar", "48000",
                     "-ac", "2", "-i", pcm, "-map", "0:v", "-map", "1:a"};
    args << dvdenc::Mpeg2EncoderSettings(format, plan.keyFrames) << dvdenc::AudioEncoderSettings(true) << "-f"
         << "dvd" << "-muxrate" << "10080000" << "-packetsize" << "2048" << alone;
    timer.restart();
    const double aloneToolsBefore = processorSeconds(RUSAGE_CHILDREN);
    if (!workload::RunFfmpegJobs({args}))
        return 1;
    const double aloneSeconds = timer.nsecsElapsed() / 1e9;
    // Measured as album_processor_seconds is: the children reaped meanwhile.
    const double aloneCpu = processorSeconds(RUSAGE_CHILDREN) - aloneToolsBefore;
    const double aloneFps = plan.frames / aloneSeconds;
    line("ffmpeg_alone_seconds", aloneSeconds, "s");
    line("ffmpeg_alone_processor_seconds", aloneCpu, "s");
    line("album_processor_ratio_to_ffmpeg_alone", albumCpu / aloneCpu, "x");
    line("ffmpeg_alone_fps", aloneFps, "frames/s");
    line("album_fps_share_of_ffmpeg_alone", 100.0 * albumFps / aloneFps, "%");
    line("album_stream_ratio_to_ffmpeg_alone", albumSeconds / aloneSeconds, "x");
    QFile::remove(y4m);
    QFile::remove(pcm);
    QFile::remove(alone);

    line("dvd_folder_and_iso_seconds", isoSeconds, "s");
    line("dvd_folder_compiled_beside_album", besideAlbum ? 1 : 0, "");
    // From the Burn press to the ISO over the ceiling: ffmpeg alone on the
    // show's ready frames, measured in the same run.
    line("burn_to_iso_ratio_to_ffmpeg_alone", (albumSeconds + isoSeconds) / aloneSeconds, "x");
    line("iso_sectors", double(r.sectors), "sectors");
    line("peak_rss_mb", workload::PeakRssMb(), "MB");
    return info.videoFrames == 1500 ? 0 : 2;
}

// The album stream stage of a long album: 300 slides of the reference
// photos (in turn), 3 s each, 22,500 PAL frames over the looped music.
int longAlbum(int count)
{
    CDVDProject project;
    CDVDAlbumImage* album = referenceProject(project, count);
    if (!album)
        return 1;
    const dvdenc::DvdVideoFormat format = DvdFormatForProject(project);
    const AlbumStreamPlan plan = PlanPhotoAlbumStream(*album, format);
    AlbumEncodeContext ctx;
    ctx.pieces = g_pieces;
    const double seconds = encodeAlbum(album, ctx);
    if (seconds < 0)
        return 1;
    const dvdenc::ProgramStreamInfo info = dvdenc::ProbeProgramStream(album->Get_strEncodeFileAllName() + ".mpg");
    line("long_album_frames", info.videoFrames, "frames");
    line("long_album_stream_seconds", seconds, "s");
    line("peak_rss_mb", workload::PeakRssMb(), "MB");
    return info.videoFrames == plan.frames ? 0 : 2;
}

// What the road is run on: albums of count photos each, hold seconds a
// photo, with or without a disc menu (the 19basic template).
struct RoadShow {
    int albums = 1;
    int count = 50;
    int width = 4000, height = 3000;
    int hold = 4;
    bool menu = false;
};

// What a road cost.
struct RoadResult {
    bool ok = false;
    double seconds = 0;
    double processorSeconds = 0; // the whole process's and its tools'
    long long frames = 0;        // the albums' frames
};

// From the Burn button to the finished image, through the burn page and the
// run dialog as the user starts it. prefix names the printed figures.
RoadResult wholeRoad(const RoadShow& show, const char* prefix = "road")
{
    RoadResult result;
    auto name = [prefix](const char* figure) { return QByteArray(prefix) + "_" + figure; };
    line("load_average", loadAverage(), "");
    // The reference photos are the workload's 20, shown in turn.
    const bool reference = show.width == 3000 && show.height == 2000;
    const QStringList photos = workload::MakePhotos(reference ? 20 : show.count, show.width, show.height);
    const QString music = workload::MakeReferenceMusic();
    if (photos.isEmpty() || music.isEmpty())
        return result;
    LoadBuiltinTransitions();
    CDVDProject::SetDefaultPipeNames();
    CDVDProject* project = GetDVDProject();
    project->NewProject();
    g_workFolder = project->Get_strTempFilePath();
    _PROJECT_OPTIONS_DATA* o = project->GetOptionsData();
    o->bPAL = 1;
    o->nCorrection = 1;
    o->bUseDVDMenu = show.menu ? 1 : 0;
    if (show.menu) {
        project->SetMenuTemplateName(QStringLiteral("19basic.xml"));
        o->bPlaySlideshowAfterPlayingMenu = 0;
    }
    const dvdenc::DvdVideoFormat format = DvdFormatForProject(*project);
    for (int i = 0; i < show.albums; ++i)
        result.frames +=
            PlanPhotoAlbumStream(*workload::AddReferenceAlbum(*project, photos, show.count, show.hold, music), format)
                .frames;
    if (g_photoCache && !g_photoCache->addPhotosOf(*project)) {
        std::fprintf(stderr, "the photo cache did not shrink the photos\n");
        return result;
    }
    const QString image = project->Get_strTempFilePath() + "road.iso";
    SetOptionsText(o->szImageFile, image);

    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    CDetachedViewSite site(*GetDVDProject());
    CPageBurn page(site);
    SendMessage(&page, WM_PROJECT_CHANGED, 1, 0);
    const double processorBefore = allProcessorSeconds();
    slideshow::ResetFirstFrameClock();
    const std::int64_t pressed = steadyNs();
    QElapsedTimer timer;
    timer.start();
    SendMessage(&page, WM_BURN_BUTTON, 0, 0);
    result.seconds = timer.nsecsElapsed() / 1e9;
    result.processorSeconds = allProcessorSeconds() - processorBefore;
    // The run ends with its congratulations; a machine without a writer also
    // asks whether to open the writer support page, which says nothing about
    // the run.
    bool done = false;
    for (const auto& c : prompts.calls())
        done = done || c.text == LoadLangString(57447);
    done = done && QFileInfo(image).size() > 0;
    if (!done) {
        std::fprintf(stderr, "the road did not make its image\n");
        for (const auto& c : prompts.calls())
            std::fprintf(stderr, "message: %s\n", qUtf8Printable(c.text));
        return result;
    }
    line(name("albums"), show.albums, "albums");
    line(name("photos"), show.albums * show.count, "photos");
    line(name("processors"), QThread::idealThreadCount(), "cores");
    line(name("seconds"), result.seconds, "s");
    line(name("first_photo_seconds"), firstFrameSeconds(pressed), "s");
    line(name("processor_seconds"), result.processorSeconds, "s");
    line(name("processor_ms_per_frame"), 1000.0 * result.processorSeconds / double(result.frames), "ms");
    line(name("iso_mb"), QFileInfo(image).size() / 1048576.0, "MB");
    if (QByteArray(prefix) == "road")
        line("peak_rss_mb", workload::PeakRssMb(), "MB");
    QFile::remove(image);
    result.ok = true;
    return result;
}

// A disc of 10 albums against a disc of one such album, on the same road in
// the same run: the processor time a frame must not grow with the albums.
int albumsAgainstOne()
{
    RoadShow show;
    show.count = 30;
    show.width = 3000;
    show.height = 2000;
    show.hold = 2;
    show.menu = true;
    show.albums = 1;
    const RoadResult one = wholeRoad(show, "one_album");
    if (!one.ok)
        return 1;
    // Each road's files go as soon as it is done.
    emptyWorkFolder();
    show.albums = 10;
    const RoadResult ten = wholeRoad(show);
    if (!ten.ok)
        return 1;
    line("albums_processor_per_frame_ratio_to_one_album",
         (ten.processorSeconds / double(ten.frames)) / (one.processorSeconds / double(one.frames)), "x");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The work folder goes once the project has let go of it (its lock file
    // in the folder is removed as the project ends, after main): registered
    // before the project exists, this runs after it is gone.
    std::atexit([] {
        if (!g_workFolder.isEmpty())
            QDir(g_workFolder).removeRecursively();
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // With --log FILE the runs' log lines go there (where the time goes).
    if (const int at = args.indexOf("--log"); at > 0 && at + 1 < args.size())
        LogOpen(args[at + 1]);
    if (const int at = args.indexOf("--pieces"); at > 0 && at + 1 < args.size())
        g_pieces = args[at + 1].toInt();
    g_compileAfter = args.contains("--compile-after");
    workload::PhotoCacheAsAdded photoCache(!args.contains("--uncached"));
    g_photoCache = &photoCache;
    line("photo_cache", photoCache.enabled() ? 1 : 0, "");
    const int traceAt = args.indexOf("--memory-trace");
    workload::MemoryTrace trace(traceAt > 0 && traceAt + 1 < args.size() ? args[traceAt + 1] : QString());
    const int result = [&args] {
        if (args.contains("--long"))
            return longAlbum(300);
        if (args.contains("--road")) {
            const int at = args.indexOf("--photos");
            RoadShow show;
            show.count = at > 0 && at + 1 < args.size() ? args[at + 1].toInt() : 50;
            return wholeRoad(show).ok ? 0 : 1;
        }
        if (args.contains("--albums"))
            return albumsAgainstOne();
        return referenceWorkload();
    }();
    return result;
}
