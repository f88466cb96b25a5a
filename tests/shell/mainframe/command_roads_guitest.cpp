// The roads of the main window's commands through the shown program: Add
// Photos from the menu bar and from the photo list's Add button goes through
// the organise view to the album editor, and commands that no window takes
// are disabled in the menus and logged when they arrive anyway.

#include "album/editor/AlbumEditorDlg.h"
#include "album/organise/PageEditorNew.h"
#include "album/photocache/PhotoCache.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/photos/PhotoListCtrl.h"
#include "app/core/CommandIds.h"
#include "app/core/Globals.h"
#include "app/settings/AppSettings.h"
#include "app/skin/Skin.h"
#include "burning/view/BurnPage.h"
#include "burning/view/PageBurn.h"
#include "burning/view/options/BurnOptRecorder.h"
#include "burning/view/options/BurnOptUDF.h"
#include "burning/view/options/BurnOptionTV.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "controls/menu/QZMenu.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"
#include "shell/mainframe/MainFrameDlg.h"
#include "shell/mainframe/MainFrameInput.h"
#include "support/TestEnv.h"
#include "../../album/music/WavFixture.h"
#include "datamodel/DVDAlbumImage.h"
#include "platform/core/Paths.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Counts the commands a window receives as messages.
struct CommandSpy : QObject {
    explicit CommandSpy(QObject* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == CMessageEvent::eventType()) {
            const auto* m = static_cast<CMessageEvent*>(e);
            if (m->message() == WM_COMMAND)
                received << UINT(m->wParam());
        }
        return false;
    }
    QList<UINT> received;
};

struct CommandRoads : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    QString dir = qfutest::freshDir("roads");
    QString logPath = dir + "/qfu.log";
    std::unique_ptr<CMainFrameDlg> w;

    void SetUp() override
    {
        LogOpen(logPath);
        GetDVDProject()->NewProject();
        GetDVDProject()->Put_strTempFilePathBase(dir + "/temp");
        GetAppSettings()->m_window.m_bMaximized = 0;
        GetAppSettings()->m_window.m_nWidth = 1000;
        GetAppSettings()->m_window.m_nHeight = 700;
        w = std::make_unique<CMainFrameDlg>();
        ASSERT_TRUE(w->OnInitDialog());
        w->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        w.reset();
        GetDVDProject()->NewProject();
        GetPhotoCache()->WaitUntilIdle(10000);
        LogClose();
    }

    QStringList makePhotos(const QString& folder, int n) const
    {
        QDir().mkpath(folder);
        QStringList paths;
        for (int i = 0; i < n; ++i) {
            QImage img(40, 30, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 60, 200, 200));
            paths << folder + QStringLiteral("/p%1.jpg").arg(i);
            img.save(paths.last(), "JPEG");
        }
        return paths;
    }
    QString log() const
    {
        QFile f(logPath);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    void showView(int view) { mainframetest::showView(*w, view); }
    // Opens popup `popup` of the menu bar with the mouse and clicks its item id.
    void chooseFromMenuBar(int popup, UINT id) { mainframetest::chooseFromMenuBar(*w, popup, id); }
    // Organize > Add Blank Image > the item id, chosen with the mouse.
    void chooseBlankImage(UINT id)
    {
        QMenuBar* bar = w->GetMenu()->GetMenuBar();
        QAction* title = bar->actions().at(1);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu* organise = title->menu();
        ASSERT_TRUE(QTest::qWaitFor([organise] { return organise->isVisible(); }, 2000));
        QAction* blankItem = organise->actions().at(1);
        QMenu* blank = blankItem->menu();
        ASSERT_NE(blank, nullptr);
        QTest::mouseClick(organise, Qt::LeftButton, {}, organise->actionGeometry(blankItem).center());
        ASSERT_TRUE(QTest::qWaitFor([blank] { return blank->isVisible(); }, 2000));
        QAction* item = qfu::findAction(blank, id);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(blank, Qt::LeftButton, {}, blank->actionGeometry(item).center());
        QTest::qWait(50);
        QApplication::processEvents();
    }
    CDVDAlbumImage* album(int i) const { return dynamic_cast<CDVDAlbumImage*>(GetDVDProject()->GetAlbum(i)); }
    AlbumPhotoDlg* photoPage() const
    {
        return dynamic_cast<AlbumPhotoDlg*>(w->GetOrganiseView()->GetAlbumEditor()->PhotoPage());
    }
};

