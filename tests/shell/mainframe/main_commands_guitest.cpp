// The main window's menu commands: the output format from the Create menu
// and the status drop-down, the disc-use estimate, the TV aspect and photo
// scale, the album commands that go to the organise view, and item states.

#include "app/core/CommandIds.h"
#include "album/editor/AlbumEditorDlg.h"
#include "album/editor/AlbumDialogs.h"
#include "album/editor/MyListBoxA.h"
#include "album/organise/PageEditorNew.h"
#include "app/core/Globals.h"
#include "shell/mainframe/MainFrameDlg.h"
#include "app/settings/AppSettings.h"
#include "controls/dropdown/DropDownButton.h"
#include "controls/menu/QZMenu.h"
#include "controls/statusbar/MPCStatusBar.h"
#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDProject.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct CommandsFixture : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    std::unique_ptr<CMainFrameDlg> w;
    AlbumEditorDlg* editor = nullptr;

    void SetUp() override
    {
        GetDVDProject()->NewProject();
        GetAppSettings()->m_window.m_bMaximized = 0;
        GetAppSettings()->m_window.m_nWidth = 1000;
        GetAppSettings()->m_window.m_nHeight = 700;
        w = std::make_unique<CMainFrameDlg>();
        ASSERT_TRUE(w->OnInitDialog());
        QApplication::processEvents();
        editor = w->GetOrganiseView()->GetAlbumEditor();
    }
    void TearDown() override
    {
        w.reset();
        GetDVDProject()->NewProject();
    }
    QAction* action(UINT id) const { return qfu::findAction(w->GetMenu()->GetMenuBar(), id); }
};

} // namespace

TEST_F(CommandsFixture, CreateWebAlbumShowsTheBurnViewAndTheDropDownFollows)
{
    w->OnCommand(ID_CREATE_WEBALBUM);
    EXPECT_EQ(GetDVDProject()->GetEmOutputType(), 4);
    EXPECT_EQ(w->GetPageContainer().GetCurrentPage(), CMainFrameDlg::ViewBurn);
    EXPECT_EQ(w->GetOutputFormatButton()->text(), QStringLiteral("Web Album"));

    // Choosing in the drop-down keeps the view that is shown.
    w->OnButtonBarNotify(CMainFrameDlg::ViewOrganise, 0);
    SendMessage(w.get(), WM_DROPDOWN_SELECTED, 30901, 0);
    EXPECT_EQ(GetDVDProject()->GetEmOutputType(), 0);
    EXPECT_EQ(GetDVDProject()->GetOutputDiscFormat(), 0);
    EXPECT_EQ(w->GetPageContainer().GetCurrentPage(), CMainFrameDlg::ViewOrganise);
    EXPECT_EQ(w->GetOutputFormatButton()->text(), QStringLiteral("DVD Video Disc"));
}

namespace {

// A photo album of one photo shown for 100 s.
CDVDAlbumImage* addHundredSecondAlbum(CDVDProject* project)
{
    CDVDAlbumImage* album = project->AllocImageAlbum(nullptr);
    album->AddDVDImage(new CDVDImage(album, QStringLiteral("/nowhere/p.jpg")));
    album->Set_nOneDuration(-1, 0);
    album->Set_nTwoDuration(-1, 100);
    project->AddAlbum(album);
    return album;
}

} // namespace

TEST_F(CommandsFixture, EstimateCountsTheRateOfEachFormatPlusAFifth)
{
    CDVDProject* project = GetDVDProject();
    CDVDAlbumImage* album = addHundredSecondAlbum(project);
    ASSERT_EQ(album->Get_nSlideshowLen(-1), 100);
    ASSERT_TRUE(album->Get_bAutoPanZoom());

    struct Case {
        int format;
        bool panZoom;
        ULONGLONG bytes;
    };
    const Case cases[] = {
        {0, true, 90000000ULL},  // 100 x 750000 x 1.2
        {0, false, 48000000ULL}, // the plain rate
        {1, true, 15000000ULL},  {2, true, 36000000ULL}, {2, false, 24000000ULL},
        {3, true, 360000000ULL}, {4, true, 48000000ULL},
    };
    for (const Case& c : cases) {
        project->SetOutputDiscFormat(c.format);
        album->Set_bAutoPanZoom(c.panZoom);
        EXPECT_EQ(w->EstimateDiscUse(), c.bytes) << c.format;
        EXPECT_EQ(EstimatedProjectSizeMB(), int(c.bytes / 1000000)) << c.format;
    }
}

