// The DVD run without its window, with the real tools: what it posts, smart
// encoding of unchanged albums and re-encoding of changed photos, cancels in
// each stage (tools killed, no FIFO left, guard released) and a failing
// compiler reported instead of a hang, and albums side by side started
// once the first has drawn its first frame.

#include "RunFixtures.h"

#include "authoring/encode/AlbumEncode.h"
#include "authoring/encode/DvdEncodeRun.h"
#include "authoring/encode/IsoImageStage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "mediaplatform/encoding/Multiplex.h"
#include "mediaplatform/encoding/StreamCheck.h"
#include "authoring/encode/EncodedSources.h"
#include "platform/log/Log.h"
#include "platform/media/PhotoDecode.h"
#include "render/slideshow/FirstFrameClock.h"
#include "authoring/jobs/RunMessages.h"
#include "platform/messages/MessageIds.h"
#include "support/SmallFileSystem.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <dvdread/dvd_reader.h>
#include <dvdread/dvd_udf.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <cstring>

using namespace runtest;

namespace {

struct RunResult {
    CDvdEncodeRun::Outcome outcome;
    QString log;
    RunFailure failure;
    int saves = 0;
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
                     const std::function<bool(const Recorder&)>& cancelWhen = {}, int albumPieces = 0,
                     int parallelAlbums = 0, bool compileAhead = true)
{
    const QString logPath = qfutest::tempHome() + "/run.log";
    LogOpen(logPath);
    const qint64 from = QFileInfo(logPath).size();
    ScriptedHandler handler;
    CDvdEncodeRun run(project, handler);
    run.SetAlbumPieces(albumPieces);
    run.SetParallelAlbums(parallelAlbums);
    run.SetCompileAhead(compileAhead);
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
    // The run asks its handler and posts: it never makes a window.
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
    return {run.GetOutcome(), readFrom(logPath, from), run.GetFailure(), handler.saves.load()};
}

// How many descriptors of this process have path open.
int openCount(const QString& path)
{
    int n = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // Links to files and to FIFOs and pipes alike.
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        n += QFile::symLinkTarget(fds.filePath(fd)) == path ? 1 : 0;
    return n;
}

// Every file of the run's DVD-Video folder, by name.
QMap<QString, QByteArray> dvdFolderFiles(const CDVDProject& project)
{
    QMap<QString, QByteArray> files;
    const QDir dir(project.Get_strTempFilePath() + "DVD_Folder/VIDEO_TS");
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        files.insert(name, f.readAll());
    }
    return files;
}

void expectNothingLeft(const CDVDProject& project)
{
    EXPECT_TRUE(guardReleased());
    EXPECT_EQ(childProcesses(), QStringList());
    EXPECT_EQ(fifosBelow(project.Get_strTempFilePath()), QStringList());
}

// A DVD-Video folder "dvd" in dir of one PAL title of seconds, drawn by the
// lavfi source picture; empty when a tool failed.
QString makeDvdFolder(const QString& dir, const QString& picture, const QString& seconds)
{
    const QString mpg = dir + "/a.mpg";
    if (qfutest::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", picture, "-t", seconds, "-target", "pal-dvd",
                                    "-y", mpg})
        != 0)
        return QString();
    QFile xml(dir + "/dvd.xml");
    if (!xml.open(QIODevice::WriteOnly))
        return QString();
    xml.write("<dvdauthor><vmgm><menus><video format=\"pal\"/></menus></vmgm><titleset><titles>"
              "<video format=\"pal\"/><pgc><vob file=\""
              + QFile::encodeName(mpg) + "\"/></pgc></titles></titleset></dvdauthor>");
    xml.close();
    if (qfutest::runTool("dvdauthor", {"-o", dir + "/dvd", "-x", dir + "/dvd.xml"}) != 0)
        return QString();
    return dir + "/dvd";
}

