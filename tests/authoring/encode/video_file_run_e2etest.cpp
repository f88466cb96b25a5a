// The video-file and Blu-ray run without its window, with the real tools:
// photo and video albums become files of the right length with the
// profile's sound, names never overwrite, an album without photos shows its
// placeholder over its music, a bad encoder name fails at once and stops
// everything, a cancel leaves nothing that looks finished, and two albums
// become one Blu-ray title that libbluray reads.

#include "VideoRunFixtures.h"

#include "authoring/encode/VideoFileRun.h"
#include "authoring/jobs/RunMessages.h"
#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDAlbumMovie.h"
#include "mediaplatform/encoding/CmdEncoder.h"
#include "mediaplatform/encoding/VideoFileOptions.h"
#include "platform/messages/MessageIds.h"
#include "support/BlurayRead.h"
#include "support/SmallFileSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace runtest;

namespace {

QJsonObject probe(const QString& path)
{
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-show_entries",
                                 "format=duration:format_tags=title:stream=codec_type,codec_name,sample_rate,"
                                 "channels,width,height,duration",
                                 "-of", "json", path},
                     &out);
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

QJsonObject streamOf(const QJsonObject& info, const QString& type)
{
    for (const auto& s : info.value("streams").toArray())
        if (s.toObject().value("codec_type").toString() == type)
            return s.toObject();
    return {};
}

class VideoRun : public ::testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(fifosBelow(v.project.Get_strTempFilePath()).isEmpty());
        EXPECT_TRUE(childProcesses().isEmpty()) << childProcesses().join(' ').toStdString();
        EXPECT_TRUE(videoGuardReleased());
    }

    // Runs to the end; cancelWhen (may be empty) is asked as messages come.
    CVideoFileRun::Outcome run(Recorder& recorder, CVideoFileRun& r,
                               const std::function<bool(const Recorder&)>& cancelWhen = {})
    {
        EXPECT_TRUE(r.Start(CPostTarget(&recorder)));
        bool cancelled = false;
        EXPECT_TRUE(pumpUntil(
            [&] {
                if (cancelWhen && !cancelled && cancelWhen(recorder)) {
                    r.Cancel();
                    cancelled = true;
                }
                return !r.IsRunning() && recorder.has(WM_VIDEO_ENCODE_DONE);
            },
            240000));
        r.Wait();
        return r.GetOutcome();
    }

    VideoProject v;
    ScriptedHandler handler;
    CDVDProject& project = v.project;
    CAVOutputProfile*& profile = v.profile;
    const QString& dir = v.dir;
    CDVDAlbumImage* addPhotoAlbum(const QString& name, int photos, int hold = 1)
    {
        return v.addPhotoAlbum(name, photos, hold);
    }
};

TEST_F(VideoRun, PhotoAlbumBecomesAFileOfItsLengthWithTheProfilesSoundAndNeverOverwrites)
{
    CDVDAlbumImage* album = addPhotoAlbum("a:b*?", 3);
    album->GetAlbumEffect().GetTitleRecord()->bEnabled = 1;
    album->GetAlbumEffect().GetTitleRecord()->nDuration = 2;
    album->GetAlbumEffect().GetCreditRecord()->bEnabled = 1;
    album->GetAlbumEffect().GetCreditRecord()->nDuration = 1;
    const double seconds = album->Get_nSlideshowLen(-1) + 2 + 1; // 6 s of photos, title, credits

    QStringList names;
    for (int pass = 0; pass < 3; ++pass) {
        Recorder recorder;
        CVideoFileRun r(project, handler);
        ASSERT_EQ(run(recorder, r), CVideoFileRun::Outcome::Finished) << r.GetFailure().detail.toStdString();
        ASSERT_EQ(r.GetOutputFiles().size(), 1);
        names << QFileInfo(r.GetOutputFiles().first()).fileName();
        EXPECT_TRUE(recorder.has(WM_ENCODE_ALBUM_STARTED));
        EXPECT_EQ(recorder.first(WM_VIDEO_ENCODE_DONE)->wParam, 1u);
        bool sized = false;
        for (const Posted& p : recorder.posted)
            sized = sized || (p.message == WM_VIDEO_ENCODE_PROGRESS && p.lParam > 0);
        EXPECT_TRUE(sized);

        const QJsonObject info = probe(r.GetOutputFiles().first());
        EXPECT_NEAR(info["format"].toObject()["duration"].toString().toDouble(), seconds, 1.0 / 25);
        EXPECT_EQ(info["format"].toObject()["tags"].toObject()["title"].toString(), "a:b*?");
        const QJsonObject audio = streamOf(info, "audio");
        EXPECT_EQ(audio["codec_name"].toString(), "aac");
        EXPECT_EQ(audio["sample_rate"].toString(), "44100");
        EXPECT_EQ(audio["channels"].toInt(), 1);
        const QJsonObject video = streamOf(info, "video");
        EXPECT_EQ(video["codec_name"].toString(), "h264");
        EXPECT_EQ(video["width"].toInt(), 320);
    }
    EXPECT_EQ(names, (QStringList{"a_b__.mp4", "a_b___0001.mp4", "a_b___0002.mp4"}));
    EXPECT_EQ(v.outputFiles().size(), 3); // nothing half-written beside them
}

