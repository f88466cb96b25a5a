// The DVD run without its window, with the real tools: what it posts, smart
// encoding of unchanged albums and re-encoding of changed photos, cancels in
// each stage (tools killed, no FIFO left, guard released) and a failing
// compiler reported instead of a hang.

#include "RunFixtures.h"

#include "app/lang/LangText.h"
#include "authoring/encode/DvdEncodeRun.h"
#include "authoring/encode/EncodedSources.h"
#include "log/Log.h"
#include "messages/MessageIds.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace runtest;

namespace {

struct RunResult {
    CDvdEncodeRun::Outcome outcome;
    QString log;
};

QString readFrom(const QString& path, qint64 offset)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    f.seek(offset);
    return QString::fromUtf8(f.readAll());
}

// Runs to the end; cancelWhen (may be empty) is asked after each delivered
// message and cancels the run when it says so.
RunResult runProject(CDVDProject& project, Recorder& recorder,
                     const std::function<bool(const Recorder&)>& cancelWhen = {})
{
    const QString logPath = qfutest::tempHome() + "/run.log";
    LogOpen(logPath);
    const qint64 from = QFileInfo(logPath).size();
    CDvdEncodeRun run(&project);
    EXPECT_TRUE(run.Start(CPostTarget(&recorder)));
    bool cancelled = false;
    EXPECT_TRUE(pumpUntil([&] {
        if (cancelWhen && !cancelled && cancelWhen(recorder)) {
            run.Cancel();
            cancelled = true;
        }
        return !run.IsRunning();
    }));
    run.Wait();
    QCoreApplication::processEvents();
    return {run.GetOutcome(), readFrom(logPath, from)};
}

void expectNothingLeft(const CDVDProject& project)
{
    EXPECT_TRUE(guardReleased());
    EXPECT_EQ(childProcesses(), QStringList());
    EXPECT_EQ(fifosBelow(project.Get_strTempFilePath()), QStringList());
}

} // namespace

TEST(DvdRun, PostsItsStagesInOrderAndMakesTheImage)
{
    SmallProject p(2, 1, true);
    Recorder r;
    const RunResult result = runProject(p.project, r);
    ASSERT_EQ(result.outcome, CDvdEncodeRun::Outcome::Finished) << result.log.toStdString();
    QList<UINT> order;
    for (const Posted& m : r.posted)
        if (order.isEmpty() || order.last() != m.message)
            order << m.message;
    const QList<UINT> stages{WM_ENCODE_ALBUM_STARTED, WM_COMPILE_STARTED, WM_COMPILE_DONE, WM_MKISO_SIZE,
                             WM_RUN_FINISHED};
    int at = 0;
    for (UINT m : order)
        if (at < stages.size() && m == stages[at])
            ++at;
    EXPECT_EQ(at, stages.size());
    EXPECT_TRUE(r.has(WM_ENCODE_FRAMES_DONE));
    EXPECT_TRUE(r.has(WM_IMAGE_WRITE_DONE));
    EXPECT_FALSE(r.has(WM_DVD_RUN_FAILED));
    EXPECT_EQ(QFileInfo(p.image()).size(), qint64(r.first(WM_MKISO_SIZE)->wParam) * 2048);
    EXPECT_FALSE(p.album->Get_bEncodeDirty());
    EXPECT_TRUE(result.log.contains("Encode album(photo) no. 1 start..."));
    EXPECT_TRUE(result.log.contains("multiplex subtitle finished successfully"));
    expectNothingLeft(p.project);
}

TEST(DvdRun, UnchangedAlbumsAreReusedAndChangedPhotosEncodedAgain)
{
    SmallProject p(2, 1);
    Recorder first;
    ASSERT_EQ(runProject(p.project, first).outcome, CDvdEncodeRun::Outcome::Finished);
    const QString stream = p.album->Get_strEncodeFileAllName() + ".mpg";
    const QDateTime encodedAt = QFileInfo(stream).lastModified();

    Recorder second;
    QFile::remove(p.image());
    RunResult r = runProject(p.project, second);
    ASSERT_EQ(r.outcome, CDvdEncodeRun::Outcome::Finished);
    EXPECT_TRUE(r.log.contains("Smart encoding for album(photo) no. 1"));
    EXPECT_FALSE(r.log.contains("Encode album(photo) no. 1 start..."));
    EXPECT_TRUE(QFileInfo(p.image()).size() > 0);
    EXPECT_EQ(QFileInfo(stream).lastModified(), encodedAt);

    // A photo changes on disk: the Burn button's check marks the album.
    QThread::msleep(20);
    QImage changed(500, 300, QImage::Format_RGB32);
    changed.fill(Qt::red);
    changed.save(p.album->GetDVDImage(0)->Get_strPathName(), "JPG");
    EXPECT_EQ(MarkChangedAlbumsEncodeDirty(p.project), 1);
    EXPECT_TRUE(p.album->Get_bEncodeDirty());
    Recorder third;
    r = runProject(p.project, third);
    ASSERT_EQ(r.outcome, CDvdEncodeRun::Outcome::Finished);
    EXPECT_TRUE(r.log.contains("Encode album(photo) no. 1 start..."));
    EXPECT_EQ(MarkChangedAlbumsEncodeDirty(p.project), 0);
}

