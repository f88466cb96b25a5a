#include "app/core/CommandIds.h"
#include "album/editor/AlbumEditorDlg.h"
#include "album/editor/MyListBoxA.h"
#include "album/organise/PageEditorNew.h"
#include "authoring/menu/engine/DVDMenu.h"
#include "authoring/ui/menu/PageMenu.h"
#include "controls/lists/OwnerDrawListBox.h"
#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "shell/mainframe/MainFrameDlg.h"
#include "datamodel/DVDProject.h"
#include "support/TestEnv.h"
#include "app/settings/AppSettings.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "controls/ViewPage.h"
#include "controls/dropdown/DropDownButton.h"
#include "controls/menu/QZMenu.h"
#include "controls/statusbar/MPCStatusBar.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QMenuBar>
#include <QDateTime>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The window with its client area at the given size.
void resizeClient(CMainFrameDlg& w, QSize client)
{
    for (int i = 0; i < 3 && w.GetClientArea()->size() != client; ++i) {
        const QSize extra = w.size() - w.GetClientArea()->size();
        w.resize(client + extra);
        QApplication::processEvents();
    }
}

struct MainWindowFixture : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    CMainFrameDlg w;

    void SetUp() override
    {
        GetAppSettings()->m_window.m_bMaximized = 0;
        GetAppSettings()->m_window.m_nWidth = 1000;
        GetAppSettings()->m_window.m_nHeight = 700;
        ASSERT_TRUE(w.OnInitDialog());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The project is the program's one global object: the next test starts empty.
        w.GetOrganiseView()->NewProject();
    }
};

TEST_F(MainWindowFixture, ViewsGetTheAreaBetweenButtonBarAndStatusBar)
{
    resizeClient(w, QSize(1200, 800));
    ASSERT_EQ(w.GetClientArea()->size(), QSize(1200, 800));
    ASSERT_NE(w.GetViewButtonBar(), nullptr);
    const int h = w.GetViewButtonBar()->GetSize().height();
    EXPECT_GT(h, 0);
    for (int i = 0; i < 3; ++i) {
        auto* view = qobject_cast<CViewPage*>(w.GetPageContainer().GetPage(i));
        ASSERT_NE(view, nullptr);
        // The views sit in the view area's content, which covers that area
        // exactly when the window is large enough: each view covers it.
        EXPECT_EQ(QRect(view->mapTo(w.GetClientArea(), QPoint(0, 0)), view->size()), QRect(2, h, 1196, 800 - h - 25))
            << i;
        EXPECT_EQ(view->GetViewRect(), QRect(0, 0, 1196, 800 - h - 25)) << i;
    }
    EXPECT_EQ(w.GetStatusBar()->geometry(), QRect(0, 775, 1200, 25));
}

TEST_F(MainWindowFixture, RefusesToShrinkBelowTheMinimum)
{
    w.resize(500, 400);
    QApplication::processEvents();
    EXPECT_GE(w.width(), 790);
    EXPECT_GE(w.height(), 590);
}

TEST_F(MainWindowFixture, EscapeDoesNotCloseTheWindow)
{
    w.show();
    QApplication::processEvents();
    QTest::keyClick(&w, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.result(), 0);
}

TEST_F(MainWindowFixture, ButtonBarSwitchesViewsAndMarksTheCurrentOne)
{
    w.show();
    resizeClient(w, QSize(1200, 800));
    CCoolButtonBar* bar = w.GetViewButtonBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(w.GetPageContainer().GetCurrentPage(), 0);
    EXPECT_FALSE(bar->IsButtonEnabled(0));
    for (int view : {2, 1, 0}) {
        QWidget* host = bar->GetWnd();
        ASSERT_NE(host, nullptr);
        QTest::mouseClick(host, Qt::LeftButton, {}, bar->GetButtonRect(view).center());
        QApplication::processEvents();
        EXPECT_EQ(w.GetPageContainer().GetCurrentPage(), view);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(bool(bar->IsButtonEnabled(i)), i != view) << view << i;
            EXPECT_EQ(w.GetPageContainer().GetPage(i)->isVisible(), i == view) << view << i;
        }
    }
    // The View menu's commands do the same.
    w.OnCommand(ID_VIEW_BURN);
    EXPECT_EQ(w.GetPageContainer().GetCurrentPage(), 2);
}

