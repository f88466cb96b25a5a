// The burn page's windows on the way to a burn, driven with real clicks:
// the disk space warning (Yes abandons the burn and asks the main window to
// clean up, No goes on), a DVD burn that starts the engine afresh before the
// disc check and keeps the tray locked while it writes, and the question
// about a missing writer, which waits until no other window is modal.

#include "app/core/Globals.h"
#include "app/core/WindowRegistry.h"
#include "app/dialogs/ErrorInfoDlg.h"
#include "app/lang/LangText.h"
#include "burning/engines/ActiveBurnEngine.h"
#include "burning/view/PageBurn.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/burn/BurnEngine.h"
#include "platform/burn/FakeRecorder.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/ModalWatch.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qfu::burn;

namespace {

// Stands in for the main window: records the commands posted to it.
class MainStandIn : public CMessageReceiver<QWidget> {
public:
    MainStandIn()
    {
        MapMessage(WM_COMMAND, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
            commands << UINT(w);
            return 1;
        });
    }
    QList<UINT> commands;
};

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

} // namespace

TEST_F(BurnRoad, TheDiskSpaceWarningYesCleansUpAndNoGoesOn)
{
    MainStandIn main;
    GetWindowRegistry()->m_pMainWindow = &main;
    CPageBurn page(*project);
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
            EXPECT_EQ(main.commands, QList<UINT>{32788});
            EXPECT_FALSE(said.contains("###Burn DVD Video disc."));
        } else {
            EXPECT_EQ(main.commands, QList<UINT>{32788}); // nothing more
            EXPECT_TRUE(said.contains("###Burn DVD Video disc.")) << said.toStdString();
        }
    }
    GetWindowRegistry()->m_pMainWindow = nullptr;
}

TEST_F(BurnRoad, ADvdBurnFindsADriveAddedSinceTheViewOpenedAndLocksItsTray)
{
    // The view opens while no drive is there yet.
    CPageBurn page(*project);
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
    CPageBurn page(*project);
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
