// The main window's menu commands: the output format from the Create menu
// and the status drop-down, the disc-use estimate, the TV aspect and photo
// scale, the album commands that go to the organise view, and item states.

#include "app/core/CommandIds.h"
#include "album/editor/AlbumEditorDlg.h"
#include "album/editor/AlbumDialogs.h"
#include "album/editor/MyListBoxA.h"
#include "album/organise/PageEditorNew.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/preview/AlbumPreviewContainer.h"
#include "album/sheets/AlbumPropSheet.h"
#include "album/theme/AlbumThemeDlg.h"
#include "controls/tabstrip/TabStrip.h"
#include "controls/video/VideoFrameStatic.h"
#include "MainFrameInput.h"
#include "app/skin/Skin.h"
#include "controls/ThumbnailCombo.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "datamodel/DVDAlbumImage.h"
#include "support/TestEnv.h"
#include "app/core/Globals.h"
#include "shell/mainframe/MainFrameDlg.h"
#include "shell/mainframe/MainMenuResource.h"
#include "burning/view/BurnPage.h"
#include "burning/view/PageBurn.h"
#include "controls/ThumbnailCombo.h"
#include "burning/view/options/BurnOptionTV.h"
#include "app/lang/LangText.h"
#include "app/settings/AppSettings.h"
#include "authoring/menu/engine/DVDMenu.h"
#include "controls/dropdown/DropDownButton.h"
#include "controls/menu/QZMenu.h"
#include "controls/statusbar/MPCStatusBar.h"
#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDProject.h"
#include "platform/ui/ControlIds.h"
#include "burning/view/capacity/CapacityMeter.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QAction>
#include <QComboBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QImage>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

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

    // A 4:3 project with a photo album of one photo, the window shown and
    // active, the album's tab (3 preview, 2 theme) clicked.
    void showAlbumTab(int tab)
    {
        GetDVDProject()->GetOptionsData()->nCorrection = 1;
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        const QString photo = qfutest::freshDir("aspect") + QStringLiteral("/photo.jpg");
        QImage img(160, 120, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        ASSERT_TRUE(img.save(photo));
        CDVDAlbumImage* album = editor->CreatePhotoAlbum(QStringLiteral("Trip"));
        album->AddDVDImage(new CDVDImage(album, photo));
        editor->SelectAlbumObject(album);
        QApplication::processEvents();
        CTabStrip* tabs = editor->GetPhotoTabStrip();
        tabs->repaint();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->GetTabHitRect(tab).center());
        QApplication::processEvents();
    }
};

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