// An NTSC project draws 30 pictures a second; the 25 a second file holds the
// album's length in pictures all the same (it held 16.08 s of 16 and the run
// refused it).
TEST_F(VideoRun, AnNtscProjectMakesAFileOfTheProfilesRateAndItsLength)
{
    project.GetOptionsData()->bPAL = 0;
    ASSERT_EQ(project.Get_nFramesPerSecond(), 30);
    CDVDAlbumImage* album = addPhotoAlbum("ntsc", 4, 3);
    const double seconds = album->Get_nSlideshowLen(-1);
    Recorder recorder;
    CVideoFileRun r(project, handler);
    ASSERT_EQ(run(recorder, r), CVideoFileRun::Outcome::Finished) << r.GetFailure().detail.toStdString();
    ASSERT_EQ(r.GetOutputFiles().size(), 1);
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-count_packets", "-select_streams", "v:0", "-show_entries",
                                 "stream=nb_read_packets,r_frame_rate", "-of", "csv=p=0", r.GetOutputFiles().first()},
                     &out);
    EXPECT_EQ(out.trimmed(), QStringLiteral("25/1,%1").arg(int(seconds * 25))) << seconds;
}

TEST_F(VideoRun, AnAlbumWithoutPhotosShowsItsPlaceholderOverItsMusic)
{
    addPhotoAlbum("Empty", 0);
    Recorder recorder;
    CVideoFileRun r(project, handler);
    ASSERT_EQ(run(recorder, r), CVideoFileRun::Outcome::Finished) << r.GetFailure().detail.toStdString();
    const QString file = r.GetOutputFiles().value(0);
    const QJsonObject info = probe(file);
    EXPECT_NEAR(info["format"].toObject()["duration"].toString().toDouble(), 15.0, 1.0 / 25);
    EXPECT_EQ(r.GetAlbumFrames(), 15 * 25);
    // The music plays under it: loud, not silence.
    QString out;
    qfutest::runTool("ffmpeg", {"-v", "info", "-i", file, "-af", "volumedetect", "-vn", "-f", "null", "-"}, &out);
    const int at = out.indexOf("max_volume:");
    ASSERT_GE(at, 0) << out.toStdString();
    EXPECT_GT(out.mid(at + 11).trimmed().section(' ', 0, 0).toDouble(), -40.0);
}

TEST_F(VideoRun, VideoAlbumGoesThroughItsTimeline)
{
    const QString clip = dir + "/clip.mp4";
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                          "testsrc2=size=320x180:rate=30:duration=1.5", "-f", "lavfi", "-i",
                                          "sine=duration=1.5", "-c:v", "libx264", "-preset", "ultrafast",
                                          "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", clip}),
              0);
    CDVDAlbumMovie* movie = project.AllocMovieAlbum(nullptr);
    movie->Set_strAlbumName("Clips");
    ASSERT_TRUE(movie->InsertVideoFile(clip, QString(), nullptr));
    ASSERT_TRUE(movie->InsertVideoFile(clip, QString(), nullptr));
    project.AddAlbum(movie);
    Recorder recorder;
    CVideoFileRun r(project, handler);
    ASSERT_EQ(run(recorder, r), CVideoFileRun::Outcome::Finished) << r.GetFailure().detail.toStdString();
    const QJsonObject info = probe(r.GetOutputFiles().value(0));
    EXPECT_NEAR(info["format"].toObject()["duration"].toString().toDouble(), 3.0, 1.0 / 25);
    EXPECT_EQ(streamOf(info, "video")["width"].toInt(), 320);
    EXPECT_EQ(streamOf(info, "audio")["sample_rate"].toString(), "44100");
}

