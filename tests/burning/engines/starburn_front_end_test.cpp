// The integrated engine's front end over scripted recorders: the device
// list, the tree a project asks for, the burn (speeds, test writes, erase,
// eject, failures) with the progress it posts, and the image file.

#include "platform/burn/DvdFolderFixture.h"

#include "burning/engines/StarBurnDeviceList.h"
#include "authoring/encode/DvdCopies.h"
#include "burning/engines/StarBurnDvd.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ProjectOptions.h"
#include "platform/burn/FakeRecorder.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ScriptedPrompts.h"
#include "app/lang/StringTable.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qfu::burn;

namespace {

// Collects what the front end posts to the run's dialog.
class Posts : public CMessageReceiver<QObject> {
public:
    QList<QPair<UINT, WPARAM>> got;
    Posts()
    {
        for (UINT m = WM_BURN_CACHE_WAIT_BEGIN; m <= WM_BURN_IMAGE_PROGRESS; ++m)
            keep(m);
        for (UINT m : {WM_IMAGE_WRITE_BEGIN, WM_IMAGE_WRITE_DONE, WM_IMAGE_WRITE_CANCELLED})
            keep(m);
    }
    QList<QPair<UINT, WPARAM>> take()
    {
        QCoreApplication::sendPostedEvents(this);
        return std::exchange(got, {});
    }
    QList<WPARAM> percents(UINT message)
    {
        QList<WPARAM> p;
        for (const auto& m : take())
            if (m.first == message)
                p << m.second;
        return p;
    }

private:
    void keep(UINT m)
    {
        MapMessage(m, [this, m](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
            got << qMakePair(m, w);
            return 0;
        });
    }
};

struct FrontEnd : ::testing::Test {
    std::shared_ptr<RecorderBackend> previous = DefaultRecorderBackend();
    std::shared_ptr<FakeRecorder> drive =
        std::make_shared<FakeRecorder>("FAKE WRITER 1.00", FakeMedia(kProfileDvdRSeq, DiscStatus::Blank));
    CDVDProject project;
    Posts posts;
    CStarBurnDeviceList list;

