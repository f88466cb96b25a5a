// The burn page's windows on the way to a burn, driven with real clicks:
// the disk space warning (Yes abandons the burn and asks the shell to
// clean up, No goes on), a DVD burn that starts the engine afresh before the
// disc check and keeps the tray locked while it writes, and the question
// about a missing writer, which waits until no other window is modal.

#include "app/core/Globals.h"
#include "app/dialogs/ErrorInfoDlg.h"
#include "app/lang/LangText.h"
#include "app/lang/LanguageMenu.h"
#include "app/settings/LanguageSettings.h"
#include "burning/engines/ActiveBurnEngine.h"
#include "burning/view/PageBurn.h"
#include "burning/view/options/BurnOptRecorder.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/burn/BurnEngine.h"
#include "platform/burn/FakeRecorder.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/RecordingViewSite.h"
#include "support/ModalWatch.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qfu::burn;

namespace {

struct BurnRoad : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    QString dir = qfutest::freshDir("burnroad");
    QString logPath = dir + "/qfu.log";
    CDVDProject* project = GetDVDProject();
    std::shared_ptr<FakeRecorderBackend> backend = std::make_shared<FakeRecorderBackend>();

    void SetUp() override
    {
        LogOpen(logPath);
        SetDefaultRecorderBackend(backend);
        if (CDVDProject::g_m_strMKISODumpPipeName.isEmpty())
            CDVDProject::SetDefaultPipeNames();
        project->NewProject();
        project->GetOptionsData()->bUseDVDMenu = 0;
        project->GetOptionsData()->nSimulateWriting = 1;
        CDVDAlbumImage* album = project->AllocImageAlbum(nullptr);
        album->Set_nOneDuration(-1, 1);
        album->Set_nTwoDuration(-1, 1);
        QImage img(320, 240, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        img.save(dir + "/p.jpg", "JPG");
        album->AddDVDImage(new CDVDImage(album, dir + "/p.jpg"));
        project->AddAlbum(album);
    }
    void TearDown() override
    {
        EstimatedProjectSizeMB() = 0;
        SetDefaultRecorderBackend(nullptr);
        LogClose();
    }
    QString log() const
    {
        QFile f(logPath);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    int questions() const
    {
        int n = 0;
        for (const auto& c : prompts.calls())
            n += c.caption == "Question?";
        return n;
    }
};

TEST_F(BurnRoad, TheDiskSpaceWarningYesCleansUpAndNoGoesOn)
{
    qfutest::RecordingViewSite site(*project);
    CPageBurn page(site);
    page.show();
    SendMessage(&page, WM_PROJECT_CHANGED, 1, 0);
    page.GetImageFileEdit()->setText(dir + "/out.iso");
    EstimatedProjectSizeMB() = 1 << 30; // far more than any disk holds

    for (const int button : {IDOK, IDCANCEL}) {
        const qint64 logFrom = log().size();
        prompts.clear();
        {
            qfutest::ModalWatch watch([&](QWidget* w) {
                if (qobject_cast<CDiskSpaceWarningDlg*>(w))
                    QTest::mouseClick(qfu::findControl<QPushButton>(w, button), Qt::LeftButton);
                // the run dialog (after No) closes itself at the end of the run
            });
            SendMessage(&page, WM_BURN_BUTTON, 0, 0);
            EXPECT_EQ(watch.windows(), button == IDOK ? QStringList{"CDiskSpaceWarningDlg"}
                                                      : QStringList({"CDiskSpaceWarningDlg", "CEncodeDlg"}));
        }
        QApplication::processEvents();
        const QString said = log().mid(int(logFrom));
        EXPECT_TRUE(said.contains("The window of disc space warning popup."));
        if (button == IDOK) {
            EXPECT_EQ(site.commands, QList<UINT>{32788});
            EXPECT_FALSE(said.contains("###Burn DVD Video disc."));
        } else {
            EXPECT_EQ(site.commands, QList<UINT>{32788}); // nothing more
            EXPECT_TRUE(said.contains("###Burn DVD Video disc.")) << said.toStdString();
        }
    }
}

TEST_F(BurnRoad, ADvdBurnFindsADriveAddedSinceTheViewOpenedAndLocksItsTray)
{
    // The view opens while no drive is there yet.
    qfutest::RecordingViewSite site(*project);
    CPageBurn page(site);
    page.show();
    SendMessage(&page, WM_PROJECT_CHANGED, 1, 0);
    QTest::qWait(50);
    EXPECT_EQ(GetActiveBurnEngine(), nullptr);

    // Then a writer with a blank DVD comes; the user ticks "burn to disc".
    auto drive = std::make_shared<FakeRecorder>("FAKE DVDRW", FakeMedia(kProfileDvdRSeq, DiscStatus::Blank));
    backend->setRecorders({drive});
    QTest::mouseClick(page.GetBurnToDiscCheck(), Qt::LeftButton);
    QTest::mouseClick(page.GetCreateImageCheck(), Qt::LeftButton);
    ASSERT_TRUE(page.GetBurnToDiscCheck()->isChecked());
    ASSERT_FALSE(page.GetCreateImageCheck()->isChecked());

    bool lockedWhileRunning = false;
    qfutest::ModalWatch watch([&](QWidget* w) {
        if (w == page.GetRunDialog())
            lockedWhileRunning = drive->locked();
    });
    SendMessage(&page, WM_BURN_BUTTON, 0, 0);
    EXPECT_TRUE(lockedWhileRunning);
    EXPECT_FALSE(drive->locked());
    EXPECT_EQ(drive->writeCount(), 1) << log().toStdString();
    bool congratulated = false;
    for (const auto& c : prompts.calls())
        congratulated = congratulated || c.text == LoadLangString(133);
    EXPECT_TRUE(congratulated);
}

TEST_F(BurnRoad, TheWriterQuestionWaitsUntilNoOtherWindowIsModal)
{
    qfutest::RecordingViewSite site(*project);
    CPageBurn page(site);
    page.show();
    QDialog other; // the missing-files list of a project being opened, say
    int questionsWhileModal = -1;
    qfutest::ModalWatch watch([&](QWidget* w) {
        if (w != &other)
            return;
        SendMessage(&page, WM_PROJECT_CHANGED, 1, 0); // no writer: the question is posted
        QTimer::singleShot(600, &other, [&] {
            questionsWhileModal = questions();
            other.reject();
        });
    });
    other.exec();
    EXPECT_EQ(questionsWhileModal, 0);
    QTest::qWait(600);
    EXPECT_EQ(questions(), 1);
}

// The burn view in German and back: its labels, lists and tabs follow the
// language, and so does the status text of the missing writer.
TEST_F(BurnRoad, TheBurnViewAndItsStatusTextFollowTheLanguage)
{
    QWidget main;
    qfutest::RecordingViewSite site(*project);
    GetLanguageSettings().SetLanguageAuto(0);
    GetLanguageSettings().SetLangIniFile("lang_eng.ini");
    auto* page = new CPageBurn(site, &main);
    SendMessage(page, WM_PROJECT_CHANGED, 1, 0);
    QApplication::processEvents();
    EXPECT_EQ(site.status, "No DVD writer was found");
    QMenu languages;
    BuildLanguageMenu(&languages);
    UINT german = 0, english = 0;
    for (const LanguageEntry& e : GetLanguageTable()) {
        if (e.fileName == "lang_deu.ini")
            german = UINT(e.commandId);
        if (e.fileName == "lang_eng.ini")
            english = UINT(e.commandId);
    }
    ASSERT_TRUE(SelectLanguage(german, &main));
    QApplication::processEvents();
    EXPECT_EQ(site.status, "Kein DVD-Brenner gefunden");
    EXPECT_EQ(qfu::findControl<QLabel>(page, 1157)->text(), "Ausgabeformat:");
    EXPECT_EQ(qfu::findControl<QLabel>(page, 1036)->text(), QString::fromUtf8("Qualität der Videokodierung:"));
    EXPECT_EQ(qfu::findControl<QComboBox>(page, IDC_VIDEO_QUALITY)->itemText(0), "Schnelle Kodierung");
    auto* tabs = qfu::findControl<QTabBar>(page, IDC_OPTION_TABS);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(1), "Fernsehnorm");
    EXPECT_EQ(qfu::findControl<QLabel>(page->GetRecorderPage(), 1059)->text(), "Brenntempo:");

    ASSERT_TRUE(SelectLanguage(english, &main));
    QApplication::processEvents();
    EXPECT_EQ(site.status, "No DVD writer was found");
    EXPECT_EQ(tabs->tabText(1), "TV System");
    EXPECT_EQ(qfu::findControl<QLabel>(page, 1036)->text(), "Video encoding quality:");
    delete page;
}

} // namespace
