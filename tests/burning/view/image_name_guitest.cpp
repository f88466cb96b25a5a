// The disc image name follows the output chosen in the burn page's list:
// ".cue" for the VCD and SVCD, ".iso" for the DVD, keeping the user's folder
// and base name (so Burn does not refuse the name of the other output). The
// image's controls are on only for a disc output that writes an image.

#include "OutputChoice.h"

#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "burning/view/BurnImagePath.h"
#include "burning/view/PageBurn.h"
#include "controls/ThumbnailCombo.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ProjectOptions.h"
#include "platform/burn/BurnEngine.h"
#include "platform/burn/FakeRecorder.h"
#include "platform/core/Paths.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/RecordingViewSite.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace qfu::burn;

TEST(ImageFileNameForDisc, TheExtensionFollowsTheOutput)
{
    const struct {
        const char* path;
        int disc;
        const char* expected;
    } rows[] = {
        {"/home/u/holiday.iso", 1, "/home/u/holiday.cue"},
        {"/home/u/holiday.iso", 2, "/home/u/holiday.cue"},
        {"/home/u/holiday.cue", 0, "/home/u/holiday.iso"},
        {"/home/u/holiday.CUE", 1, "/home/u/holiday.CUE"},
        {"/home/u/holiday.ISO", 1, "/home/u/holiday.cue"},
        {"/home/u/holiday.bin", 2, "/home/u/holiday.cue"},
        {"/home/u/holiday", 0, "/home/u/holiday.iso"},
        {"/home/u/holiday.2024", 1, "/home/u/holiday.2024.cue"},
        {"/home/u.v/holiday", 1, "/home/u.v/holiday.cue"},
        {"/home/u/.iso", 1, "/home/u/.iso.cue"},
        {"", 1, ""},
        {"/home/u/holiday.iso", 3, "/home/u/holiday.iso"},
        {"/home/u/holiday.iso", 4, "/home/u/holiday.iso"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ImageFileNameForDisc(QString::fromUtf8(r.path), r.disc), QString::fromUtf8(r.expected))
            << r.path << " " << r.disc;
}

namespace {

// Picks the output list's entry of the output type, as a person does with
// the keyboard on the list.
void chooseOutputType(QComboBox* combo, int type)
{
    int target = -1;
    for (int i = 0; i < combo->count() && target < 0; ++i) {
        const QList<int> item = combo->itemData(i).value<QList<int>>();
        if (item.size() >= 2 && item[0] == type)
            target = i;
    }
    ASSERT_GE(target, 0) << type;
    burntest::stepOutputListTo(combo, target);
}

} // namespace

namespace {

// One recorder with a blank DVD-R while the object lives, as the burn page
// finds it at start.
struct OneBlankDvdDrive {
    std::shared_ptr<RecorderBackend> previous = DefaultRecorderBackend();
    OneBlankDvdDrive()
    {
        SetDefaultRecorderBackend(std::make_shared<FakeRecorderBackend>(
            QList<std::shared_ptr<Recorder>>{
                std::make_shared<FakeRecorder>("FAKE DRIVE", FakeMedia(kProfileDvdRSeq, DiscStatus::Blank))},
            true));
    }
    ~OneBlankDvdDrive() { SetDefaultRecorderBackend(previous); }
};

} // namespace

TEST(ImageName, FollowsTheOutputChosenInTheList)
{
    OneBlankDvdDrive drive;
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    CDVDProject* project = GetDVDProject();
    project->NewProject();
    const QString dir = qfutest::freshDir(QStringLiteral("images"));
    ASSERT_TRUE(SetOptionsText(project->GetOptionsData()->szImageFile, dir + QStringLiteral("/Holiday.iso")));
    {
        qfutest::RecordingViewSite site(*project);
        CPageBurn page(site);
        page.OnInitDialog();
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        auto* edit = qfu::findControl<QLineEdit>(&page, IDC_IMAGE_FILE);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), dir + QStringLiteral("/Holiday.iso"));

        chooseOutputType(page.GetOutputFormatCombo(), 1); // VCD
        EXPECT_EQ(edit->text(), dir + QStringLiteral("/Holiday.cue"));
        EXPECT_EQ(GetOptionsText(project->GetOptionsData()->szImageFile), dir + QStringLiteral("/Holiday.cue"));
        chooseOutputType(page.GetOutputFormatCombo(), 2); // SVCD
        EXPECT_EQ(edit->text(), dir + QStringLiteral("/Holiday.cue"));
        chooseOutputType(page.GetOutputFormatCombo(), 0); // DVD
        EXPECT_EQ(edit->text(), dir + QStringLiteral("/Holiday.iso"));
        EXPECT_EQ(GetOptionsText(project->GetOptionsData()->szImageFile), dir + QStringLiteral("/Holiday.iso"));
    }
    project->NewProject();
}