TEST_F(CommandRoads, AddPhotosFromTheBurnViewAddsThroughTheAlbumEditor)
{
    const QStringList files = makePhotos(dir + "/Beach", 3);
    prompts.answerOpenFile(files);
    CommandSpy spy(photoPage());
    showView(CMainFrameDlg::ViewBurn);

    chooseFromMenuBar(1, ID_ADD_PHOTOS);

    EXPECT_EQ(w->GetPageContainer().GetCurrentPage(), CMainFrameDlg::ViewOrganise);
    ASSERT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::OpenFile).size(), 1);
    ASSERT_EQ(GetDVDProject()->GetAlbumCount(), 1);
    EXPECT_EQ(album(0)->Get_strAlbumName(), "Beach");
    EXPECT_EQ(album(0)->GetDVDImageCount(), 3);
    EXPECT_EQ(photoPage()->GetList()->GetItemCount(), 3);
    // The main window ran the command itself: nothing went on to the photo page.
    QApplication::processEvents();
    EXPECT_FALSE(spy.received.contains(ID_ADD_PHOTOS));
    EXPECT_FALSE(photoPage()->OnCommand(ID_ADD_PHOTOS));
    EXPECT_FALSE(log().contains("unhandled"));
}

TEST_F(CommandRoads, ThePhotoListAddButtonAddsThroughTheEditorSiteNotTheMainWindow)
{
    showView(CMainFrameDlg::ViewOrganise);
    const QStringList files = makePhotos(dir + "/Garden", 2);
    prompts.answerOpenFile(files);
    CommandSpy spy(photoPage());
    CommandSpy mainSpy(w.get());

    CCoolButtonBar* bar = GetSkin().GetEditButtonBar();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->GetWnd(), Qt::LeftButton, {}, bar->GetButtonRect(0).center());
    // The bar posts its click to the page, which adds through its site.
    EXPECT_TRUE(QTest::qWaitFor([] { return GetDVDProject()->GetAlbumCount() > 0; }, 5000));

    QApplication::processEvents();
    EXPECT_EQ(mainSpy.received.count(ID_ADD_PHOTOS), 0);
    EXPECT_FALSE(spy.received.contains(ID_ADD_PHOTOS));
    ASSERT_EQ(GetDVDProject()->GetAlbumCount(), 1);
    EXPECT_EQ(album(0)->Get_strAlbumName(), "Garden");
    EXPECT_EQ(album(0)->GetDVDImageCount(), 2);
}

