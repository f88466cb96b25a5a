// The Video CD run's window offscreen: a whole VCD run ends on the image
// text with Close, Cancel asks while the run works (No goes on, Yes stops
// it), and with both an image and a burn, Close comes only after the disc.

#include "RunDialogOwnerFixture.h"
#include "RunFixtures.h"
#include "RunEndsDuringQuestion.h"

#include "app/dialogs/ErrorInfoDlg.h"
#include "support/ModalWatch.h"
#include "support/SmallFileSystem.h"
#include "app/lang/LangText.h"
#include "authoring/jobs/RunMessages.h"
#include "authoring/ui/VcdProgressDlg.h"
#include "platform/vcd/VcdData.h"
#include "platform/burn/CdDaoWriter.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QApplication>
#include <QTimer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace runtest;

namespace {


struct VcdSmall : SmallProject {
    VcdSmall(int photos, int hold)
        : SmallProject(photos, hold)
    {
        project.SetOutputDiscFormat(1);
        project.SetEmOutputType(1);
        project.SetMenuTemplateName("19basic.xml");
        project.Put_strTempFilePathBase(dir + "/work");
    }
    VcdJobRecord job() const
    {
        VcdJobRecord j;
        j.albumsPerPage = 6;
        j.albumCount = 1;
        j.cuePath = dir + "/disc.cue";
        j.binPath = dir + "/disc.bin";
        j.outputFlags = VcdOutputImageFiles;
        return j;
    }
};

QPushButton* button(QDialog* d)
{
    return qfu::findControl<QPushButton>(d, IDCANCEL);
}

} // namespace