// The image stage of a small project over a DVD folder, reporting to its
// recorder, with its own events.
struct IsoStage {
    Recorder recorder;
    qfu::ManualResetEvent cancel, isoDone, writerDone;
    IsoStageParams params;
    IsoStage(SmallProject& p, const QString& dvdFolder, long long capacitySectors)
    {
        params.project = &p.project;
        params.dvdFolder = dvdFolder;
        params.imageFile = p.image();
        params.graftListPath = p.dir + "/original.lst";
        params.fifoPath = p.dir + "/tarv_wmq_mkiso_pp";
        params.notifyWindow = CPostTarget(&recorder);
        params.cancelEvent = &cancel;
        params.isoDone = &isoDone;
        params.writerDone = &writerDone;
        params.capacitySectors = capacitySectors;
    }
    IsoStageResult run() { return RunIsoImageStage(params); }
};

} // namespace

TEST(DvdRun, PostsItsStagesInOrderAndMakesTheImage)
{
    SmallProject p(2, 1, true);
    SetOptionsText(p.project.GetOptionsData()->szVolumeLabel, "ROAD TEST");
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
    // The volume label is the image's volume id (one argument, blank and all).
    QString info;
    qfutest::runTool("isoinfo", {"-d", "-i", p.image()}, &info);
    EXPECT_TRUE(info.contains("Volume id: ROAD TEST")) << info.toStdString();
    EXPECT_FALSE(p.album->Get_bEncodeDirty());
    // The project is saved once after its one encoded album.
    EXPECT_EQ(result.saves, 1);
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

TEST(DvdRun, AnAlbumInPiecesMakesItsImageAndIsReusedWhenUnchanged)
{
    SmallProject p(6, 1, true);
    Recorder first;
    const RunResult r = runProject(p.project, first, {}, 3);
    ASSERT_EQ(r.outcome, CDvdEncodeRun::Outcome::Finished) << r.log.toStdString();
    EXPECT_TRUE(r.log.contains("Album encode in 3 pieces"));
    EXPECT_TRUE(r.log.contains("multiplex subtitle finished successfully"));
    EXPECT_TRUE(QFileInfo(p.image()).size() > 0);
    // Progress reached the album's frames over all pieces.
    int last = 0;
    for (const Posted& m : first.posted)
        if (m.message == WM_ENCODE_FRAMES_DONE)
            last = std::max(last, int(m.wParam));
    EXPECT_EQ(unsigned(last), CDvdEncodeRun::TotalFrames(p.project));
    expectNothingLeft(p.project);

    Recorder second;
    QFile::remove(p.image());
    const RunResult again = runProject(p.project, second, {}, 3);
    ASSERT_EQ(again.outcome, CDvdEncodeRun::Outcome::Finished);
    EXPECT_TRUE(again.log.contains("Smart encoding for album(photo) no. 1"));
}

// Albums encoded side by side: the second starts once the first has drawn
// its first frame, so that frame does not share the processors with the
// second album's first photos; then both are whole on the disc.
TEST(DvdRun, TheNextAlbumStartsOnceTheFirstHasDrawnItsFirstFrame)
{
    SmallProject p(4, 1);
    const QString otherDir = qfutest::freshDir("second");
    CDVDAlbumImage* second = p.project.AllocImageAlbum(nullptr);
    second->Set_nOneDuration(-1, 1);
    second->Set_nTwoDuration(-1, 1);
    for (int i = 0; i < 4; ++i)
        second->AddDVDImage(new CDVDImage(second, writePhoto(otherDir, i)));
    p.project.AddAlbum(second);
    std::mutex lock;
    QStringList readBeforeFirstFrame, readAfter;
    SetPhotoReadObserver([&](const QString& path) {
        const bool drawn = slideshow::FirstFrameFinishedNs() != 0;
        std::lock_guard<std::mutex> guard(lock);
        (drawn ? readAfter : readBeforeFirstFrame) << path;
    });
    slideshow::ResetFirstFrameClock();
    Recorder r;
    const RunResult result = runProject(p.project, r, {}, 2, 2);
    SetPhotoReadObserver({});
    ASSERT_EQ(result.outcome, CDvdEncodeRun::Outcome::Finished) << result.log.toStdString();
    EXPECT_TRUE(readBeforeFirstFrame.contains(p.album->GetDVDImage(0)->Get_strPathName()));
    for (const QString& path : readBeforeFirstFrame)
        EXPECT_FALSE(path.startsWith(otherDir)) << path.toStdString() << " read before the first frame";
    EXPECT_TRUE(readAfter.contains(second->GetDVDImage(0)->Get_strPathName()))
        << readAfter.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(result.log.contains("Encode album(photo) no. 2 finished successfully."));
    expectNothingLeft(p.project);
}

// The folder is compiled while the last album is multiplexed, dvdauthor
// reading its stream through a FIFO as it is written: the folder is the one
// compiled after the album from its finished stream, byte for byte. When the
// stream was made anew (its first multiplex failed), the folder is compiled
// again from the streams, and is that same folder too.
TEST(DvdRun, TheFolderCompiledBesideTheLastAlbumIsTheOneCompiledAfterIt)
{
    struct Case {
        const char* name;
        int albums;
        bool failingFirstMultiplex;
        const char* logged;
    };
    const Case cases[] = {
        {"one album", 1, false, "The DVD folder was compiled while the last album was multiplexed."},
        {"two albums side by side", 2, false, "The DVD folder was compiled while the last album was multiplexed."},
        {"a stream made anew", 1, true, "The DVD folder is compiled again from the streams"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallProject p(6, 1);
        QStringList parts{p.album->Get_strEncodeFileAllName() + ".mpg.part"};
        if (c.albums == 2) {
            CDVDAlbumImage* second = p.project.AllocImageAlbum(nullptr);
            second->Set_nOneDuration(-1, 1);
            second->Set_nTwoDuration(-1, 1);
            for (int i = 0; i < 4; ++i)
                second->AddDVDImage(new CDVDImage(second, writePhoto(p.dir, 10 + i)));
            p.project.AddAlbum(second);
            parts << second->Get_strEncodeFileAllName() + ".mpg.part";
        }
        // The run compiles beside the album that is left once the others
        // are done. On a busy machine the albums may all end in one moment
        // and leave none to compile beside, which is sound but not what is
        // tested: the last multiplex to end holds its stream open (after
        // the whole of it went out) until the compile has it open too.
        std::atomic<int> multiplexesEnded{0};
        if (!c.failingFirstMultiplex)
            CMultiplex::SetPipeMultiplexerForTests([&](const dvdenc::RemuxJob& job, qfu::ManualResetEvent* cancel,
                                                       QString* error) {
                if (!dvdenc::RemuxIntoProgramStream(job, cancel, error))
                    return false;
                if (++multiplexesEnded < c.albums)
                    return true;
                QElapsedTimer clock;
                clock.start();
                const auto compileHasIt = [&parts] {
                    return std::any_of(parts.begin(), parts.end(),
                                       [](const QString& part) { return openCount(part) >= 2; });
                };
                while (!compileHasIt() && clock.elapsed() < 20000 && !(cancel && cancel->isSet()))
                    QThread::msleep(2);
                return true;
            });
        if (c.failingFirstMultiplex)
            CMultiplex::SetPipeMultiplexerForTests([&p](const dvdenc::RemuxJob& job, qfu::ManualResetEvent* cancel,
                                                        QString* error) {
                // Some of a stream, then a failure once dvdauthor's feed has
                // the stream open beside its writer: the album multiplexes
                // again into a new file.
                QByteArray buffer(65536, '\0');
                std::int64_t got = 0;
                job.video->read(buffer.data(), buffer.size(), &got, cancel);
                job.output->write(buffer.constData(), got, cancel);
                const QString part = p.album->Get_strEncodeFileAllName() + ".mpg.part";
                QElapsedTimer clock;
                clock.start();
                while (openCount(part) < 2 && clock.elapsed() < 20000)
                    QThread::msleep(2);
                *error = QStringLiteral("the stand-in multiplexer fails");
                return false;
            });
        Recorder ahead;
        const RunResult beside = runProject(p.project, ahead, {}, 2, 2);
        CMultiplex::SetPipeMultiplexerForTests({});
        ASSERT_EQ(beside.outcome, CDvdEncodeRun::Outcome::Finished) << beside.log.toStdString();
        EXPECT_TRUE(beside.log.contains(c.logged)) << beside.log.toStdString();
        EXPECT_TRUE(ahead.has(WM_COMPILE_DONE));
        EXPECT_GT(QFileInfo(p.image()).size(), 0);
        expectNothingLeft(p.project);
        const QMap<QString, QByteArray> besideFiles = dvdFolderFiles(p.project);

        // The same streams (reused), compiled after the albums.
        QFile::remove(p.image());
        Recorder after;
        const RunResult afterwards = runProject(p.project, after, {}, 2, 2, false);
        ASSERT_EQ(afterwards.outcome, CDvdEncodeRun::Outcome::Finished) << afterwards.log.toStdString();
        EXPECT_FALSE(afterwards.log.contains("Encode album(photo) no. 1 start..."));
        const QMap<QString, QByteArray> afterFiles = dvdFolderFiles(p.project);
        EXPECT_EQ(besideFiles.keys(), afterFiles.keys());
        EXPECT_GE(besideFiles.size(), 4);
        for (auto it = afterFiles.begin(); it != afterFiles.end(); ++it)
            EXPECT_TRUE(besideFiles.value(it.key()) == it.value()) << it.key().toStdString() << " differs";
    }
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
    expectNothingLeft(p.project);
}

// Writing an image file, the image stage starts genisoimage's image run
// beside its size run. When the size run then fails, or the image is larger
// than the disc, the image run already started (blocked on its full stream)
// is stopped: the stage ends at once, with the size run's reason, and leaves
// neither the image nor the stream behind.
TEST(DvdRun, AnImageRunStartedBesideTheSizeRunIsStoppedWhenTheSizeRefuses)
{
    // A DVD folder of one second, larger than the stream's pipe can hold.
    const QString dvd = makeDvdFolder(qfutest::freshDir("isostage"), "testsrc=size=720x576:rate=25,noise=alls=30", "1");
    ASSERT_FALSE(dvd.isEmpty());

    const struct {
        const char* name;
        bool sizeRunFails;
        long long capacitySectors;
        const char* detail;
        UINT stringId; // 0: the reason itself is the message
    } cases[] = {
        {"the size run fails", true, kDefaultDiscCapacitySectors, "the image size run failed", 0},
        {"the image is larger than the disc", false, 16, "the disc holds", IDS_DISC_TOO_SMALL},
    };
    for (const auto& c : cases) {
        SmallProject p(1, 1);
        FakeTools fake;
        if (c.sizeRunFails) {
            fake.add("genisoimage", QStringLiteral("case \" $* \" in *\" -print-size \"*) echo 'no size' >&2; exit 3;; "
                                                   "esac\nexec \"%1\" \"$@\"")
                                        .arg(fake.real("genisoimage")));
        }
        IsoStage stage(p, dvd, c.capacitySectors);
        QElapsedTimer clock;
        clock.start();
        const IsoStageResult result = stage.run();
        EXPECT_LT(clock.elapsed(), 10000) << c.name << ": the image run was waited for";
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_FALSE(result.cancelled) << c.name;
        EXPECT_TRUE(result.detail.contains(c.detail)) << c.name << ": " << result.detail.toStdString();
        if (c.stringId) {
            EXPECT_EQ(result.failure.stringId, c.stringId) << c.name;
        }
        EXPECT_TRUE(stage.isoDone.isSet() && stage.writerDone.isSet()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(p.image())) << c.name;
        EXPECT_FALSE(QFileInfo::exists(stage.params.fifoPath)) << c.name;
        EXPECT_FALSE(stage.recorder.has(WM_MKISO_SIZE)) << c.name;
    }
}

// The original photos saved on the disc keep their names in the disc's UDF
// file system, also where the user's locale is not installed (the C locale
// here): "Müller Ärger.jpg" was stored as "MÃ¼ller Ã\x84rger.jpg". Read back
// with libdvdread, which matches UDF names in Latin-1.
TEST(DvdRun, OriginalPhotosKeepTheirNamesOnTheDisc)
{
    struct CLocale {
        QByteArray old = qgetenv("LC_ALL");
        CLocale() { qputenv("LC_ALL", "C"); }
        ~CLocale() { old.isNull() ? qunsetenv("LC_ALL") : qputenv("LC_ALL", old); }
    } cLocale;
    const QString folder = makeDvdFolder(qfutest::freshDir("originals"), "testsrc=size=720x576:rate=25", "0.2");
    ASSERT_FALSE(folder.isEmpty());

    SmallProject p(1, 1);
    const QString odd = p.dir + QStringLiteral("/M\u00fcller \u00c4rger.jpg");
    ASSERT_TRUE(QFile::copy(p.album->GetDVDImage(0)->Get_strPathName(), odd));
    p.album->AddDVDImage(new CDVDImage(p.album, odd));
    p.project.GetOptionsData()->bSaveOriginalImages = 1;
    IsoStage stage(p, folder, kDefaultDiscCapacitySectors);
    const IsoStageResult result = stage.run();
    ASSERT_TRUE(result.ok) << result.detail.toStdString();

    dvd_logger_cb quiet = {[](void*, dvd_logger_level_t, const char*, va_list) {}};
    dvd_reader_t* dvd = DVDOpen2(nullptr, &quiet, QFile::encodeName(p.image()).constData());
    ASSERT_NE(dvd, nullptr);
    uint32_t size = 0;
    EXPECT_NE(UDFFindFile(dvd, "/PHOTO FILES/album_01/0002_M\xfcller \xc4rger.jpg", &size), 0u);
    EXPECT_EQ(qint64(size), QFileInfo(odd).size());
    EXPECT_NE(UDFFindFile(dvd, "/PHOTO FILES/album_01/0001_photo0.jpg", &size), 0u);
    DVDClose(dvd);
}

// A disc holds 99 titles, one an album: a project of 100 albums is refused
// at once, naming the limit, before any album is encoded.
TEST(DvdRun, MoreAlbumsThanADiscHasTitlesAreRefusedBeforeEncoding)
{
    SmallProject p(1, 1);
    for (int i = 1; i < 100; ++i) {
        CDVDAlbumImage* album = p.project.AllocImageAlbum(nullptr);
        album->AddDVDImage(new CDVDImage(album, p.album->GetDVDImage(0)->Get_strPathName()));
        p.project.AddAlbum(album);
    }
    ASSERT_EQ(p.project.GetAlbumCount(), 100);
    Recorder r;
    const RunResult result = runProject(p.project, r);
    EXPECT_EQ(result.outcome, CDvdEncodeRun::Outcome::Failed);
    EXPECT_EQ(result.failure.message.stringId, 62001u);
    EXPECT_EQ(result.failure.message.args, (QVariantList{99, 100}));
    EXPECT_TRUE(result.failure.detail.contains("at most 99 titles")) << result.failure.detail.toStdString();
    EXPECT_FALSE(r.has(WM_ENCODE_STAGE_FRAMES));
    EXPECT_FALSE(result.log.contains("Album encode")) << "nothing was encoded";
    EXPECT_FALSE(QFileInfo::exists(p.image()));
    expectNothingLeft(p.project);
}

TEST(DvdRun, FailingToolsAreReportedNotWaitedFor)
{
    const struct {
        const char* tool;
        const char* script;
        UINT stringId;     // the message's string id
        const char* text;  // part of the message's value or of the detail
        const char* log;   // a line of the log
        UINT notReached;   // a stage that must not start
    } cases[] = {
        {"dvdauthor", "echo 'ERR:  no space left' >&2\nexit 1", 57498, "no space left", "dvd compiling failed",
         WM_COMPILE_DONE},
        {"ffmpeg", "cat > /dev/null; exit 1", 57497, "Encoding album no. 1 failed", "Album encode failed",
         WM_COMPILE_STARTED},
    };
    for (const auto& c : cases) {
        SmallProject p(1, 1);
        FakeTools fake;
        fake.add(c.tool, c.script);
        Recorder r;
        const RunResult result = runProject(p.project, r);
        EXPECT_EQ(result.outcome, CDvdEncodeRun::Outcome::Failed) << c.tool;
        ASSERT_TRUE(r.has(WM_DVD_RUN_FAILED)) << c.tool;
        EXPECT_EQ(r.first(WM_DVD_RUN_FAILED)->lParam, LPARAM(c.stringId)) << c.tool;
        const RunFailure f = r.first(WM_DVD_RUN_FAILED)->payload.value<RunFailure>();
        EXPECT_EQ(f.message.stringId, c.stringId) << c.tool;
        EXPECT_TRUE(f.detail.contains(c.text) || f.message.args.value(0).toString().contains(c.text))
            << c.tool << ": " << f.detail.toStdString();
        EXPECT_EQ(result.failure.message.stringId, c.stringId) << c.tool;
        EXPECT_TRUE(result.log.contains(c.log)) << c.tool;
        EXPECT_FALSE(r.has(c.notReached)) << c.tool;
        EXPECT_FALSE(r.has(WM_RUN_FINISHED)) << c.tool;
        expectNothingLeft(p.project);
    }
}

// The disk that takes the image fills while the image is written (the
// space was there when the image began; then something else took it): the
// run's message names the cause as the system gave it, not the image tool's
// broken pipe, and no part of the image is left.
TEST(DvdRun, ADiskThatFillsWhileTheImageIsWrittenNamesTheCause)
{
    const QString disk = qfutest::SmallFileSystemFolder();
    if (disk.isEmpty()) {
        QFU_RUN_ON_SMALL_FILE_SYSTEM(16 * 1024);
        return;
    }
    SmallProject p(1, 1);
    SetOptionsText(p.project.GetOptionsData()->szImageFile, disk + "/out.iso");
    // The image run waits until the run has the image file open on that
    // disk (after the space was checked); then the disk fills up to a few
    // KiB, so the image's write that fills it is cut short before one fails
    // outright.
    FakeTools fake;
    fake.add("genisoimage",
             QStringLiteral("case \" $* \" in *\" -print-size \"*) ;; *)\n"
                            "  until ls -l /proc/$PPID/fd 2>/dev/null | grep -q -- \"-> %1/\"; do sleep 0.01; done\n"
                            "  dd if=/dev/zero of=\"%1/filler\" bs=64k 2>/dev/null; truncate -s -10000 \"%1/filler\" ;;\n"
                            "esac\nexec \"%2\" \"$@\"")
                 .arg(disk, fake.real("genisoimage")));
    Recorder r;
    const RunResult result = runProject(p.project, r);
    EXPECT_EQ(result.outcome, CDvdEncodeRun::Outcome::Failed);
    ASSERT_TRUE(r.has(WM_DVD_RUN_FAILED));
    const RunFailure f = r.first(WM_DVD_RUN_FAILED)->payload.value<RunFailure>();
    const QString shown = f.detail + " " + f.message.literal + " " + f.message.args.value(0).toString();
    EXPECT_TRUE(shown.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Unknown error")) << shown.toStdString();
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{"filler"});
    expectNothingLeft(p.project);
}

// An image file on a disk too small for it is refused before a byte is
// written, in words the user's language has and that say what to do; an
// older image of that name stays as it was.
TEST(DvdRun, AnImageItsDiskCannotHoldIsToldInTheUsersWords)
{
    const QString disk = qfutest::SmallFileSystemFolder();
    if (disk.isEmpty()) {
        QFU_RUN_ON_SMALL_FILE_SYSTEM(512);
        return;
    }
    SmallProject p(1, 1);
    const QString image = disk + "/out.iso";
    {
        QFile older(image);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older image");
    }
    SetOptionsText(p.project.GetOptionsData()->szImageFile, image);
    Recorder r;
    const RunResult result = runProject(p.project, r);
    EXPECT_EQ(result.outcome, CDvdEncodeRun::Outcome::Failed);
    ASSERT_TRUE(r.has(WM_DVD_RUN_FAILED));
    const RunFailure f = r.first(WM_DVD_RUN_FAILED)->payload.value<RunFailure>();
    EXPECT_EQ(f.message.stringId, 62054u) << f.detail.toStdString();
    ASSERT_EQ(f.message.args.size(), 3);
    EXPECT_EQ(f.message.args[0].toString(), image);
    EXPECT_GT(f.message.args[1].toInt(), f.message.args[2].toInt());
    EXPECT_LT(f.message.args[2].toInt(), 1);
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{"out.iso"});
    EXPECT_EQ(readFrom(image, 0), "older image");
    expectNothingLeft(p.project);
}

// A work folder on a disk without the room the disc needs: the run asks
// before any album is encoded (Cancel ends it with nothing made), and when
// the user goes on and the disk fills, the failure names the full disk.
TEST(DvdRun, AWorkFolderWithoutRoomIsToldBeforeAnyWorkAndAFullDiskNamed)
{
    const QString disk = qfutest::SmallFileSystemFolder();
    if (disk.isEmpty()) {
        QFU_RUN_ON_SMALL_FILE_SYSTEM(384);
        return;
    }
    SmallProject p(1, 2);
    p.project.Put_strTempFilePathBase(disk + "/work");
    const QString logPath = qfutest::tempHome() + "/room.log";
    LogOpen(logPath);
    {
        ScriptedHandler handler;
        handler.answers = {IDCANCEL};
        Recorder r;
        CDvdEncodeRun run(p.project, handler);
        ASSERT_TRUE(run.Start(CPostTarget(&r)));
        ASSERT_TRUE(pumpUntil([&] { return !run.IsRunning(); }));
        run.Wait();
        EXPECT_EQ(run.GetOutcome(), CDvdEncodeRun::Outcome::Cancelled);
        ASSERT_EQ(handler.asked.size(), 1);
        EXPECT_EQ(handler.asked[0].first.stringId, 62037u);
        EXPECT_EQ(handler.asked[0].first.args.value(0).toString(), p.project.Get_strTempFilePath());
        EXPECT_FALSE(r.has(WM_ENCODE_ALBUM_STARTED));
    }
    EXPECT_FALSE(readFrom(logPath, 0).contains("Encode album(photo) no. 1 start..."));

    Recorder r;
    const RunResult gone = runProject(p.project, r); // the scripted handler answers OK
    EXPECT_EQ(gone.outcome, CDvdEncodeRun::Outcome::Failed);
    ASSERT_TRUE(r.has(WM_DVD_RUN_FAILED));
    const RunFailure f = r.first(WM_DVD_RUN_FAILED)->payload.value<RunFailure>();
    EXPECT_TRUE(f.detail.contains("is full")) << f.detail.toStdString();
    EXPECT_TRUE(f.detail.contains(p.project.Get_strTempFilePath())) << f.detail.toStdString();
    expectNothingLeft(p.project);
}

namespace {

// A video album of one generated clip, alone in a project.
struct ClipProject {
    QString dir = qfutest::freshDir("clip");
    CDVDProject project;
    CDVDAlbumMovie* album = nullptr;
    ClipProject()
    {
        EXPECT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                              "testsrc2=size=320x240:rate=25:duration=1", "-f", "lavfi", "-i",
                                              "sine=duration=1", "-c:v", "libx264", "-preset", "ultrafast", "-c:a",
                                              "aac", "-shortest", dir + "/clip.mp4"}),
                  0);
        project.NewProject();
        album = project.AllocMovieAlbum(nullptr);
        EXPECT_NE(album->InsertVideoFile(dir + "/clip.mp4", QString(), nullptr), nullptr);
        project.AddAlbum(album);
    }
};

} // namespace

