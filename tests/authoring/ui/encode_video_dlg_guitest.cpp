// The video-file run's dialog offscreen: it shows the project and closes
// itself after the success message, telling its owner to open the output
// folder; Cancel asks and stops the run; a failed album shows why and
// closes; with the shutdown box ticked it asks for the power-off and stays.

#include "VideoRunFixtures.h"
#include "RunEndsDuringQuestion.h"

#include "app/lang/LangText.h"
#include "authoring/encode/VideoFileNames.h"
#include "authoring/ui/EncodeVideoDlg.h"
#include "controls/SkinProgressBar.h"
#include "platform/messages/MessageIds.h"
#include "platform/power/PowerOff.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace runtest;

namespace {

struct FakePowerOff : qfu::IPowerOff {
    int calls = 0;
    bool PowerOff(QString*) override
    {
        ++calls;
        return true;
    }
};

} // namespace

TEST(EncodeVideoDlg, ShowsTheProjectAndClosesAfterTheSuccessMessage)
{
    VideoProject v;
    v.addPhotoAlbum("Beach", 2);
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    runtest::Recorder owner;
    CEncodeVideoDlg dlg(v.project);
    dlg.SetOwner(&owner);
    prompts.answerMessageBox(IDYES); // open the folder
    EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dlg.windowTitle(), "Encoding Photo Album");
    EXPECT_EQ(qfu::findControl<QLabel>(&dlg, 1197)->text(), "1");
    EXPECT_EQ(qfu::findControl<QLabel>(&dlg, 1198)->text(), "2");
    EXPECT_EQ(qfu::findControl<QLabel>(&dlg, 1244)->text(), " 0m:04s");
    EXPECT_NE(qfu::findControl<QLabel>(&dlg, IDC_VIDEO_FILE_SIZE)->text(), "0 KB");
    EXPECT_EQ(dlg.GetOverallBar()->GetWindowText(), "100.00%");
    ASSERT_EQ(prompts.calls().size(), 1);
    // The success box names the folder the files went to and asks whether to
    // open it.
    EXPECT_EQ(prompts.calls()[0].text, LoadLangString(263) + "\n\n" + QDir::toNativeSeparators(VideoOutputFolder())
                                           + "\n\n" + LoadLangString(57646));
    EXPECT_EQ(prompts.calls()[0].buttons, UINT(MB_YESNO));
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.has(WM_OPEN_OUTPUT_FOLDER));
    EXPECT_EQ(v.outputFiles().size(), 1);
    EXPECT_TRUE(videoGuardReleased());
}

TEST(EncodeVideoDlg, CancelAsksThenStopsTheRunAndCloses)
{
    VideoProject v;
    v.addPhotoAlbum("Long", 12, 3);
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    prompts.answerMessageBox(IDNO);  // first press: go on
    prompts.answerMessageBox(IDYES); // second press: stop
    runtest::Recorder owner;
    CEncodeVideoDlg dlg(v.project);
    dlg.SetOwner(&owner);
    int presses = 0;
    whileModal([&] {
        if (dlg.GetDetailedBar()->GetPos() == 0)
            return false;
        qfu::findControl<QPushButton>(&dlg, IDCANCEL)->click();
        return ++presses == 2;
    });
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    ASSERT_EQ(prompts.calls().size(), 2);
    EXPECT_EQ(prompts.calls()[0].text, LoadLangString(152));
    EXPECT_EQ(dlg.GetRun().GetOutcome(), CVideoFileRun::Outcome::Cancelled);
    QCoreApplication::processEvents();
    EXPECT_FALSE(owner.has(WM_OPEN_OUTPUT_FOLDER));
    EXPECT_TRUE(v.outputFiles().isEmpty());
    EXPECT_TRUE(videoGuardReleased());
    EXPECT_EQ(childProcesses(), QStringList());
    EXPECT_EQ(fifosBelow(v.project.Get_strTempFilePath()), QStringList());
}

