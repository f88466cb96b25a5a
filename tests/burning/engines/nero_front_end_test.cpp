// The Nero front end against the fake NeroAPI: connecting, the user-dialog
// and idle callbacks, the disc checks by media type, and the DVD and Video CD
// burns with their file tree, speeds, flags, progress and result.

#include "platform/burn/NeroTestLibrary.h"

#include "app/lang/StringTable.h"
#include "burning/engines/NeroConnection.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ProjectOptions.h"
#include "platform/burn/NeroApi.h"
#include "platform/ui/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

using namespace qfu::test;

namespace {

struct RecordingDialog : INeroProgressDialog {
    NERO_SCSI_DEVICE_INFO device{};
    QStringList texts;
    QList<int> percents;
    void SetProgressText(const QString& text) override { texts << text; }
    void ShowWritingProgress(int percent) override { percents << percent; }
    const NERO_SCSI_DEVICE_INFO& NeroDevice() const override { return device; }
};

class NeroFrontEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        NeroDisconnect();
        UnloadNeroApi();
        forgetNeroFolders();
        fake = holdFakeNero("full");
        ASSERT_TRUE(fake);
        holdFakeNero("bare");
        scoped = std::make_unique<qfu::ScopedPromptService>(prompts);
        page.dialog = &dialog;
        std::strcpy(dialog.device.nsdiHostAdapterName, "atapi");
    }
    void TearDown() override { NeroDisconnect(); }

    void connect()
    {
        setRegistryString(kNeroSharedKey, "NeroAPI", fakeNeroFolder("full"));
        ASSERT_TRUE(NeroConnect(&page));
    }
    QStringList boxes() const
    {
        QStringList t;
        for (const auto& c : prompts.calls())
            t << c.text;
        return t;
    }
    // A DVD-Video folder with the files named (in VIDEO_TS).
    QString dvdFolder(const QStringList& files)
    {
        QDir(dir.path()).mkpath(QStringLiteral("DVD/VIDEO_TS"));
        for (const QString& f : files) {
            QFile file(dir.filePath(QStringLiteral("DVD/VIDEO_TS/") + f));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        return dir.filePath(QStringLiteral("DVD"));
    }
    std::vector<std::string> files() const
    {
        std::vector<std::string> out;
        for (const std::string& line : fake->tree)
            if (line.rfind("file ", 0) == 0)
                out.push_back(line.substr(5, line.find(" <- ") - 5));
        return out;
    }

    FakeNero* fake = nullptr;
    CNeroBurnPage page;
    RecordingDialog dialog;
    qfu::CScriptedPrompts prompts;
    std::unique_ptr<qfu::ScopedPromptService> scoped;
    CDVDProject project;
    QTemporaryDir dir;
};

TEST_F(NeroFrontEnd, ConnectsWithItsSettingsAndDisconnectsOnce)
{
    connect();
    EXPECT_TRUE(NeroIsConnected());
    EXPECT_EQ(fake->initCalls, 1);
    EXPECT_STREQ(fake->settings.nstNeroFilesPath, "NeroFiles");
    EXPECT_STREQ(fake->settings.nstVendor, "nero");
    EXPECT_STREQ(fake->settings.nstSoftware, "Nero - Burning Rom");
    EXPECT_STREQ(fake->settings.nstLanguageFile, "Nero.txt");
    EXPECT_EQ(fake->settings.nstIdleUserData, &page);
    EXPECT_EQ(fake->settings.nstUserDialogUserData, &page);
    NeroDisconnect();
    NeroDisconnect();
    EXPECT_EQ(fake->doneCalls, 1);
    EXPECT_EQ(fake->clearCalls, 1);
    EXPECT_FALSE(NeroApiLoaded());
}

TEST_F(NeroFrontEnd, WithoutNeroApiOrBelowVersion6ItDoesNotConnect)
{
    EXPECT_FALSE(NeroConnect(&page));
    fake->version[0] = 5;
    setRegistryString(kNeroSharedKey, "NeroAPI", fakeNeroFolder("full"));
    EXPECT_FALSE(NeroConnect(&page));
    EXPECT_EQ(fake->initCalls, 0);
    EXPECT_FALSE(NeroIsConnected());
}