// The size the window shows while an album is written is what its file
// holds: it grows with the album, not only once the album is done. The
// source is read at its own pace (-re), as a slow album would be, so that
// ffmpeg reports several times on the way; the whole file stays below the
// 256 KB pieces the MP4 muxer wrote in before, so an album this short stood
// at 0 KB to its end.
TEST_F(VideoRun, TheFileSizeGrowsWhileAnAlbumIsWritten)
{
    const QString clip = dir + "/slow.mp4";
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                          "testsrc=size=320x240:rate=25:duration=5", "-f", "lavfi", "-i",
                                          "sine=duration=5", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                                          "yuv420p", "-c:a", "aac", "-shortest", clip}),
              0);
    // Few bytes a second: the whole file stays below 256 KB.
    profile->GetParameter(CAVOutputProfile::ParamVideoBitRate)->strValue = "150";
    profile->GetParameter(CAVOutputProfile::ParamAudioBitRate)->strValue = "48";
    const QString output = dir + "/growing.mp4";
    const CFFMpegOpts options = videoenc::TimelineVideoFileOptions(
        *profile, {"-re", "-i", clip, "-filter_complex", "[0:v:0]null[v];[0:a:0]anull[a]"}, "Growing", output);
    Recorder recorder;
    qfu::ManualResetEvent done;
    CCmdEncoder encoder;
    encoder.SetDoneEvent(&done);
    encoder.SetProgressFrameRate(25);
    encoder.SetProgressInfo(CPostTarget(&recorder), WM_VIDEO_ENCODE_PROGRESS, CCmdEncoder::Progress::FfmpegTimeAndSize);
    ASSERT_TRUE(encoder.Open(options.ToCommand()));
    ASSERT_TRUE(pumpUntil([&] { return done.isSet(); }, 60000));
    encoder.Close();
    pumpUntil([] { return false; }, 200);
    ASSERT_TRUE(encoder.Result().succeeded()) << encoder.ErrorLines().join('\n').toStdString();
    const qint64 finalSize = QFileInfo(output).size();
    ASSERT_GT(finalSize, 0);
    ASSERT_LT(finalSize, 256 * 1024);
    // The reports before the last, in whole kilobytes as the window shows them.
    QList<qint64> shown;
    for (const Posted& p : recorder.posted)
        if (p.message == WM_VIDEO_ENCODE_PROGRESS)
            shown << qint64(p.lParam) / 1024;
    ASSERT_GE(shown.size(), 6);
    shown.removeLast();
    EXPECT_GT(shown.last(), 0) << "the file stood at 0 KB until the album was done";
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](qint64 kb) { return kb > 0; }), 2);
    for (int i = 1; i < shown.size(); ++i)
        EXPECT_GE(shown[i], shown[i - 1]);
}

TEST_F(VideoRun, ABadEncoderNameFailsTheAlbumAtOnceAndStopsEverything)
{
    addPhotoAlbum("First", 12, 3);
    addPhotoAlbum("Second", 1);
    profile->GetParameter(CAVOutputProfile::ParamVideoCodec)->strValue = "nosuchcodec";
    Recorder recorder;
    CVideoFileRun r(project, handler);
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(run(recorder, r), CVideoFileRun::Outcome::Failed);
    EXPECT_LT(timer.elapsed(), 30000);
    EXPECT_EQ(recorder.count(WM_ENCODE_ALBUM_STARTED), 1); // the second album never started
    EXPECT_EQ(recorder.first(WM_VIDEO_ENCODE_DONE)->wParam, 0u);
    const RunFailure failure = r.GetFailure();
    EXPECT_EQ(failure.message.stringId, 57601u);
    EXPECT_EQ(failure.message.args, QVariantList{"First"});
    EXPECT_TRUE(failure.close);
    EXPECT_TRUE(recorder.has(WM_DVD_RUN_FAILED));
    EXPECT_TRUE(failure.detail.contains("nosuchcodec")) << failure.detail.toStdString();
    EXPECT_TRUE(v.outputFiles().isEmpty());
}

