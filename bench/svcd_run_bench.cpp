// The reference album (20 photos of 3000 x 2000, 60 s of music, 1500 PAL
// frames) made into a Super Video CD as the run does it: the album's MPEG-2
// stream at 480 x 576 with MPEG audio, the menu page as a still, the disc
// laid out and written as a bin/cue. Prints the time from the start of the
// run to the finished image (target under 3.5 s on 8 cores), the image's size
// and the album's frames read back.

#include "ReferenceWorkload.h"

#include "authoring/encode/VcdEncodeRun.h"
#include "authoring/jobs/RunHandler.h"
#include "platform/vcd/VcdData.h"
#include "mediaplatform/encoding/StreamCheck.h"
#include "platform/log/Log.h"
#include "render/transitions/TransitionCatalogue.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

#include <cstdio>

namespace {

void line(const char* name, double value, const char* unit)
{
    std::printf("%s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

// No window: saves are skipped, questions answered with OK.
struct QuietHandler : IRunHandler {
    bool SaveProjectQuiet() override { return true; }
    bool WaitForMedium() override { return true; }
    int Ask(const RunText&, UINT) override { return IDOK; }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (const int at = app.arguments().indexOf("--log"); at > 0 && at + 1 < app.arguments().size())
        LogOpen(app.arguments()[at + 1]);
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
    project.SetOutputDiscFormat(2);
    project.SetEmOutputType(2);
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
    job.cuePath = work + "bench_svcd.cue";
    job.binPath = work + "bench_svcd.bin";
    job.outputFlags = VcdOutputImageFiles;
    run.SetJob(job);
    run.SetMaySwitchMenuTemplate(false);
    QElapsedTimer timer;
    timer.start();
    if (!run.Start(CPostTarget()))
        return 1;
    run.Wait();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (run.GetOutcome() != CVcdEncodeRun::Outcome::Finished) {
        std::fprintf(stderr, "the run failed: %s\n", qUtf8Printable(run.GetFailure().detail));
        return 1;
    }
    line("svcd_run_seconds", seconds, "s");
    line("svcd_image_sectors", double(QFileInfo(job.binPath).size() / 2352), "sectors");
    const dvdenc::ProgramStreamInfo info = dvdenc::ProbeProgramStream(album->Get_strEncodeFileAllName() + ".mpg");
    line("svcd_album_frames", info.videoFrames, "frames");
    line("cores", QThread::idealThreadCount(), "cores");
    line("peak_rss_mb", workload::PeakRssMb(), "MB");
    // The album's stream and the image stay in the session folder otherwise,
    // one folder per run.
    CDVDProject::RemoveAllDirectoriesZW(work);
    return info.videoFrames == 1500 ? 0 : 2;
}