TEST_F(CommandRoads, EachAddBlankImageChoiceAddsOneSlide)
{
    const QStringList files = makePhotos(dir + "/Snow", 2);
    prompts.answerOpenFile(files);
    chooseFromMenuBar(1, ID_ADD_PHOTOS);
    ASSERT_EQ(album(0)->GetDVDImageCount(), 2);
    QApplication::processEvents();

    // Organize > Add Blank Image > a colour, and > Custom Blank Image ...,
    // chosen with the mouse through the menu bar.

    chooseBlankImage(ID_BLANK_COLOR_FIRST + 3);
    EXPECT_EQ(album(0)->GetDVDImageCount(), 3);

    const QString png = dir + "/Backdrop.png";
    QImage(8, 8, QImage::Format_RGB32).save(png);
    prompts.answerOpenFile({png});
    prompts.answerOpenFile({png});
    chooseBlankImage(ID_BLANK_CUSTOM);
    // One file dialog, one slide.
    EXPECT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::OpenFile).size(), 2);
    EXPECT_EQ(album(0)->GetDVDImageCount(), 4);
    int fromPng = 0;
    for (int i = 0; i < album(0)->GetDVDImageCount(); ++i)
        fromPng += album(0)->GetDVDImage(i)->Get_strPathName() == png;
    EXPECT_EQ(fromPng, 1);

    // The same colours in the photo list's own menu, opened with a right click.
    const int slides = album(0)->GetDVDImageCount();
    QAbstractItemView* view = photoPage()->GetList()->CurrentView();
    QTimer chooser;
    chooser.setInterval(20);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        if (QAction* item = qfu::findAction(menu, ID_BLANK_COLOR_FIRST + 5); item && menu->actions().contains(item)) {
            chooser.stop();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            return;
        }
        for (QAction* a : menu->actions())
            if (a->menu() && qfu::findAction(a->menu(), ID_BLANK_CUSTOM) && !a->menu()->isVisible())
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    });
    chooser.start();
    // Through the window, as the system delivers it, so that the press also
    // asks for the context menu.
    const QPoint below = view->viewport()->mapTo(w.get(), QPoint(4, view->viewport()->height() - 4));
    QTest::mouseClick(w->windowHandle(), Qt::RightButton, {}, below);
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_FALSE(chooser.isActive()) << "the photo list's menu did not offer the colours";
    EXPECT_EQ(album(0)->GetDVDImageCount(), slides + 1);
}

TEST_F(CommandRoads, CustomBlankImageAsksInAFolderThatIsThere)
{
    w->GetOrganiseView()->GetAlbumEditor()->CreatePhotoAlbum("Blank");
    QApplication::processEvents();
    auto lastRequest = [this] {
        const auto asked = prompts.callsOf(qfu::CScriptedPrompts::Kind::OpenFile);
        return asked.isEmpty() ? qfu::FileDialogRequest{} : asked.last().fileRequest;
    };

    // An installation without blank pictures: the user's pictures folder,
    // with no name typed in.
    ASSERT_FALSE(QFileInfo::exists(CDVDProject::GetExeFilePath() + "/blank_images"));
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_TRUE(QDir().mkpath(pictures));
    prompts.answerFileDialogCancelled(qfu::CScriptedPrompts::Kind::OpenFile);
    chooseBlankImage(ID_BLANK_CUSTOM);
    ASSERT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::OpenFile).size(), 1);
    EXPECT_EQ(lastRequest().folder.toStdString(), pictures.toStdString());
    EXPECT_TRUE(lastRequest().fileName.isEmpty());

    // One that brings them: their folder.
    const QString install = dir + "/install";
    ASSERT_TRUE(QDir().mkpath(install + "/blank_images"));
    const QByteArray contentBefore = qgetenv("QFU_CONTENT_DIR");
    qputenv("QFU_CONTENT_DIR", install.toLocal8Bit());
    prompts.answerFileDialogCancelled(qfu::CScriptedPrompts::Kind::OpenFile);
    chooseBlankImage(ID_BLANK_CUSTOM);
    if (contentBefore.isEmpty())
        qunsetenv("QFU_CONTENT_DIR");
    else
        qputenv("QFU_CONTENT_DIR", contentBefore);
    EXPECT_EQ(lastRequest().folder.toStdString(), (install + "/blank_images").toStdString());
    EXPECT_TRUE(lastRequest().fileName.isEmpty());
}

