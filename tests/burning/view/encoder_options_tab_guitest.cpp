// The burn page shows the encoder options for the video-file and Blu-ray
// outputs: choosing such an output in the list shows the page with the
// group's profiles, a disc output hides it again, and a project that is
// opened shows its own profile values.

#include "OutputChoice.h"

#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "authoring/ui/EncodeOptParametersPage.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "burning/view/PageBurn.h"
#include "controls/ThumbnailCombo.h"
#include "platform/core/Paths.h"
#include "platform/ui/GdiHelpers.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/burn/BurnEngine.h"
#include "platform/burn/FakeRecorder.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"
#include "platform/xml/XMLParse.h"
#include "support/ModalWatch.h"
#include "support/RecordingViewSite.h"
#include "support/TestEnv.h"
#include "uiframework/propgrid/Prop.h"
#include "uiframework/propgrid/PropList.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace qfu::burn;

namespace {

struct EncoderTab : ::testing::Test {
    std::shared_ptr<RecorderBackend> previous = DefaultRecorderBackend();
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    CDVDProject* project = GetDVDProject();
    CAVOutputProfileBlueRay bluray;

    void SetUp() override
    {
        SetDefaultRecorderBackend(std::make_shared<FakeRecorderBackend>(
            QList<std::shared_ptr<Recorder>>{
                std::make_shared<FakeRecorder>("FAKE DRIVE", FakeMedia(kProfileDvdRSeq, DiscStatus::Blank))},
            true));
        CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
        if (manager.Get_nProfileGroupCount() == 0)
            manager.InitProfileManager(0, nullptr, nullptr);
        bluray.Init();
        project->NewProject();
        project->Set_pBlueRayProfile(&bluray);
    }
    void TearDown() override
    {
        project->Set_pBlueRayProfile(nullptr);
        project->NewProject();
        SetDefaultRecorderBackend(previous);
    }

    // Picks the output list's entry with the given text, as a person does
    // with the keyboard on the list.
    static void chooseOutput(QComboBox* combo, const QString& text)
    {
        const int target = combo->findText(text);
        ASSERT_GE(target, 0) << qPrintable(text);
        burntest::stepOutputListTo(combo, target);
    }
};

TEST_F(EncoderTab, VideoFileOutputShowsTheEncoderOptions)
{
    qfutest::RecordingViewSite site(*project);
    CPageBurn page(site);
    page.OnInitDialog();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    CEncodeOptParametersPage* options = page.GetEncoderOptionsPage();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->isVisible()) << "the DVD output shows the disc options";

    CAVOutputProfileGroup* mp4 = CDVDProject::GetAVOutputProfileManager().FindGroup(QStringLiteral("MP4"));
    chooseOutput(page.GetOutputFormatCombo(), mp4->Get_strGroupDesc());
    EXPECT_EQ(project->GetEmOutputType(), CDVDProject::OutputTypeVideoFiles);
    EXPECT_TRUE(options->isVisible());
    EXPECT_TRUE(qfu::findControl<QTabBar>(&page, IDC_OUTPUT_TABS)->isVisible());
    EXPECT_FALSE(qfu::findControl(&page, IDC_OPTION_PAGES_FRAME)->isVisible());
    EXPECT_EQ(options->GetProfileCombo()->count(), mp4->Get_nProfileCount());
    EXPECT_EQ(options->GetProfile(), mp4->Get_pActiveAVOutputProfile());
    EXPECT_EQ(options->GetGrid()->GetPropertyCount(), 2);

    chooseOutput(page.GetOutputFormatCombo(), LoadLangString(289));
    EXPECT_EQ(project->GetEmOutputType(), CDVDProject::OutputTypeBluRay);
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(options->GetProfile(), &bluray);

    chooseOutput(page.GetOutputFormatCombo(), page.GetOutputFormatCombo()->itemText(0));
    EXPECT_FALSE(options->isVisible());
    EXPECT_TRUE(qfu::findControl(&page, IDC_OPTION_PAGES_FRAME)->isVisible());
}

TEST_F(EncoderTab, AnOpenedProjectShowsItsOwnValues)
{
    CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    CAVOutputProfileGroup* avi = manager.FindGroup(QStringLiteral("AVI"));
    manager.Set_pActiveProfileGroup(avi);
    CAVOutputProfile* profile = avi->Get_pActiveAVOutputProfile();
    project->SetEmOutputType(CDVDProject::OutputTypeVideoFiles);
    profile->GetParameter(CAVOutputProfile::ParamVideoBitRate)->strValue = QStringLiteral("3333");
    const QString path = qfutest::freshDir("tab") + "/avi.wmq";
    ASSERT_TRUE(project->SaveToFile(path));
    profile->Reset();
    manager.Set_pActiveProfileGroup(manager.Get_pProfileGroupArray(0));
    project->NewProject();

    qfutest::RecordingViewSite site(*project);

    CPageBurn page(site);
    page.OnInitDialog();
    int error = 0;
    CStringArray missing;
    ASSERT_TRUE(project->OpenFromFile(path, error, missing, 0, 0));
    SendMessage(&page, WM_PROJECT_CHANGED, 1, 0);
    CEncodeOptParametersPage* options = page.GetEncoderOptionsPage();
    EXPECT_EQ(options->GetProfile(), profile);
    EXPECT_EQ(profile->Get_strVideoBitRate(), QStringLiteral("3333")) << "not reset by following the project";
    EXPECT_EQ(profile->GetParameter(CAVOutputProfile::ParamVideoBitRate)->pGridItem->GetValue().bstrVal,
              QStringLiteral("3333"));
    profile->Reset();
}

