// The integrated engine's SDK on this system: its trees made by genisoimage
// from a DVD-Video folder made at test time (ffmpeg, dvdauthor), written to
// libburn's stdio: pseudo-drive and read back with libdvdread and isoinfo;
// simulation, cancel and failure on image files; the device calls over
// scripted recorders.

#include "platform/burn/DvdFolderFixture.h"
#include "platform/burn/FakeRecorder.h"
#include "platform/burn/IsoFixtures.h"
#include "platform/burn/LibburnBackend.h"
#include "platform/burn/StarBurnSdk.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qfu::burn;
using burntest::dvdFolder;
using burntest::dvdTitles;
using burntest::readFile;
using burntest::run;

namespace {

QByteArray readOut(StarBurnTree& tree)
{
    QString error;
    std::unique_ptr<StarBurnTree::Reader> reader = tree.open(nullptr, &error);
    EXPECT_TRUE(reader) << error.toStdString();
    QByteArray all;
    QByteArray chunk(65536, Qt::Uninitialized);
    for (qint64 n; reader && (n = reader->read(chunk.data(), chunk.size())) > 0;)
        all.append(chunk.constData(), n);
    return all;
}

// The tree of a DVD folder plus an extra file, built item by item.
std::shared_ptr<StarBurnTree> isoTreeWithExtra(const QString& folder, const QString& extra)
{
    StarBurnIsoTreeBuilder b;
    b.AddFolderNode(1, {}, -1);
    b.AddFolderNode(2, "VIDEO_TS", 1);
    b.AddFolderNode(3, "AUDIO_TS", 1);
    b.AddFolderNode(4, "ExtraFiles", 1);
    int id = 5;
    for (const QString& name : QDir(folder + "/VIDEO_TS").entryList(QDir::Files, QDir::Name))
        EXPECT_EQ(b.AddFileNode(id++, name, folder + "/VIDEO_TS/" + name, 2), kStarBurnOk);
    EXPECT_EQ(b.AddFileNode(id++, "01_readme.txt", extra, 4), kStarBurnOk);
    QString error;
    auto tree = b.BuildIsoTree({"SLIDESHOW", "Publisher", "Copyright"}, &error);
    EXPECT_TRUE(tree) << error.toStdString();
    return tree;
}

struct StdioDrive : ::testing::Test {
    std::shared_ptr<RecorderBackend> previous = DefaultRecorderBackend();
    std::shared_ptr<LibburnBackend> backend = std::make_shared<LibburnBackend>(false);
    QString dir = qfutest::freshDir(QStringLiteral("sbstdio"));
    QString target = dir + "/disc.iso";
    void SetUp() override
    {
        ASSERT_FALSE(dvdFolder().isEmpty()) << "ffmpeg or dvdauthor failed";
        backend->addPseudoDrive(target);
        SetDefaultRecorderBackend(backend);
        ASSERT_EQ(StarBurnInitialise(), kStarBurnOk);
    }
    void TearDown() override { SetDefaultRecorderBackend(previous); }
    std::unique_ptr<StarBurnDevice> open(StarBurnCallback callback = {})
    {
        auto device = StarBurnOpenByPath("stdio:" + target, std::move(callback));
        EXPECT_TRUE(device);
        return device;
    }
};

TEST_F(StdioDrive, ADvdVideoTreeWrittenToAnImageFileIsADvdLibdvdreadOpens)
{
    const QList<StarBurnFoundDevice> found = StarBurnEnumerateDevices();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].path, "stdio:" + target);
    EXPECT_TRUE(StarBurnOpenByAddress(found[0].address, {}));

    QString error;
    auto tree = StarBurnBuildDvdVideoTree(dvdFolder() + "/VIDEO_TS", {"MY_SLIDESHOW", {}, {}}, &error);
    ASSERT_TRUE(tree) << error.toStdString();
    EXPECT_EQ(tree->kind(), StarBurnTree::Kind::DvdVideo);
    EXPECT_EQ(tree->size() % 2048, 0);

    QList<int> events;
    qint64 lastDone = -1;
    auto device = open([&](int event, qint64 total, qint64 done) {
        events << event;
        if (event == kStarBurnEventWriteProgress) {
            EXPECT_EQ(total, tree->size());
            lastDone = done;
        }
    });
    EXPECT_EQ(device->TestUnitReady(), kStarBurnOk);
    EXPECT_EQ(device->GetDiscType(), kStarBurnDiscDvdR);
    ASSERT_EQ(device->WriteTrackFromTree(*tree, false, false, nullptr), kStarBurnOk) << device->ErrorText().toStdString();
    EXPECT_EQ(device->Status(), 0);
    EXPECT_EQ(lastDone, tree->size());

    EXPECT_EQ(dvdTitles(target), 1);
    // The disc holds what a read-out of the same tree gives (each read-out
    // is stamped with its own time).
    EXPECT_EQ(readFile(target).size(), readOut(*tree).size());
    QByteArray info;
    ASSERT_TRUE(run("isoinfo", {"-d", "-i", target}, {}, &info));
    EXPECT_TRUE(info.contains("Volume id: MY_SLIDESHOW")) << info.constData();
}

