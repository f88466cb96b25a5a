// A photo album encoded in pieces side by side, checked with ffmpeg and
// ffprobe against the plan and against the same album in one piece: every
// planned frame and no other, the key frames (and so the chapters) where the
// plan puts them, continuous time stamps, the same pictures within encoder
// noise, a tone that runs through every joint without gap or click,
// dvdauthor without warnings, and a cancel at 10, 50 and 90 % that ends
// every piece at once and leaves no stream behind.

#include "RunFixtures.h"

#include "authoring/encode/AlbumEncode.h"
#include "authoring/encode/AlbumSplit.h"
#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/encode/DVDAuthorXML.h"
#include "mediaplatform/encoding/Multiplex.h"
#include "mediaplatform/encoding/StreamCheck.h"
#include "platform/media/PhotoDecode.h"
#include "platform/sync/ByteQueue.h"
#include "render/slideshow/FirstFrameClock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

using namespace runtest;

namespace {

constexpr unsigned kSeed = 4242;

// A sine tone of seconds at 440 Hz as the album's only music
// (no fades: the level must be steady through every joint).
void addTone(SmallProject& p, int seconds)
{
    const QString tone = p.dir + "/tone.wav";
    ASSERT_EQ(qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                          QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds),
                                          "-ac", "2", tone}),
              0);
    _AUDIO_SOURCE clip;
    clip.strPathName = tone;
    clip.nLength = seconds * 1000;
    clip.nEnd = seconds * 1000;
    p.album->AddBackgroundMusic(clip);
    p.album->Set_bMusicFadeInOut(FALSE);
}

struct Encoded {
    bool ok = false;
    QString stream; // a copy of the album's .mpg
    QString failure;
};

Encoded encode(SmallProject& p, int pieces, const QString& copyName)
{
    AlbumEncodeContext ctx;
    ctx.pieces = pieces;
    ctx.seed = kSeed;
    ctx.cores = 8;
    int written = 0;
    Encoded e;
    e.ok = EncodePhotoAlbumForDvd(p.album, &written, 1, ctx) == 1 && written == 1;
    e.failure = ctx.failureText;
    e.stream = p.dir + "/" + copyName;
    QFile::remove(e.stream);
    QFile::copy(p.album->Get_strEncodeFileAllName() + ".mpg", e.stream);
    return e;
}

struct VideoFrames {
    QList<qint64> pts;
    QList<int> keyFrames; // indexes of the I-frames
};

// pts -1: the picture carries no time stamp.
VideoFrames probeFrames(const QString& stream)
{
    QString out;
    qfutest::runTool("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "frame=pts,pict_type",
                                 "-of", "csv=p=0", stream},
                     &out);
    VideoFrames f;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.trimmed().split(',');
        qint64 pts = -1;
        QString type;
        for (const QString& part : parts) {
            bool number = false;
            const qint64 v = part.toLongLong(&number);
            if (number)
                pts = v;
            else if (!part.isEmpty())
                type = part;
        }
        if (type == "I")
            f.keyFrames << int(f.pts.size());
        f.pts << pts;
    }
    return f;
}

// The per-frame PSNR of b against a (the luma and chroma average), in order;
// identical frames count as 100 dB.
QList<double> framePsnr(const QString& a, const QString& b, const QString& statsFile)
{
    qfutest::runTool("ffmpeg", {"-v", "error", "-i", a, "-i", b, "-lavfi",
                                QStringLiteral("[0:v][1:v]psnr=stats_file=%1").arg(statsFile), "-f", "null", "-"});
    QList<double> values;
    QFile f(statsFile);
    if (!f.open(QIODevice::ReadOnly))
        return values;
    static const QRegularExpression re("psnr_avg:(\\S+)");
    for (const QByteArray& line : f.readAll().split('\n')) {
        const auto m = re.match(QString::fromLatin1(line));
        if (m.hasMatch())
            values << (m.captured(1) == "inf" ? 100.0 : m.captured(1).toDouble());
    }
    return values;
}