TEST_F(EncoderTab, TheOutputListShowsEachFormatsPictureInTheSkinsColours)
{
    LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE);
    qfutest::RecordingViewSite site(*project);
    CPageBurn page(site);
    page.OnInitDialog();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    CThumbnailCombo* combo = page.GetOutputFormatCombo();
    chooseOutput(combo, LoadLangString(289)); // Blu-ray: picture 3
    QImage full, small;
    CSkinOutputFormatIcons& icons = GetUiResources()->m_outputFormatIcons;
    icons.GetBitmaps(3, &full, &small);
    ASSERT_FALSE(small.isNull());

    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    const QImage face = combo->grab().toImage();
    const QColor background = ToQColor(icons.bk_color);
    const int pictureWidth = field.height() * CThumbnailCombo::kPictureWidth / CThumbnailCombo::kPictureHeight;
    EXPECT_EQ(QColor(face.pixel(field.left() + 4 + pictureWidth + 2, field.top() + 1)), background);
    int pictured = 0;
    for (int x = field.left() + 4; x < field.left() + 4 + pictureWidth; ++x)
        pictured += QColor(face.pixel(x, field.center().y())) != background;
    EXPECT_GT(pictured, pictureWidth / 2);
}

// Each video-file entry of the output list shows its own kind's picture: the
// DVD file the DVD badge, the MP4 file the MP4 badge, and so on.
TEST_F(EncoderTab, EachVideoFileEntryShowsItsOwnBadge)
{
    qfutest::RecordingViewSite site(*project);
    CPageBurn page(site);
    page.OnInitDialog();
    CThumbnailCombo* combo = page.GetOutputFormatCombo();
    const QString skin = qfu::joinPath(qfu::joinPath(qfu::contentDir(), "skins"), "wmq_en.xml");
    CXMLParse parser;
    ASSERT_TRUE(parser.InitXMLParse(skin));
    CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    int groups = 0;
    for (int i = 0; i < combo->count(); ++i) {
        const QList<int> item = combo->itemData(i).value<QList<int>>();
        if (item.value(0) != 5)
            continue;
        ++groups;
        const QString kind = manager.Get_pProfileGroupArray(item[1])->Get_strGroupFolderName().toLower();
        QString file;
        parser.GetElementAttribute(
            QStringLiteral("//skins/skin_minor/output_format_group/bitmap[@id=\"%1\"]").arg(combo->PictureIndex(combo->itemData(i))),
            QStringLiteral("file"), file);
        EXPECT_EQ(file, QStringLiteral("video_%1.png").arg(kind)) << qPrintable(combo->itemText(i));
    }
    EXPECT_EQ(groups, manager.Get_nProfileGroupCount());
    EXPECT_GE(groups, 5);
}

// An output folder no file can be written in (a file stands where it would
// go, or a folder without write permission; also the group's folder inside
// it, where the files go) is refused when Create is
// pressed, naming the folder, with the focus on the folder field; no run
// starts (it used to start and fail at the first album's file).
TEST_F(EncoderTab, AnOutputFolderNoFileCanBeWrittenInIsRefusedAtThePress)
{
    const QString dir = qfutest::freshDir("outfolder");
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(dir + "/p.jpg", "JPG"));
    CDVDAlbumImage* album = project->AllocImageAlbum(nullptr);
    album->AddDVDImage(new CDVDImage(album, dir + "/p.jpg"));
    project->AddAlbum(album);
    const QString blocker = dir + "/not-a-folder";
    QFile(blocker).open(QIODevice::WriteOnly);

    qfutest::RecordingViewSite site(*project);
    CPageBurn page(site);
    page.OnInitDialog();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QApplication::setActiveWindow(&page);
    CAVOutputProfileGroup* mp4 = CDVDProject::GetAVOutputProfileManager().FindGroup(QStringLiteral("MP4"));
    chooseOutput(page.GetOutputFormatCombo(), mp4->Get_strGroupDesc());
    QLineEdit* edit = page.GetEncoderOptionsPage()->GetFolderEdit();

    // The files go into the group's own folder inside the typed one: that
    // one has to take files too.
    const QString typed = dir + "/videos";
    ASSERT_TRUE(QDir().mkpath(typed));
    const QString groupFolder = typed + "/" + mp4->Get_strGroupFolderName();
    ASSERT_FALSE(mp4->Get_strGroupFolderName().isEmpty());
    QFile(groupFolder).open(QIODevice::WriteOnly);
    const struct {
        QString typed, named;
    } cases[] = {{blocker + "/sub", blocker + "/sub"}, {"/proc", "/proc"}, {typed, groupFolder}};
    for (const auto& [folder, named] : cases) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, folder);
        page.GetOutputFormatCombo()->setFocus();
        prompts.clear();
        qfutest::ModalWatch watch([](QWidget* w) { w->close(); });
        SendMessage(&page, WM_BURN_BUTTON, 0, 0);
        QStringList told;
        for (const auto& c : prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox))
            if (c.caption != "Question?")
                told << c.text;
        EXPECT_EQ(told.join(" | ").toStdString(),
                  QString::asprintf(LoadLangString(62039).toUtf8().constData(), qUtf8Printable(named)).toStdString());
        EXPECT_TRUE(watch.windows().isEmpty()) << qPrintable(watch.windows().join(' '));
        QApplication::processEvents();
        EXPECT_TRUE(edit->hasFocus()) << qPrintable(folder);
    }
    EXPECT_FALSE(QFileInfo::exists(blocker + "/sub"));
}

} // namespace
