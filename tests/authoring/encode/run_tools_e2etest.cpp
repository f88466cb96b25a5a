// Every run looks up each program it will start before it does any work: a
// program that is missing fails the run at once, naming it, instead of after
// every album is encoded. Each road with one of its programs taken off PATH.

#include "RunFixtures.h"
#include "VideoRunFixtures.h"

#include "authoring/encode/DvdEncodeRun.h"
#include "authoring/encode/RunTools.h"
#include "authoring/encode/VcdEncodeRun.h"
#include "authoring/encode/VideoFileRun.h"
#include "authoring/jobs/RunMessages.h"
#include "platform/burn/CdrdaoWriter.h"
#include "platform/messages/MessageIds.h"
#include "platform/vcd/VcdData.h"

#include <gtest/gtest.h>

using namespace runtest;

namespace {

enum class Road { DvdImage, Vcd, VcdBurn, Svcd, VideoFiles, BluRay };

struct Case {
    Road road;
    const char* missing;
};

// Every program the road's run lists, found through PATH, except missing.
void pathWithout(FakeTools& fake, const QStringList& tools, const QString& missing)
{
    QStringList found = tools;
    found.removeAll(missing);
    fake.onlyWith(found);
}

CRun::Outcome runToEnd(CRun& run, Recorder& recorder)
{
    EXPECT_TRUE(run.Start(CPostTarget(&recorder)));
    EXPECT_TRUE(pumpUntil([&] { return !run.IsRunning(); }));
    run.Wait();
    QCoreApplication::processEvents();
    return run.GetOutcome();
}

} // namespace

TEST(RunTools, AMissingProgramFailsTheRunBeforeAnyWork)
{
    const Case cases[] = {
        {Road::DvdImage, "dvdauthor"}, {Road::DvdImage, "genisoimage"}, {Road::Vcd, "mpeg2enc"},
        {Road::VcdBurn, "cdrdao"},     {Road::Svcd, "spumux"},          {Road::VideoFiles, "ffmpeg"},
        {Road::BluRay, "ffmpeg"},
    };
    for (const Case& c : cases) {
        const QString missing = QString::fromLatin1(c.missing);
        SCOPED_TRACE(c.missing);
        Recorder recorder;
        ScriptedHandler handler;
        FakeTools fake;
        CRun::Outcome outcome = CRun::Outcome::NotRun;
        RunFailure failure;
        QString output; // where the run would have put its first output
        if (c.road == Road::DvdImage) {
            SmallProject p(1, 1);
            pathWithout(fake, DvdRunTools(true), missing);
            CDvdEncodeRun run(p.project, handler);
            outcome = runToEnd(run, recorder);
            failure = run.GetFailure();
            output = p.project.Get_strTempFilePath();
        } else if (c.road == Road::Vcd || c.road == Road::VcdBurn || c.road == Road::Svcd) {
            const bool svcd = c.road == Road::Svcd;
            SmallProject p(1, 1);
            p.project.SetOutputDiscFormat(svcd ? 2 : 1);
            p.project.SetEmOutputType(svcd ? 2 : 1);
            p.project.Put_strTempFilePathBase(p.dir + "/work");
            VcdJobRecord job;
            job.albumCount = 1;
            job.cuePath = p.dir + "/disc.cue";
            job.binPath = p.dir + "/disc.bin";
            job.outputFlags = VcdOutputImageFiles;
            CCdrdaoWriter recorderDrive("/dev/sr0", 4, true, p.dir + "/work");
            QStringList tools = VcdRunTools(svcd);
            if (c.road == Road::VcdBurn) {
                job.outputFlags |= VcdOutputBurn;
                job.writer = &recorderDrive;
                tools << recorderDrive.Programs();
            }
            pathWithout(fake, tools, missing);
            CVcdEncodeRun run(p.project, handler);
            run.SetJob(job);
            run.SetMaySwitchMenuTemplate(false);
            outcome = runToEnd(run, recorder);
            failure = run.GetFailure();
            output = p.dir + "/work";
        } else {
            VideoProject p;
            p.addPhotoAlbum("Holiday", 1);
            if (c.road == Road::BluRay)
                p.project.SetEmOutputType(CDVDProject::OutputTypeBluRay);
            pathWithout(fake, VideoFileRunTools(), missing);
            CVideoFileRun run(p.project, handler);
            outcome = runToEnd(run, recorder);
            failure = run.GetFailure();
            output = p.dir + "/out";
        }
        EXPECT_EQ(outcome, CRun::Outcome::Failed);
        // The failure is the only thing the run said: nothing was started.
        ASSERT_EQ(recorder.posted.size(), 1);
        EXPECT_EQ(recorder.posted[0].message, UINT(WM_DVD_RUN_FAILED));
        EXPECT_EQ(recorder.posted[0].lParam, LPARAM(IDS_RUN_TOOL_MISSING));
        EXPECT_EQ(failure.message.stringId, IDS_RUN_TOOL_MISSING);
        EXPECT_EQ(failure.message.args, QVariantList{missing});
        EXPECT_TRUE(failure.detail.contains(missing)) << failure.detail.toStdString();
        EXPECT_TRUE(QDir(output).entryList(QDir::Files).isEmpty()) << output.toStdString();
        EXPECT_TRUE(guardReleased());
        EXPECT_TRUE(videoGuardReleased());
    }
}
