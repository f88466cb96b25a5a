// The encoding tools with the real programs on tiny media: multiplexing
// (ffmpeg and the mplex retry), the stream check, the subpicture
// multiplexer, the DVD compiler, the ISO size and the image written through
// a FIFO, and the video album timeline.

#include "mediaplatform/encoding/TimelineProject.h"
#include "mediaplatform/encoding/CmdEncoder.h"
#include "mediaplatform/encoding/DVDCompile.h"
#include "mediaplatform/encoding/DvdToolOptions.h"
#include "mediaplatform/encoding/IsoSize.h"
#include "mediaplatform/encoding/Multiplex.h"
#include "mediaplatform/encoding/StreamCheck.h"
#include "mediaplatform/encoding/SubpictureMux.h"
#include "platform/messages/MessageIds.h"
#include "platform/sync/ByteQueue.h"
#include "platform/sync/ManualResetEvent.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace dvdenc;

namespace {

// Collects the messages posted to it.
class Receiver : public CMessageReceiver<QObject> {
public:
    QList<QPair<UINT, WPARAM>> got;
    bool event(QEvent* e) override
    {
        if (e->type() == CMessageEvent::eventType()) {
            auto* m = static_cast<CMessageEvent*>(e);
            got << qMakePair(m->message(), m->wParam());
            return true;
        }
        return QObject::event(e);
    }
    QList<WPARAM> values(UINT message) const
    {
        QList<WPARAM> v;
        for (const auto& p : got)
            if (p.first == message)
                v << p.second;
        return v;
    }
};

struct Media {
    QString dir, m2v, ac3;
};

// 50 PAL frames and 2 s of AC-3, made once per process.
const Media& media()
{
    static Media m = [] {
        Media r;
        r.dir = qfutest::freshDir("media");
        r.m2v = r.dir + "/v.m2v";
        r.ac3 = r.dir + "/a.ac3";
        DvdVideoFormat f;
        QStringList args{"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=720x576:rate=25", "-frames:v", "50"};
        args << Mpeg2EncoderSettings(f, PlanKeyFrames({0}, 50, 10, 15)) << "-f" << "mpeg2video" << r.m2v;
        EXPECT_EQ(qfutest::runTool("ffmpeg", args), 0);
        EXPECT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                              "sine=frequency=440:sample_rate=48000:duration=2", "-ac", "2", "-c:a",
                                              "ac3", "-b:a", "192k", r.ac3}),
                  0);
        return r;
    }();
    return m;
}

// A program stream of the media, made by the first multiplexer.
QString muxed(const QString& dir)
{
    const QString out = dir + "/album.mpg";
    CMultiplex mux;
    EXPECT_EQ(mux.Multiplex(out, media().m2v, media().ac3, 0, nullptr, 0), 0) << mux.LastError().toStdString();
    return out;
}

} // namespace

// Versions 0 and 1 of Multiplex, and 2: MultiplexFiles (inside the program,
// which posts no progress).
TEST(Multiplex, EveryMultiplexerMakesACompleteDvdStream)
{
    const QString dir = qfutest::freshDir("mux");
    for (int version : {0, 1, 2}) {
        const QString out = dir + QStringLiteral("/v%1.mpg").arg(version);
        Receiver r;
        CMultiplex mux;
        mux.SetMessageNotify(WM_COMPILE_PROGRESS, CPostTarget(&r));
        mux.SetExpectedFrames(50);
        const int result = version < 2 ? mux.Multiplex(out, media().m2v, media().ac3, 0, nullptr, version)
                                       : mux.MultiplexFiles(out, media().m2v, media().ac3, 0, nullptr);
        ASSERT_EQ(result, 0) << version << mux.LastError().toStdString();
        const ProgramStreamInfo info = ProbeProgramStream(out);
        EXPECT_EQ(info.formatName, "mpeg") << version;
        EXPECT_EQ(info.videoCodec, "mpeg2video");
        EXPECT_EQ(info.videoFrames, 50);
        EXPECT_EQ(info.audioCodec, "ac3");
        EXPECT_EQ(info.audioRate, 48000);
        EXPECT_EQ(info.audioChannels, 2);
        EXPECT_EQ(info.darNum * 3, info.darDen * 4);
        QString why;
        EXPECT_TRUE(CheckAlbumStream(info, 50, false, &why)) << why.toStdString();
        QCoreApplication::processEvents();
        if (version < 2) {
            EXPECT_EQ(r.values(WM_COMPILE_PROGRESS).value(r.values(WM_COMPILE_PROGRESS).size() - 1), WPARAM(10000));
        }
    }
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 3) << "no temporary file is left";
}