TEST_F(CommandsFixture, EstimateCountsTheRateOfEachFormatPlusAFifth)
{
    CDVDProject* project = GetDVDProject();
    CDVDAlbumImage* album = addHundredSecondAlbum(project);
    ASSERT_EQ(album->Get_nSlideshowLen(-1), 100);
    ASSERT_TRUE(album->Get_bAutoPanZoom());
    project->GetOptionsData()->bUseDVDMenu = 0;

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

    // With the disc menu its pages count at the plain rate, each its frames
    // long.
    project->SetOutputDiscFormat(0);
    album->Set_bAutoPanZoom(false);
    project->GetOptionsData()->bUseDVDMenu = 1;
    const ULONGLONG pages = ULONGLONG(theDVDMenu.GetPageCount());
    const ULONGLONG frames = ULONGLONG(theDVDMenu.GetTotalFrame());
    ASSERT_GT(pages * frames, 0u);
    EXPECT_EQ(w->EstimateDiscUse(), (40000000ULL + 400000ULL * pages * frames / 75) * 120 / 100);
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
    // The window's site tells the burn view's TV page, which shows each change.
    CBurnOptionTV* tv = w->GetBurnView()->GetPageBurn()->GetTvPage();
    auto* tvAspect = qfu::findControl<QComboBox>(tv, IDC_TV_ASPECT);
    auto* tvScale = qfu::findControl<QComboBox>(tv, IDC_TV_PHOTO_SCALE);
    ASSERT_NE(tvAspect, nullptr);
    ASSERT_NE(tvScale, nullptr);
    w->OnCommand(ID_TV_ASPECT_16X9);
    EXPECT_EQ(GetDVDProject()->GetOptionsData()->nCorrection, 2);
    EXPECT_EQ(GetAppSettings()->m_general.m_nCorrection, 2);
    QApplication::processEvents();
    EXPECT_EQ(tvAspect->currentIndex(), 2);
    w->OnCommand(ID_TV_ASPECT_NONE);
    EXPECT_EQ(GetDVDProject()->GetOptionsData()->nCorrection, 0);
    QApplication::processEvents();
    EXPECT_EQ(tvAspect->currentIndex(), 0);
    // A new aspect chosen on the page itself keeps the TV system and the
    // filter the user set there and has not stored yet (NTSC went back to PAL).
    const bool pal = GetDVDProject()->GetOptionsData()->bPAL != 0;
    auto* other = qfu::findControl<QRadioButton>(tv, pal ? IDC_TV_NTSC : IDC_TV_PAL);
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(6, other->height() / 2));
    ASSERT_TRUE(other->isChecked());
    auto* filter = qfu::findControl<QCheckBox>(tv, IDC_TV_ANTIFLICKER);
    const bool filtered = filter->isChecked();
    QTest::mouseClick(filter, Qt::LeftButton, {}, QPoint(6, filter->height() / 2));
    ASSERT_NE(filter->isChecked(), filtered);
    tvAspect->setFocus();
    QTest::keyClick(tvAspect, Qt::Key_Down); // from None to 4 x 3
    QApplication::processEvents();
    EXPECT_EQ(GetDVDProject()->GetOptionsData()->nCorrection, 1);
    EXPECT_TRUE(other->isChecked());
    EXPECT_NE(filter->isChecked(), filtered);
    tv->StoreToProjectOptions();
    EXPECT_EQ(GetDVDProject()->GetOptionsData()->bPAL != 0, !pal);
    w->OnCommand(ID_PHOTO_SCALE_FILL);
    EXPECT_EQ(GetDVDProject()->Get_nPhotoScaleMode(), 1);
    EXPECT_EQ(GetAppSettings()->m_general.m_nPhotoScaleMode, 1);
    QApplication::processEvents();
    EXPECT_EQ(tvScale->currentIndex(), 1);

    QZMenu* viewMenu = w->GetMenu()->GetSubMenuAt(5);
    w->OnInitMenuPopup(viewMenu->GetMenu());
    EXPECT_FALSE(action(ID_TV_ASPECT_NONE)->isChecked());
    EXPECT_TRUE(action(ID_TV_ASPECT_4X3)->isChecked()); // chosen on the page
    EXPECT_TRUE(action(ID_PHOTO_SCALE_FILL)->isChecked());
    EXPECT_EQ(action(ID_TOGGLE_FOLDER_PANEL)->text(), QStringLiteral("&Hide File Folder List Panel"));
    w->OnCommand(ID_TOGGLE_FOLDER_PANEL);
    w->OnInitMenuPopup(viewMenu->GetMenu());
    EXPECT_EQ(action(ID_TOGGLE_FOLDER_PANEL)->text(), QStringLiteral("&Show File Folder List Panel"));
}

// The View menu ticks the view that is shown, whichever way it was shown.
TEST_F(CommandsFixture, TheViewMenuTicksTheViewShown)
{
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const UINT items[] = {ID_VIEW_ORGANIZE, ID_VIEW_MENUS, ID_VIEW_BURN};
    for (int view : {CMainFrameDlg::ViewBurn, CMainFrameDlg::ViewMenus, CMainFrameDlg::ViewOrganise}) {
        mainframetest::showView(*w, view);
        QMenuBar* bar = w->GetMenu()->GetMenuBar();
        QAction* title = bar->actions().at(5);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return title->menu()->isVisible(); }, 2000));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(action(items[i])->isChecked(), i == view) << "view " << view << ", item " << i;
        title->menu()->hide();
        QApplication::processEvents();
    }
    // Chosen from the View menu itself.
    mainframetest::chooseFromMenuBar(*w, 5, ID_VIEW_MENUS);
    EXPECT_EQ(w->GetPageContainer().GetCurrentPage(), CMainFrameDlg::ViewMenus);
    w->OnInitMenuPopup(w->GetMenu()->GetSubMenuAt(5)->GetMenu());
    EXPECT_TRUE(action(ID_VIEW_MENUS)->isChecked());
    EXPECT_FALSE(action(ID_VIEW_ORGANIZE)->isChecked());
}