    void SetUp() override
    {
        ASSERT_FALSE(burntest::dvdFolder().isEmpty()) << "ffmpeg or dvdauthor failed";
        SetDefaultRecorderBackend(
            std::make_shared<FakeRecorderBackend>(QList<std::shared_ptr<Recorder>>{drive}));
        ASSERT_TRUE(CStarBurnDeviceList::InitStarBurn());
        list.Refresh();
        list.SetSelected(0);
        project.NewProject();
        options()->nSimulateWriting = 1;
        options()->nWriteSpeed = 0;
    }
    void TearDown() override { SetDefaultRecorderBackend(previous); }
    _PROJECT_OPTIONS_DATA* options() { return project.GetOptionsData(); }
    std::shared_ptr<StarBurnTree> tree() { return StarBurnPrepareDvdTree(burntest::dvdFolder(), project); }
    int burn(StarBurnTree* t, qfu::ManualResetEvent* cancel = nullptr)
    {
        return StarBurnBurnDvd(CPostTarget(&posts), &list, project, t, false, cancel);
    }
    QString writtenImage(const QString& name)
    {
        const QString path = qfutest::freshDir("sbfront") + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(drive->written());
        f.close();
        return path;
    }
};

TEST(StarBurnSpeeds, TheTableOfTheDiscTypeLoweredToTheDrivesFastest)
{
    const struct {
        int type, index, highest, speed;
    } table[] = {
        {kStarBurnDiscDvdPlusRw, 0, 20000, 3324}, {kStarBurnDiscDvdPlusRw, 0, 2000, 2000},
        {kStarBurnDiscDvdPlusR, 2, 20000, 5540},  {kStarBurnDiscDvdR, 3, 20000, 11080},
        {kStarBurnDiscDvdR, 3, 8000, 8000},       {kStarBurnDiscDvdRwSequential, 3, 8000, 8000},
        {kStarBurnDiscDvdRwOverwrite, 1, 20000, 2770},
        // "Max Speed" asks for the fastest and is never lowered.
        {kStarBurnDiscDvdR, 4, 2000, 0xFFFF},     {kStarBurnDiscDvdR, 9, 2000, 0xFFFF},
        {kStarBurnDiscCdR, 3, 20000, 1385},       {kStarBurnDiscUnknown, 0, 100, 1385},
    };
    for (const auto& row : table)
        EXPECT_EQ(StarBurnWriteSpeed(row.type, row.index, row.highest), row.speed) << row.type << " " << row.index;
}

TEST(StarBurnProgress, EventsBecomeTheDialogsMessagesAndOnlyChangedPercents)
{
    Posts posts;
    const CPostTarget target(&posts);
    qint64 last = 0;
    const struct {
        int event;
        UINT message;
    } phases[] = {{6, WM_BURN_CACHE_WAIT_BEGIN},    {7, WM_BURN_CACHE_WAIT_END},
                  {8, WM_BURN_SYNC_CACHE_BEGIN},    {9, WM_BURN_SYNC_CACHE_END},
                  {21, WM_BURN_FORMAT_PLUS_BEGIN},  {30, WM_BURN_FORMAT_MINUS_BEGIN},
                  {31, WM_BURN_FORMAT_MINUS_END}};
    for (const auto& p : phases) {
        StarBurnProgressProc(p.event, target, 0, 0, last);
        EXPECT_EQ(posts.take(), (QList<QPair<UINT, WPARAM>>{{p.message, 0}})) << p.event;
    }
    StarBurnProgressProc(99, target, 0, 0, last);
    EXPECT_TRUE(posts.take().isEmpty());
    for (qint64 done : {0, 10, 11, 500, 999, 1000})
        StarBurnProgressProc(kStarBurnEventWriteProgress, target, 1000, done, last);
    EXPECT_EQ(posts.percents(WM_BURN_WRITE_PROGRESS), (QList<WPARAM>{1, 50, 99, 100}));
}

TEST_F(FrontEnd, TheDeviceListNamesItsDrivesAndWorksTheTray)
{
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetSelected()->DisplayName(), "FAKE WRITER 1.00");
    EXPECT_EQ(list.GetSelected()->speeds.maxWrite, 4234);
    EXPECT_EQ(list.LoadOrEjectTray(FALSE), 0);
    EXPECT_EQ(drive->ejectCount(), 1);
    list.SetSelected(5);
    EXPECT_EQ(list.GetSelected(), nullptr);
    list.SetDriveLetterMode(3);
    EXPECT_EQ(list.GetDriveLetterMode(), 1);
    list.Refresh();
    EXPECT_EQ(list.GetCount(), 2); // refreshing appends
    list.SetSelected(1);
    EXPECT_EQ(list.GetSelected()->path, drive->address());
}

TEST_F(FrontEnd, AWriteBurnsTheDvdVideoTreeAtTheTablesSpeedAndEjects)
{
    auto t = tree();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->kind(), StarBurnTree::Kind::DvdVideo);
    ASSERT_EQ(burn(t.get()), 0);
    EXPECT_FALSE(drive->lastWriteOptions().simulate);
    EXPECT_EQ(drive->lastWriteOptions().speedKBs, 1385);
    EXPECT_EQ(drive->ejectCount(), 1);
    EXPECT_EQ(burntest::dvdTitles(writtenImage("disc.iso")), 1);
    const QList<WPARAM> percents = posts.percents(WM_BURN_WRITE_PROGRESS);
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_EQ(percents.last(), 100u);
}

TEST_F(FrontEnd, SimulationTestWritesAndStillEjectsAndMaxSpeedIsTheFastest)
{
    options()->nSimulateWriting = 0;
    options()->nWriteSpeed = 4;
    auto t = tree();
    ASSERT_EQ(burn(t.get()), 0);
    EXPECT_TRUE(drive->lastWriteOptions().simulate);
    EXPECT_EQ(drive->lastWriteOptions().speedKBs, 0);
    EXPECT_TRUE(drive->written().isEmpty());
    EXPECT_EQ(drive->ejectCount(), 1);
}

TEST_F(FrontEnd, AUsedSequentialDvdRwIsErasedBeforeItIsWritten)
{
    drive->setMedia(FakeMedia(kProfileDvdRwSeq, DiscStatus::Full));
    auto t = tree();
    ASSERT_EQ(burn(t.get()), 0);
    EXPECT_EQ(drive->blankCount(), 1);
    const auto messages = posts.take();
    EXPECT_TRUE(messages.contains(qMakePair(WM_BURN_FORMAT_MINUS_BEGIN, WPARAM(0))));
    EXPECT_TRUE(messages.contains(qMakePair(WM_BURN_FORMAT_MINUS_END, WPARAM(0))));
}