TEST_F(StdioDrive, AnIsoTreeCarriesTheDvdAndTheExtraFiles)
{
    const QString extra = dir + "/readme.txt";
    QFile f(extra);
    f.open(QIODevice::WriteOnly);
    f.write("extra file on the disc\n");
    f.close();
    auto tree = isoTreeWithExtra(dvdFolder(), extra);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->kind(), StarBurnTree::Kind::Iso);
    auto device = open();
    ASSERT_EQ(device->WriteTrackFromTree(*tree, false, true, nullptr), kStarBurnOk) << device->ErrorText().toStdString();
    EXPECT_EQ(dvdTitles(target), 1);
    QByteArray content;
    ASSERT_TRUE(run("isoinfo", {"-R", "-i", target, "-x", "/ExtraFiles/01_readme.txt"}, {}, &content));
    EXPECT_EQ(content, "extra file on the disc\n");
    // Padding fills the last 32 KiB block.
    EXPECT_EQ(QFileInfo(target).size() % (32 * 1024), 0);
}

TEST_F(StdioDrive, ATestWriteLeavesTheImageFileAsItWas)
{
    QFile old(target);
    old.open(QIODevice::WriteOnly);
    old.write("older image");
    old.close();
    auto tree = StarBurnBuildDvdVideoTree(dvdFolder() + "/VIDEO_TS", {}, nullptr);
    ASSERT_TRUE(tree);
    auto device = open();
    EXPECT_EQ(device->WriteTrackFromTree(*tree, true, false, nullptr), kStarBurnOk);
    EXPECT_EQ(readFile(target), "older image");
}

TEST_F(StdioDrive, ACancelledWriteLeavesAnEmptyImageFile)
{
    // A tree large enough that the write is still going when it is cancelled.
    const QString big = dir + "/big.bin";
    QFile f(big);
    f.open(QIODevice::WriteOnly);
    f.resize(96 * 1024 * 1024);
    f.close();
    auto tree = isoTreeWithExtra(dvdFolder(), big);
    ASSERT_TRUE(tree);
    qfu::ManualResetEvent cancel;
    auto device = open([&](int event, qint64, qint64 done) {
        if (event == kStarBurnEventWriteProgress && done > 0)
            cancel.set();
    });
    EXPECT_EQ(device->WriteTrackFromTree(*tree, false, false, &cancel), kStarBurnCancelled);
    EXPECT_EQ(QFileInfo(target).size(), 0);
    EXPECT_EQ(dvdTitles(target), -1);
}

