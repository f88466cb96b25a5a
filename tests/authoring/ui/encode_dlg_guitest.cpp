// The run dialog offscreen: it closes itself at the end of a run, its Cancel
// asks first and stops the run, and a run that ends early leaves it open
// with the reason and a Close button instead of hanging.

#include "RunFixtures.h"
#include "RunDialogOwnerFixture.h"
#include "RunEndsDuringQuestion.h"

#include "app/core/TextFormat.h"
#include "app/dialogs/ErrorInfoDlg.h"
#include "app/lang/LangText.h"
#include "authoring/ui/EncodeDlg.h"
#include "controls/SkinProgressBar.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/ModalWatch.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace runtest;

TEST(EncodeDlg, ClosesItselfWhenTheRunHasFinished)
{
    SmallProject p(2, 1);
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    RecordingRunOwner owner;
    CEncodeDlg dlg(&owner, p.project);
    EXPECT_EQ(owner.cancelled, QList<int>{0});
    // Before the first tick the clocks already read as they will.
    EXPECT_EQ(qfu::findControl<QLabel>(&dlg, IDC_ENCODE_ELAPSED)->text(), " 0m:00s");
    EXPECT_EQ(qfu::findControl<QLabel>(&dlg, IDC_ENCODE_ESTIMATED)->text(), " 0m:00s");
    const int result = dlg.DoModal();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(owner.dialog, &dlg);
    EXPECT_EQ(owner.cancelled.last(), 1);
    EXPECT_EQ(qfu::findControl<QLabel>(&dlg, IDC_ENCODE_ALBUMS)->text(), "1");
    EXPECT_EQ(qfu::findControl<QLabel>(&dlg, IDC_ENCODE_IMAGES)->text(), "2");
    EXPECT_EQ(qfu::findControl<QLabel>(&dlg, IDC_ENCODE_PLAY_TIME)->text(), " 0m:04s");
    EXPECT_EQ(dlg.GetStatusText(), LoadLangString(138));
    EXPECT_EQ(dlg.GetOverallBar()->GetWindowText(), "100.00%");
    EXPECT_TRUE(prompts.calls().isEmpty());
    EXPECT_TRUE(QFileInfo(p.image()).size() > 0);
    EXPECT_TRUE(guardReleased());
}

TEST(EncodeDlg, CancelAsksThenStopsTheRunAndCloses)
{
    SmallProject p(2, 9);
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    prompts.answerMessageBox(IDNO);  // first press: go on
    prompts.answerMessageBox(IDYES); // second press: stop
    RecordingRunOwner owner;
    CEncodeDlg dlg(&owner, p.project);
    int presses = 0;
    whileModal([&] {
        if (dlg.GetProgressModel().LastReportedFrames() == 0)
            return false;
        qfu::findControl<QPushButton>(&dlg, IDCANCEL)->click();
        return ++presses == 2;
    });
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    ASSERT_EQ(prompts.calls().size(), 2);
    EXPECT_EQ(prompts.calls()[0].text, LoadLangString(152));
    EXPECT_EQ(dlg.GetRun().GetOutcome(), CDvdEncodeRun::Outcome::Cancelled);
    EXPECT_EQ(owner.cancelled.last(), 1);
    EXPECT_TRUE(guardReleased());
    EXPECT_EQ(childProcesses(), QStringList());
    EXPECT_EQ(fifosBelow(p.project.Get_strTempFilePath()), QStringList());
    EXPECT_FALSE(QFileInfo::exists(p.image()));
}

