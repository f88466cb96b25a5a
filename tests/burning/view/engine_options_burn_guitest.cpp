// Each internal engine chosen in the Recorder options with the keyboard and
// the Burn button pressed reaches that engine's front end: the integrated
// engine lists its drives in the recorder combo and checks the disc through
// its device list, the program's own engine through CBurnEngine. A Video CD
// always goes to the program's own engine. The integrated engine burns a
// run's DVD to an image-file drive and writes the image file beside it.

#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "app/lang/StringTable.h"
#include "app/settings/AppSettings.h"
#include "burning/engines/ActiveBurnEngine.h"
#include "burning/engines/BurnEngineChoice.h"
#include "burning/view/PageBurn.h"
#include "burning/view/options/BurnOptRecorder.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/burn/DvdFolderFixture.h"
#include "platform/burn/FakeRecorder.h"
#include "platform/burn/LibburnBackend.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/RecordingViewSite.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace qfu::burn;

namespace {

struct EngineOptions : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    QString dir = qfutest::freshDir("engineopts");
    QString logPath = dir + "/qfu.log";
    CDVDProject* project = GetDVDProject();
    std::shared_ptr<RecorderBackend> previous = DefaultRecorderBackend();
    // A CD-R for a DVD: each engine's disc check asks for a DVD.
    std::shared_ptr<FakeRecorder> drive =
        std::make_shared<FakeRecorder>("FAKE WRITER 2.00", FakeMedia(kProfileCdR, DiscStatus::Blank));