// The decoded sound of stream, 48 kHz, left channel.
QList<qint16> decodedSound(const QString& stream, const QString& pcmFile)
{
    qfutest::runTool("ffmpeg", {"-v", "error", "-y", "-i", stream, "-map", "0:a:0", "-ac", "1", "-f", "s16le",
                                "-ar", "48000", pcmFile});
    QFile f(pcmFile);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    QList<qint16> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.constData(), size_t(samples.size()) * 2);
    return samples;
}

QList<int> pieceJoints(const AlbumStreamPlan& plan, int pieces)
{
    QList<int> joints;
    for (const AlbumPiece& p : CutAlbumIntoPieces(plan.frames, plan.cuts, pieces, plan.slowCuts))
        if (p.begin > 0)
            joints << p.begin;
    return joints;
}


// Encodes p in pieces and checks the stream against the plan and against
// whole, the same album in one piece.
void expectSameStreamInPieces(SmallProject& p, const AlbumStreamPlan& plan, const Encoded& whole, int pieces)
{
    SCOPED_TRACE(testing::Message() << pieces << " pieces");
    const Encoded cut = encode(p, pieces, QStringLiteral("cut%1.mpg").arg(pieces));
    ASSERT_TRUE(cut.ok) << cut.failure.toStdString();
    const VideoFrames f = probeFrames(cut.stream);
    ASSERT_EQ(f.pts.size(), plan.frames);
    // Key frames exactly on the plan's grid: the chapters stay on their
    // frames, and a lost or doubled frame at a joint would move every key
    // frame after it.
    EXPECT_EQ(f.keyFrames, plan.keyFrames);
    for (int c : plan.chapters)
        EXPECT_TRUE(f.keyFrames.contains(c)) << "chapter " << c;
    // Every time stamp on the one clock of the stream, across joints too (a
    // program stream may leave a picture without one).
    ASSERT_GE(f.pts.value(0), 0);
    for (qsizetype i = 1; i < f.pts.size(); ++i) {
        if (f.pts[i] >= 0) {
            ASSERT_EQ(f.pts[i], f.pts[0] + i * 3600) << "at frame " << i;
        }
    }
    // The same pictures as in one piece, within encoder noise.
    const QList<double> psnr = framePsnr(whole.stream, cut.stream, p.dir + "/psnr.log");
    ASSERT_EQ(psnr.size(), plan.frames);
    for (qsizetype i = 0; i < psnr.size(); ++i)
        ASSERT_GT(psnr[i], 40.0) << "frame " << i;
    const dvdenc::ProgramStreamInfo info = dvdenc::ProbeProgramStream(cut.stream);
    EXPECT_NEAR(info.audioSeconds, info.videoSeconds, 0.04);
}

} // namespace

TEST(AlbumPiecesEncode, EveryPieceCountGivesThePlannedStream)
{
    const struct {
        int photos, hold;
    } albums[] = {{1, 2}, {2, 1}, {20, 1}};
    for (const auto& a : albums) {
        SCOPED_TRACE(testing::Message() << a.photos << " photos");
        SmallProject p(a.photos, a.hold);
        const AlbumStreamPlan plan = PlanPhotoAlbumStream(*p.album, DvdFormatForProject(p.project));
        const Encoded whole = encode(p, 1, "whole.mpg");
        ASSERT_TRUE(whole.ok) << whole.failure.toStdString();
        for (int pieces : {2, 3, 4, 8})
            expectSameStreamInPieces(p, plan, whole, pieces);
    }
}

// The slow cuts are the cuts inside a photo's incoming transition, never the
// first photo's (it comes from the blank picture).
TEST(AlbumPiecesEncode, TheSlowCutsAreTheCutsInsideATransition)
{
    SmallProject p(6, 2);
    const AlbumStreamPlan plan = PlanPhotoAlbumStream(*p.album, DvdFormatForProject(p.project));
    const int fps = 25, title = p.album->Get_nTitleDuration();
    QList<int> expected;
    for (int c : plan.cuts)
        for (int i = 1; i < p.album->GetDVDImageCount(); ++i) {
            const int from = fps * (title + p.album->Get_nSlideshowTimePos(i));
            if (c >= from && c < from + fps * p.album->Get_nOneDuration(i))
                expected << c;
        }
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(plan.slowCuts, expected);
    EXPECT_FALSE(plan.slowCuts.contains(0));
}