TEST(VideoAlbumEncode, AMultiplexThatFailsIsRetriedEvenWhenItLeftAFile)
{
    ClipProject p;
    FakeTools fake;
    // The first multiplexer writes half a stream and fails; mplex works.
    fake.add("ffmpeg", QStringLiteral("case \"$*\" in *+genpts*) for a; do last=\"$a\"; done\n"
                                      "  head -c 4096 /dev/urandom > \"$last\"; exit 1;; esac\nexec %1 \"$@\"")
                           .arg(fake.real("ffmpeg")));
    AlbumEncodeContext ctx;
    int written = 0;
    EXPECT_EQ(EncodeVideoAlbumForDvd(p.album, &written, ctx), 1) << ctx.failureText.toStdString();
    EXPECT_EQ(written, 1);
    QString why;
    EXPECT_TRUE(dvdenc::CheckAlbumStream(dvdenc::ProbeProgramStream(p.album->Get_strEncodeFileAllName() + ".mpg"),
                                         25, false, &why))
        << why.toStdString();

    // Both fail: the album fails, and no half-written stream is left.
    fake.add("mplex", "exit 1");
    ctx = AlbumEncodeContext();
    EXPECT_EQ(EncodeVideoAlbumForDvd(p.album, &written, ctx), 0);
    EXPECT_EQ(written, 0);
    EXPECT_TRUE(ctx.failureText.startsWith("Error while mplex file : ")) << ctx.failureText.toStdString();
    EXPECT_FALSE(QFileInfo::exists(p.album->Get_strEncodeFileAllName() + ".mpg"));
}