// A photo that can no longer be read once the run has begun (a folder
// renamed, a drive unplugged) would leave its time black in the file: the
// album fails and names it instead of being called finished.
TEST_F(VideoRun, APhotoGoneDuringTheRunFailsItsAlbumAndNamesIt)
{
    CDVDAlbumImage* album = addPhotoAlbum("Garden", 3);
    const QString gone = album->GetDVDImage(1)->Get_strPathName();
    ASSERT_TRUE(QFile::remove(gone));
    Recorder recorder;
    CVideoFileRun r(project, handler);
    ASSERT_EQ(run(recorder, r), CVideoFileRun::Outcome::Failed);
    const RunFailure failure = r.GetFailure();
    EXPECT_EQ(failure.message.stringId, 62055u);
    EXPECT_EQ(failure.message.args, (QVariantList{"Garden", gone}));
    EXPECT_EQ(recorder.first(WM_VIDEO_ENCODE_DONE)->wParam, 0u);
    EXPECT_TRUE(v.outputFiles().isEmpty()) << v.outputFiles().join(' ').toStdString();
}

// An output folder whose disk fills up during an album: the user is told
// that the disk is full and what to do, and no part file is left.
TEST_F(VideoRun, AnOutputDiskThatFillsUpIsNamedAsFull)
{
    const QString disk = qfutest::SmallFileSystemFolder();
    if (disk.isEmpty()) {
        QFU_RUN_ON_SMALL_FILE_SYSTEM(256);
        return;
    }
    CDVDProject::GetAVOutputProfileManager().Set_strOutputPath(disk + "/out");
    addPhotoAlbum("Full", 6, 2);
    Recorder recorder;
    CVideoFileRun r(project, handler);
    ASSERT_EQ(run(recorder, r), CVideoFileRun::Outcome::Failed);
    const RunFailure failure = r.GetFailure();
    EXPECT_EQ(failure.message.stringId, 62056u) << failure.detail.toStdString();
    ASSERT_EQ(failure.message.args.size(), 2);
    EXPECT_EQ(failure.message.args[0].toString(), "Full");
    EXPECT_TRUE(failure.message.args[1].toString().startsWith(disk + "/out"))
        << failure.message.args[1].toString().toStdString();
    QStringList left;
    QDirIterator it(disk, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        left << it.next();
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

TEST_F(VideoRun, CancelDuringAnAlbumLeavesNothingThatLooksFinished)
{
    addPhotoAlbum("Long", 12, 3);
    addPhotoAlbum("Next", 1);
    Recorder recorder;
    CVideoFileRun r(project, handler);
    const auto outcome = run(recorder, r, [](const Recorder& rec) {
        for (const Posted& p : rec.posted)
            if (p.message == WM_VIDEO_ENCODE_PROGRESS && p.lParam > 0)
                return true;
        return false;
    });
    EXPECT_EQ(outcome, CVideoFileRun::Outcome::Cancelled);
    EXPECT_TRUE(r.GetFailure().message.isEmpty());
    EXPECT_FALSE(recorder.has(WM_DVD_RUN_FAILED));
    EXPECT_EQ(recorder.count(WM_ENCODE_ALBUM_STARTED), 1);
    EXPECT_TRUE(v.outputFiles().isEmpty()) << v.outputFiles().join(' ').toStdString();
}

TEST_F(VideoRun, TwoAlbumsMakeOneBlurayTitleAndTheirStreamsGo)
{
    project.SetEmOutputType(CDVDProject::OutputTypeBluRay);
    addPhotoAlbum("One", 2);
    addPhotoAlbum("Two", 1);
    Recorder recorder;
    CVideoFileRun r(project, handler);
    ASSERT_EQ(run(recorder, r), CVideoFileRun::Outcome::Finished) << r.GetFailure().detail.toStdString();
    const QString folder = CVideoFileRun::BlurayFolder(project);
    EXPECT_EQ(r.GetOutputFolder(), folder);
    // The folder is the user's, in the output folder: never in the hidden
    // work folder, which the next start removes.
    EXPECT_FALSE(folder.startsWith(project.Get_strTempFilePath())) << folder.toStdString();
    EXPECT_EQ(QFileInfo(folder).absolutePath(),
              QFileInfo(CDVDProject::GetAVOutputProfileManager().Get_strOutputPath() + "/x").absolutePath());
    EXPECT_TRUE(recorder.has(WM_BLURAY_FOLDER_PROGRESS));
    EXPECT_EQ(recorder.count(WM_ENCODE_STAGE_FRAMES), 2);
    EXPECT_TRUE(handler.asked.isEmpty()); // the run asks nothing

    const qfutest::BlurayTitle t = qfutest::ReadBlurayTitle(folder);
    ASSERT_TRUE(t.opened);
    EXPECT_TRUE(t.detected);
    EXPECT_EQ(t.titles, 1u);
    EXPECT_NEAR(t.seconds, 4.0 + 2.0, 0.1);
    EXPECT_EQ(t.clips, (QStringList{"00000", "00001"}));
    // A chapter at each album (no album is five minutes long).
    ASSERT_EQ(t.chapterStarts.size(), 2);
    EXPECT_EQ(t.chapterClips, (QList<unsigned>{0, 1}));
    EXPECT_NEAR(t.chapterStarts[1], t.clipStarts[1], 0.001);
    for (const QString& clip : t.clips) {
        int entries = 0;
        const QStringList problems = qfutest::CheckEntryPoints(folder + "/BDMV/CLIPINF/" + clip + ".clpi",
                                                               folder + "/BDMV/STREAM/" + clip + ".m2ts", &entries);
        EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
        EXPECT_GE(entries, 2);
        QString errors;
        EXPECT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-i", folder + "/BDMV/STREAM/" + clip + ".m2ts", "-f",
                                              "null", "-"},
                                   &errors),
                  0);
        EXPECT_TRUE(errors.trimmed().isEmpty()) << errors.toStdString();
    }
    QString info;
    EXPECT_EQ(qfutest::runTool("bd_info", {folder}, &info), 0);
    EXPECT_TRUE(info.contains(QRegularExpression("HDMV titles\\s*: 1"))) << info.toStdString();
    // The album streams and the meta file are gone.
    for (int i = 0; i < project.GetAlbumCount(); ++i)
        EXPECT_FALSE(QFileInfo::exists(project.GetAlbum(i)->Get_strEncodeFileAllName() + ".m2ts"));
    EXPECT_FALSE(QFileInfo::exists(project.Get_strTempFilePath() + "temp.meta"));
}