TEST(AlbumPiecesEncode, ALongAlbumInEightPiecesIsTheAlbumInOne)
{
    SmallProject p(300, 0); // 1 s each: 7,500 frames
    const AlbumStreamPlan plan = PlanPhotoAlbumStream(*p.album, DvdFormatForProject(p.project));
    ASSERT_GE(plan.frames, 7500);
    ASSERT_EQ(CutAlbumIntoPieces(plan.frames, plan.cuts, 8).size(), 8);
    const Encoded whole = encode(p, 1, "whole.mpg");
    ASSERT_TRUE(whole.ok) << whole.failure.toStdString();
    expectSameStreamInPieces(p, plan, whole, 8);
}

TEST(AlbumPiecesEncode, AToneRunsThroughEveryJointWithoutGapOrClick)
{
    SmallProject p(12, 2);
    addTone(p, 60);
    const AlbumStreamPlan plan = PlanPhotoAlbumStream(*p.album, DvdFormatForProject(p.project));
    const QList<int> joints = pieceJoints(plan, 4);
    ASSERT_EQ(joints.size(), 3);
    const Encoded cut = encode(p, 4, "tone.mpg");
    ASSERT_TRUE(cut.ok) << cut.failure.toStdString();
    const QList<qint16> pcm = decodedSound(cut.stream, p.dir + "/tone.pcm");
    ASSERT_NEAR(pcm.size(), qint64(plan.frames) * 48000 / 25, 48000 / 25);
    // The tone's level, measured over its second second (far from any joint).
    double level = 0;
    for (qsizetype i = 48000; i < 96000; ++i)
        level += double(pcm[i]) * pcm[i];
    level = std::sqrt(level / 48000);
    ASSERT_GT(level, 500.0);
    // A sine's step between samples is at most 2 pi f / rate times its peak;
    // a click steps further. A gap lowers the level of a 5 ms window.
    const double maxStep = 2 * M_PI * 440 / 48000 * level * std::sqrt(2.0);
    for (int joint : joints) {
        const qsizetype at = qsizetype(joint) * 48000 / 25;
        for (qsizetype i = at - 24000; i < at + 24000; ++i)
            ASSERT_LT(std::abs(pcm[i] - pcm[i - 1]), 1.3 * maxStep + 20) << "click near frame " << joint;
        for (qsizetype w = at - 24000; w < at + 24000; w += 240) {
            double sum = 0;
            for (qsizetype i = w; i < w + 240; ++i)
                sum += double(pcm[i]) * pcm[i];
            ASSERT_NEAR(std::sqrt(sum / 240), level, 0.1 * level) << "gap near frame " << joint;
        }
    }
}

TEST(AlbumPiecesEncode, TheJoinedStreamAuthorsWithoutWarnings)
{
    SmallProject p(20, 1);
    const Encoded cut = encode(p, 4, "authored.mpg");
    ASSERT_TRUE(cut.ok) << cut.failure.toStdString();
    const QString xml = p.project.Get_strTempFilePath() + "dvd.xml";
    CDVDAuthorXML(&p.project).WriteDVDAuthorXMLFile(xml, 0);
    qputenv("VIDEO_FORMAT", "PAL");
    QString out;
    const int rc = qfutest::runTool("dvdauthor", {"-o", p.dir + "/DVD", "-x", xml}, &out);
    qunsetenv("VIDEO_FORMAT");
    EXPECT_EQ(rc, 0) << out.toStdString();
    EXPECT_FALSE(out.contains("WARN")) << out.toStdString();
    EXPECT_FALSE(out.contains("ERR:")) << out.toStdString();
}

