// The Erase CD-RW dialog over the burn engine with a scripted recorder: the
// method texts, a quick and a full blank that end the dialog, a failing blank
// that is reported, no disc, and the elapsed-time text.

#include "authoring/ui/disc/EraseDiscDlg.h"
#include "app/settings/LanguageSettings.h"
#include "platform/burn/BurnEngine.h"
#include "platform/burn/FakeRecorder.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace qfu::burn;

namespace {

struct EraseFixture : ::testing::Test {
    std::shared_ptr<FakeRecorder> drive =
        std::make_shared<FakeRecorder>("FAKE RW", FakeMedia(kProfileCdRw, DiscStatus::Full));
    std::unique_ptr<CBurnEngine> engine;
    qfu::CScriptedPrompts prompts;
    std::unique_ptr<qfu::ScopedPromptService> scoped;

    void SetUp() override
    {
        engine = std::make_unique<CBurnEngine>(
            std::make_shared<FakeRecorderBackend>(QList<std::shared_ptr<Recorder>>{drive}));
        ASSERT_TRUE(engine->Initialize(0));
        ASSERT_TRUE(engine->SetWorkCDBurner(0));
        scoped = std::make_unique<qfu::ScopedPromptService>(prompts);
    }

    // Runs the dialog with the method chosen and waits for its end.
    int erase(CEraseDiscDlg& dlg, int method)
    {
        dlg.OnInitDialog();
        dlg.show();
        qfu::findControl<QComboBox>(&dlg, IDC_ERASE_METHOD)->setCurrentIndex(method);
        dlg.OnSelchangeMethod();
        dlg.OnOK();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }, 10000));
        return dlg.result();
    }
};

TEST_F(EraseFixture, MethodsAndTheirExplanations)
{
    CEraseDiscDlg dlg(nullptr, engine.get());
    EXPECT_EQ(dlg.GetEraseMethod(), -1);
    dlg.OnInitDialog();
    auto* combo = qfu::findControl<QComboBox>(&dlg, IDC_ERASE_METHOD);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "Quick-erase rewritable media");
    EXPECT_EQ(combo->itemText(1), "Full-erase rewritable media");
    EXPECT_EQ(dlg.GetEraseMethod(), 0);
    EXPECT_TRUE(dlg.GetInfoText().startsWith("The medium will appear to be empty"));
    combo->setCurrentIndex(1);
    dlg.OnSelchangeMethod();
    EXPECT_TRUE(dlg.GetInfoText().startsWith("Choosing this option will physically erase"));
}

TEST_F(EraseFixture, QuickAndFullBlankEndTheDialog)
{
    drive->setBlankBehaviour(300);
    for (int method : {0, 1}) {
        drive->setMedia(FakeMedia(kProfileCdRw, DiscStatus::Full));
        CEraseDiscDlg dlg(nullptr, engine.get());
        EXPECT_EQ(erase(dlg, method), IDOK);
        EXPECT_EQ(drive->lastBlankFull(), method == 1);
        EXPECT_TRUE(dlg.GetInfoText().startsWith("Erasing ReWritable, Please wait...")) << qPrintable(dlg.GetInfoText());
    }
    EXPECT_EQ(drive->blankCount(), 2);
    EXPECT_EQ(prompts.calls().size(), 0);
    EXPECT_EQ(drive->media().status, DiscStatus::Blank);
}

TEST_F(EraseFixture, AFailedBlankIsReported)
{
    drive->setBlankBehaviour(100, "the laser gave up");
    CEraseDiscDlg dlg(nullptr, engine.get());
    EXPECT_EQ(erase(dlg, 0), IDABORT);
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_TRUE(prompts.calls()[0].text.contains("the laser gave up")) << qPrintable(prompts.calls()[0].text);
    EXPECT_EQ(prompts.calls()[0].icon, UINT(MB_ICONERROR));
}

TEST_F(EraseFixture, ADiscThatCannotBeErasedIsReported)
{
    drive->setMedia(FakeMedia(kProfileCdR, DiscStatus::Full));
    CEraseDiscDlg dlg(nullptr, engine.get());
    EXPECT_EQ(erase(dlg, 0), IDABORT);
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_TRUE(prompts.calls()[0].text.contains("cannot be erased"));
}

TEST_F(EraseFixture, NoDiscLeavesTheDialogIdle)
{
    drive->setMedia(FakeNoDisc());
    CEraseDiscDlg dlg(nullptr, engine.get());
    dlg.OnInitDialog();
    dlg.show();
    dlg.OnOK();
    EXPECT_FALSE(dlg.IsErasing());
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].text, "No Medium present!");
    EXPECT_EQ(drive->blankCount(), 0);
}

TEST_F(EraseFixture, WithoutEngineEraseDoesNothing)
{
    CEraseDiscDlg dlg;
    dlg.OnInitDialog();
    dlg.OnOK();
    EXPECT_FALSE(dlg.IsErasing());
    EXPECT_EQ(prompts.calls().size(), 0);
}

TEST(EraseDiscText, ElapsedMinutesAndSeconds)
{
    EXPECT_TRUE(CEraseDiscDlg::ElapsedText(61500).endsWith("01:01 min"));
    EXPECT_TRUE(CEraseDiscDlg::ElapsedText(3600000).endsWith("60:00 min"));
}

// Titled in the user's language.
TEST(EraseDiscText, TitledInGerman)
{
    const QString previous = GetLanguageSettings().GetLangIniFile();
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    CEraseDiscDlg dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("CD-RW löschen"));
    GetLanguageSettings().SetLangIniFile(previous);
}

} // namespace
