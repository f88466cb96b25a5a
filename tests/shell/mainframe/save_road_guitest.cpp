// The one save road through the shown window: Ctrl+S and File > Save go to
// the project document, which commits the pages' pending edits through their
// site first and writes the file; the file reads back with what was shown.

#include "album/editor/AlbumEditorDlg.h"
#include "album/organise/PageEditorNew.h"
#include "app/core/CommandIds.h"
#include "app/core/Globals.h"
#include "app/settings/AppSettings.h"
#include "burning/view/BurnPage.h"
#include "burning/view/PageBurn.h"
#include "burning/view/options/BurnOptionTV.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "controls/menu/QZMenu.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"
#include "shell/mainframe/MainFrameDlg.h"
#include "shell/startup/MainApp.h"
#include "shell/startup/RecentFileList.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = qfu::CScriptedPrompts::Kind;

struct SaveRoad : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    CMainApp app;
    QString dir = qfutest::freshDir(QStringLiteral("saveroad"));
    std::unique_ptr<CMainFrameDlg> w;

    void SetUp() override
    {
        GetDVDProject()->NewProject();
        GetDVDProject()->Put_strTempFilePathBase(dir + QStringLiteral("/temp"));
        CAppSettings::ResetAll();
        app.LoadStdProfileSettings(12);
        GetAppSettings()->m_window.m_bMaximized = 0;
        GetAppSettings()->m_window.m_nWidth = 1000;
        GetAppSettings()->m_window.m_nHeight = 700;
        w = std::make_unique<CMainFrameDlg>();
        ASSERT_TRUE(w->OnInitDialog());
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override
    {
        w.reset();
        GetDVDProject()->NewProject();
    }

    void showView(int view)
    {
        CCoolButtonBar* bar = w->GetViewButtonBar();
        QTest::mouseClick(bar->GetWnd(), Qt::LeftButton, {}, bar->GetButtonRect(view).center());
        QApplication::processEvents();
        ASSERT_EQ(w->GetPageContainer().GetCurrentPage(), view);
    }
    // Opens popup `popup` of the menu bar with the mouse and clicks its item id.
    void chooseFromMenuBar(int popup, UINT id)
    {
        QMenuBar* bar = w->GetMenu()->GetMenuBar();
        QAction* title = bar->actions().at(popup);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
        QAction* item = qfu::findAction(menu, id);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
    }
    std::unique_ptr<CDVDProject> readBack(const QString& path) const
    {
        auto project = std::make_unique<CDVDProject>();
        int error = 0;
        CStringArray missing;
        EXPECT_TRUE(project->OpenFromFile(path, error, missing)) << path.toStdString();
        return project;
    }
};

TEST_F(SaveRoad, CtrlSAndFileSaveCommitThePagesAndTheFileReadsBack)
{
    // A photo album with one photo, made in the album editor.
    const QString photo = dir + QStringLiteral("/beach.jpg");
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(photo, "JPEG"));
    AlbumEditorDlg* editor = w->GetOrganiseView()->GetAlbumEditor();
    ASSERT_NE(editor, nullptr);
    CDVDAlbumImage* album = editor->CreatePhotoAlbum(QStringLiteral("Beach"));
    album->AddDVDImage(new CDVDImage(album, photo));

    // On the burn view's TV page the anti-flicker filter is switched off: the
    // page keeps it until the save commits the page's edits.
    showView(CMainFrameDlg::ViewBurn);
    CPageBurn* burn = w->GetBurnView()->GetPageBurn();
    QTabBar* tabs = burn->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QApplication::processEvents();
    auto* antiFlicker = qfu::findControl<QCheckBox>(burn->GetTvPage(), IDC_TV_ANTIFLICKER);
    ASSERT_NE(antiFlicker, nullptr);
    ASSERT_TRUE(antiFlicker->isVisible());
    ASSERT_TRUE(antiFlicker->isChecked());
    QTest::mouseClick(antiFlicker, Qt::LeftButton, {}, antiFlicker->rect().center());
    EXPECT_FALSE(antiFlicker->isChecked());
    ASSERT_EQ(GetDVDProject()->GetOptionsData()->bAntiFlicker, 1) << "not yet in the project";

    // Ctrl+S on a project without a path asks where, then writes there.
    const QString path = dir + QStringLiteral("/out/Beach show.wmq");
    QDir().mkpath(dir + QStringLiteral("/out"));
    prompts.answerSaveFile(path);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_S,
                    Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(prompts.callsOf(Kind::SaveFile).size(), 1);
    EXPECT_EQ(w->Document().Path(), path);
    EXPECT_FALSE(w->Document().IsDirty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Beach show - Glennary Vivoduvevevo"));
    // Written to a temporary name and renamed into place: only the file is left.
    EXPECT_EQ(QDir(dir + QStringLiteral("/out")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Beach show.wmq")});
    {
        const auto saved = readBack(path);
        ASSERT_EQ(saved->GetAlbumCount(), 1);
        auto* read = dynamic_cast<CDVDAlbumImage*>(saved->GetAlbum(0));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Get_strAlbumName(), QStringLiteral("Beach"));
        ASSERT_EQ(read->GetDVDImageCount(), 1);
        EXPECT_EQ(read->GetDVDImage(0)->Get_strPathName(), photo);
        EXPECT_EQ(saved->GetOptionsData()->bAntiFlicker, 0) << "the TV page's edit was committed first";
    }

    // A renamed album and File > Save from the menu bar: no question, the
    // same file follows.
    album->Set_strAlbumName(QStringLiteral("Dunes"));
    GetDVDProject()->Put_bDirty(TRUE);
    prompts.clear();
    chooseFromMenuBar(0, ID_FILE_SAVE);
    EXPECT_TRUE(prompts.calls().isEmpty());
    EXPECT_FALSE(w->Document().IsDirty());
    EXPECT_EQ(w->Document().Path(), path);
    EXPECT_EQ(readBack(path)->GetAlbum(0)->Get_strAlbumName(), QStringLiteral("Dunes"));
    EXPECT_EQ((*app.GetRecentFileList())[0], path);
}

} // namespace