TEST(StarBurnTrees, AFolderWithoutADvdVideoIsRefused)
{
    const QString dir = qfutest::freshDir(QStringLiteral("sbnodvd"));
    QDir(dir).mkpath("VIDEO_TS");
    QString error;
    EXPECT_FALSE(StarBurnBuildDvdVideoTree(dir + "/VIDEO_TS", {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(StarBurnBuildDvdVideoTree(dir + "/missing", {}, &error));
}

TEST(StarBurnTrees, TheBuilderRefusesMissingSourcesTakenNamesAndFilesAsParents)
{
    const QString dir = qfutest::freshDir(QStringLiteral("sbnodes"));
    QFile f(dir + "/a.txt");
    f.open(QIODevice::WriteOnly);
    f.write("a");
    f.close();
    StarBurnIsoTreeBuilder b;
    b.AddFolderNode(1, {}, -1);
    EXPECT_EQ(b.AddFileNode(2, "a.txt", dir + "/a.txt", 1), kStarBurnOk);
    EXPECT_NE(b.AddFileNode(3, "b.txt", dir + "/missing.txt", 1), kStarBurnOk);
    EXPECT_NE(b.AddFileNode(4, "A.TXT", dir + "/a.txt", 1), kStarBurnOk);
    EXPECT_NE(b.AddFileNode(5, "c.txt", dir + "/a.txt", 2), kStarBurnOk);
    EXPECT_EQ(b.FileCount(), 1);
}

TEST(StarBurnDevices, TheCallsAnswerWhatTheScriptedRecorderHolds)
{
    auto previous = DefaultRecorderBackend();
    auto usedRw = std::make_shared<FakeRecorder>("PIONEER DVD-RW DVR-112 1.21",
                                                  FakeMedia(kProfileDvdRwSeq, DiscStatus::Full));
    auto empty = std::make_shared<FakeRecorder>("LITEON DVD 2.00", FakeNoDisc());
    SetDefaultRecorderBackend(std::make_shared<FakeRecorderBackend>(QList<std::shared_ptr<Recorder>>{usedRw, empty}));

    QList<int> events;
    auto rw = StarBurnOpenByAddress({0, 0, 0, 0}, [&](int e, qint64, qint64) { events << e; });
    ASSERT_TRUE(rw);
    EXPECT_EQ(rw->Status(), kStarBurnStatusNothingRan);
    const StarBurnIdentity id = rw->GetIdentity();
    EXPECT_EQ(id.vendor, "PIONEER");
    EXPECT_EQ(id.product, "DVD-RW DVR-112");
    EXPECT_EQ(id.revision, "1.21");
    EXPECT_EQ(rw->GetDiscType(), kStarBurnDiscDvdRwSequential);
    StarBurnDiscInfo info;
    ASSERT_EQ(rw->GetDiscInformation(&info), kStarBurnOk);
    EXPECT_TRUE(info.eraseBeforeWrite);
    StarBurnSpeeds speeds;
    ASSERT_EQ(rw->GetSpeeds(&speeds), kStarBurnOk);
    EXPECT_EQ(speeds.maxWrite, 4234);
    EXPECT_EQ(rw->EraseDisc(), kStarBurnOk);
    EXPECT_EQ(usedRw->blankCount(), 1);
    EXPECT_EQ(events, (QList<int>{kStarBurnEventFormatMinusBegin, kStarBurnEventFormatMinusEnd}));
    ASSERT_EQ(rw->GetDiscInformation(&info), kStarBurnOk);
    EXPECT_FALSE(info.eraseBeforeWrite);
    EXPECT_EQ(rw->Eject(), kStarBurnOk);
    EXPECT_EQ(usedRw->ejectCount(), 1);

    auto none = StarBurnOpenByPath(empty->address(), {});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->TestUnitReady(), kStarBurnNotReady);
    EXPECT_EQ(none->GetDiscType(), kStarBurnDiscUnknown);
    EXPECT_FALSE(StarBurnOpenByAddress({0, 0, 2, 0}, {}));
    EXPECT_FALSE(StarBurnOpenByPath("/dev/nothing", {}));
    SetDefaultRecorderBackend(previous);
}

TEST(StarBurnDevices, DiscTypesOfProfiles)
{
    const struct {
        int profile;
        int type;
    } table[] = {{kProfileCdR, kStarBurnDiscCdR},          {kProfileCdRw, kStarBurnDiscCdRw},
                 {kProfileDvdRSeq, kStarBurnDiscDvdR},      {kProfileDvdRwSeq, kStarBurnDiscDvdRwSequential},
                 {kProfileDvdRwRestricted, kStarBurnDiscDvdRwOverwrite},
                 {kProfileDvdPlusRw, kStarBurnDiscDvdPlusRw}, {kProfileDvdPlusR, kStarBurnDiscDvdPlusR},
                 {kProfileBdR, kStarBurnDiscBd},            {kProfileNone, kStarBurnDiscUnknown}};
    for (const auto& row : table)
        EXPECT_EQ(StarBurnDiscTypeOfProfile(row.profile), row.type) << row.profile;
}

} // namespace