TEST_F(CommandRoads, BurnMenuOptionsOpenTheirTabAndTickIt)
{
    // Chosen from the organise view, an item shows the burn view on its tab.
    CPageBurn* burn = w->GetBurnView()->GetPageBurn();
    auto* tabs = qfu::findControl<QTabBar>(burn, IDC_OPTION_TABS);
    ASSERT_NE(tabs, nullptr);
    chooseFromMenuBar(6, ID_TV_SYSTEM_OPTIONS);
    QApplication::processEvents();
    EXPECT_EQ(w->GetPageContainer().GetCurrentPage(), CMainFrameDlg::ViewBurn);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(burn->GetTvPage()->isVisible());
    EXPECT_FALSE(burn->GetFileSystemPage()->isVisible());
    chooseFromMenuBar(6, ID_RECORDER_OPTIONS);
    QApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_TRUE(burn->GetRecorderPage()->isVisible());
    EXPECT_FALSE(burn->GetTvPage()->isVisible());

    // The Burn menu ticks the tab that is shown, and only that one.
    QMenuBar* bar = w->GetMenu()->GetMenuBar();
    auto ticked = [&] {
        QAction* title = bar->actions().at(6);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
        QList<UINT> ids;
        for (QAction* a : menu->actions())
            if (a->isChecked())
                ids << qfu::commandId(a);
        QTest::keyClick(menu, Qt::Key_Escape);
        QApplication::processEvents();
        return ids;
    };
    EXPECT_EQ(ticked(), QList<UINT>{ID_RECORDER_OPTIONS});
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_EQ(ticked(), QList<UINT>{ID_FILE_SYSTEM_OPTIONS});

    // A file output has its parameters tab only; that item is the one ticked.
    EXPECT_TRUE(w->OnCommand(ID_CREATE_WEBALBUM));
    QApplication::processEvents();
    EXPECT_EQ(ticked(), QList<UINT>{ID_ENCODE_OPTIONS});
}

TEST_F(CommandRoads, ToolCommandsAreEnabledAndUnknownCommandsAreLogged)
{
    // Commands a window takes are enabled; the others are logged.
    w->GetOrganiseView()->GetAlbumEditor()->CreatePhotoAlbum("A");
    QZMenu* menu = w->GetMenu();
    for (int popup = 0; popup < menu->GetMenuItemCount(); ++popup)
        if (QZMenu* sub = menu->GetSubMenuAt(popup))
            w->OnInitMenuPopup(sub->GetMenu());
    // The tools and the music command have their windows.
    for (UINT id : {ID_ADD_BACKGROUND_MUSIC, ID_TOOLS_OPTIONS, ID_AUDIO_CD_RIPPER, ID_SOUND_RECORDER}) {
        QAction* a = qfu::findAction(menu->GetMenuBar(), id);
        ASSERT_NE(a, nullptr) << id;
        EXPECT_TRUE(a->isEnabled()) << id;
    }
    EXPECT_TRUE(qfu::findAction(menu->GetMenuBar(), ID_ADD_PHOTOS)->isEnabled());
    // The full-screen view needs pictures: the empty album cannot be shown.
    EXPECT_FALSE(qfu::findAction(menu->GetMenuBar(), ID_DISPLAY_FULL_SCREEN)->isEnabled());
    EXPECT_TRUE(qfu::findAction(menu->GetMenuBar(), ID_BATCH_COLLECT)->isEnabled());
    QMenu popup;
    qfu::setCommandId(popup.addAction("Full screen"), ID_ALBUM_FULL_SCREEN);
    photoPage()->OnInitMenuPopup(&popup);
    EXPECT_FALSE(popup.actions().first()->isEnabled());

    // Sent by another window, such a command ends in the log.
    constexpr UINT kUnknown = 39999; // a command no window knows
    EXPECT_FALSE(w->OnCommand(kUnknown));
    QApplication::processEvents();
    const QString text = log();
    EXPECT_TRUE(text.contains(QStringLiteral("Main window: unhandled command %1").arg(kUnknown)));
    // A known command leaves no such line.
    EXPECT_TRUE(w->OnCommand(ID_VIEW_BURN));
    EXPECT_EQ(log().count("unhandled command"), 1);
}