TEST_F(NeroFrontEnd, TheUserDialogCallbackAnswersByType)
{
    connect();
    DWORD counts[2] = {5000, 4000};
    EXPECT_EQ(NeroUserDialogProc(&page, kNeroDialogTooMuchData, counts), 0);
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_TRUE(prompts.calls()[0].text.contains(QStringLiteral("Total blocks to be written to disc: 5000")));
    EXPECT_TRUE(prompts.calls()[0].text.contains(QStringLiteral("Free capacity on disc in blocks: 4000")));
    EXPECT_EQ(prompts.calls()[0].caption, QStringLiteral("Error"));

    prompts.answerMessageBox(IDCANCEL);
    EXPECT_EQ(NeroUserDialogProc(&page, kNeroDialogWaitForDisc, reinterpret_cast<void*>(9)), 0);
    prompts.answerMessageBox(IDRETRY);
    EXPECT_EQ(NeroUserDialogProc(&page, kNeroDialogWaitForDisc, reinterpret_cast<void*>(9)), 1);
    EXPECT_EQ(prompts.calls().back().caption, QStringLiteral("Require Disc"));
    for (std::intptr_t reason : {24, 25}) {
        EXPECT_EQ(NeroUserDialogProc(&page, kNeroDialogWaitForDisc, reinterpret_cast<void*>(reason)), 0);
        EXPECT_TRUE(prompts.calls().back().text.startsWith(QStringLiteral("No enough space")));
    }
    const int asked = int(prompts.calls().size());
    EXPECT_EQ(NeroUserDialogProc(&page, kNeroDialogWaitForDisc, reinterpret_cast<void*>(3)), 0);
    EXPECT_EQ(prompts.calls().size(), asked);
    EXPECT_EQ(dialog.texts.value(0), QStringLiteral("Waiting, reason 3"));

    NeroSetImageFilePath(QStringLiteral("/tmp/album.iso"));
    char buffer[kNeroPathChars] = {};
    EXPECT_EQ(NeroUserDialogProc(&page, kNeroDialogImageFileName, buffer), 1);
    EXPECT_STREQ(buffer, "/tmp/album.iso");

    EXPECT_EQ(NeroUserDialogProc(&page, kNeroDialogEraseDisc, fake), 5);
    EXPECT_EQ(fake->eraseCalls, 1);
    EXPECT_EQ(dialog.texts.value(1), QStringLiteral("Erasing DVD/CD-RW. This will take 42 seconds."));
    EXPECT_EQ(dialog.texts.value(2), QStringLiteral("Erasing DVD/CD-RW finished successfully"));

    EXPECT_EQ(NeroUserDialogProc(&page, 6, nullptr), 3);
    for (int type : {2, 7, 12, 28})
        EXPECT_EQ(NeroUserDialogProc(&page, type, nullptr), 5) << type;
    EXPECT_EQ(NeroUserDialogProc(&page, 99, nullptr), 0);
}

TEST_F(NeroFrontEnd, TheIdleCallbackAnswersTheCancelFlag)
{
    EXPECT_EQ(NeroIdleProc(&page), 0);
    page.cancel = 1;
    EXPECT_EQ(NeroIdleProc(&page), 1);
}

struct DvdCheckCase {
    DWORD media;
    DWORD writable;
    int writeMode;
    QList<int> answers;
    BOOL result;
    QList<UINT> asked;
    int ejects;
    int writeModeAfter;
};