// The Create menu's Blu-ray leaves its number as the project's disc format,
// and a video file or web album chosen after it keeps that number: a project
// saved so came back from opening with its DVD image named ".cue". Only a
// VCD or SVCD output makes the name a cue sheet's.
TEST(ImageName, OpeningAProjectWhoseOutputIsNoDiscKeepsIt)
{
    OneBlankDvdDrive drive;
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    CAVOutputProfileManager& profiles = CDVDProject::GetAVOutputProfileManager();
    if (profiles.Get_nProfileGroupCount() == 0)
        profiles.InitProfileManager(0, nullptr, nullptr);
    CAVOutputProfileGroup* mp4 = profiles.FindGroup(QStringLiteral("MP4"));
    ASSERT_NE(mp4, nullptr);
    CDVDProject* project = GetDVDProject();
    project->NewProject();
    const QString dir = qfutest::freshDir(QStringLiteral("opened"));
    const QString iso = dir + QStringLiteral("/Holiday.iso");
    const QString file = dir + QStringLiteral("/holiday.wmq");
    {
        qfutest::RecordingViewSite site(*project);
        CPageBurn page(site);
        page.OnInitDialog();
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        QLineEdit* edit = page.GetImageFileEdit();
        const struct {
            int output;
            int disc;
            const char* name;
        } outputs[] = {{CDVDProject::OutputTypeBluRay, 3, "Blu-ray"},
                       {CDVDProject::OutputTypeVideoFiles, 3, "MP4 after Blu-ray"},
                       {CDVDProject::OutputTypeWebAlbum, 4, "web album"}};
        for (const auto& o : outputs) {
            SCOPED_TRACE(o.name);
            project->NewProject();
            profiles.Set_pActiveProfileGroup(mp4);
            project->SetOutputDiscFormat(o.disc);
            project->SetEmOutputType(o.output);
            ASSERT_TRUE(SetOptionsText(project->GetOptionsData()->szImageFile, iso));
            ASSERT_TRUE(project->SaveToFile(file));
            project->NewProject();
            int error = 0;
            CStringArray missing;
            ASSERT_TRUE(project->OpenFromFile(file, error, missing)) << error;
            ASSERT_EQ(project->GetOutputDiscFormat(), o.disc);
            SendMessage(&page, WM_PROJECT_CHANGED, 1, 0);
            EXPECT_EQ(edit->text().toStdString(), iso.toStdString());
            EXPECT_EQ(GetOptionsText(project->GetOptionsData()->szImageFile).toStdString(), iso.toStdString());
        }
        // The name still follows a disc chosen in the list.
        chooseOutputType(page.GetOutputFormatCombo(), CDVDProject::OutputTypeSVCD);
        EXPECT_EQ(GetOptionsText(project->GetOptionsData()->szImageFile).toStdString(),
                  (dir + QStringLiteral("/Holiday.cue")).toStdString());
    }
    profiles.Set_pActiveProfileGroup(profiles.Get_pProfileGroupArray(0));
    project->NewProject();
}