TEST_F(MainWindowFixture, TheMenuViewIsPreparedAtStartAndCompletedWhenFirstShown)
{
    // At start the disc menu holds the project's template, which the disc-use
    // estimate counts; the view's pages are not made.
    CPageMenu* menu = w.GetMenuView();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->IsInitialised());
    EXPECT_GT(menu->TemplateList()->count(), 0);
    EXPECT_TRUE(theDVDMenu.GetXMLFile().endsWith(GetDVDProject()->GetMenuTemplateName()));
    const ULONGLONG estimate = w.EstimateDiscUse();
    EXPECT_GT(estimate, 0u);

    w.show();
    resizeClient(w, QSize(1200, 800));
    w.OnButtonBarNotify(CMainFrameDlg::ViewMenus, 0);
    QApplication::processEvents();
    ASSERT_TRUE(menu->IsInitialised());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_NE(menu->MusicPage(), nullptr);
    EXPECT_NE(theDVDMenu.GetObjectPtrList(), nullptr);
    EXPECT_EQ(w.EstimateDiscUse(), estimate);
    // Laid out in the view's area as the other views.
    EXPECT_EQ(menu->GetViewRect().size(), menu->size());
    EXPECT_GT(menu->TemplateList()->geometry().right(), 1100);
}

TEST_F(MainWindowFixture, TheMenusParseGivesTheWritersStatusBack)
{
    // The burn view says which writer it uses, or that none was found; the
    // disc menu's "Init DVD Menu Data..." while it is parsed went, and with
    // it that text, leaving the pane empty.
    w.show();
    resizeClient(w, QSize(1200, 800));
    const QString writer = LoadLangString(IDS_NO_DVD_WRITER);
    w.Site().ShowStatusText(writer);
    ASSERT_EQ(w.GetStatusBar()->GetPaneText(4), writer);
    CCoolButtonBar* bar = w.GetViewButtonBar();
    QTest::mouseClick(bar->GetWnd(), Qt::LeftButton, {}, bar->GetButtonRect(CMainFrameDlg::ViewMenus).center());
    QApplication::processEvents();
    ASSERT_TRUE(w.GetMenuView()->IsInitialised());
    EXPECT_EQ(w.GetStatusBar()->GetPaneText(4), writer);
    // A template chosen in the list parses the menu again.
    COwnerDrawListBox* templates = w.GetMenuView()->TemplateList();
    ASSERT_GT(templates->count(), 1);
    const int other = templates->GetCurSel() == 0 ? 1 : 0;
    const QString before = theDVDMenu.GetXMLFile();
    templates->scrollToItem(templates->item(other));
    QTest::mouseClick(templates->viewport(), Qt::LeftButton, {},
                      templates->visualItemRect(templates->item(other)).center());
    QApplication::processEvents();
    ASSERT_NE(theDVDMenu.GetXMLFile(), before);
    EXPECT_EQ(w.GetStatusBar()->GetPaneText(4), writer);
}

TEST_F(MainWindowFixture, TitleStatusAndOutputFormat)
{
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Untitled - Glennary Vivoduvevevo"));
    EXPECT_EQ(w.GetStatusBar()->GetPaneText(0), QStringLiteral("Output Format:"));
    EXPECT_EQ(w.GetStatusBar()->GetPaneText(3), QStringLiteral("Total : 0 Albums, 0 Photos"));
    EXPECT_EQ(w.GetOutputFormatButton()->text(), QStringLiteral("DVD Video Disc"));
    EXPECT_EQ(qfu::controlId(w.GetOutputFormatButton()), 30901);

    w.OnCommand(ID_CREATE_WEBALBUM);
    EXPECT_EQ(w.GetOutputFormatButton()->text(), QStringLiteral("Web Album"));
    EXPECT_EQ(w.GetPageContainer().GetCurrentPage(), 2);
    w.OnCommand(ID_CREATE_DVD);
    EXPECT_EQ(w.GetOutputFormatButton()->text(), QStringLiteral("DVD Video Disc"));
}