TEST(Multiplex, AFailedMultiplexLeavesNoOutput)
{
    const QString dir = qfutest::freshDir("muxfail");
    const QString garbage = dir + "/garbage.m2v";
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100000, '\x5a'));
    f.close();
    const QString out = dir + "/out.mpg";
    CMultiplex mux;
    EXPECT_EQ(mux.Multiplex(out, dir + "/missing.m2v", media().ac3, 0, nullptr, 0), -1);
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_EQ(mux.Multiplex(out, garbage, media().ac3, 0, nullptr, 1), -1);
    EXPECT_FALSE(QFileInfo::exists(out));
    qfu::ManualResetEvent cancelled(true);
    EXPECT_EQ(mux.Multiplex(out, media().m2v, media().ac3, 0, &cancelled, 0), -1);
    EXPECT_FALSE(QFileInfo::exists(out));
    // Inside the program: a missing or unreadable input, or a cancel, leaves
    // neither the output nor its temporary file.
    const struct {
        QString video, audio;
        qfu::ManualResetEvent* cancel;
    } failing[] = {
        {dir + "/missing.m2v", media().ac3, nullptr},
        {garbage, media().ac3, nullptr},
        {media().m2v, dir + "/missing.ac3", nullptr},
        {media().m2v, garbage, nullptr},
        {media().m2v, media().ac3, &cancelled},
    };
    for (const auto& c : failing) {
        EXPECT_EQ(mux.MultiplexFiles(out, c.video, c.audio, 0, c.cancel), -1) << c.video.toStdString();
        EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"garbage.m2v"});
    }
}

TEST(StreamCheck, MissingPicturesOrMissingVideoFailTheCheck)
{
    const QString dir = qfutest::freshDir("check");
    const ProgramStreamInfo info = ProbeProgramStream(muxed(dir));
    QString why;
    EXPECT_FALSE(CheckAlbumStream(info, 75, false, &why));
    EXPECT_TRUE(why.contains("50 pictures")) << why.toStdString();
    EXPECT_FALSE(CheckAlbumStream(info, 50, true, &why));
    EXPECT_TRUE(why.contains("subpicture"));

    // A stream with sound only: the video never arrived.
    const QString soundOnly = dir + "/sound.mpg";
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-i", media().ac3, "-c", "copy", "-f", "dvd", soundOnly}),
              0);
    EXPECT_FALSE(CheckAlbumStream(ProbeProgramStream(soundOnly), 50, false, &why));
    EXPECT_EQ(why, "the stream has no video");
    EXPECT_FALSE(ProbeProgramStream(dir + "/none.mpg").opened);
}

// From queue to queue: the video written into one queue as the multiplexer
// reads it, the program stream read back from the other as it is written.
// The probe sees what it sees in the file, the copy is the file byte for
// byte, and a stop ends the read with the copy marked incomplete.
TEST(StreamCheck, AStreamReadFromAQueueIsProbedAndCopiedWhole)
{
    const QString dir = qfutest::freshDir("pipecheck");
    const QString reference = muxed(dir);
    QFile m2v(media().m2v);
    ASSERT_TRUE(m2v.open(QIODevice::ReadOnly));
    const QByteArray video = m2v.readAll();
    for (bool stopEarly : {false, true}) {
        SCOPED_TRACE(stopEarly ? "stopped" : "whole");
        // Smaller than the streams: writer and reader take turns.
        qfu::ByteQueue in(64 * 1024), out(64 * 1024);
        qfu::ManualResetEvent stop;
        int muxResult = 0;
        std::thread muxer([&] {
            CMultiplex mux;
            muxResult = mux.MultiplexQueues(out, in, media().ac3, 0, &stop);
        });
        std::thread feeder([&] {
            // In uneven writes, as a joiner's blocks come.
            for (qsizetype at = 0; at < video.size();) {
                const qsizetype n = std::min<qsizetype>(video.size() - at, 1000 + at % 70000);
                if (in.write(video.constData() + at, n, &stop) != qfu::ByteQueue::Result::Done)
                    break;
                at += n;
            }
            in.finish();
        });
        QFile copy(dir + "/copy.mpg");
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        if (stopEarly)
            stop.set();
        bool copied = false;
        const ProgramStreamInfo info = ProbeProgramStreamFromQueue(out, copy, &stop, &copied);
        copy.close();
        feeder.join();
        muxer.join();
        if (stopEarly) {
            EXPECT_FALSE(copied);
            EXPECT_EQ(info.error, "stopped");
            EXPECT_EQ(muxResult, -1);
            continue;
        }
        EXPECT_EQ(muxResult, 0);
        EXPECT_TRUE(copied);
        EXPECT_FALSE(in.readerLeftEarly());
        QString why;
        EXPECT_TRUE(CheckAlbumStream(info, 50, false, &why)) << why.toStdString();
        const ProgramStreamInfo fromFile = ProbeProgramStream(reference);
        EXPECT_EQ(info.videoFrames, fromFile.videoFrames);
        EXPECT_DOUBLE_EQ(info.audioSeconds, fromFile.audioSeconds);
        QFile a(reference), b(dir + "/copy.mpg");
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_TRUE(a.readAll() == b.readAll());
    }
}