TEST(EncodeVideoDlg, AFailedAlbumShowsWhyAndCloses)
{
    VideoProject v;
    v.addPhotoAlbum("Beach", 2);
    v.profile->GetParameter(CAVOutputProfile::ParamAudioCodec)->strValue = "nosuchaudio";
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    CEncodeVideoDlg dlg(v.project);
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    ASSERT_EQ(prompts.calls().size(), 1); // the reason, no "really cancel?"
    const QString text = prompts.calls()[0].text;
    EXPECT_TRUE(text.startsWith("The album \"Beach\" could not be encoded.")) << text.toStdString();
    EXPECT_TRUE(text.contains("nosuchaudio")) << text.toStdString();
    EXPECT_TRUE(v.outputFiles().isEmpty());
    EXPECT_TRUE(videoGuardReleased());
}

TEST(EncodeVideoDlg, WithShutdownTickedItAsksForThePowerOffInsteadOfTheMessage)
{
    VideoProject v;
    v.addPhotoAlbum("Beach", 1);
    v.project.GetOptionsData()->bShutdownWhenDone = 1;
    FakePowerOff power;
    qfu::IPowerOff* previous = qfu::SetPowerOffService(&power);
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    CEncodeVideoDlg dlg(v.project);
    bool stayed = false;
    whileModal([&] {
        if (power.calls == 0)
            return false;
        stayed = dlg.isVisible();
        qfu::findControl<QPushButton>(&dlg, IDCANCEL)->click();
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    qfu::SetPowerOffService(previous);
    EXPECT_EQ(power.calls, 1);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(qfu::findControl<QCheckBox>(&dlg, 1186)->isChecked());
    EXPECT_TRUE(prompts.calls().isEmpty()); // no success message, no question
    EXPECT_EQ(v.outputFiles().size(), 1);
}

// The run ends while "Do you really want to cancel?" is open: Yes does not
// close the dialog as if cancelled; the success message comes, the owner
// opens the folder and the file stays - whether the run's last messages came
// while the question was open or come after the answer.
TEST(EncodeVideoDlg, ARunThatEndsWhileCancelIsAskedShowsItsSuccess)
{
    for (const bool duringQuestion : {true, false}) {
        SCOPED_TRACE(duringQuestion ? "last messages during the question" : "last messages after the answer");
        VideoProject v;
        v.addPhotoAlbum("Beach", 2);
        FakeTools tools;
        GatedTool gate(tools, "ffmpeg");
        runtest::Recorder owner;
        CEncodeVideoDlg dlg(v.project);
        dlg.SetOwner(&owner);
        QuestionOpenUntilRunEnds prompts(dlg.GetRun(), LoadLangString(152), [&] { gate.open(); });
        prompts.lastMessagesDuringQuestion = duringQuestion;
        qfu::ScopedPromptService use(prompts);
        prompts.answerMessageBox(IDYES);
        prompts.answerMessageBox(IDYES); // the success box: open the folder
        whileModal([&] {
            if (!gate.reached())
                return false;
            QTest::mouseClick(qfu::findControl<QPushButton>(&dlg, IDCANCEL), Qt::LeftButton);
            return true;
        });
        EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
        EXPECT_TRUE(prompts.runWorkedWhenAsked);
        EXPECT_TRUE(prompts.runEndedWhenAnswered);
        ASSERT_EQ(prompts.calls().size(), 2);
        EXPECT_EQ(prompts.calls()[0].text, LoadLangString(152));
        EXPECT_EQ(prompts.calls()[1].text, LoadLangString(263) + "\n\n" + QDir::toNativeSeparators(VideoOutputFolder())
                                               + "\n\n" + LoadLangString(57646));
        EXPECT_EQ(dlg.GetRun().GetOutcome(), CVideoFileRun::Outcome::Finished);
        QCoreApplication::processEvents();
        EXPECT_TRUE(owner.has(WM_OPEN_OUTPUT_FOLDER));
        EXPECT_EQ(v.outputFiles().size(), 1);
        EXPECT_TRUE(videoGuardReleased());
    }
}

// The folder opens only when the user asks: No leaves it closed.
TEST(EncodeVideoDlg, TheFolderOpensOnlyWhenTheUserAsks)
{
    VideoProject v;
    v.addPhotoAlbum("Beach", 1);
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    runtest::Recorder owner;
    CEncodeVideoDlg dlg(v.project);
    dlg.SetOwner(&owner);
    prompts.answerMessageBox(IDNO);
    EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_TRUE(prompts.calls()[0].text.endsWith(LoadLangString(57646)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(owner.has(WM_OPEN_OUTPUT_FOLDER));
    EXPECT_TRUE(videoGuardReleased());
}
