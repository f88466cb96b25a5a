// Cutting an album stream into pieces that encode side by side: how many
// pieces, where the joints fall, each piece's key frames, and joining the
// elementary video streams.

#include "authoring/encode/AlbumSplit.h"
#include "authoring/encode/AlbumStreamPlan.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/encoding/DvdFormat.h"
#include "platform/sync/ByteQueue.h"
#include "platform/sync/ManualResetEvent.h"

#include "support/TestEnv.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

TEST(AlbumPieces, CountFollowsProcessorsAndLength)
{
    const struct {
        int frames, fps, cores, expected;
    } cases[] = {
        {1500, 25, 8, 6},   // the reference show, 60 s PAL: three pieces for four processors
        {1500, 25, 2, 1},   // two processors: the renderer and one encoder
        {1500, 25, 4, 3},
        {1500, 25, 1, 1},
        {200, 25, 8, 1},    // 8 s: shorter than two pieces' minimum
        {500, 25, 8, 2},    // 20 s: two pieces of 10 s
        {22500, 25, 8, 6},  // 300 photos of 3 s
        {22500, 25, 64, 48},
        {0, 25, 8, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AlbumPieceCount(c.frames, c.fps, c.cores), c.expected)
            << c.frames << " frames on " << c.cores << " cores";
}

TEST(AlbumPieces, JointsFallOnCutsNearEvenShares)
{
    // Photo starts every 75 frames (3 s PAL), 1500 frames.
    QList<int> cuts;
    for (int f = 0; f < 1500; f += 75)
        cuts << f;
    const QList<AlbumPiece> four = CutAlbumIntoPieces(1500, cuts, 4);
    ASSERT_EQ(four.size(), 4);
    const int joints[] = {375, 750, 1125};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(four[i].end, joints[i]);
        EXPECT_EQ(four[i + 1].begin, joints[i]);
    }
    EXPECT_EQ(four.first().begin, 0);
    EXPECT_EQ(four.last().end, 1500);

    // Uneven cuts: each joint takes the nearest cut after the previous one,
    // and no piece is empty.
    const QList<AlbumPiece> two = CutAlbumIntoPieces(1000, {0, 100, 900}, 2);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].end, 100); // 100 is as near 500 as 900 is; the first wins
    const QList<AlbumPiece> many = CutAlbumIntoPieces(1000, {0, 400}, 5);
    ASSERT_EQ(many.size(), 2);
    for (const AlbumPiece& p : many)
        EXPECT_GT(p.frames(), 0);

    // A joint inside a transition counts kSlowCutFrames further: the reference
    // album's GOP grid (photos every 75 frames, 1 s transitions) in 6 pieces
    // moves only its 750 joint, a photo start, to the hold before it.
    QList<int> grid, slow;
    for (int f = 0; f < 1500; f += 15) {
        grid << f;
        if (f >= 75 && f % 75 < 25)
            slow << f;
    }
    const QList<int> evenJoints{255, 495, 750, 1005, 1245}, quickJoints{255, 495, 735, 1005, 1245};
    for (const auto& [slowCuts, joints] : {std::pair{QList<int>{}, evenJoints}, std::pair{slow, quickJoints}}) {
        const QList<AlbumPiece> six = CutAlbumIntoPieces(1500, grid, 6, slowCuts);
        ASSERT_EQ(six.size(), 6);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(six[i].end, joints[i]) << slowCuts.size() << " slow cuts";
    }

    // Without a cut inside the stream (one photo) the album stays whole.
    for (const QList<int>& none : {QList<int>{}, QList<int>{0}, QList<int>{0, 1000, 1200}}) {
        const QList<AlbumPiece> one = CutAlbumIntoPieces(1000, none, 4);
        ASSERT_EQ(one.size(), 1);
        EXPECT_EQ(one[0].begin, 0);
        EXPECT_EQ(one[0].end, 1000);
    }
}