TEST_F(VideoRun, CancelledBlurayRunLeavesNoFolderAndNoStreams)
{
    project.SetEmOutputType(CDVDProject::OutputTypeBluRay);
    addPhotoAlbum("One", 1);
    addPhotoAlbum("Two", 6, 3);
    Recorder recorder;
    CVideoFileRun r(project, handler);
    const auto outcome = run(recorder, r, [](const Recorder& rec) { return rec.count(WM_ENCODE_ALBUM_STARTED) >= 2; });
    EXPECT_EQ(outcome, CVideoFileRun::Outcome::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(CVideoFileRun::BlurayFolder(project)));
    for (int i = 0; i < project.GetAlbumCount(); ++i)
        EXPECT_FALSE(QFileInfo::exists(project.GetAlbum(i)->Get_strEncodeFileAllName() + ".m2ts"));
}

TEST_F(VideoRun, AFailingBlurayFolderFailsTheRunAndTakesItsStreamsAway)
{
    project.SetEmOutputType(CDVDProject::OutputTypeBluRay);
    addPhotoAlbum("One", 1);
    // A file where the folder must go: the folder cannot be written.
    const QString folder = CVideoFileRun::BlurayFolder(project);
    QDir().mkpath(QFileInfo(folder).path());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();

    Recorder recorder;
    CVideoFileRun r(project, handler);
    ASSERT_EQ(run(recorder, r), CVideoFileRun::Outcome::Failed);
    EXPECT_EQ(recorder.first(WM_VIDEO_ENCODE_DONE)->wParam, 0u);
    ASSERT_TRUE(recorder.has(WM_DVD_RUN_FAILED));
    EXPECT_EQ(r.GetFailure().message.stringId, 57602u);
    EXPECT_FALSE(r.GetFailure().detail.isEmpty());
    EXPECT_TRUE(r.GetOutputFolder().isEmpty());
    EXPECT_FALSE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo::exists(project.GetAlbum(0)->Get_strEncodeFileAllName() + ".m2ts"));
    EXPECT_FALSE(QFileInfo::exists(project.Get_strTempFilePath() + "temp.meta"));
}

} // namespace
