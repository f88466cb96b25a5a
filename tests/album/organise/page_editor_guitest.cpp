// The organise view: menu 194, the splitter between the explore bar and the
// album editor, the folder panel and the pane sizes.

#include "album/OrganiseFixture.h"
#include "album/explorer/FileTreeCtrl.h"
#include "album/organise/OrganiseMenus.h"
#include "app/core/CommandIds.h"
#include "app/settings/AppSettings.h"
#include "controls/layout/SizerBar.h"
#include "controls/menu/QZMenu.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include <gtest/gtest.h>

using albumtest::OrganiseFixture;

namespace {

QList<UINT> commands(QZMenu* popup)
{
    QList<UINT> ids;
    for (QAction* a : popup->GetMenu()->actions())
        ids << (a->menu() ? UINT(-1) : qfu::commandId(a));
    return ids;
}

} // namespace

TEST_F(OrganiseFixture, MenuHasTwelvePopupsAndTheAlbumListsItems)
{
    ASSERT_NE(page->GetMenu(), nullptr);
    EXPECT_EQ(page->GetMenu()->GetMenuItemCount(), 12);
    EXPECT_EQ(commands(page->GetAlbumListMenu()),
              (QList<UINT>{ID_ALBUM_NEW, ID_ALBUM_DELETE, ID_ALBUM_PROPERTIES, 0, ID_ALBUM_BATCH_COLLECT, 0,
                           ID_ALBUM_FULL_SCREEN}));
    EXPECT_EQ(page->GetVideoClipsMenu(), page->GetMenu()->GetSubMenuAt(11));
    EXPECT_EQ(page->GetOptionsMoreMenu(), page->GetMenu()->GetSubMenuAt(10));
}

TEST(OrganiseMenus, BlankImageGoesIntoPopupsZeroAndFiveOnceAcrossLanguageChanges)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE);
    QMenu blank;
    blank.setTitle(QStringLiteral("Add Blank Image"));
    CDetachedViewSite site(*GetDVDProject());
    CPageEditorNew page(site);
    page.SetBlankImageMenuSource([&blank] { return &blank; });
    page.OnInitDialog();
    for (int round = 0; round < 3; ++round) {
        QZMenu* photos = page.GetPhotoListMenu();
        QZMenu* more = page.GetPhotoMoreMenu();
        EXPECT_EQ(photos->GetItemAction(16)->menu(), &blank) << round;
        EXPECT_EQ(more->GetItemAction(1)->menu(), &blank) << round;
        int inserted = 0;
        for (QZMenu* p : {photos, more})
            for (QAction* a : p->GetMenu()->actions())
                inserted += a->menu() == &blank;
        EXPECT_EQ(inserted, 2) << round;
        SendMessage(&page, WM_LANGUAGE_CHANGED, 0, 0);
        QApplication::processEvents();
    }
}

TEST_F(OrganiseFixture, TheExploreBarStartsAtItsSavedHeightAndADragBelowTheMinimumIsNotRemembered)
{
    const int saved = GetAppSettings()->m_window.m_nExploreBarHeight;
    QWidget* bar = page->GetExploreBar();
    EXPECT_EQ(bar->height(), saved);
    CSizerBar* splitter = page->GetSplitter();
    EXPECT_EQ(splitter->geometry(), QRect(0, saved, page->width(), 4));
    EXPECT_EQ(editor->geometry(), QRect(0, saved + 4, page->width(), page->height() - saved - 4));

    // A drag with the mouse stops at the minimum of 100.
    splitter->OnLButtonDown(QPoint(50, 1));
    splitter->OnMouseMove(QPoint(50, -400));
    splitter->OnLButtonUp(QPoint(50, -400));
    EXPECT_EQ(bar->height(), 100);
    page->resize(page->width(), page->height() + 10);
    QApplication::processEvents();
    EXPECT_EQ(bar->height(), 100);
    EXPECT_EQ(page->GetRememberedExploreBarHeight(), 100);

    // A move below it (not through the bar) is not remembered: the next
    // layout brings the last remembered height back.
    LAYOUTNOTIFY n;
    n.id = CPageEditorNew::IDC_SPLITTER;
    n.code = LAYOUT_SPLITTER_MOVED;
    n.move.dy = -40;
    SendMessage(page.get(), RegisterLayoutMessage(), CPageEditorNew::IDC_SPLITTER, LPARAM(&n));
    EXPECT_EQ(bar->height(), 60);
    page->resize(page->width(), page->height() + 10);
    QApplication::processEvents();
    EXPECT_EQ(bar->height(), 100);
    EXPECT_EQ(page->GetRememberedExploreBarHeight(), 100);
}

TEST_F(OrganiseFixture, FolderPanelTogglesWithItsSplitterAndItsMenuText)
{
    EXPECT_EQ(page->UpdateFolderPanelMenuText(), QStringLiteral("&Hide File Folder List Panel"));
    page->ToggleFolderPanel();
    EXPECT_FALSE(page->GetExploreBar()->isVisible());
    EXPECT_FALSE(page->GetSplitter()->isVisible());
    EXPECT_EQ(editor->y(), 0);
    EXPECT_EQ(page->UpdateFolderPanelMenuText(), QStringLiteral("&Show File Folder List Panel"));
    page->ToggleFolderPanel();
    EXPECT_TRUE(page->GetExploreBar()->isVisible());
    EXPECT_TRUE(page->GetSplitter()->isVisible());
    EXPECT_GT(editor->y(), 100);
}

TEST_F(OrganiseFixture, PaneSizesAndFolderOfTheExploreBar)
{
    int height = 0, width = 0;
    EXPECT_TRUE(page->GetPaneSizes(height, width));
    EXPECT_EQ(height, page->GetExploreBar()->height());
    // The folder tree is never narrower than 270 pixels.
    EXPECT_GE(width, 270);
    EXPECT_EQ(width, page->GetExploreBar()->GetTree()->width());
    // Without a remembered folder the bar lists the home folder.
    EXPECT_EQ(page->GetExploreBarFolder(), QDir::homePath());
}

TEST_F(OrganiseFixture, ProjectChangesReachTheEditorAndItsPhotoSheet)
{
    makeAlbums({"A"});
    AlbumOptionsOneDlg* options = editor->GetPhotoSheet()->GetOptionsPage();
    options->SetAlbum(static_cast<CDVDAlbumImage*>(list->GetItemDataPtr(0)));
    EXPECT_EQ(SendMessage(page.get(), WM_PROJECT_CHANGED, 1, 0), 1);
    EXPECT_EQ(options->GetAlbum(), nullptr);
}