TEST(VcdProgressDlg, AVcdRunEndsOnTheImageTextWithClose)
{
    VcdSmall p(2, 1);
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    RecordingRunOwner owner;
    CDlgProgress dlg(&owner, p.project);
    dlg.SetJob(p.job());
    whileModal([&] {
        if (!dlg.IsShowingClose())
            return false;
        EXPECT_EQ(dlg.GetStatusText(), LoadLangString(57401).replace("%s", p.dir + "/disc.cue"));
        EXPECT_EQ(button(&dlg)->text(), LookupDictionary("&Close"));
        QTest::mouseClick(button(&dlg), Qt::LeftButton);
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    EXPECT_EQ(dlg.windowTitle(), LoadLangString(57418));
    EXPECT_TRUE(prompts.calls().isEmpty()); // Close asks nothing
    EXPECT_EQ(dlg.GetRun().GetOutcome(), CVcdEncodeRun::Outcome::Finished);
    EXPECT_GT(QFileInfo(p.dir + "/disc.bin").size(), 0);
    EXPECT_EQ(owner.cancelled.last(), 1);
    EXPECT_TRUE(guardReleased());
}

namespace {

// Runs the window over a failing job: reads what the processing-error
// dialog shows and closes it, then presses Close once the window offers it.
// Returns the error dialog's text; the run's outcome must be a failure.
QString failingRunShows(VcdSmall& p, const VcdJobRecord& job)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    RecordingRunOwner owner;
    CDlgProgress dlg(&owner, p.project);
    dlg.SetJob(job);
    QString shown;
    qfutest::ModalWatch watch([&](QWidget* w) {
        if (auto* info = qobject_cast<CErrorInfoDlg*>(w)) {
            shown = info->GetShownErrorText();
            QTimer::singleShot(0, info, [info] {
                QTest::mouseClick(qfu::findControl<QPushButton>(info, CErrorInfoDlg::IDC_CLOSE), Qt::LeftButton);
            });
        }
    });
    whileModal([&] {
        if (!dlg.IsShowingClose() || QApplication::activeModalWidget() != &dlg)
            return false;
        QTest::mouseClick(button(&dlg), Qt::LeftButton);
        return true;
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.GetRun().GetOutcome(), CVcdEncodeRun::Outcome::Failed);
    EXPECT_TRUE(shown.contains(LoadLangString(57402))) << qPrintable(shown);
    return shown;
}

} // namespace

// A run that fails shows why in the processing-error dialog (the tool and
// what it said), then offers Close.
TEST(VcdProgressDlg, AFailedRunShowsItsCause)
{
    FakeTools fake;
    fake.add("mpeg2enc", "echo 'no picture here' >&2; exit 1");
    VcdSmall p(2, 1);
    const QString shown = failingRunShows(p, p.job());
    EXPECT_TRUE(shown.contains("mpeg2enc")) << qPrintable(shown);
    EXPECT_TRUE(guardReleased());
}

// The disk fills while the image is written: the processing-error dialog
// names the cause as the system gave it, then the window offers Close, and
// neither the image nor a part of it is left.
TEST(VcdProgressDlg, ADiskThatFillsDuringTheImageNamesTheCause)
{
    const QString disk = qfutest::SmallFileSystemFolder();
    if (disk.isEmpty()) {
        QFU_RUN_ON_SMALL_FILE_SYSTEM(256);
        return;
    }
    VcdSmall p(2, 1);
    VcdJobRecord job = p.job();
    job.cuePath = disk + "/disc.cue";
    job.binPath = disk + "/disc.bin";
    const QString shown = failingRunShows(p, job);
    EXPECT_TRUE(shown.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << qPrintable(shown);
    EXPECT_TRUE(QDir(disk).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(guardReleased());
}

TEST(VcdProgressDlg, CancelAsksThenStopsTheRun)
{
    VcdSmall p(12, 1);
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    prompts.answerMessageBox(IDNO);
    prompts.answerMessageBox(IDYES);
    RecordingRunOwner owner;
    CDlgProgress dlg(&owner, p.project);
    dlg.SetJob(p.job());
    int presses = 0;
    whileModal([&] {
        if (dlg.GetBarText().isEmpty())
            return false; // the first still is not made yet
        QTest::mouseClick(button(&dlg), Qt::LeftButton);
        return ++presses == 2;
    });
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    ASSERT_EQ(prompts.calls().size(), 2);
    EXPECT_EQ(prompts.calls()[0].text, LoadLangString(57396));
    EXPECT_EQ(dlg.GetRun().GetOutcome(), CVcdEncodeRun::Outcome::Cancelled);
    EXPECT_FALSE(QFile::exists(p.dir + "/disc.cue"));
    EXPECT_TRUE(guardReleased());
}

TEST(VcdProgressDlg, WithImageAndBurnCloseWaitsForTheDisc)
{
    VcdSmall p(1, 1);
    RecordingRunOwner owner;
    CDlgProgress dlg(&owner, p.project);
    VcdJobRecord job = p.job();
    job.outputFlags = VcdOutputImageFiles | VcdOutputBurn;
    struct NoWriter : ICdDaoWriter {
        void SetCueSheet(const std::vector<std::uint8_t>&) override {}
        void SetCDWritingMode(int) override {}
        bool InitDAO(qfu::ManualResetEvent*) override { return false; }
        bool StartDAO(const CPostTarget&, qfu::ManualResetEvent*) override { return false; }
        bool WriteData(long, const std::uint8_t*, int, qfu::ManualResetEvent*) override { return false; }
        void SetLeadoutStart(long) override {}
        bool FinishDAO(const CPostTarget&, qfu::ManualResetEvent*) override { return false; }
        bool IsCDWritingRawMode() const override { return false; }
        bool ReadDiscCapacity(long*, qfu::ManualResetEvent*) override { return false; }
        QString LastError() const override { return {}; }
    } writer;
    job.writer = &writer;
    dlg.SetJob(job);
    // The messages as the image writer and the CD writer post them (the run
    // itself is not started here).
    SendMessage(&dlg, WM_CDWRITE_INIT, 0, 0);
    SendMessage(&dlg, WM_IMAGE_WRITTEN, 0, 0);
    EXPECT_FALSE(dlg.IsDone());
    EXPECT_FALSE(dlg.IsShowingClose());
    EXPECT_EQ(button(&dlg)->text(), "Cancel");
    SendMessage(&dlg, WM_CDWRITE_PROGRESS, 10, 20);
    EXPECT_EQ(dlg.GetStatusText(), LoadLangString(57391));
    SendMessage(&dlg, WM_CDWRITE_FAILED, 0, 0);
    EXPECT_TRUE(dlg.IsDone());
    EXPECT_TRUE(dlg.IsShowingClose());
    EXPECT_EQ(dlg.GetStatusText(), LoadLangString(57397));
}

// The run ends while "Do you really want to cancel?" is open: Yes does not
// close the window as if cancelled; it shows the image it made with Close,
// and the image stays.
TEST(VcdProgressDlg, ARunThatEndsWhileCancelIsAskedShowsItsEnd)
{
    VcdSmall p(2, 1);
    FakeTools tools;
    GatedTool gate(tools, "mplex");
    RecordingRunOwner owner;
    CDlgProgress dlg(&owner, p.project);
    dlg.SetJob(p.job());
    QuestionOpenUntilRunEnds prompts(dlg.GetRun(), LoadLangString(57396), [&] { gate.open(); });
    qfu::ScopedPromptService use(prompts);
    prompts.answerMessageBox(IDYES);
    bool stayed = false;
    QString status;
    whileModal([&] {
        if (!gate.reached())
            return false;
        QTest::mouseClick(button(&dlg), Qt::LeftButton); // Yes, after the run ended
        stayed = dlg.isVisible() && dlg.IsShowingClose();
        status = dlg.GetStatusText();
        QTest::mouseClick(button(&dlg), Qt::LeftButton); // Close
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    EXPECT_TRUE(prompts.runWorkedWhenAsked);
    EXPECT_TRUE(prompts.runEndedWhenAnswered);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(status, LoadLangString(57401).replace("%s", p.dir + "/disc.cue"));
    ASSERT_EQ(prompts.calls().size(), 1); // Close asks nothing
    EXPECT_EQ(dlg.GetRun().GetOutcome(), CVcdEncodeRun::Outcome::Finished);
    EXPECT_GT(QFileInfo(p.dir + "/disc.bin").size(), 0);
    EXPECT_TRUE(guardReleased());
}