TEST_F(FrontEnd, ABurnThatCannotRunAnswersANonZeroStatus)
{
    auto t = tree();
    EXPECT_EQ(burn(nullptr), kStarBurnStatusNothingRan);
    drive->setMedia(FakeNoDisc());
    EXPECT_EQ(burn(t.get()), kStarBurnNotReady);
    drive->setMedia(FakeMedia(kProfileDvdRSeq, DiscStatus::Blank));
    drive->setWriteFailure(64 * 1024, "laser off");
    EXPECT_EQ(burn(t.get()), kStarBurnWriteFailed);
    EXPECT_EQ(drive->ejectCount(), 0);
    drive->setWriteFailure(-1, {});
    drive->setWriteDelayPerChunkMs(50);
    qfu::ManualResetEvent cancel;
    cancel.set();
    EXPECT_EQ(burn(t.get(), &cancel), kStarBurnCancelled);
}

TEST_F(FrontEnd, ExtraFilesMakeAnIsoTreeOnlyWhenTheOptionIsOn)
{
    const QString dir = qfutest::freshDir("sbextra");
    QFile f(dir + "/notes.txt");
    f.open(QIODevice::WriteOnly);
    f.write("notes\n");
    f.close();
    project.GetExtraFilesArray().append(dir + "/notes.txt");
    project.GetExtraFilesArray().append(dir + "/gone.txt");
    options()->bExtraFiles = 0;
    EXPECT_EQ(tree()->kind(), StarBurnTree::Kind::DvdVideo);

    options()->bExtraFiles = 1;
    auto t = tree();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->kind(), StarBurnTree::Kind::Iso);
    const QString image = dir + "/tree.iso";
    EXPECT_EQ(WriteStarBurnImage(*t, image, CPostTarget(&posts), nullptr), QString());
    EXPECT_EQ(burntest::dvdTitles(image), 1);
    QByteArray content;
    ASSERT_TRUE(burntest::run("isoinfo", {"-R", "-i", image, "-x", "/ExtraFiles/01_notes.txt"}, {}, &content));
    EXPECT_EQ(content, "notes\n");
    const auto messages = posts.take();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.first().first, WM_IMAGE_WRITE_BEGIN);
    EXPECT_EQ(messages.last().first, WM_IMAGE_WRITE_DONE);
}

TEST_F(FrontEnd, ACancelledImageLeavesNoFile)
{
    auto t = tree();
    const QString image = qfutest::freshDir("sbimage") + "/dvd.iso";
    qfu::ManualResetEvent cancel;
    cancel.set();
    EXPECT_EQ(WriteStarBurnImage(*t, image, CPostTarget(&posts), &cancel), QString());
    EXPECT_FALSE(QFileInfo::exists(image));
    EXPECT_TRUE(posts.take().contains(qMakePair(WM_IMAGE_WRITE_CANCELLED, WPARAM(0))));
}

TEST_F(FrontEnd, TheBackupOfTheSourcePhotosGoesInTheIsoTree)
{
    const QString dir = qfutest::freshDir("sbbackup");
    QFile photo(dir + "/beach.jpg");
    photo.open(QIODevice::WriteOnly);
    photo.write("photo bytes");
    photo.close();
    CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
    album->AddDVDImage(new CDVDImage(album, photo.fileName()));
    project.AddAlbum(album);
    options()->bSaveOriginalImages = 1;
    auto t = tree();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->kind(), StarBurnTree::Kind::Iso);
    const QString image = dir + "/tree.iso";
    ASSERT_EQ(WriteStarBurnImage(*t, image, CPostTarget(&posts), nullptr), QString());
    EXPECT_EQ(burntest::dvdTitles(image), 1);
    QByteArray content;
    ASSERT_TRUE(
        burntest::run("isoinfo", {"-R", "-i", image, "-x", "/PHOTO FILES/album_01/0001_beach.jpg"}, {}, &content));
    EXPECT_EQ(content, "photo bytes");
}