TEST_F(MainWindowFixture, Screenshot)
{
    // Kept as docs/screenshots/main-window.png; written when asked for. The
    // organise view shows a few albums, the second one selected.
    const QString dir = qEnvironmentVariable("QFU_SCREENSHOT_DIR");
    AlbumEditorDlg* editor = w.GetOrganiseView()->GetAlbumEditor();
    ASSERT_NE(editor, nullptr);
    const QString photos = qfutest::freshDir(QStringLiteral("shots"));
    const struct {
        const char* name;
        QColor sky;
        QColor land;
        int slides;
    } albums[] = {{"Summer at the Lake", QColor(110, 170, 230), QColor(60, 140, 90), 24},
                  {"Grandma's Birthday", QColor(240, 200, 150), QColor(180, 80, 70), 37},
                  {"Winter Walk", QColor(200, 215, 235), QColor(245, 245, 250), 12}};
    for (const auto& a : albums) {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(a.sky);
        QPainter p(&picture);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 220, 120));
        p.drawEllipse(QPoint(240, 70), 34, 34);
        p.setBrush(a.land);
        p.drawPolygon(QPolygon({QPoint(0, 240), QPoint(0, 150), QPoint(90, 110), QPoint(190, 160), QPoint(320, 120),
                                QPoint(320, 240)}));
        p.end();
        const QString file = photos + QLatin1Char('/') + QString::fromLatin1(a.name).remove(QLatin1Char('\'')) + ".jpg";
        picture.save(file);
        editor->SetActiveAlbumIndex(-1);
        CDVDAlbumImage* album = editor->CreatePhotoAlbum(QString::fromUtf8(a.name));
        for (int i = 0; i < a.slides; ++i) {
            auto* slide = new CDVDImage(album, file);
            // What the photo list's thumbnail loader would have made.
            slide->SetThumbnailData(picture.scaled(104, 78), picture.size(), QDateTime::currentDateTime(), 20000);
            album->AddDVDImage(slide);
        }
        album->Set_pAlbumImage(album->GetDVDImage(0));
    }
    editor->CreateVideoAlbum(QString());
    editor->GetAlbumList()->SetCurSel(1);
    editor->SelectAlbum(1, 0);
    w.UpdateStatusPanes();
    w.show();
    resizeClient(w, QSize(1200, 760));
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (!dir.isEmpty()) {
        EXPECT_TRUE(shot.save(dir + QStringLiteral("/main-window.png")));
    }
}

// A window remembered smaller than its least size near the screen's corner
// (saved at a larger scale) opens whole on the screen.
TEST(MainWindowPlace, ASmallRememberedWindowNearTheCornerOpensOnTheScreen)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    CWindowSettings& saved = GetAppSettings()->m_window;
    const CWindowSettings before = saved;
    saved.m_bMaximized = 0;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    saved.m_nX = available.right() - 100;
    saved.m_nY = available.bottom() - 80;
    saved.m_nWidth = 300;
    saved.m_nHeight = 200;
    {
        CMainFrameDlg w;
        ASSERT_TRUE(w.OnInitDialog());
        QApplication::processEvents();
        EXPECT_GE(w.width(), w.minimumWidth());
        EXPECT_TRUE(available.contains(w.geometry())) << w.geometry().x() << "," << w.geometry().y() << " "
                                                      << w.width() << "x" << w.height();
        w.GetOrganiseView()->NewProject();
    }
    saved = before;
}

} // namespace