TEST(AlbumPieces, KeyFramesAreCountedFromThePieceStart)
{
    const QList<int> keys{0, 12, 25, 40, 50, 62, 75};
    EXPECT_EQ(PieceKeyFrames(keys, AlbumPiece{0, 50}), (QList<int>{0, 12, 25, 40}));
    EXPECT_EQ(PieceKeyFrames(keys, AlbumPiece{50, 80}), (QList<int>{0, 12, 25}));
}

namespace {

QString writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(AlbumPieces, JoinDropsSequenceEndsInsideTheStream)
{
    const QString dir = qfutest::freshDir("join");
    const QByteArray seqHeader("\x00\x00\x01\xB3" "abc", 7);
    const QByteArray seqEnd("\x00\x00\x01\xB7", 4);
    const QString a = writeBytes(dir + "/a", seqHeader + "one" + seqEnd);
    const QString b = writeBytes(dir + "/b", seqHeader + "two"); // no end code: kept as it is
    const QString c = writeBytes(dir + "/c", seqHeader + "three" + seqEnd);
    QString error;
    ASSERT_TRUE(JoinVideoPieces({a, b, c}, dir + "/out.m2v", &error)) << error.toStdString();
    EXPECT_EQ(readBytes(dir + "/out.m2v"), seqHeader + "one" + seqHeader + "two" + seqHeader + "three" + seqEnd);

    // A missing or empty piece: no output at all, not a shorter stream.
    for (const QString& bad : {dir + "/missing", writeBytes(dir + "/empty", {})}) {
        QFile::remove(dir + "/out2.m2v");
        EXPECT_FALSE(JoinVideoPieces({a, bad, c}, dir + "/out2.m2v", &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(dir + "/out2.m2v"));
    }
}

// Pieces joined while their encoders still write them, into the queue a
// multiplexer reads: the reader gets the whole stream, in order, with the
// end codes inside it dropped, though the pieces end out of order and in
// small writes; a piece whose encoder failed, or a stop, ends the join with
// nothing left behind and the reader told the stream is over.
TEST(AlbumPieces, PiecesAreJoinedIntoTheQueueAsTheyAreWritten)
{
    const QString dir = qfutest::freshDir("follow");
    const QByteArray seqHeader("\x00\x00\x01\xB3" "hdr", 7);
    const QByteArray seqEnd("\x00\x00\x01\xB7", 4);
    QList<QByteArray> content;
    for (int i = 0; i < 3; ++i) {
        QByteArray body = seqHeader;
        for (int k = 0; k < 3000; ++k)
            body += char('a' + (i * 7 + k) % 26);
        content << body + seqEnd;
    }
    const QByteArray expected = content[0].chopped(4) + content[1].chopped(4) + content[2];

    struct Case {
        const char* name;
        int failingPiece; // -1: none
        bool stopHalfway;
    };
    for (const Case& c : {Case{"whole", -1, false}, Case{"failed piece", 1, false}, Case{"stopped", -1, true}}) {
        SCOPED_TRACE(c.name);
        qfu::ByteQueue joined(2048); // smaller than a piece: the join waits for its reader
        qfu::ManualResetEvent ended[3], stop;
        std::vector<GrowingPiece> pieces;
        for (int i = 0; i < 3; ++i) {
            const QString file = dir + QStringLiteral("/piece%1").arg(i);
            QFile::remove(file);
            pieces.push_back({file, &ended[i], [i, &c] { return i != c.failingPiece; }});
        }
        // The reader: the multiplexer's side of the queue.
        QByteArray received;
        std::thread reader([&] {
            char buf[1000];
            std::int64_t got = 0;
            while (joined.read(buf, sizeof buf, &got) == qfu::ByteQueue::Result::Done)
                received.append(buf, got);
        });
        // The encoders: piece 2 and 1 end before piece 0; each writes in small blocks.
        std::thread encoders([&] {
            QFile out[3];
            for (int i = 0; i < 3; ++i) {
                out[i].setFileName(pieces[size_t(i)].file);
                ASSERT_TRUE(out[i].open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            }
            for (int at = 0; at < content[0].size(); at += 500) {
                for (int i = 0; i < 3; ++i)
                    out[i].write(content[i].mid(at, 500));
                if (c.stopHalfway && at >= 1500)
                    stop.set();
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
            for (int i : {2, 1, 0}) {
                out[i].close();
                ended[i].set();
            }
        });
        QString error;
        const bool ok = FollowAndJoinPieces(pieces, QString(), &joined, stop, &error);
        encoders.join();
        reader.join(); // ends only because the join finished the queue
        EXPECT_FALSE(joined.readerLeftEarly());
        if (c.failingPiece < 0 && !c.stopHalfway) {
            EXPECT_TRUE(ok) << error.toStdString();
            EXPECT_EQ(received, expected);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(error.isEmpty(), c.stopHalfway) << error.toStdString();
            if (c.failingPiece >= 0) {
                EXPECT_TRUE(error.contains("piece1")) << error.toStdString();
            }
            EXPECT_LT(received.size(), expected.size());
        }
    }

    // With a file as well: the same stream, and no file after a failure.
    {
        qfu::ManualResetEvent ended(true), stop;
        std::vector<GrowingPiece> pieces;
        for (int i = 0; i < 3; ++i)
            pieces.push_back({writeBytes(dir + QStringLiteral("/whole%1").arg(i), content[i]), &ended,
                              [] { return true; }});
        QString error;
        ASSERT_TRUE(FollowAndJoinPieces(pieces, dir + "/joined.m2v", nullptr, stop, &error)) << error.toStdString();
        EXPECT_EQ(readBytes(dir + "/joined.m2v"), expected);
        pieces[1].succeeded = [] { return false; };
        EXPECT_FALSE(FollowAndJoinPieces(pieces, dir + "/failed.m2v", nullptr, stop, &error));
        EXPECT_FALSE(QFileInfo::exists(dir + "/failed.m2v"));
    }
}

// A two-hour album of a thousand photos at 7 s: the encoder's key frame list
// would pass the kernel's limit for one argument; cut into pieces, no
// piece's list comes near it, whatever the processor count.
TEST(AlbumPieces, NoKeyFrameListOutgrowsOneArgument)
{
    EXPECT_EQ(PiecesForKeyFrameList(0), 1);
    EXPECT_EQ(PiecesForKeyFrameList(kMaxKeyFrameListBytes * 3 / 4), 1);
    EXPECT_EQ(PiecesForKeyFrameList(kMaxKeyFrameListBytes * 3 / 4 + 1), 2);

    CDVDProject project;
    project.NewProject();
    project.GetOptionsData()->bPAL = 1;
    CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
    album->Set_nOneDuration(-1, 2);
    album->Set_nTwoDuration(-1, 5);
    for (int i = 0; i < 1030; ++i)
        album->AddDVDImage(new CDVDImage(album, QStringLiteral("/photos/%1.jpg").arg(i)));
    project.AddAlbum(album);
    const dvdenc::DvdVideoFormat format = DvdFormatForProject(project);
    const AlbumStreamPlan plan = PlanPhotoAlbumStream(*album, format);
    ASSERT_GE(plan.frames, 2 * 3600 * 25);
    const qsizetype whole = dvdenc::KeyFrameList(plan.keyFrames, format.fpsNum(), format.fpsDen()).size();
    EXPECT_GT(whole, 128 * 1024) << "the whole list would not pass as one argument";
    const QList<AlbumPiece> pieces = CutAlbumIntoPieces(plan.frames, plan.cuts, PiecesForKeyFrameList(whole), plan.slowCuts);
    ASSERT_GT(pieces.size(), 1);
    for (const AlbumPiece& piece : pieces)
        EXPECT_LE(dvdenc::KeyFrameList(PieceKeyFrames(plan.keyFrames, piece), format.fpsNum(), format.fpsDen()).size(),
                  kMaxKeyFrameListBytes);
}