TEST_F(FrontEnd, TheDiscCheckAsksByDiscTypeAndState)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    const QString unknown = QStringLiteral("Unknown disc type inserted. Please take another disc to have a try.");
    const struct {
        MediaInfo media;
        int simulate;
        QList<int> answers;
        BOOL result;
        QList<QString> boxes;
        int simulateAfter;
    } table[] = {
        {FakeMedia(kProfileDvdRSeq, DiscStatus::Blank), 1, {}, TRUE, {}, 1},
        {FakeNoDisc(), 1, {IDCANCEL}, FALSE, {LoadResString(115)}, 1},
        {FakeMedia(kProfileCdR, DiscStatus::Blank), 1, {IDCANCEL}, FALSE, {LoadResString(117)}, 1},
        {FakeMedia(kProfileBdR, DiscStatus::Blank), 1, {IDCANCEL}, FALSE, {LoadResString(117)}, 1},
        // A DVD+RW cannot make a test write: Yes turns it into a write.
        {FakeMedia(kProfileDvdPlusRw, DiscStatus::Blank), 0, {IDYES}, TRUE, {LoadResString(129)}, 1},
        {FakeMedia(kProfileDvdPlusR, DiscStatus::Blank), 2, {IDNO}, FALSE, {LoadResString(129)}, 2},
        {FakeMedia(kProfileDvdRSeq, DiscStatus::Blank), 0, {}, TRUE, {}, 0},
        {FakeMedia(kProfileDvdRSeq, DiscStatus::Full), 1, {IDCANCEL}, FALSE, {LoadResString(130)}, 1},
        {FakeMedia(kProfileDvdRwSeq, DiscStatus::Full), 1, {IDYES}, TRUE, {LoadResString(131)}, 1},
        {FakeMedia(kProfileDvdPlusRw, DiscStatus::Full), 1, {IDNO}, FALSE, {LoadResString(131)}, 1},
    };
    for (const auto& row : table) {
        drive->setMedia(row.media);
        prompts.clear();
        for (int a : row.answers)
            prompts.answerMessageBox(a);
        options()->nSimulateWriting = row.simulate;
        EXPECT_EQ(CheckRecorderMediaStarBurn(&list, options()), row.result) << row.media.profile;
        QList<QString> boxes;
        for (const auto& c : prompts.calls())
            boxes << c.text;
        EXPECT_EQ(boxes, row.boxes) << row.media.profile;
        EXPECT_EQ(options()->nSimulateWriting, row.simulateAfter) << row.media.profile;
    }
    // A disc of no known type ends the check at once.
    MediaInfo strange = FakeMedia(kProfileDvdRSeq, DiscStatus::Blank);
    strange.profile = 0x50;
    drive->setMedia(strange);
    prompts.clear();
    EXPECT_FALSE(CheckRecorderMediaStarBurn(&list, options()));
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].text, unknown);
    EXPECT_FALSE(CheckRecorderMediaStarBurn(nullptr, options()));
    CStarBurnDeviceList empty;
    EXPECT_FALSE(CheckRecorderMediaStarBurn(&empty, options()));
}

TEST_F(FrontEnd, TheRunsStageBurnsEachCopyChecksTheNextDiscAndWritesTheImage)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    qfu::ManualResetEvent cancel;
    CStarBurnDvdBurner burner(&list, project, CPostTarget(&posts), false, &cancel);
    options()->nCopies = 3;
    options()->bOutputBurnDVD = 1;
    const QString image = qfutest::freshDir("sbstage") + "/dvd.iso";
    int prompted = 0;
    DvdTreeStageHooks hooks;
    hooks.prompt = [&](const QString&) {
        // A blank disc for the second copy; the written one stays in for the third.
        if (++prompted == 1)
            drive->setMedia(FakeMedia(kProfileDvdRSeq, DiscStatus::Blank));
        return IDOK;
    };
    QStringList errors;
    hooks.showError = [&](const QString& text) { errors << text; };
    prompts.answerMessageBox(IDCANCEL); // the used DVD-R of the third copy

    EXPECT_EQ(RunTreeBurnerStage(options(), burner, burntest::dvdFolder(), image, hooks), DvdCopiesEnd::Finished);
    EXPECT_EQ(drive->writeCount(), 2);
    EXPECT_EQ(drive->ejectCount(), 2);
    EXPECT_EQ(prompted, 2);
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].text, LoadResString(130));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(burntest::dvdTitles(image), 1);
    EXPECT_EQ(burner.Tree(), nullptr); // released at the end
}

} // namespace