namespace {

// Runs the dialog on a one-photo project with the tools as they are set up;
// returns what the processing-error dialog showed (empty: none showed).
// status: what the run dialog's status line must show at the end (empty:
// "Error while compiling DVD folder.").
// A run that fails at once may show its processing-error dialog before the
// watch, which looks every 20 ms, saw the run dialog itself.
QString failingRunShows(bool* sawClose, const QString& status = {}, bool failsAtOnce = false)
{
    SmallProject p(1, 1);
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    RecordingRunOwner owner;
    CEncodeDlg dlg(&owner, p.project);
    // The reason comes in the processing-error dialog, whose View Log shows
    // the log; then the run dialog offers Close.
    QString shown;
    QStringList order;
    qfutest::ModalWatch watch([&](QWidget* w) {
        order << w->metaObject()->className();
        if (auto* info = qobject_cast<CErrorInfoDlg*>(w)) {
            shown = info->GetShownErrorText();
            // Clicked from a timer of its own: the log viewer runs modally in
            // the click, and the watch must stay free to close it.
            QTimer::singleShot(0, info, [info] {
                QTest::mouseClick(qfu::findControl<QPushButton>(info, CErrorInfoDlg::IDC_VIEW_LOG), Qt::LeftButton);
                QTest::mouseClick(qfu::findControl<QPushButton>(info, CErrorInfoDlg::IDC_CLOSE), Qt::LeftButton);
            });
        } else if (w != &dlg) {
            w->close(); // the log viewer
        }
    });
    *sawClose = false;
    // The elapsed time stands still once the run has ended: it is the run's
    // time, not the time the dialog waits for Close.
    QString elapsedAtEnd;
    QElapsedTimer sinceEnd;
    auto* elapsed = qfu::findControl<QLabel>(&dlg, IDC_ENCODE_ELAPSED);
    whileModal([&] {
        if (!dlg.IsShowingClose() || QApplication::activeModalWidget() != &dlg)
            return false;
        if (!sinceEnd.isValid()) {
            elapsedAtEnd = elapsed->text();
            sinceEnd.start();
        }
        if (sinceEnd.elapsed() < 2100)
            return false;
        EXPECT_EQ(elapsed->text(), elapsedAtEnd);
        auto* button = qfu::findControl<QPushButton>(&dlg, IDCANCEL);
        *sawClose = button->text() == "Close" && button->isEnabled() && dlg.isVisible();
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
    if (failsAtOnce) {
        // The run dialog is the top modal window only for a moment before
        // the error comes: the watch, which looks every 20 ms, may miss it
        // on a busy machine.
        EXPECT_LE(order.removeAll("CEncodeDlg"), 1) << order.join(' ').toStdString();
        EXPECT_EQ(order, (QStringList{"CErrorInfoDlg", "QDialog"}));
    } else {
        EXPECT_EQ(order, (QStringList{"CEncodeDlg", "CErrorInfoDlg", "QDialog"}));
    }
    EXPECT_TRUE(prompts.calls().isEmpty()); // no "really cancel?"
    EXPECT_EQ(dlg.GetStatusText(), status.isEmpty() ? LoadLangString(57498) : status);
    EXPECT_TRUE(guardReleased());
    return shown;
}

} // namespace

// The message names the tool that failed and why, not only the step.
TEST(EncodeDlg, ARunThatFailsShowsWhyAndOffersClose)
{
    const QString step = FormatTextArgs(LoadLangString(57497), {LoadLangString(57498)});
    {
        FakeTools fake;
        fake.add("dvdauthor", "echo 'ERR:  no video found' >&2; exit 1");
        bool sawClose = false;
        const QString shown = failingRunShows(&sawClose);
        EXPECT_TRUE(sawClose);
        EXPECT_TRUE(shown.startsWith(step)) << qPrintable(shown);
        EXPECT_TRUE(shown.contains("dvdauthor failed (exit code 1)")) << qPrintable(shown);
        EXPECT_TRUE(shown.contains("ERR:  no video found")) << qPrintable(shown);
    }
    {
        FakeTools fake;
        fake.onlyWith({"ffmpeg", "ffprobe", "genisoimage", "spumux", "mplex"});
        bool sawClose = false;
        // Missing, dvdauthor is named before any album is encoded.
        const QString shown = failingRunShows(&sawClose, FormatTextArgs(LoadLangString(62036), {"dvdauthor"}), true);
        EXPECT_TRUE(sawClose);
        EXPECT_TRUE(shown.contains("dvdauthor")) << qPrintable(shown);
        EXPECT_TRUE(shown.contains("not found")) << qPrintable(shown);
    }
}

TEST(EncodeDlg, RecorderPercentIsDoneOfTotal)
{
    SmallProject p(1, 1);
    RecordingRunOwner owner;
    CEncodeDlg dlg(&owner, p.project);
    const struct {
        WPARAM done;
        LPARAM total;
        int percent;
    } table[] = {{50, 100, 50}, {3, 4, 75}, {100, 100, 100}, {7, 5, 100}};
    for (const auto& t : table) {
        SendMessage(&dlg, WM_RECORDER_PERCENT, t.done, t.total);
        EXPECT_EQ(dlg.GetDetailedBar()->GetPos(), t.percent) << t.done << "/" << t.total;
    }
    // No total: nothing changes.
    SendMessage(&dlg, WM_RECORDER_PERCENT, 10, 0);
    EXPECT_EQ(dlg.GetDetailedBar()->GetPos(), 100);
}

// The run ends while "Do you really want to cancel?" is open: Yes does not
// close the dialog as if cancelled. A finished run closes as finished runs
// do and its image stays; a failed one shows why and offers Close.
TEST(EncodeDlg, ARunThatEndsWhileCancelIsAskedShowsHowItEnded)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "fails" : "finishes");
        SmallProject p(2, 1);
        FakeTools tools;
        GatedTool gate(tools, "dvdauthor", fails ? "echo 'ERR:  no video found' >&2; exit 1" : "");
        RecordingRunOwner owner;
        CEncodeDlg dlg(&owner, p.project);
        QuestionOpenUntilRunEnds prompts(dlg.GetRun(), LoadLangString(152), [&] { gate.open(); });
        qfu::ScopedPromptService use(prompts);
        prompts.answerMessageBox(IDYES);
        QString shown;
        qfutest::ModalWatch watch([&](QWidget* w) {
            if (auto* info = qobject_cast<CErrorInfoDlg*>(w)) {
                shown = info->GetShownErrorText();
                QTimer::singleShot(0, info, [info] {
                    QTest::mouseClick(qfu::findControl<QPushButton>(info, CErrorInfoDlg::IDC_CLOSE), Qt::LeftButton);
                });
            }
        });
        bool clicked = false;
        bool showsClose = false;
        whileModal([&] {
            if (!clicked) {
                if (!gate.reached())
                    return false;
                clicked = true;
                QTest::mouseClick(qfu::findControl<QPushButton>(&dlg, IDCANCEL), Qt::LeftButton);
                return !fails;
            }
            // The failure's Close, once its reason has been shown.
            if (!dlg.IsShowingClose() || QApplication::activeModalWidget() != &dlg)
                return false;
            showsClose = qfu::findControl<QPushButton>(&dlg, IDCANCEL)->text() == "Close";
            QTest::mouseClick(qfu::findControl<QPushButton>(&dlg, IDCANCEL), Qt::LeftButton);
            return true;
        });
        const int result = dlg.DoModal();
        EXPECT_TRUE(prompts.runWorkedWhenAsked);
        EXPECT_TRUE(prompts.runEndedWhenAnswered);
        ASSERT_EQ(prompts.calls().size(), 1);
        EXPECT_EQ(prompts.calls()[0].text, LoadLangString(152));
        if (fails) {
            EXPECT_EQ(result, QDialog::Rejected);
            EXPECT_EQ(dlg.GetRun().GetOutcome(), CDvdEncodeRun::Outcome::Failed);
            EXPECT_TRUE(shown.contains("ERR:  no video found")) << qPrintable(shown);
            EXPECT_TRUE(showsClose);
        } else {
            EXPECT_EQ(result, QDialog::Accepted);
            EXPECT_EQ(dlg.GetRun().GetOutcome(), CDvdEncodeRun::Outcome::Finished);
            EXPECT_EQ(dlg.GetStatusText(), LoadLangString(138));
            EXPECT_EQ(dlg.GetOverallBar()->GetWindowText(), "100.00%");
            EXPECT_GT(QFileInfo(p.image()).size(), 0);
        }
        EXPECT_TRUE(guardReleased());
    }
}

// An album whose encoder fails: the processing-error box heads the reason
// "Error Information:" once (the run's message is that heading and the
// reason; the box adds the heading itself).
TEST(EncodeDlg, AFailedAlbumsReasonIsHeadedOnce)
{
    SmallProject p(1, 1);
    FakeTools tools;
    tools.add("ffmpeg", "echo 'broken encoder' >&2; exit 1");
    RecordingRunOwner owner;
    CEncodeDlg dlg(&owner, p.project);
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
        QTest::mouseClick(qfu::findControl<QPushButton>(&dlg, IDCANCEL), Qt::LeftButton);
        return true;
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.GetRun().GetOutcome(), CDvdEncodeRun::Outcome::Failed);
    EXPECT_TRUE(shown.contains("Encoding album no. 1 failed")) << qPrintable(shown);
    EXPECT_EQ(shown.count("Error Information:"), 1) << qPrintable(shown);
    EXPECT_TRUE(guardReleased());
}
