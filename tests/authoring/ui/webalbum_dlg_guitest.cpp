// The "Create Web Album" dialog with real widgets: it starts the run, shows
// the album line and the bar, tells the end and asks its owner to open the
// first index page; a template problem becomes a message box; Cancel asks
// first, No changes nothing, Yes stops the run and leaves no folder.

#include "authoring/encode/RunFixtures.h"
#include "authoring/webalbum/WebAlbumFixtures.h"
#include "RunEndsDuringQuestion.h"

#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "authoring/ui/WebAlbumDlg.h"
#include "authoring/webalbum/WebAlbumTemplates.h"
#include "controls/SkinProgressBar.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/PhotoGate.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

using namespace webtest;
using namespace runtest;

namespace {

struct DialogSetup {
    CWebAlbumTemplates templates;
    QString out;
    QString tpl;
    QString photos = qfutest::freshDir(QStringLiteral("photos"));
    CDVDProject project;

    DialogSetup()
    {
        const QString root = qfutest::freshDir(QStringLiteral("templates"));
        tpl = makeProbeTemplate(root, QStringLiteral("Probe"), "[default]\nSize=2x2\nSlide=200x150\n");
        templates.SetTemplateRoot(root);
        templates.LoadTemplates();
        templates.SelectStyle(0);
        out = qfutest::freshDir(QStringLiteral("web"));
        templates.SetOutputFolder(out);
    }
};

} // namespace

TEST(WebAlbumDlg, RunsToTheEndAndAsksItsOwnerToOpenTheFirstIndexPage)
{
    DialogSetup s;
    s.project.AddAlbum(s.project.AllocMovieAlbum(nullptr));
    addAlbum(s.project, QStringLiteral("Holiday"), {makePhoto(s.photos, "1.jpg"), s.photos + "/gone.jpg"});
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    prompts.answerMessageBox(IDYES); // open the web album
    runtest::Recorder owner;

    CWebAlbumDlg dialog(s.project, s.templates);
    dialog.SetOwner(&owner);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The album line counts every album of the project: the photo album is
    // number 2 of 2.
    EXPECT_EQ(dialog.GetStatusText(), FormatText(LoadLangString(271), 2, 2));
    EXPECT_EQ(dialog.GetProgressBar()->GetPos(), 100);
    const auto boxes = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    // The box names the folder the albums are in, then the photo left out.
    EXPECT_TRUE(boxes[0].text.startsWith(LoadLangString(272) + "\n\n" + s.out + "/WebAlbum\n")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(s.photos + "/gone.jpg"));
    EXPECT_TRUE(boxes[0].text.endsWith(LoadLangString(57647)));
    EXPECT_EQ(boxes[0].buttons, UINT(MB_YESNO));

    QApplication::processEvents();
    const Posted* open = owner.first(WM_OPEN_WEB_ALBUM);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->payload.toString(), s.out + "/WebAlbum/Holiday/index.html");
    EXPECT_TRUE(QFileInfo::exists(open->payload.toString()));
}

TEST(WebAlbumDlg, ATemplateProblemIsShownAndTheRunGoesOn)
{
    DialogSetup s;
    QFile::remove(s.tpl + "/slide.htt");
    addAlbum(s.project, QStringLiteral("One"), {makePhoto(s.photos, "1.jpg")});
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    prompts.answerMessageBox(IDOK);
    prompts.answerMessageBox(IDOK);
    CWebAlbumDlg dialog(s.project, s.templates);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const auto boxes = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].text, LookupDictionary(QStringLiteral("Cannot find slide.htt.")));
    EXPECT_EQ(boxes[0].icon, UINT(MB_ICONWARNING));
}