// A page first shown on a video file output (as the Create menu's video file
// commands show it) offered the ISO's "Save As" through the image name's
// "..." and the bar's browse button; the checks are the record's, the
// controls the output's.
TEST(ImageControls, AreOnOnlyForADiscOutputThatWritesAnImage)
{
    std::shared_ptr<RecorderBackend> previous = DefaultRecorderBackend();
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    CDVDProject* project = GetDVDProject();
    CCoolButtonBar* bar = GetUiResources()->m_barBurnPageBrowser;
    if (bar->GetSize().isEmpty())
        LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE);
    CAVOutputProfileManager& profiles = CDVDProject::GetAVOutputProfileManager();
    if (profiles.Get_nProfileGroupCount() == 0)
        profiles.InitProfileManager(0, nullptr, nullptr);
    CAVOutputProfileGroup* mp4 = profiles.FindGroup(QStringLiteral("MP4"));
    ASSERT_NE(mp4, nullptr);

    for (const bool recorder : {false, true}) {
        SCOPED_TRACE(recorder ? "with a recorder" : "without a recorder");
        QList<std::shared_ptr<Recorder>> drives;
        if (recorder)
            drives.append(std::make_shared<FakeRecorder>("FAKE DRIVE", FakeMedia(kProfileDvdRSeq, DiscStatus::Blank)));
        SetDefaultRecorderBackend(std::make_shared<FakeRecorderBackend>(drives, true));
        project->NewProject();
        project->GetOptionsData()->bCreateImageFile = 1;
        profiles.Set_pActiveProfileGroup(mp4);
        project->SetEmOutputType(CDVDProject::OutputTypeVideoFiles);

        qfutest::RecordingViewSite site(*project);
        CPageBurn page(site);
        page.OnInitDialog();
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        QLineEdit* name = page.GetImageFileEdit();
        auto* browse = qfu::findControl<QPushButton>(&page, IDC_IMAGE_BROWSE);
        ASSERT_NE(browse, nullptr);
        ASSERT_EQ(bar->GetWnd(), qfu::findControl(&page, IDC_IMAGE_FILE_BAR));
        // Name, "..." and the bar's button, each on or off.
        auto expectImageControls = [&](bool on, const char* when) {
            EXPECT_EQ(name->isEnabled(), on) << when;
            EXPECT_EQ(browse->isEnabled(), on) << when;
            EXPECT_EQ(bar->IsButtonEnabled(0) != FALSE, on) << when;
        };
        expectImageControls(false, "first shown on a video file output");

        chooseOutputType(page.GetOutputFormatCombo(), CDVDProject::OutputTypeDVD);
        QCheckBox* image = page.GetCreateImageCheck();
        EXPECT_TRUE(image->isChecked());
        expectImageControls(true, "DVD with an image");
        if (recorder) {
            QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(8, image->height() / 2));
            EXPECT_FALSE(image->isChecked());
            expectImageControls(false, "DVD without an image");
            QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(8, image->height() / 2));
            expectImageControls(true, "DVD with the image checked again");
        }
        chooseOutputType(page.GetOutputFormatCombo(), CDVDProject::OutputTypeWebAlbum);
        expectImageControls(false, "web album");
        chooseOutputType(page.GetOutputFormatCombo(), CDVDProject::OutputTypeSVCD);
        expectImageControls(true, "SVCD with an image");

        // A project that is opened with a video file output, as the page
        // follows it.
        profiles.Set_pActiveProfileGroup(mp4);
        project->SetEmOutputType(CDVDProject::OutputTypeVideoFiles);
        SendMessage(&page, WM_PROJECT_CHANGED, 1, 0);
        expectImageControls(false, "a project with a video file output");
        SendMessage(&page, WM_BURN_ENGINE_CHANGED, 0, 0);
        expectImageControls(false, "the burn engine changed");
    }
    profiles.Set_pActiveProfileGroup(profiles.Get_pProfileGroupArray(0));
    project->NewProject();
    SetDefaultRecorderBackend(previous);
}
