// The burn page with NeroAPI installed (the fake NeroAPI library): the engine
// choice connects it and lists its drives in combo 1351, the tray buttons
// reach the selected drive, and the Burn button of a DVD and of a Video CD
// reaches the Nero front end's disc checks.

#include "support/RecordingViewSite.h"
#include "platform/burn/NeroTestLibrary.h"

#include "app/core/Globals.h"
#include "app/lang/StringTable.h"
#include "app/settings/AppSettings.h"
#include "burning/engines/BurnEngineChoice.h"
#include "burning/engines/NeroConnection.h"
#include "burning/view/PageBurn.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace qfu::test;

namespace {

struct NeroPage : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    QString dir = qfutest::freshDir("nero");
    QString logPath = dir + "/qfu.log";
    CDVDProject* project = GetDVDProject();
    FakeNero* fake = nullptr;

    void SetUp() override
    {
        LogOpen(logPath);
        if (CDVDProject::g_m_strMKISODumpPipeName.isEmpty())
            CDVDProject::SetDefaultPipeNames();
        project->NewProject();
        project->GetOptionsData()->bUseDVDMenu = 0;
        project->GetOptionsData()->nSimulateWriting = 1;
        forgetNeroFolders();
        fake = holdFakeNero("full");
        ASSERT_TRUE(fake);
        fake->driveCount = 2;
        setRegistryString(kNeroSharedKey, "NeroAPI", fakeNeroFolder("full"));
        CRecorderSettings& rec = GetAppSettings()->m_recorder;
        rec.m_bInterBurningEngine = 0;
        rec.m_nCurrentNeroDrive = 0;
        rec.Save();
    }
    void TearDown() override
    {
        forgetNeroFolders();
        LogClose();
    }
    void addAlbum()
    {
        QImage img(320, 240, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        const QString path = dir + "/p.jpg";
        img.save(path, "JPG");
        CDVDAlbumImage* album = project->AllocImageAlbum(nullptr);
        album->AddDVDImage(new CDVDImage(album, path));
        project->AddAlbum(album);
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
};

TEST_F(NeroPage, NeroApiIsChosenWithItsDrivesAndTray)
{
    {
        qfutest::RecordingViewSite site(*project);
        CPageBurn page(site);
        page.OnInitDialog();
        EXPECT_EQ(NeroUsed, 1);
        auto* drives = qfu::findControl<QComboBox>(&page, IDC_NERO_DRIVE);
        ASSERT_NE(drives, nullptr);
        ASSERT_EQ(drives->count(), 2);
        EXPECT_EQ(drives->itemText(0), "FAKE WRITER");
        EXPECT_FALSE(drives->isHidden());
        EXPECT_TRUE(page.GetRecorderCombo()->isHidden());
        EXPECT_EQ(page.GetEngineChoice()->GetStatusText(), "FAKE WRITER");
        EXPECT_TRUE(log().contains("***************** Nero Burning Engine is used"));

        SendMessage(&page, WM_TRAY_BUTTON, 1, 0);
        EXPECT_EQ(fake->ejectCalls, 1);
    }
    // The page's engines are released with it: NeroAPI is shut down.
    EXPECT_EQ(fake->doneCalls, 1);
    EXPECT_FALSE(NeroIsConnected());
}

TEST_F(NeroPage, BurnChecksTheDiscThroughNeroApiForADvdAndAVideoCd)
{
    addAlbum();
    qfutest::RecordingViewSite site(*project);
    CPageBurn page(site);
    page.show();
    QApplication::setActiveWindow(&page);
    SendMessage(&page, WM_PROJECT_CHANGED, 1, 0);
    ASSERT_EQ(NeroUsed, 1);

    // A CD in the drive for a DVD: the front end asks for a DVD; Cancel ends
    // the burn before any run starts.
    fake->cdMediaType = 0x101;
    prompts.answerMessageBox(IDCANCEL);
    SendMessage(&page, WM_BURN_BUTTON, 0, 0);
    EXPECT_TRUE(texts().contains(LoadResString(117))) << texts().join('|').toStdString();
    EXPECT_TRUE(log().contains("External burning engin check DVD recorder error."));

    // A DVD in the drive for a Video CD: the Video CD check asks for a CD.
    prompts.clear();
    project->SetOutputDiscFormat(1);
    fake->cdMediaType = 0x804;
    prompts.answerMessageBox(IDCANCEL);
    SendMessage(&page, WM_BURN_BUTTON, 0, 0);
    EXPECT_TRUE(texts().contains(LoadResString(57423))) << texts().join('|').toStdString();
    EXPECT_TRUE(log().contains("###Burn VCD or SVCD using external burning engin."));
}

} // namespace