TEST(SubpictureMux, TextSubtitlesBecomeASubpictureStream)
{
    const QString dir = qfutest::freshDir("spu");
    const QString in = muxed(dir);
    QFile srt(dir + "/s.srt");
    ASSERT_TRUE(srt.open(QIODevice::WriteOnly));
    srt.write("1\r\n00:00:00,100 --> 00:00:01,100\r\nHello & good bye\r\n\r\n");
    srt.close();
    QFile xml(dir + "/s.xml");
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write(QStringLiteral("<subpictures><stream><textsub filename=\"%1\" characterset=\"UTF-8\" fontsize=\"28\" "
                             "font=\"DejaVuSans.ttf\" subtitle-fps=\"25\" movie-fps=\"25\" movie-width=\"720\" "
                             "movie-height=\"576\"/></stream></subpictures>")
                  .arg(dir + "/s.srt")
                  .toUtf8());
    xml.close();
    CSubpictureMux spu;
    ASSERT_EQ(spu.SubPictureMux(1, in, dir + "/out.mpg", dir + "/s.xml", nullptr), 0) << spu.LastError().toStdString();
    EXPECT_TRUE(ProbeProgramStream(dir + "/out.mpg").hasSubpicture);
}

TEST(SubpictureMux, SpumuxSuccessWithoutSubpicturesIsAFailure)
{
    // spumux exits with 0 on garbage input: the missing subpicture stream
    // (or its "ERR:" line) must still make it a failure.
    const QString dir = qfutest::freshDir("spufail");
    QFile garbage(dir + "/in.mpg");
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(50000, 'x'));
    garbage.close();
    QFile xml(dir + "/s.xml");
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write("<subpictures><stream><textsub filename=\"/nonexistent.srt\"/></stream></subpictures>");
    xml.close();
    CSubpictureMux spu;
    EXPECT_EQ(spu.SubPictureMux(1, dir + "/in.mpg", dir + "/out.mpg", dir + "/s.xml", nullptr), -1);
    EXPECT_FALSE(QFileInfo::exists(dir + "/out.mpg"));
    EXPECT_FALSE(spu.LastError().isEmpty());
}

TEST(DvdCompile, AuthoringFileBecomesADvdFolder)
{
    const QString dir = qfutest::freshDir("compile");
    const QString stream = muxed(dir);
    QFile xml(dir + "/dvd.xml");
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write(QStringLiteral("<dvdauthor><vmgm><fpc>jump title 1;</fpc></vmgm><titleset><titles>"
                             "<video format=\"pal\" aspect=\"4:3\"/><pgc><vob file=\"%1\" chapters=\"0,0:01.000\"/>"
                             "</pgc></titles></titleset></dvdauthor>")
                  .arg(stream)
                  .toUtf8());
    xml.close();
    EXPECT_TRUE(AuthoringFileIsPal(dir + "/dvd.xml"));
    Receiver r;
    ASSERT_EQ(fnDVDCompile(dir + "/dvd.xml", dir + "/DVD_Folder", nullptr, WM_COMPILE_PROGRESS, CPostTarget(&r),
                           QFileInfo(stream).size(), 0),
              0);
    for (const char* f : {"VIDEO_TS/VIDEO_TS.IFO", "VIDEO_TS/VTS_01_0.IFO", "VIDEO_TS/VTS_01_1.VOB"})
        EXPECT_TRUE(QFileInfo::exists(dir + "/DVD_Folder/" + f)) << f;
    EXPECT_TRUE(QFileInfo(dir + "/DVD_Folder/AUDIO_TS").isDir());
    QCoreApplication::processEvents();
    ASSERT_FALSE(r.values(WM_COMPILE_PROGRESS).isEmpty());
    EXPECT_EQ(r.values(WM_COMPILE_PROGRESS).last(), WPARAM(10000));
}

TEST(DvdCompile, AMissingStreamFailsWithDvdauthorsError)
{
    const QString dir = qfutest::freshDir("compilefail");
    QFile xml(dir + "/dvd.xml");
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write("<dvdauthor><vmgm/><titleset><titles><pgc><vob file=\"/nonexistent.mpg\"/></pgc></titles>"
              "</titleset></dvdauthor>");
    xml.close();
    QString error;
    EXPECT_EQ(fnDVDCompile(dir + "/dvd.xml", dir + "/DVD_Folder", nullptr, 0, CPostTarget(), 0, 0, &error), -1);
    EXPECT_TRUE(error.contains("ERR:")) << error.toStdString();
}