// Video files and the Blu-ray folder count at their profile's video and
// audio bit rates, whatever the album's motion.
TEST_F(CommandsFixture, FileOutputsCountTheirProfilesBitRatesPlusAFifth)
{
    CDVDProject* project = GetDVDProject();
    CDVDAlbumImage* album = addHundredSecondAlbum(project);
    CAVOutputProfileManager& profiles = CDVDProject::GetAVOutputProfileManager();
    profiles.InitProfileManager();
    CAVOutputProfileGroup* mp4 = profiles.FindGroup("MP4");
    ASSERT_NE(mp4, nullptr);
    profiles.Set_pActiveProfileGroup(mp4);
    CAVOutputProfile* profile = mp4->Get_pActiveAVOutputProfile();
    profile->GetParameter(CAVOutputProfile::ParamVideoBitRate)->strValue = "4000";
    profile->GetParameter(CAVOutputProfile::ParamAudioBitRate)->strValue = "192";
    CAVOutputProfileBlueRay bluray;
    CAVOutputProfileBlueRay* previous = project->Get_pBlueRayProfile();
    project->Set_pBlueRayProfile(&bluray);

    project->SetEmOutputType(CDVDProject::OutputTypeVideoFiles);
    for (bool panZoom : {true, false}) {
        album->Set_bAutoPanZoom(panZoom);
        EXPECT_EQ(w->EstimateDiscUse(), 62880000ULL); // 100 s x 4192 kbit/s / 8 x 1.2
    }
    project->SetEmOutputType(CDVDProject::OutputTypeBluRay);
    EXPECT_EQ(w->EstimateDiscUse(), 276720000ULL); // 100 s x 18448 kbit/s / 8 x 1.2
    EXPECT_EQ(EstimatedProjectSizeMB(), 276);
    project->Set_pBlueRayProfile(previous);
    project->SetEmOutputType(CDVDProject::OutputTypeDVD);
    profile->Reset();
}

TEST_F(CommandsFixture, TvAspectAndPhotoScaleCommands)
{
    w->OnCommand(ID_TV_ASPECT_16X9);
    EXPECT_EQ(GetDVDProject()->GetOptionsData()->nCorrection, 2);
    EXPECT_EQ(GetAppSettings()->m_general.m_nCorrection, 2);
    w->OnCommand(ID_TV_ASPECT_NONE);
    EXPECT_EQ(GetDVDProject()->GetOptionsData()->nCorrection, 0);
    w->OnCommand(ID_PHOTO_SCALE_FILL);
    EXPECT_EQ(GetDVDProject()->Get_nPhotoScaleMode(), 1);
    EXPECT_EQ(GetAppSettings()->m_general.m_nPhotoScaleMode, 1);

    QZMenu* viewMenu = w->GetMenu()->GetSubMenuAt(5);
    w->OnInitMenuPopup(viewMenu->GetMenu());
    EXPECT_TRUE(action(ID_TV_ASPECT_NONE)->isChecked());
    EXPECT_FALSE(action(ID_TV_ASPECT_4X3)->isChecked());
    EXPECT_TRUE(action(ID_PHOTO_SCALE_FILL)->isChecked());
    EXPECT_EQ(action(ID_TOGGLE_FOLDER_PANEL)->text(), QStringLiteral("&Hide File Folder List Panel"));
    w->OnCommand(ID_TOGGLE_FOLDER_PANEL);
    w->OnInitMenuPopup(viewMenu->GetMenu());
    EXPECT_EQ(action(ID_TOGGLE_FOLDER_PANEL)->text(), QStringLiteral("&Show File Folder List Panel"));
}

TEST_F(CommandsFixture, AlbumCommandsGoToTheOrganiseViewAndFollowTheSelection)
{
    w->OnButtonBarNotify(CMainFrameDlg::ViewBurn, 0);
    for (const char* n : {"A", "B", "C"}) {
        editor->SetActiveAlbumIndex(-1);
        editor->CreatePhotoAlbum(QString::fromLatin1(n));
    }
    CMyListBoxA* list = editor->GetAlbumList();
    list->SetCurSel(2);
    editor->SelectAlbum(1, 0);

    auto* poll = new QTimer(w.get());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        if (QWidget* dlg = QApplication::activeModalWidget()) {
            poll->stop();
            qfu::findControl<QLineEdit>(dlg, CAlbumNameDlg::IDC_NAME)->setText(QStringLiteral("New"));
            static_cast<QDialog*>(dlg)->accept();
        }
    });
    poll->start();
    w->OnCommand(ID_NEW_ALBUM);
    EXPECT_EQ(w->GetPageContainer().GetCurrentPage(), CMainFrameDlg::ViewOrganise);
    ASSERT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->GetItemDataPtr(2)->Get_strAlbumName(), QStringLiteral("New"));
    EXPECT_EQ(list->Albums(), GetDVDProject()->GetAlbumArray());
    QApplication::processEvents();
    EXPECT_EQ(w->GetStatusBar()->GetPaneText(3), QStringLiteral("Total : 4 Albums, 0 Photos"));

    // Delete and properties need a selection in the shown organise view.
    QZMenu* albumMenu = w->GetMenu()->GetSubMenuAt(2);
    w->OnInitMenuPopup(albumMenu->GetMenu());
    EXPECT_TRUE(action(ID_DELETE_ALBUM)->isEnabled());
    list->SetCurSel(-1);
    w->OnInitMenuPopup(albumMenu->GetMenu());
    EXPECT_FALSE(action(ID_DELETE_ALBUM)->isEnabled());
    EXPECT_FALSE(action(ID_ALBUM_PREVIEW)->isEnabled());
}

TEST_F(CommandsFixture, WebPagesAndTheTemporaryFolderGoToTheDesktop)
{
    QList<QUrl> opened;
    auto previous = qfu::SetDesktopOpener([&opened](const QUrl& u) {
        opened << u;
        return true;
    });
    w->OnCommand(ID_HELP_WEBSITE);
    w->OnCommand(ID_EXPLORE_TEMP_FOLDER);
    qfu::SetDesktopOpener(previous);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
    EXPECT_TRUE(opened[1].isLocalFile());
    EXPECT_EQ(opened[1].toLocalFile(), GetDVDProject()->Get_strTempFilePath());
}