TEST(WebAlbumDlg, CancelAsksFirstAndYesStopsTheRunLeavingNoFolder)
{
    DialogSetup s;
    const QString slow = makePhoto(s.photos, "slow.jpg");
    qfutest::PhotoGate gate(slow);
    addAlbum(s.project, QStringLiteral("Slow"), {makePhoto(s.photos, "1.jpg"), slow});
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    prompts.answerMessageBox(IDNO);
    prompts.answerMessageBox(IDYES);

    CWebAlbumDlg dialog(s.project, s.templates);
    // Once the run is cancelled, the slow photo's reading goes on and the
    // worker can leave.
    std::thread releaseGate([&] {
        dialog.GetRun().CancelEvent().wait(120000);
        gate.release();
    });
    auto* cancel = qobject_cast<QPushButton*>(qfu::findControl(&dialog, IDCANCEL));
    ASSERT_TRUE(cancel);
    int clicks = 0;
    QTimer clicker;
    clicker.setInterval(50);
    QObject::connect(&clicker, &QTimer::timeout, &dialog, [&] {
        // The first photo converted: the run waits at the slow photo now.
        if (!gate.reached() || dialog.GetProgressBar()->GetPos() < 50 || clicks >= 2)
            return;
        ++clicks;
        QTest::mouseClick(cancel, Qt::LeftButton);
        if (clicks == 1) {
            EXPECT_TRUE(dialog.isVisible()); // "No": nothing changed
        }
    });
    clicker.start();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    releaseGate.join();
    EXPECT_EQ(clicks, 2);
    const auto boxes = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].text, LoadLangString(152));
    EXPECT_EQ(dialog.GetRun().GetOutcome(), CWebAlbumRun::Outcome::Cancelled);
    EXPECT_TRUE(QDir(s.out + "/WebAlbum").entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// The run ends while "Do you really want to cancel?" is open: Yes does not
// close the dialog as if cancelled; the end message comes (naming the photo
// left out), the album stays and the owner opens it.
TEST(WebAlbumDlg, ARunThatEndsWhileCancelIsAskedShowsItsEnd)
{
    DialogSetup s;
    // A photo whose reading waits until the question is open, then reads no
    // picture: the run makes the album without it.
    const QString slow = s.photos + "/slow.jpg";
    {
        QFile notAPicture(slow);
        ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
        notAPicture.write("not a picture");
    }
    qfutest::PhotoGate gate(slow);
    addAlbum(s.project, QStringLiteral("Slow"), {makePhoto(s.photos, "1.jpg"), slow});
    runtest::Recorder owner;
    CWebAlbumDlg dialog(s.project, s.templates);
    dialog.SetOwner(&owner);
    // The question lets the run go on: the photo's reading goes on, it
    // holds no picture, and the run makes the album without it.
    QuestionOpenUntilRunEnds prompts(dialog.GetRun(), LoadLangString(152), [&] { gate.release(); });
    qfu::ScopedPromptService use(prompts);
    prompts.answerMessageBox(IDYES);
    prompts.answerMessageBox(IDYES); // the success box: open the web album
    whileModal([&] {
        // The first photo converted: the run waits at the slow photo now.
        if (!gate.reached() || dialog.GetProgressBar()->GetPos() < 50)
            return false;
        QTest::mouseClick(qfu::findControl<QPushButton>(&dialog, IDCANCEL), Qt::LeftButton);
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(prompts.runWorkedWhenAsked);
    EXPECT_TRUE(prompts.runEndedWhenAnswered);
    const auto boxes = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].text, LoadLangString(152));
    EXPECT_TRUE(boxes[1].text.startsWith(LoadLangString(272)));
    EXPECT_TRUE(boxes[1].text.contains(slow));
    EXPECT_EQ(dialog.GetRun().GetOutcome(), CWebAlbumRun::Outcome::Finished);
    QApplication::processEvents();
    const Posted* open = owner.first(WM_OPEN_WEB_ALBUM);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->payload.toString(), s.out + "/WebAlbum/Slow/index.html");
    EXPECT_TRUE(QFileInfo::exists(open->payload.toString()));
}