// The pieces are multiplexed as they are joined, through a FIFO. When that
// multiplexer fails - at once, or after reading part of the stream and
// writing a little garbage - the pieces are joined into the elementary
// stream file and multiplexed again from it: the album still gets every
// frame and its sound.
TEST(AlbumPiecesEncode, AMultiplexOfTheJoinedPiecesThatFailsIsMadeAgainFromTheFile)
{
    const struct {
        const char* name;
        qint64 readFirst; // bytes of the joined stream the stand-in multiplexer reads before it fails
    } cases[] = {
        {"fails at once", 0},
        {"reads part of the stream, then fails", 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmallProject p(20, 1);
        const AlbumStreamPlan plan = PlanPhotoAlbumStream(*p.album, DvdFormatForProject(p.project));
        const qint64 readFirst = c.readFirst;
        CMultiplex::SetPipeMultiplexerForTests([readFirst](const dvdenc::RemuxJob& job,
                                                           qfu::ManualResetEvent* cancel, QString* error) {
            QByteArray buffer(65536, '\0');
            for (std::int64_t read = 0, got = 0; read < readFirst; read += got)
                if (job.video->read(buffer.data(), buffer.size(), &got, cancel) != qfu::ByteQueue::Result::Done)
                    break;
            QByteArray garbage(4096, '\0');
            for (int i = 0; i < garbage.size(); ++i)
                garbage[i] = char((i * 7919) >> 3);
            job.output->write(garbage.constData(), garbage.size(), cancel);
            *error = QStringLiteral("the stand-in multiplexer fails");
            return false;
        });
        const Encoded cut = encode(p, 4, "remuxed.mpg");
        CMultiplex::SetPipeMultiplexerForTests({});
        ASSERT_TRUE(cut.ok) << cut.failure.toStdString();
        QString why;
        EXPECT_TRUE(dvdenc::CheckAlbumStream(dvdenc::ProbeProgramStream(cut.stream), plan.frames, false, &why))
            << why.toStdString();
        EXPECT_TRUE(QFileInfo(p.album->Get_strEncodeFileAllName() + ".m2v").size() > 0);
        // The failed multiplex's partial stream is gone.
        EXPECT_FALSE(QFileInfo::exists(p.album->Get_strEncodeFileAllName() + ".mpg.part"));
        EXPECT_EQ(childProcesses(), QStringList());
    }
}

TEST(AlbumPiecesEncode, CancelStopsEveryPieceWithinASecond)
{
    for (int percent : {10, 50, 90}) {
        SCOPED_TRACE(testing::Message() << "cancel at " << percent << " %");
        SmallProject p(20, 4);
        const AlbumStreamPlan plan = PlanPhotoAlbumStream(*p.album, DvdFormatForProject(p.project));
        qfu::ManualResetEvent cancel;
        std::atomic<qint64> cancelledAt{-1};
        QElapsedTimer clock;
        clock.start();
        AlbumEncodeContext ctx;
        ctx.pieces = 4;
        ctx.seed = kSeed;
        ctx.cancelEvent = &cancel;
        ctx.progress = [&](int frames) {
            if (frames * 100 >= plan.frames * percent && !cancel.isSet()) {
                cancelledAt = clock.elapsed();
                cancel.set();
            }
        };
        int written = 0;
        const int result = EncodePhotoAlbumForDvd(p.album, &written, 1, ctx);
        const qint64 endedAt = clock.elapsed();
        ASSERT_GE(cancelledAt.load(), 0) << "the encode ended before " << percent << " %";
        EXPECT_EQ(result, 0);
        EXPECT_EQ(written, 0);
        EXPECT_TRUE(ctx.cancelled);
        EXPECT_TRUE(ctx.failureText.isEmpty()) << ctx.failureText.toStdString();
        // A second for the user; the sanitizers slow the stopping down too.
        EXPECT_LT(endedAt - cancelledAt.load(), qfutest::workBoundMs(1000));
        EXPECT_EQ(childProcesses(), QStringList());
        EXPECT_EQ(fifosBelow(p.project.Get_strTempFilePath()), QStringList());
        // Nothing half-written is left under a name a later run trusts.
        const QString base = p.album->Get_strEncodeFileAllName();
        for (const char* suffix : {".mpg", ".mpg.part", ".m2v", ".m2v.piece0", ".m2v.piece3", ".ac3"})
            EXPECT_FALSE(QFileInfo::exists(base + suffix)) << suffix;
    }
}

// A piece whose encoder cannot write its stream fails the album before
// anything is drawn, says which frames, and leaves nothing behind.
TEST(AlbumPiecesEncode, APieceThatCannotBeWrittenFailsTheAlbumAndLeavesNothing)
{
    SmallProject p(20, 1);
    const QString base = p.album->Get_strEncodeFileAllName();
    const AlbumStreamPlan plan = PlanPhotoAlbumStream(*p.album, DvdFormatForProject(p.project));
    const QList<AlbumPiece> pieces = CutAlbumIntoPieces(plan.frames, plan.cuts, 4, plan.slowCuts);
    ASSERT_EQ(pieces.size(), 4);
    // A folder where the third piece's stream would go.
    ASSERT_TRUE(QDir().mkpath(base + ".m2v.piece2"));
    AlbumEncodeContext ctx;
    ctx.pieces = 4;
    ctx.seed = kSeed;
    int written = 0;
    EXPECT_EQ(EncodePhotoAlbumForDvd(p.album, &written, 1, ctx), 0);
    EXPECT_EQ(written, 0);
    EXPECT_FALSE(ctx.cancelled);
    EXPECT_TRUE(ctx.failureText.contains(QStringLiteral("frames %1 to %2").arg(pieces[2].begin).arg(pieces[2].end)))
        << ctx.failureText.toStdString();
    EXPECT_EQ(childProcesses(), QStringList());
    EXPECT_EQ(fifosBelow(p.project.Get_strTempFilePath()), QStringList());
    for (const char* suffix : {".mpg", ".m2v", ".m2v.piece0", ".ac3"})
        EXPECT_FALSE(QFileInfo::exists(base + suffix)) << suffix;
}

// A photo that can no longer be read once the encode has begun would leave
// its time on the background colour: the album fails and names the photo,
// whole or in pieces, and leaves no stream behind.
TEST(AlbumPiecesEncode, APhotoGoneDuringTheEncodeFailsTheAlbumAndNamesIt)
{
    for (const int pieces : {1, 4}) {
        SCOPED_TRACE(pieces);
        SmallProject p(20, 1);
        const QString base = p.album->Get_strEncodeFileAllName();
        const QString gone = p.album->GetDVDImage(12)->Get_strPathName();
        ASSERT_TRUE(QFile::remove(gone));
        AlbumEncodeContext ctx;
        ctx.pieces = pieces;
        ctx.seed = kSeed;
        int written = 0;
        EXPECT_EQ(EncodePhotoAlbumForDvd(p.album, &written, 1, ctx), 0);
        EXPECT_FALSE(ctx.cancelled);
        EXPECT_TRUE(ctx.failureText.contains(gone)) << ctx.failureText.toStdString();
        EXPECT_EQ(childProcesses(), QStringList());
        for (const char* suffix : {".mpg", ".m2v", ".m2v.piece0", ".ac3"})
            EXPECT_FALSE(QFileInfo::exists(base + suffix)) << suffix;
    }
}

// The album's first frame first: until the first piece has drawn its first
// frame, only that piece's photos are read (its first and the one it
// prepares ahead), not the photos every other piece begins with; then the
// album is whole.
TEST(AlbumPiecesEncode, TheOtherPiecesLoadTheirPhotosOnceTheFirstFrameIsDrawn)
{
    SmallProject p(20, 1);
    struct Read {
        QString path;
        bool afterFirstFrame;
    };
    std::mutex lock;
    QList<Read> reads;
    SetPhotoReadObserver([&](const QString& path) {
        const bool drawn = slideshow::FirstFrameFinishedNs() != 0;
        std::lock_guard<std::mutex> guard(lock);
        reads.push_back({path, drawn});
    });
    slideshow::ResetFirstFrameClock();
    const Encoded e = encode(p, 4, "first.mpg");
    SetPhotoReadObserver({});
    ASSERT_TRUE(e.ok) << e.failure.toStdString();
    const QStringList firstPiecePhotos = {p.album->GetDVDImage(0)->Get_strPathName(),
                                          p.album->GetDVDImage(1)->Get_strPathName()};
    int before = 0, after = 0;
    for (const Read& r : reads) {
        if (r.afterFirstFrame) {
            ++after;
            continue;
        }
        ++before;
        EXPECT_TRUE(firstPiecePhotos.contains(r.path)) << r.path.toStdString() << " read before the first frame";
    }
    EXPECT_GE(before, 1);
    EXPECT_GE(after, 3); // the other three pieces' first photos at least
    const VideoFrames f = probeFrames(e.stream);
    EXPECT_EQ(f.pts.size(), PlanPhotoAlbumStream(*p.album, DvdFormatForProject(p.project)).frames);
}