TEST_F(NeroFrontEnd, TheDvdDiscCheckFollowsTheMediaType)
{
    connect();
    const DvdCheckCase cases[] = {
        {0x804, 1, 1, {}, 1, {}, 0, 1},                        // blank DVD-R
        {0x804, 0, 1, {IDCANCEL}, 0, {130}, 1, 1},             // used DVD-R
        {0x1004, 1, 1, {IDYES}, 1, {131}, 0, 1},               // DVD-RW, overwrite
        {0x1004, 1, 1, {IDNO}, 0, {131}, 1, 1},                // DVD-RW, keep
        {0x4008, 1, 0, {IDYES, IDYES}, 1, {129, 131}, 0, 1},   // simulate on DVD+RW
        {0x2008, 1, 2, {IDNO}, 0, {129}, 0, 2},                // simulate refused
        {0x101, 1, 1, {IDCANCEL}, 0, {117}, 1, 1},             // a CD
    };
    for (const DvdCheckCase& c : cases) {
        prompts.clear();
        fake->ejectCalls = 0;
        fake->cdMediaType = c.media;
        fake->cdWritable = c.writable;
        _PROJECT_OPTIONS_DATA options{};
        options.nSimulateWriting = c.writeMode;
        for (int a : c.answers)
            prompts.answerMessageBox(a);
        EXPECT_EQ(NeroSelectImageFileOrCheckDisc(dialog.device, &options), c.result) << std::hex << c.media;
        QStringList expected;
        for (UINT id : c.asked)
            expected << LoadResString(id);
        EXPECT_EQ(boxes(), expected) << std::hex << c.media;
        EXPECT_EQ(fake->ejectCalls, c.ejects) << std::hex << c.media;
        EXPECT_EQ(options.nSimulateWriting, c.writeModeAfter) << std::hex << c.media;
    }
}

TEST_F(NeroFrontEnd, ANotReadyDriveAsksUntilCancelledAndARetryLooksAgain)
{
    connect();
    fake->readyAnswer = 6;
    prompts.answerMessageBox(IDCANCEL);
    EXPECT_EQ(NeroSelectNrgFileOrCheckDisc(dialog.device), 0);
    EXPECT_EQ(boxes(), QStringList{LoadResString(115)});

    prompts.clear();
    fake->readyAnswer = 0;
    fake->cdMediaType = 0x804; // a DVD for a Video CD
    prompts.answerMessageBox(IDRETRY);
    prompts.answerMessageBox(IDCANCEL);
    EXPECT_EQ(NeroSelectNrgFileOrCheckDisc(dialog.device), 0);
    EXPECT_EQ(boxes(), (QStringList{LoadResString(57423), LoadResString(57423)}));

    prompts.clear();
    fake->cdMediaType = 0x101;
    fake->cdInfoNullTimes = 2; // asked again until it answers
    EXPECT_EQ(NeroSelectNrgFileOrCheckDisc(dialog.device), 1);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(NeroFrontEnd, TheImageRecorderAsksForTheImageFile)
{
    connect();
    std::strcpy(dialog.device.nsdiHostAdapterName, "Virtual");
    const QString file = dir.filePath(QStringLiteral("album.nrg"));
    prompts.answerSaveFile(file);
    EXPECT_EQ(NeroSelectNrgFileOrCheckDisc(dialog.device), 1);
    EXPECT_EQ(NeroImageFilePath(), file);
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].fileRequest.fileName, QStringLiteral("MyPhotoAlbum.nrg"));
    prompts.answerFileDialogCancelled(qfu::CScriptedPrompts::Kind::SaveFile);
    EXPECT_EQ(NeroSelectImageFileOrCheckDisc(dialog.device, nullptr), 0);
    EXPECT_EQ(prompts.calls()[1].fileRequest.fileName, QStringLiteral("MyPhotoAlbum.iso"));
}