    void SetUp() override
    {
        LogOpen(logPath);
        SetDefaultRecorderBackend(std::make_shared<FakeRecorderBackend>(QList<std::shared_ptr<Recorder>>{drive}));
        project->NewProject();
        project->GetOptionsData()->bUseDVDMenu = 0;
        project->GetOptionsData()->nSimulateWriting = 1;
        CRecorderSettings& rec = GetAppSettings()->m_recorder;
        rec.m_bInterBurningEngine = 1;
        rec.m_nTarvindoBurningEngine = 1;
        rec.Save();
        QImage img(320, 240, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        img.save(dir + "/p.jpg", "JPG");
        CDVDAlbumImage* album = project->AllocImageAlbum(nullptr);
        album->AddDVDImage(new CDVDImage(album, dir + "/p.jpg"));
        project->AddAlbum(album);
    }
    void TearDown() override
    {
        SetDefaultRecorderBackend(previous);
        GetAppSettings()->m_recorder.m_nTarvindoBurningEngine = 1;
        LogClose();
    }
    QString log() const
    {
        QFile f(logPath);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    QStringList texts() const
    {
        QStringList t;
        for (const auto& c : prompts.calls())
            t << c.text;
        return t;
    }
    // Picks an engine in the Recorder options' list with the arrow keys.
    static void chooseEngine(CPageBurn& page, Qt::Key key)
    {
        auto* combo = qfu::findControl<QComboBox>(page.GetRecorderPage(), IDC_REC_ENGINE);
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->isEnabled());
        combo->setFocus();
        QTest::keyClick(combo, key);
        QCoreApplication::sendPostedEvents(); // the page hears WM_BURN_ENGINE_CHANGED
    }
};

TEST_F(EngineOptions, EachEngineChosenInTheOptionsChecksTheDiscThroughItsFrontEnd)
{
    qfutest::RecordingViewSite site(*project);
    CPageBurn page(site);
    page.show();
    QApplication::setActiveWindow(&page);
    SendMessage(&page, WM_PROJECT_CHANGED, 1, 0);
    page.ShowOptionPage(2);
    ASSERT_NE(GetActiveBurnEngine(), nullptr);

    // The integrated engine.
    chooseEngine(page, Qt::Key_Up);
    EXPECT_EQ(GetAppSettings()->m_recorder.m_nTarvindoBurningEngine, 0);
    EXPECT_TRUE(log().contains("***************** Integrated Burning Engine is used")) << log().toStdString();
    ASSERT_NE(page.GetEngineChoice()->StarBurnList(), nullptr);
    EXPECT_EQ(GetActiveBurnEngine(), nullptr);
    ASSERT_EQ(page.GetRecorderCombo()->count(), 1);
    EXPECT_EQ(page.GetRecorderCombo()->itemText(0), "FAKE WRITER 2.00");
    EXPECT_EQ(page.GetEngineChoice()->GetStatusText(), "FAKE WRITER 2.00");
    SendMessage(&page, WM_TRAY_BUTTON, 1, 0);
    EXPECT_EQ(drive->ejectCount(), 1);
    SendMessage(&page, WM_TRAY_BUTTON, 0, 0);
    EXPECT_EQ(drive->loadCount(), 1);

    prompts.answerMessageBox(IDCANCEL);
    SendMessage(&page, WM_BURN_BUTTON, 0, 0);
    EXPECT_TRUE(texts().contains(LoadResString(117))) << texts().join('|').toStdString();
    EXPECT_TRUE(log().contains("Internal integrated burning engin check DVD recorder error."));
    EXPECT_FALSE(log().contains("Internal tarvindo burning engin check DVD recorder error."));

    // Back to the program's own engine.
    prompts.clear();
    chooseEngine(page, Qt::Key_Down);
    EXPECT_EQ(GetAppSettings()->m_recorder.m_nTarvindoBurningEngine, 1);
    EXPECT_EQ(page.GetEngineChoice()->StarBurnList(), nullptr);
    ASSERT_NE(GetActiveBurnEngine(), nullptr);
    prompts.answerMessageBox(IDCANCEL);
    SendMessage(&page, WM_BURN_BUTTON, 0, 0);
    EXPECT_TRUE(texts().contains(LoadResString(117))) << texts().join('|').toStdString();
    EXPECT_TRUE(log().contains("Internal tarvindo burning engin check DVD recorder error."));
}

TEST_F(EngineOptions, AVideoCdWithTheIntegratedEngineChosenGoesToTheOwnEngine)
{
    qfutest::RecordingViewSite site(*project);
    CPageBurn page(site);
    page.show();
    QApplication::setActiveWindow(&page);
    SendMessage(&page, WM_PROJECT_CHANGED, 1, 0);
    page.ShowOptionPage(2);
    chooseEngine(page, Qt::Key_Up);
    ASSERT_NE(page.GetEngineChoice()->StarBurnList(), nullptr);

    project->SetOutputDiscFormat(1);
    drive->setMedia(FakeMedia(kProfileDvdRSeq, DiscStatus::Blank));
    prompts.answerMessageBox(IDCANCEL);
    SendMessage(&page, WM_BURN_BUTTON, 0, 0);
    EXPECT_EQ(GetAppSettings()->m_recorder.m_nTarvindoBurningEngine, 1);
    CRecorderSettings stored;
    stored.Load();
    EXPECT_EQ(stored.m_nTarvindoBurningEngine, 1);
    EXPECT_EQ(page.GetEngineChoice()->StarBurnList(), nullptr);
    // The own engine's CD check asks for a CD.
    EXPECT_TRUE(texts().contains(LoadResString(57423))) << texts().join('|').toStdString();
}

TEST_F(EngineOptions, TheIntegratedEngineBurnsTheRunsDvdToAnImageFileDriveAndWritesTheImage)
{
    auto backend = std::make_shared<LibburnBackend>(false);
    const QString disc = dir + "/disc.iso";
    const QString image = dir + "/image.iso";
    backend->addPseudoDrive(disc);
    SetDefaultRecorderBackend(backend);
    if (CDVDProject::g_m_strMKISODumpPipeName.isEmpty())
        CDVDProject::SetDefaultPipeNames();
    GetAppSettings()->m_recorder.m_nTarvindoBurningEngine = 0;

    qfutest::RecordingViewSite site(*project);
    CPageBurn page(site);
    page.show();
    SendMessage(&page, WM_PROJECT_CHANGED, 1, 0);
    ASSERT_NE(page.GetEngineChoice()->StarBurnList(), nullptr);
    EXPECT_EQ(page.GetRecorderCombo()->itemText(0), "stdio stdio:" + disc + " ");
    if (!page.GetBurnToDiscCheck()->isChecked())
        QTest::mouseClick(page.GetBurnToDiscCheck(), Qt::LeftButton);
    if (!page.GetCreateImageCheck()->isChecked())
        QTest::mouseClick(page.GetCreateImageCheck(), Qt::LeftButton);
    page.GetImageFileEdit()->setText(image);

    SendMessage(&page, WM_BURN_BUTTON, 0, 0);
    EXPECT_TRUE(log().contains(" ========= Burn DVD with integrated burning engine ===== ")) << log().toStdString();
    EXPECT_TRUE(texts().contains(LoadLangString(133))) << texts().join('|').toStdString();
    EXPECT_EQ(burntest::dvdTitles(disc), 1);
    EXPECT_EQ(burntest::dvdTitles(image), 1);
}

} // namespace