// The Album Preview's picture box takes the TV aspect chosen in the View menu
// at once, so that a widescreen show is not played squeezed into 4:3.
TEST_F(CommandsFixture, TheAlbumPreviewBoxTakesTheTvAspectChosenInTheViewMenu)
{
    ASSERT_NO_FATAL_FAILURE(showAlbumTab(3));
    AlbumPreviewContainer* preview = editor->GetPhotoSheet()->GetPreviewPage();
    ASSERT_TRUE(preview->isVisible());
    auto shape = [preview] {
        const QRect box = preview->PreviewRect();
        const int d = std::gcd(box.width(), box.height());
        return QStringLiteral("%1:%2").arg(box.width() / d).arg(box.height() / d);
    };
    ASSERT_EQ(shape(), QStringLiteral("4:3"));

    mainframetest::chooseFromMenuBar(*w, 5, ID_TV_ASPECT_16X9);
    ASSERT_EQ(GetDVDProject()->GetOptionsData()->nCorrection, 2);
    QApplication::processEvents();
    EXPECT_EQ(shape(), QStringLiteral("16:9"));

    mainframetest::chooseFromMenuBar(*w, 5, ID_TV_ASPECT_4X3);
    QApplication::processEvents();
    EXPECT_EQ(shape(), QStringLiteral("4:3"));
}

// The Album Theme page, open while View > TV Aspect Ratio changes, shows the
// slide at the new picture shape at once, in its preview and its tiles.
TEST_F(CommandsFixture, TheThemePageTakesTheTvAspectChosenInTheViewMenu)
{
    ASSERT_NO_FATAL_FAILURE(showAlbumTab(2));
    CAlbumThemeDlg* page = editor->GetPhotoSheet()->GetThemePage();
    ASSERT_TRUE(page->isVisible());
    auto frameShape = [page] {
        page->Tick();
        QApplication::processEvents();
        const QImage frame = page->GetPreview()->GetFrame();
        return double(frame.width()) / std::max(1, frame.height());
    };
    auto tileSize = [page] { return page->GetThemeList()->item(0)->icon().pixmap(160, 120).size(); };
    EXPECT_NEAR(frameShape(), 4.0 / 3.0, 0.02);
    EXPECT_EQ(tileSize(), QSize(160, 120));

    mainframetest::chooseFromMenuBar(*w, 5, ID_TV_ASPECT_16X9);
    QApplication::processEvents();
    // The tiles follow at once: the window has not even been active again
    // since the menu, which would show the page anew.
    EXPECT_EQ(tileSize(), QSize(160, 90));
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QApplication::processEvents();
    EXPECT_NEAR(frameShape(), 16.0 / 9.0, 0.02);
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
    // F1, shown beside Help > Contents, opens the same pages as the item.
    w->show();
    w->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_F1);
    qfu::SetDesktopOpener(previous);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
    EXPECT_TRUE(opened[1].isLocalFile());
    EXPECT_EQ(opened[1].toLocalFile(), GetDVDProject()->Get_strTempFilePath());
    EXPECT_EQ(opened[2], opened[0]);
}

// The burn page's output list, the status bar's drop-down and the Create
// menu always show the same output, whichever of them the user changes.
TEST_F(CommandsFixture, TheBurnPageTheStatusBarAndTheCreateMenuAgreeOnTheOutput)
{
    w->OnButtonBarNotify(CMainFrameDlg::ViewBurn, 0);
    QApplication::processEvents();
    CPageBurn* page = w->GetBurnView()->GetPageBurn();
    QComboBox* combo = page->GetOutputFormatCombo();
    // The page names its outputs with strings 57438..., the status bar with 192...
    auto agree = [&](int type) {
        QApplication::processEvents();
        EXPECT_EQ(GetDVDProject()->GetEmOutputType(), type);
        EXPECT_EQ(combo->currentText(), LoadLangString(57438 + type));
        EXPECT_EQ(w->GetOutputFormatButton()->text(), LoadLangString(192 + type));
        QAction* dvd = action(ID_CREATE_DVD);
        QAction* vcd = action(ID_CREATE_VCD);
        w->OnInitMenuPopup(dvd->menu() ? dvd->menu() : qobject_cast<QMenu*>(dvd->parent()));
        EXPECT_EQ(dvd->isChecked(), type == 0);
        EXPECT_EQ(vcd->isChecked(), type == 1);
        // The image's name follows the disc: a DVD's ISO written under the
        // name of a VCD's cue sheet would overwrite it.
        const QString image = page->GetImageFileEdit()->text();
        EXPECT_TRUE(image.endsWith(type == 0 ? QStringLiteral(".iso") : QStringLiteral(".cue")))
            << type << " " << image.toStdString();
        EXPECT_EQ(GetOptionsText(GetDVDProject()->GetOptionsData()->szImageFile), image);
    };
    const QString image = qfutest::freshDir(QStringLiteral("image")) + QStringLiteral("/show.iso");
    SetOptionsText(GetDVDProject()->GetOptionsData()->szImageFile, image);
    page->GetImageFileEdit()->setText(image);
    agree(0);

    // The Create menu.
    action(ID_CREATE_VCD)->trigger();
    agree(1);

    // The status bar's drop-down (its first item is the DVD).
    SendMessage(w.get(), WM_DROPDOWN_SELECTED, 30901, 0);
    agree(0);

    // The page's own list, with the keyboard: Down picks the next output.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    agree(1);

    // And back through the Create menu, by way of an output without an image.
    action(ID_CREATE_BLURAY)->trigger();
    action(ID_CREATE_DVD)->trigger();
    agree(0);
}