TEST_F(NeroFrontEnd, ADvdBurnsTheVideoFolderAndTheExtraFilesInOrder)
{
    connect();
    const QString folder = dvdFolder({"VIDEO_TS.IFO", "VIDEO_TS.BUP", "VIDEO_TS.VOB", "VTS_01_0.IFO", "VTS_01_0.BUP",
                                      "VTS_01_0.VOB", "VTS_01_1.VOB", "VTS_01_2.VOB"});
    QFile a(dir.filePath("notes.txt")), c(dir.filePath("map.pdf"));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly) && c.open(QIODevice::WriteOnly));
    project.GetExtraFilesArray() = {a.fileName(), dir.filePath("gone.doc"), c.fileName()};
    std::strcpy(project.GetOptionsData()->szVolumeLabel, "MY ALBUM");
    project.GetOptionsData()->nSimulateWriting = 1;
    project.GetOptionsData()->nWriteSpeed = 3;
    project.GetOptionsData()->bBurnProof = 0;
    fake->cdMediaType = 0x804;

    BurnDVD(folder, &dialog, &project);

    EXPECT_EQ(fake->tree.front(), "name MY ALBUM");
    EXPECT_NE(std::find(fake->tree.begin(), fake->tree.end(), "folder AUDIO_TS p=-1"), fake->tree.end());
    const std::vector<std::string> expected = {
        "VIDEO_TS/VIDEO_TS.VOB", "VIDEO_TS/VTS_01_0.VOB", "VIDEO_TS/VTS_01_1.VOB", "VIDEO_TS/VTS_01_2.VOB",
        "VIDEO_TS/VTS_01_0.IFO", "VIDEO_TS/VTS_01_0.BUP", "VIDEO_TS/VIDEO_TS.IFO", "VIDEO_TS/VIDEO_TS.BUP",
        "ExtraFiles/01_notes.txt", "ExtraFiles/03_map.pdf"};
    EXPECT_EQ(files(), expected);
    EXPECT_NE(std::find_if(fake->tree.begin(), fake->tree.end(),
                           [](const std::string& l) { return l.find("VIDEO_TS.BUP") != std::string::npos &&
                                                             l.find("p=7 f=0") != std::string::npos; }),
              fake->tree.end());
    EXPECT_EQ(fake->burnFormat, NERO_FILE_SYSTEM_CONTAINER);
    EXPECT_EQ(fake->burnMask, 0x780Cu);
    EXPECT_EQ(fake->burnFlags, 0x590Cu);
    EXPECT_EQ(fake->burnSpeed, 8310u); // 11080 lowered to the drive's fastest
    EXPECT_EQ(fake->containersDestroyed, 1);
    EXPECT_EQ(fake->closeCalls, 1);
    // The write mode the user chose is left alone (later burns must not
    // become test writes).
    EXPECT_EQ(project.GetOptionsData()->nSimulateWriting, 1);
    EXPECT_EQ(dialog.percents, (QList<int>{50, 100}));
    EXPECT_EQ(dialog.texts, QStringList{QStringLiteral("Writing")});
}

TEST_F(NeroFrontEnd, ADvdBurnCarriesTheSourceBackupWhenTheProjectAsksForIt)
{
    connect();
    const QString folder = dvdFolder({"VIDEO_TS.IFO", "VIDEO_TS.BUP", "VTS_01_0.IFO", "VTS_01_0.BUP", "VTS_01_1.VOB"});
    QFile photo(dir.filePath("beach.jpg"));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
    album->AddDVDImage(new CDVDImage(album, photo.fileName()));
    project.AddAlbum(album);
    fake->cdMediaType = 0x804;

    project.GetOptionsData()->bSaveOriginalImages = 0;
    BurnDVD(folder, &dialog, &project);
    const std::vector<std::string> without = files();
    EXPECT_EQ(std::count(without.begin(), without.end(), "PHOTO FILES/album_01/0001_beach.jpg"), 0);

    fake->tree.clear();
    project.GetOptionsData()->bSaveOriginalImages = 1;
    BurnDVD(folder, &dialog, &project);
    const std::vector<std::string> all = files();
    EXPECT_EQ(std::count(all.begin(), all.end(), "PHOTO FILES/album_01/0001_beach.jpg"), 1);
}

TEST_F(NeroFrontEnd, ADvdBurnSpeedFollowsTheMediumAndMaxTakesTheFastest)
{
    connect();
    const QString folder = dvdFolder({"VIDEO_TS.IFO", "VIDEO_TS.BUP"});
    struct Case {
        DWORD media;
        int index;
        DWORD highest;
        DWORD speed;
    };
    for (const Case& c : {Case{0x2008, 0, 0, 3324}, Case{0x1004, 0, 0, 1385}, Case{0x4008, 4, 22160, 22160},
                          Case{0x101, 2, 8310, 1385}}) {
        fake->cdMediaType = c.media;
        fake->highestSpeed = c.highest;
        project.GetOptionsData()->nWriteSpeed = c.index;
        project.GetOptionsData()->bBurnProof = 1;
        BurnDVD(folder, &dialog, &project);
        EXPECT_EQ(fake->burnSpeed, c.speed) << std::hex << c.media;
        EXPECT_EQ(fake->burnFlags, 0x594Cu);
    }
}