namespace {

QString compiledFolder()
{
    static QString folder = [] {
        const QString dir = qfutest::freshDir("iso");
        const QString stream = muxed(dir);
        QFile xml(dir + "/dvd.xml");
        xml.open(QIODevice::WriteOnly);
        xml.write(QStringLiteral("<dvdauthor><vmgm/><titleset><titles><video format=\"pal\"/><pgc><vob file=\"%1\"/>"
                                 "</pgc></titles></titleset></dvdauthor>")
                      .arg(stream)
                      .toUtf8());
        xml.close();
        // A folder name with the letters VIDEO_TS above the DVD root: the
        // image maker must still find the root's own VIDEO_TS.
        const QString folder = dir + "/VIDEO_TS_parent/DVD_Folder";
        QString error;
        EXPECT_EQ(fnDVDCompile(dir + "/dvd.xml", folder, nullptr, 0, CPostTarget(), 0, 0, &error), 0)
            << error.toStdString();
        return folder;
    }();
    return folder;
}

} // namespace

TEST(IsoImage, SizeRunInTheDvdFolderEvenBelowAFolderNamedVideoTs)
{
    const QString folder = compiledFolder();
    IsoImageOptions options;
    options.volumeLabel = "ROAD TEST";
    const long long size = QueryIsoSize(folder, options, nullptr);
    ASSERT_GT(size, 0);
    // The same folder made into a file by genisoimage: the size it announced.
    const QString image = qfutest::freshDir("isosize") + "/disc.iso";
    QString out;
    ASSERT_EQ(qfutest::runTool("sh", {"-c", QStringLiteral("cd '%1' && genisoimage -quiet -dvd-video -V 'ROAD TEST' "
                                                           "-o '%2' .").arg(folder, image)},
                               &out),
              0)
        << out.toStdString();
    EXPECT_EQ(QFileInfo(image).size(), size * 2048);

    QString why;
    EXPECT_EQ(QueryIsoSize(folder + "/none", options, nullptr, &why), -1);
    EXPECT_FALSE(why.isEmpty());
    qfu::ManualResetEvent cancelled(true);
    EXPECT_EQ(QueryIsoSize(folder, options, &cancelled, &why), -1);
}

TEST(Timeline, ClipsBecomeExactlyTheirFramesOfPicturesAndSound)
{
    const QString dir = qfutest::freshDir("timeline");
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                          "testsrc2=size=320x240:rate=30:duration=1.2", "-f", "lavfi", "-i",
                                          "sine=duration=1.2", "-c:v", "libx264", "-preset", "ultrafast", "-c:a",
                                          "aac", "-shortest", dir + "/a.mp4"}),
              0);
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                          "testsrc2=size=640x360:rate=25:duration=1", "-c:v", "libx264", "-preset",
                                          "ultrafast", dir + "/b.mp4"}),
              0);
    qfu::ManualResetEvent cancel, done;
    CTimelineProject t;
    t.SetEncodeTempFolder(dir);
    t.SetEncodeParam(1, 1, 0, 1, 2, 1, 1);
    t.SetEncodeNotifyWindow(CPostTarget(), &cancel, &done);
    t.AddClip({dir + "/a.mp4", 100, 1100, 320, 240, 4.0 / 3.0, true});
    t.AddClip({dir + "/b.mp4", 0, 500, 640, 360, 16.0 / 9.0, false});
    ASSERT_TRUE(t.BuildTimeline());
    EXPECT_EQ(t.GetClipFrames(), (QList<int>{25, 13}));
    EXPECT_EQ(CTimelineProject::PlanClipFrames({1500, 1000}, 25, 1), (QList<int>{38, 25}));
    ASSERT_EQ(t.EncodeIt(), 0);
    ASSERT_TRUE(done.wait(60000));
    ASSERT_TRUE(t.EncodeSucceeded()) << t.GetLastError().toStdString();
    CMultiplex mux;
    ASSERT_EQ(mux.Multiplex(dir + "/out.mpg", dir + "/temp.m2v", dir + "/temp.ac3", 0, nullptr, 0), 0);
    const ProgramStreamInfo info = ProbeProgramStream(dir + "/out.mpg");
    QString why;
    EXPECT_TRUE(CheckAlbumStream(info, 38, false, &why)) << why.toStdString();
    EXPECT_EQ(info.darNum * 9, info.darDen * 16);
}