// The photo page's "Add All" with an explorer that offers nothing opens the
// Add Photos dialog, whose photos go into a new album; Organize > Remove All
// Photos then empties the album at once, without a question.
TEST_F(CommandsFixture, AddAllOpensAddPhotosAndRemoveAllEmptiesTheAlbum)
{
    w->show();
    QStringList files;
    const QString dir = qfutest::freshDir(QStringLiteral("addall"));
    for (int i = 0; i < 3; ++i) {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        files << QStringLiteral("%1/p%2.jpg").arg(dir).arg(i);
        ASSERT_TRUE(img.save(files.last(), "JPEG"));
    }
    auto* page = w->findChild<AlbumPhotoDlg*>();
    ASSERT_NE(page, nullptr);
    CCoolButtonBar* bar = GetSkin().GetEditButtonBar();
    ASSERT_NE(bar, nullptr);
    QWidget* host = qfu::findControl(page, AlbumPhotoDlg::kBarId);
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(bar->GetWnd(), host);

    prompts.answerOpenFile(files);
    ASSERT_TRUE(host->isVisible());
    QTest::mouseClick(host, Qt::LeftButton, {}, bar->GetButtonRect(1).center());
    // The bar posts its button, the page posts Add Photos to the window.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::OpenFile).size(), 1);
    ASSERT_EQ(GetDVDProject()->GetAlbumCount(), 1);
    auto* album = static_cast<CDVDAlbumImage*>(GetDVDProject()->GetAlbum(0));
    EXPECT_EQ(album->GetDVDImageCount(), 3);

    action(ID_REMOVE_ALL_PHOTOS)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(album->GetDVDImageCount(), 0);
    EXPECT_TRUE(prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).isEmpty());
}

// When the desktop opens nothing, Help > Contents and Tools > Explore
// Temporary Folder, clicked in the menus, say so in a box that names the
// address or the folder.
TEST_F(CommandsFixture, WhatTheDesktopCannotOpenIsNamedInABox)
{
    auto previous = qfu::SetDesktopOpener([](const QUrl&) { return false; });
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QMenuBar* bar = w->GetMenu()->GetMenuBar();
    struct Case {
        UINT command;
        QString named;
    } cases[] = {{ID_HELP_CONTENTS, QString()}, {ID_EXPLORE_TEMP_FOLDER, GetDVDProject()->Get_strTempFilePath()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        QAction* item = action(c.command);
        ASSERT_TRUE(item);
        QAction* title = nullptr;
        for (QAction* t : bar->actions())
            if (t->menu() && t->menu()->actions().contains(item))
                title = t;
        ASSERT_TRUE(title);
        prompts.clear();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
        const auto boxes = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1);
        const QString named = c.named.isEmpty() ? QStringLiteral("https://") : c.named;
        EXPECT_TRUE(boxes[0].text.contains(named)) << qPrintable(boxes[0].text);
    }
    qfu::SetDesktopOpener(previous);
}

// The status bar's capacity meter follows the chosen output: the DVD scale,
// the Blu-ray scale, and for a web album (no disc) a scale without a limit.
TEST_F(CommandsFixture, TheCapacityMeterTakesTheScaleOfTheOutput)
{
    auto* meter = w->findChild<CCapacityMeter*>();
    ASSERT_TRUE(meter);
    const struct {
        UINT command;
        CCapacityMeter::Scale scale;
    } cases[] = {{ID_CREATE_BLURAY, CCapacityMeter::Scale::BluRay},
                 {ID_CREATE_WEBALBUM, CCapacityMeter::Scale::Files},
                 {ID_CREATE_VCD, CCapacityMeter::Scale::Cd},
                 {ID_CREATE_DVD, CCapacityMeter::Scale::Dvd}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        prompts.answerMessageBox(IDOK);
        w->OnCommand(c.command);
        QApplication::processEvents();
        EXPECT_EQ(meter->GetScale(), c.scale);
        EXPECT_FALSE(meter->toolTip().isEmpty());
    }
}

} // namespace
