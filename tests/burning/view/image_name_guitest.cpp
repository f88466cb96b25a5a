// The disc image name follows the output chosen in the burn page's list:
// ".cue" for the VCD and SVCD, ".iso" for the DVD, keeping the user's folder
// and base name (so Burn does not refuse the name of the other output).

#include "OutputChoice.h"

#include "app/core/Globals.h"
#include "burning/view/BurnImagePath.h"
#include "burning/view/PageBurn.h"
#include "controls/ThumbnailCombo.h"
#include "datamodel/DVDProject.h"
#include "datamodel/ProjectOptions.h"
#include "platform/burn/BurnEngine.h"
#include "platform/burn/FakeRecorder.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/RecordingViewSite.h"
#include "support/TestEnv.h"

#include <QLineEdit>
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

TEST(ImageName, FollowsTheOutputChosenInTheList)
{
    std::shared_ptr<RecorderBackend> previous = DefaultRecorderBackend();
    SetDefaultRecorderBackend(std::make_shared<FakeRecorderBackend>(
        QList<std::shared_ptr<Recorder>>{
            std::make_shared<FakeRecorder>("FAKE DRIVE", FakeMedia(kProfileDvdRSeq, DiscStatus::Blank))},
        true));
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
    SetDefaultRecorderBackend(previous);
}