TEST_F(CommandRoads, AddVideoClipsAndBackgroundMusicTakeTheirRoads)
{
    // Add Video Clips asks for clips with the video filter, without leaving the view.
    showView(CMainFrameDlg::ViewBurn);
    EXPECT_TRUE(w->OnCommand(ID_ADD_VIDEO_CLIPS));
    const auto asked = prompts.callsOf(qfu::CScriptedPrompts::Kind::OpenFile);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_FALSE(asked[0].fileRequest.multiSelect);
    EXPECT_EQ(w->GetPageContainer().GetCurrentPage(), CMainFrameDlg::ViewBurn);

    // Add Background Music, chosen from the menu bar, shows the transition
    // and music tab of the organise view and asks for music files: the two
    // picked replace the album's default music.
    w->GetOrganiseView()->GetAlbumEditor()->CreatePhotoAlbum("Music");
    CDVDAlbumImage* music = album(0);
    ASSERT_NE(music, nullptr);
    while (music->GetBackgroundMusicCount() > 0)
        music->RemoveBackgroundMusic(music->GetBackgroundMusic(0));
    const QString defaultMusic = qfu::contentDir() + "/music/default.mp3";
    music->AddBackgroundMusic(_AUDIO_SOURCE{defaultMusic, 24000, 0, 24000, 0});
    QStringList songs;
    for (const char* name : {"first.wav", "second.wav"}) {
        songs << dir + "/" + name;
        ASSERT_TRUE(wavfixture::writeTone(songs.last(), 4000));
    }
    prompts.answerOpenFile(songs);
    chooseFromMenuBar(1, ID_ADD_BACKGROUND_MUSIC);
    EXPECT_EQ(w->GetPageContainer().GetCurrentPage(), CMainFrameDlg::ViewOrganise);
    EXPECT_EQ(w->GetOrganiseView()->GetAlbumEditor()->GetPhotoSheet()->GetCurrentPage(), 1);
    ASSERT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::OpenFile).size(), 2);
    EXPECT_TRUE(prompts.callsOf(qfu::CScriptedPrompts::Kind::OpenFile).last().fileRequest.multiSelect);
    ASSERT_EQ(music->GetBackgroundMusicCount(), 2);
    EXPECT_EQ(music->GetBackgroundMusic(0)->strPathName, songs[0]);
    EXPECT_EQ(music->GetBackgroundMusic(1)->strPathName, songs[1]);
    EXPECT_EQ(music->GetBackgroundMusic(1)->nTimeInTrack, music->GetBackgroundMusic(0)->nLength);
}

// A file picked under "All Files" that is no video the program takes is
// said to be unsupported, naming it, instead of vanishing without a word.
TEST_F(CommandRoads, AddVideoClipsSaysWhenAPickedFileIsNoVideo)
{
    const QString picked = dir + "/Urlaub.mkv";
    QFile f(picked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not looked at");
    f.close();
    prompts.answerOpenFile({picked});
    prompts.answerMessageBox(IDNO);
    EXPECT_TRUE(w->OnCommand(ID_ADD_VIDEO_CLIPS));
    const auto boxes = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("The media file(Urlaub.mkv) is not supported yet!")))
        << boxes[0].text.toStdString();
    EXPECT_EQ(GetDVDProject()->GetAlbumCount(), 0);
}

TEST_F(CommandRoads, TheBurnPageOutputListFollowsTheCreateMenuAndTheDropDown)
{
    showView(CMainFrameDlg::ViewBurn);
    auto* combo = qfu::findControl<QComboBox>(w->GetBurnView(), IDC_OUTPUT_FORMAT);
    ASSERT_NE(combo, nullptr);
    auto typeShown = [combo] { return combo->currentData().value<QList<int>>().value(0, -1); };
    ASSERT_EQ(typeShown(), 0);

    EXPECT_TRUE(w->OnCommand(ID_CREATE_WEBALBUM));
    EXPECT_EQ(typeShown(), 4);
    // The status bar's drop-down (item 2, SVCD) keeps the burn page in step too.
    SendMessage(w.get(), WM_DROPDOWN_SELECTED, ID_PANE_FORMAT, 2);
    EXPECT_EQ(GetDVDProject()->GetEmOutputType(), 2);
    EXPECT_EQ(typeShown(), 2);
}

} // namespace