TEST_F(NeroFrontEnd, AMissingTitleSetFileStopsTheDvdBurn)
{
    connect();
    const QString folder = dvdFolder({"VIDEO_TS.IFO", "VIDEO_TS.BUP", "VTS_01_0.IFO", "VTS_01_1.VOB"});
    BurnDVD(folder, &dialog, &project);
    EXPECT_EQ(fake->burnFormat, -1);
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].text,
              QStringLiteral("DVD file : %1 is missing!").arg(folder + QStringLiteral("/VIDEO_TS/VTS_01_0.BUP")));
    EXPECT_EQ(fake->closeCalls, 1);
}

TEST_F(NeroFrontEnd, AVideoCdBurnsItsCueImageAndClearsTheCancelFlag)
{
    connect();
    page.cancel = 1;
    fake->burnResult = NEROAPI_BURN_USER_ABORT;
    const QString cue = dir.filePath(QStringLiteral("videocd.cue"));
    EXPECT_TRUE(BurnCD(cue, &dialog, &project));
    EXPECT_EQ(fake->burnFormat, NERO_BURN_IMAGE);
    EXPECT_EQ(fake->burnFlags, 0x10Cu);
    EXPECT_EQ(fake->burnSpeed, 0u);
    EXPECT_EQ(fake->aborted, 1); // the abort query read the page's flag
    EXPECT_EQ(page.cancel.load(), 0);
    EXPECT_EQ(dialog.percents, (QList<int>{50, 100}));
}

TEST_F(NeroFrontEnd, ADriveThatCannotBeOpenedBurnsNothing)
{
    // NeroAPI is not loaded: the open answers null.
    EXPECT_FALSE(BurnCD(dir.filePath("videocd.cue"), &dialog, &project));
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].text, QStringLiteral("Error while open device."));
}

// A drive NeroAPI cannot open holds no usable disc: both disc checks say so
// and hand the library no null handle.
TEST_F(NeroFrontEnd, BothDiscChecksAnswerNoDiscWhenTheDriveCannotBeOpened)
{
    connect();
    fake->openFails = true;
    _PROJECT_OPTIONS_DATA options{};
    options.nSimulateWriting = 1;
    EXPECT_EQ(NeroSelectImageFileOrCheckDisc(dialog.device, &options), 0);
    EXPECT_EQ(NeroSelectNrgFileOrCheckDisc(dialog.device), 0);
    EXPECT_EQ(fake->nullHandleCalls, 0);
    EXPECT_EQ(fake->ejectCalls, 0);
    EXPECT_EQ(boxes(), (QStringList{LoadResString(115), LoadResString(115)}));
    fake->openFails = false;
}

// The write mode the user chose reaches NeroBurn: simulate is a test write
// (never a real one), "simulate, then write" both, "write" a real write.
TEST_F(NeroFrontEnd, TheBurnsPassTheUsersWriteMode)
{
    connect();
    const QString folder = dvdFolder({"VIDEO_TS.IFO", "VIDEO_TS.BUP", "VTS_01_0.IFO", "VTS_01_0.BUP", "VTS_01_1.VOB"});
    const QString cue = dir.filePath(QStringLiteral("videocd.cue"));
    fake->cdMediaType = 0x804;
    const struct {
        int mode;
        int burnProof;
        DWORD dvd;
        DWORD cd;
    } rows[] = {
        {0, 0, 0x590A, 0x10A}, // simulate only: the test-write flag, no write
        {1, 0, 0x590C, 0x10C}, // write only
        {2, 0, 0x590E, 0x10E}, // simulate, then write
        {0, 1, 0x594A, 0x10A},
    };
    for (const auto& r : rows) {
        project.GetOptionsData()->nSimulateWriting = r.mode;
        project.GetOptionsData()->bBurnProof = r.burnProof;
        BurnDVD(folder, &dialog, &project);
        EXPECT_EQ(fake->burnFlags, r.dvd) << r.mode;
        BurnCD(cue, &dialog, &project);
        EXPECT_EQ(fake->burnFlags, r.cd) << r.mode;
        EXPECT_EQ(project.GetOptionsData()->nSimulateWriting, r.mode);
    }
}

} // namespace
