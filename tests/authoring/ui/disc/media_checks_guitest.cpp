// The disc checks before a burn, on the burn engine with a scripted
// recorder and scripted answers: which box each disc state shows, what the
// answers do, and the erase dialog for a used CD-RW.

#include "app/lang/StringTable.h"
#include "authoring/ui/disc/EraseDiscDlg.h"
#include "platform/burn/BurnEngine.h"
#include "platform/burn/FakeRecorder.h"
#include "authoring/ui/disc/MediaChecks.h"
#include "datamodel/ProjectOptions.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qfu::burn;

namespace {

struct Checks : ::testing::Test {
    std::shared_ptr<FakeRecorder> drive = std::make_shared<FakeRecorder>("FAKE DVDRW");
    std::unique_ptr<CBurnEngine> engine;
    qfu::CScriptedPrompts prompts;
    std::unique_ptr<qfu::ScopedPromptService> scoped;
    _PROJECT_OPTIONS_DATA options = qfu::options::defaults();

    void SetUp() override
    {
        engine = std::make_unique<CBurnEngine>(
            std::make_shared<FakeRecorderBackend>(QList<std::shared_ptr<Recorder>>{drive}));
        ASSERT_TRUE(engine->Initialize(0));
        ASSERT_TRUE(engine->SetWorkCDBurner(0));
        scoped = std::make_unique<qfu::ScopedPromptService>(prompts);
        options.nSimulateWriting = 1;
    }
    QStringList boxes() const
    {
        QStringList t;
        for (const auto& c : prompts.calls())
            t << c.text;
        return t;
    }
    static QString text(UINT id) { return LoadResString(id); }
};

TEST_F(Checks, ABlankDvdRPassesWithoutAsking)
{
    drive->setMedia(FakeMedia(kProfileDvdRSeq, DiscStatus::Blank));
    EXPECT_TRUE(CheckRecorderMedia(engine.get(), &options));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(CheckRecorderMedia(nullptr, &options));
}

TEST_F(Checks, AnUnsupportedDiscShowsBox117)
{
    const struct {
        int profile;
        UINT icon;
    } table[] = {{kProfileCdR, MB_ICONERROR}, {kProfileCdRw, MB_ICONERROR}, {kProfileBdR, 0}};
    for (const auto& t : table) {
        prompts.clear();
        drive->setMedia(FakeMedia(t.profile, DiscStatus::Blank));
        prompts.answerMessageBox(IDCANCEL);
        EXPECT_FALSE(CheckRecorderMedia(engine.get(), &options));
        ASSERT_EQ(prompts.calls().size(), 1);
        EXPECT_EQ(prompts.calls()[0].text, text(117));
        EXPECT_EQ(prompts.calls()[0].buttons, UINT(MB_RETRYCANCEL));
        EXPECT_EQ(prompts.calls()[0].icon, t.icon);
    }
}

TEST_F(Checks, NoDiscAsksToInsertOne)
{
    drive->setMedia(FakeNoDisc());
    prompts.answerMessageBox(IDCANCEL);
    EXPECT_FALSE(CheckRecorderMedia(engine.get(), &options));
    EXPECT_EQ(boxes(), QStringList{text(115)});
}

TEST_F(Checks, SimulationOnADvdPlusRwAsksAndYesWrites)
{
    drive->setMedia(FakeMedia(kProfileDvdPlusRw, DiscStatus::Blank));
    options.nSimulateWriting = 0;
    prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(CheckRecorderMedia(engine.get(), &options));
    EXPECT_EQ(boxes(), QStringList{text(129)});
    EXPECT_EQ(options.nSimulateWriting, 1);

    // No keeps the simulation and fails the check.
    prompts.clear();
    options.nSimulateWriting = 2;
    prompts.answerMessageBox(IDNO);
    EXPECT_FALSE(CheckRecorderMedia(engine.get(), &options));
    EXPECT_EQ(options.nSimulateWriting, 2);
}

TEST_F(Checks, ANonBlankRewritableAnsweredNoFailsWithoutAnotherBox)
{
    drive->setMedia(FakeMedia(kProfileDvdRwSeq, DiscStatus::Full));
    prompts.answerMessageBox(IDNO);
    EXPECT_FALSE(CheckRecorderMedia(engine.get(), &options));
    EXPECT_EQ(boxes(), QStringList{text(131)});
    EXPECT_EQ(prompts.calls()[0].buttons, UINT(MB_YESNO));
}

TEST_F(Checks, AWrittenDvdRIsRefusedUntilCancel)
{
    drive->setMedia(FakeMedia(kProfileDvdRSeq, DiscStatus::Full));
    prompts.answerMessageBox(IDRETRY);
    prompts.answerMessageBox(IDCANCEL);
    EXPECT_FALSE(CheckRecorderMedia(engine.get(), &options));
    EXPECT_EQ(boxes(), (QStringList{text(130), text(130)}));
}

TEST_F(Checks, CdForVcdBlankPassesAndUsedCdRIsEjected)
{
    drive->setMedia(FakeMedia(kProfileCdR, DiscStatus::Blank));
    EXPECT_TRUE(CheckCdMedia(engine.get()));
    drive->setMedia(FakeMedia(kProfileDvdRSeq, DiscStatus::Blank));
    prompts.answerMessageBox(IDCANCEL);
    EXPECT_FALSE(CheckCdMedia(engine.get()));
    EXPECT_EQ(boxes(), QStringList{text(57423)});

    prompts.clear();
    drive->setMedia(FakeMedia(kProfileCdR, DiscStatus::Full));
    prompts.answerMessageBox(IDCANCEL);
    EXPECT_FALSE(CheckCdMedia(engine.get()));
    EXPECT_EQ(boxes(), QStringList{text(57414)});
    EXPECT_EQ(drive->ejectCount(), 1);
}

TEST_F(Checks, AUsedCdRwIsErasedAndCheckedAgain)
{
    drive->setMedia(FakeMedia(kProfileCdRw, DiscStatus::Full));
    drive->setBlankBehaviour(200);
    prompts.answerMessageBox(IDYES);
    int dialogs = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* dlg = qobject_cast<CEraseDiscDlg*>(QApplication::activeModalWidget()))
            if (!dlg->IsErasing()) {
                ++dialogs;
                dlg->OnOK();
            }
    });
    timer.start(20);
    EXPECT_TRUE(CheckCdMedia(engine.get()));
    timer.stop();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(drive->blankCount(), 1);
    EXPECT_EQ(boxes(), QStringList{text(57415)});
}

TEST_F(Checks, ACdRwLeftUnerasedIsAskedAboutAgain)
{
    drive->setMedia(FakeMedia(kProfileCdRw, DiscStatus::Full));
    prompts.answerMessageBox(IDYES);
    prompts.answerMessageBox(IDNO);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* dlg = qobject_cast<CEraseDiscDlg*>(QApplication::activeModalWidget()))
            dlg->reject();
    });
    timer.start(20);
    EXPECT_FALSE(CheckCdMedia(engine.get()));
    timer.stop();
    EXPECT_EQ(boxes(), (QStringList{text(57415), text(57415)}));
    EXPECT_EQ(drive->blankCount(), 0);
}

} // namespace