TEST(DvdRun, CancelDuringTheAlbumEncodeStopsEverything)
{
    SmallProject p(2, 9); // 20 s: long enough to be caught encoding
    Recorder r;
    const RunResult result = runProject(p.project, r, [](const Recorder& rec) {
        return rec.has(WM_ENCODE_FRAMES_DONE);
    });
    EXPECT_EQ(result.outcome, CDvdEncodeRun::Outcome::Cancelled);
    EXPECT_FALSE(r.has(WM_COMPILE_STARTED));
    EXPECT_FALSE(r.has(WM_RUN_FINISHED));
    EXPECT_FALSE(r.has(WM_DVD_RUN_FAILED));
    EXPECT_TRUE(p.album->Get_bEncodeDirty());
    expectNothingLeft(p.project);
}

TEST(DvdRun, CancelDuringTheCompileKillsTheCompiler)
{
    SmallProject p(1, 1);
    FakeTools fake;
    fake.add("dvdauthor", "sleep 30");
    Recorder r;
    const RunResult result =
        runProject(p.project, r, [](const Recorder& rec) { return rec.has(WM_COMPILE_STARTED); });
    EXPECT_EQ(result.outcome, CDvdEncodeRun::Outcome::Cancelled);
    EXPECT_FALSE(r.has(WM_COMPILE_DONE));
    EXPECT_FALSE(r.has(WM_DVD_RUN_FAILED));
    expectNothingLeft(p.project);
}

TEST(DvdRun, CancelDuringTheImageStageLeavesNoImage)
{
    SmallProject p(1, 1);
    FakeTools fake;
    // The size run is real; the image run never sends its stream.
    fake.add("genisoimage", QStringLiteral("case \"$*\" in *-print-size*) exec %1 \"$@\";; esac\nsleep 30")
                                .arg(fake.real("genisoimage")));
    Recorder r;
    const RunResult result = runProject(p.project, r, [](const Recorder& rec) { return rec.has(WM_MKISO_SIZE); });
    EXPECT_EQ(result.outcome, CDvdEncodeRun::Outcome::Cancelled);
    EXPECT_FALSE(r.has(WM_RUN_FINISHED));
    EXPECT_FALSE(QFileInfo::exists(p.image()));
    EXPECT_TRUE(GetEncodeRunState().stageEvents[0].isSet());
    EXPECT_TRUE(GetEncodeRunState().stageEvents[1].isSet());
    expectNothingLeft(p.project);
}

TEST(DvdRun, AFailingCompilerIsReportedNotWaitedFor)
{
    SmallProject p(1, 1);
    FakeTools fake;
    fake.add("dvdauthor", "echo 'ERR:  no space left' >&2\nexit 1");
    Recorder r;
    const RunResult result = runProject(p.project, r);
    EXPECT_EQ(result.outcome, CDvdEncodeRun::Outcome::Failed);
    ASSERT_TRUE(r.has(WM_DVD_RUN_FAILED));
    EXPECT_EQ(r.first(WM_DVD_RUN_FAILED)->lParam, LPARAM(57498));
    EXPECT_EQ(r.first(WM_DVD_RUN_FAILED)->payload.toString(), LoadLangString(57498));
    EXPECT_FALSE(r.has(WM_RUN_FINISHED));
    EXPECT_TRUE(result.log.contains("dvd compiling failed"));
    expectNothingLeft(p.project);
}

TEST(DvdRun, AFailingAlbumEncodeEndsTheRunWithAMessage)
{
    SmallProject p(1, 1);
    FakeTools fake;
    fake.add("ffmpeg", "cat > /dev/null; exit 1");
    Recorder r;
    const RunResult result = runProject(p.project, r);
    EXPECT_EQ(result.outcome, CDvdEncodeRun::Outcome::Failed);
    ASSERT_TRUE(r.has(WM_DVD_RUN_FAILED));
    EXPECT_TRUE(r.first(WM_DVD_RUN_FAILED)->payload.toString().contains("Encoding album no. 1 failed"));
    EXPECT_FALSE(r.has(WM_COMPILE_STARTED));
    expectNothingLeft(p.project);
}
