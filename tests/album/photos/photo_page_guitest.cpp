#include "app/lang/LangText.h"
#include "app/skin/Skin.h"
#include "platform/core/Paths.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "controls/lists/BufferedListHint.h"
#include "album/dragdrop/DragImage.h"
#include "album/media/AlbumMediaAdder.h"
#include "album/media/AlbumTools.h"
#include "album/photocache/PhotoCache.h"
#include "album/photos/AlbumPhotoCommands.h"
#include "album/photoconfig/PhotoConfigDlg.h"
#include "album/photoconfig/PhotoEditorTool.h"

#include "FakeAlbumEditor.h"
#include "support/TestEnv.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

class PhotoPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The photo editor the double-click opens, as the program has it.
        InstallPhotoEditor();
        base = qfutest::freshDir("page");
        project = freshProject(base + "/temp");
        editor = std::make_unique<FakeAlbumEditor>();
        editor->show();
        page = editor->page;
        list = page->GetList();
    }
    void TearDown() override
    {
        editor.reset();
        GetPhotoCache()->WaitUntilIdle(10000);
    }
    // An album of n photos (the first of each size given), shown and loaded.
    CDVDAlbumImage* albumOf(int n, const QList<QSize>& sizes = {})
    {
        QStringList files;
        for (int i = 0; i < n; ++i) {
            const QSize s = i < sizes.size() ? sizes[i] : QSize(64, 48);
            files << makeJpeg(base + QString("/Pics/photo%1.jpg").arg(i), s.width(), s.height());
        }
        prompts.answerOpenFile(files);
        editor->Media().AddPhotosFromFileDialog();
        waitForThumbnails();
        return static_cast<CDVDAlbumImage*>(project->GetAlbum(project->GetAlbumCount() - 1));
    }
    void waitForThumbnails()
    {
        QElapsedTimer t;
        t.start();
        auto filled = [this] {
            for (int r = 0; r < list->GetItemCount(); ++r)
                if (list->GetItemData(r)->Get_nImageType() != CDVDImage::TypeColor && list->GetItemText(r, 4).isEmpty())
                    return false;
            return true;
        };
        while ((page->IsLoadingThumbnails() || !filled()) && t.elapsed() < 20000)
            QTest::qWait(10);
    }
    QStringList labels() const
    {
        QStringList l;
        for (int r = 0; r < list->GetItemCount(); ++r)
            l << list->GetItemText(r, 0);
        return l;
    }
    // Paths of the album's slides by the file name's number.
    QString order(CDVDAlbumImage* album) const
    {
        QString s;
        for (int i = 0; i < album->GetDVDImageCount(); ++i) {
            const QString p = album->GetDVDImage(i)->Get_strPathName();
            s += p.mid(p.lastIndexOf("photo") + 5, 1);
        }
        return s;
    }
    QString base;
    CDVDProject* project = nullptr;
    std::unique_ptr<FakeAlbumEditor> editor;
    AlbumPhotoDlg* page = nullptr;
    CPhotoListCtrl* list = nullptr;
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService scoped{prompts};
};

TEST_F(PhotoPageTest, RowsShowNumberNameSizeDimensionsAndPath)
{
    albumOf(3, {QSize(640, 480), QSize(12345, 8), QSize(64, 48)});
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(labels(), (QStringList{"0001", "0002", "0003"}));
    EXPECT_EQ(list->GetItemText(0, 1), "photo0.jpg");
    EXPECT_EQ(list->GetItemText(0, 4), "  640 x 480");
    EXPECT_EQ(list->GetItemText(1, 4), "12345 x 8");
    EXPECT_EQ(list->GetItemText(0, 5), base + "/Pics");
    const qint64 bytes = QFileInfo(base + "/Pics/photo0.jpg").size();
    EXPECT_EQ(list->GetItemText(0, 2), QString("%1 KB").arg((bytes + 1023) / 1024));
    EXPECT_FALSE(list->GetItemText(0, 3).isEmpty());
    EXPECT_EQ(qfu::findControl(page, AlbumPhotoDlg::kListId), list);
    // The page is its editor's photo page, and its list the list others drop on.
    EXPECT_EQ(editor->PhotoPage(), static_cast<IPhotoPage*>(page));
    EXPECT_EQ(editor->PhotoPage()->ListWindow(), list);
}

TEST_F(PhotoPageTest, RowsOfFilesThatCannotBeReadStillNameTheirFiles)
{
    const QString good = makeJpeg(base + "/Broken/good.jpg");
    const QString empty = base + "/Broken/empty.jpg";
    const QString text = base + "/Broken/text.jpg";
    QFile(empty).open(QIODevice::WriteOnly);
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture\n");
    }
    prompts.answerOpenFile({empty, good, text});
    editor->Media().AddPhotosFromFileDialog();
    QElapsedTimer t;
    t.start();
    while ((page->IsLoadingThumbnails() || list->GetItemText(1, 4).isEmpty()) && t.elapsed() < 20000)
        QTest::qWait(10);
    ASSERT_EQ(list->GetItemCount(), 3);
    struct Expect {
        int row;
        const char* name;
        bool read;
    } const rows[] = {{0, "empty.jpg", false}, {1, "good.jpg", true}, {2, "text.jpg", false}};
    for (const Expect& e : rows) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(list->GetItemText(e.row, 1), e.name);
        EXPECT_EQ(list->GetItemText(e.row, 5), base + "/Broken");
        // What only a read picture tells stays empty for the others.
        EXPECT_EQ(list->GetItemText(e.row, 4).isEmpty(), !e.read);
        EXPECT_EQ(list->GetItemText(e.row, 2).isEmpty(), !e.read);
    }
    // A colour slide names no file.
    page->OnCommand(ID_PHOTO_BLACK_SLIDE);
    ASSERT_EQ(list->GetItemCount(), 4);
    for (int r = 0; r < list->GetItemCount(); ++r) {
        if (list->GetItemData(r)->Get_nImageType() == CDVDImage::TypeColor) {
            EXPECT_TRUE(list->GetItemText(r, 1).isEmpty());
        }
    }
}

TEST_F(PhotoPageTest, RemovingRenumbersSelectsAndMovesTheThumbnail)
{
    CDVDAlbumImage* album = albumOf(3);
    CDVDImage* second = album->GetDVDImage(1);
    album->Set_pAlbumImage(second);
    album->Set_pCurrentImage(second);
    album->Put_bDirty(FALSE);
    list->DeselectAllItems();
    list->SetItemSelected(1, true);
    page->OnCommand(ID_PHOTO_REMOVE);

    EXPECT_EQ(labels(), (QStringList{"0001", "0002"}));
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{1});
    ASSERT_EQ(album->GetDVDImageCount(), 2);
    EXPECT_EQ(album->Get_pAlbumImage(), album->GetDVDImage(0));
    EXPECT_TRUE(album->Get_bDirty());
    EXPECT_EQ(album->IndexOf(album->Get_pCurrentImage()) >= 0 || !album->Get_pCurrentImage(), true);
    EXPECT_GE(editor->previewStops, 1);

    page->OnCommand(ID_PHOTO_REMOVE_ALL);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(album->GetDVDImageCount(), 0);
    EXPECT_EQ(album->Get_pAlbumImage(), nullptr);
    EXPECT_EQ(album->Get_pCurrentImage(), nullptr);

    // Nothing selected: the user is told.
    prompts.clear();
    albumOf(1);
    list->DeselectAllItems();
    page->OnCommand(ID_PHOTO_REMOVE);
    ASSERT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).size(), 1);
    EXPECT_EQ(prompts.calls().last().text, "Please select photos at first!");
}

TEST_F(PhotoPageTest, RemovingTheLastRowsSelectsTheNewLastRow)
{
    CDVDAlbumImage* album = albumOf(4);
    list->DeselectAllItems();
    list->SetItemSelected(2, true);
    list->SetItemSelected(3, true);
    page->OnCommand(ID_PHOTO_REMOVE);
    EXPECT_EQ(album->GetDVDImageCount(), 2);
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{1});
}

TEST_F(PhotoPageTest, RotatingAddsTheAngleEachTime)
{
    CDVDAlbumImage* album = albumOf(2);
    list->DeselectAllItems();
    list->SetItemSelected(0, true);
    CDVDImage* slide = album->GetDVDImage(0);
    QList<int> angles;
    for (int i = 0; i < 4; ++i) {
        page->OnCommand(ID_PHOTO_ROTATE_CW);
        angles << slide->Get_nRotateAngle();
    }
    // The data model keeps angles in 0..359: +360 is a full turn.
    EXPECT_EQ(angles, (QList<int>{90, 180, 270, 0}));
    page->OnCommand(ID_PHOTO_ROTATE_CCW);
    EXPECT_EQ(slide->Get_nRotateAngle(), 270);
    EXPECT_EQ(album->GetDVDImage(1)->Get_nRotateAngle(), 0);
}

TEST_F(PhotoPageTest, MenuStatesFollowRowsAndSelection)
{
    QMenu menu;
    auto add = [&](UINT id) {
        QAction* a = menu.addAction(QString::number(id));
        qfu::setCommandId(a, id);
        return a;
    };
    QAction* randomize = add(ID_PHOTO_RANDOMIZE);
    QAction* thumbnail = add(ID_PHOTO_SET_THUMBNAIL);
    QAction* remove = add(ID_PHOTO_REMOVE);
    QAction* details = add(ID_PHOTO_DETAILS);
    QAction* full = add(ID_ALBUM_FULL_SCREEN);

    CDVDAlbumImage* album = albumOf(2);
    list->DeselectAllItems();
    page->OnInitMenuPopup(&menu);
    EXPECT_FALSE(randomize->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(full->isEnabled());
    EXPECT_FALSE(details->isChecked());

    editor->Media().AddBlankImage(QString(), 0x0000FF); // a red colour slide at the end
    waitForThumbnails();
    ASSERT_EQ(album->GetDVDImageCount(), 3);
    list->DeselectAllItems();
    list->SetItemSelected(2, true);
    page->OnInitMenuPopup(&menu);
    EXPECT_TRUE(randomize->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_FALSE(thumbnail->isEnabled()); // a colour slide never is the album's picture
    list->DeselectAllItems();
    list->SetItemSelected(0, true);
    page->OnInitMenuPopup(&menu);
    EXPECT_TRUE(thumbnail->isEnabled());

    page->OnCommand(ID_PHOTO_DETAILS);
    page->OnInitMenuPopup(&menu);
    EXPECT_TRUE(details->isChecked());
    EXPECT_EQ(list->CurrentView(), list->ReportView());
}

TEST_F(PhotoPageTest, SizeAndDimensionsSortByNumber)
{
    albumOf(3, {QSize(900, 10), QSize(80, 10), QSize(1000, 10)});
    page->OnCommand(ID_PHOTO_DETAILS);
    list->SetItemText(0, 2, "9 KB");
    list->SetItemText(1, 2, "10 KB");
    list->SetItemText(2, 2, "1,234 KB");
    page->SortByColumn(2);
    EXPECT_EQ(list->GetItemText(0, 2), "9 KB");
    EXPECT_EQ(list->GetItemText(2, 2), "1,234 KB");
    page->SortByColumn(2);
    EXPECT_EQ(list->GetItemText(0, 2), "1,234 KB");

    page->SortByColumn(4);
    EXPECT_EQ(list->GetItemText(0, 4), "   80 x 10");
    EXPECT_EQ(list->GetItemText(1, 4), "  900 x 10");
    EXPECT_EQ(list->GetItemText(2, 4), " 1000 x 10");

    // Applying the shown order puts the album in it.
    page->OnCommand(ID_PHOTO_VIEWING_ORDER);
    auto* album = static_cast<CDVDAlbumImage*>(project->GetAlbum(0));
    EXPECT_EQ(order(album), "102");

    // Another album's rows come in its order, unsorted: a click on the
    // column sorted before sorts them ascending, not reversed.
    page->SortByColumn(4);
    if (list->GetItemText(0, 4) != "   80 x 10")
        page->SortByColumn(4);
    ASSERT_EQ(list->GetItemText(0, 4), "   80 x 10"); // sorted ascending
    editor->choose(-1); // no album chosen: the photos make a new one
    albumOf(3, {QSize(900, 10), QSize(80, 10), QSize(1000, 10)});
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(0, 4), "  900 x 10");
    page->SortByColumn(4);
    EXPECT_EQ(list->GetItemText(0, 4), "   80 x 10");
    EXPECT_EQ(list->GetItemText(2, 4), " 1000 x 10");
}

TEST_F(PhotoPageTest, DragsWithinTheListCopyOrMoveSlides)
{
    CDVDAlbumImage* album = albumOf(4);
    QApplication::processEvents();
    QAbstractItemView* view = list->CurrentView();
    auto centre = [&](int row) {
        return page->mapFromGlobal(view->viewport()->mapToGlobal(view->visualRect(view->model()->index(row, 0)).center()));
    };
    auto drag = [&](QList<int> rows, QPoint to, UINT flags) {
        list->DeselectAllItems();
        for (int r : rows)
            list->SetItemSelected(r, true);
        const QModelIndex start = view->model()->index(rows.first(), 0);
        page->OnBeginDrag(DragStart{view->visualRect(start).center(), start});
        EXPECT_TRUE(page->GetDragHelper()->IsDragging());
        page->OnDragMouseMove(flags | MK_LBUTTON, to);
        page->OnDragButtonUp(flags, to);
        EXPECT_FALSE(page->GetDragHelper()->IsDragging());
    };

    // Ctrl: copies of rows 2 and 3 go to the start and are selected.
    drag({2, 3}, centre(0), MK_CONTROL);
    EXPECT_EQ(order(album), "230123");
    EXPECT_EQ(list->GetSelectedRows(), (QList<int>{0, 1}));
    EXPECT_NE(album->GetDVDImage(0), album->GetDVDImage(4));

    // Plain drag of the last two onto row 0 moves them there.
    drag({4, 5}, centre(0), 0);
    EXPECT_EQ(order(album), "232301");
    EXPECT_EQ(list->GetSelectedRows(), (QList<int>{0, 1}));

    // Below the last row: to the end.
    const QPoint empty = page->mapFromGlobal(
        view->viewport()->mapToGlobal(QPoint(view->viewport()->width() - 3, view->viewport()->height() - 3)));
    ASSERT_EQ(list->HitTest(list->mapFrom(page, empty)), -1);
    drag({0}, empty, 0);
    EXPECT_EQ(order(album), "323012");
    drag({0}, empty, MK_CONTROL);
    EXPECT_EQ(order(album), "3230123");
    EXPECT_EQ(labels().last(), "0007");

    // Tiles: let go in the gap right of the first tile, the slides go before
    // the second (they went to the end).
    list->SetIconView(true);
    QApplication::processEvents();
    view = list->CurrentView();
    const QRect first = view->visualRect(view->model()->index(0, 0));
    const QRect second = view->visualRect(view->model()->index(1, 0));
    ASSERT_EQ(first.top(), second.top()) << "two tiles side by side";
    ASSERT_GT(second.left(), first.right() + 1) << "a gap between them";
    const QPoint gap = page->mapFromGlobal(view->viewport()->mapToGlobal(QPoint((first.right() + second.left()) / 2,
                                                                                first.center().y())));
    ASSERT_EQ(list->HitTest(list->mapFrom(page, gap)), -1);
    drag({5, 6}, gap, 0);
    EXPECT_EQ(order(album), "3232301");
}

TEST_F(PhotoPageTest, DraggingAboveTheListScrollsItUp)
{
    albumOf(40);
    page->OnCommand(ID_PHOTO_DETAILS);
    editor->resize(600, 200);
    QApplication::processEvents();
    QAbstractItemView* view = list->CurrentView();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    const int before = view->verticalScrollBar()->value();
    ASSERT_GT(before, 0);
    list->DeselectAllItems();
    const int row = list->HitTest(QPoint(20, list->height() / 2));
    ASSERT_GE(row, 0);
    list->SetItemSelected(row, true);
    const QModelIndex start = view->model()->index(row, 0);
    page->OnBeginDrag(DragStart{view->visualRect(start).center(), start});
    page->OnDragMouseMove(MK_LBUTTON, page->mapFromGlobal(view->viewport()->mapToGlobal(QPoint(10, -20))));
    EXPECT_EQ(page->AutoScrollDirection(), 1);
    QTest::qWait(350);
    EXPECT_LT(view->verticalScrollBar()->value(), before);
    page->OnDragMouseMove(MK_LBUTTON, page->mapFromGlobal(view->viewport()->mapToGlobal(QPoint(10, 10))));
    EXPECT_EQ(page->AutoScrollDirection(), 0);
    page->OnDragButtonUp(0, page->mapFromGlobal(view->viewport()->mapToGlobal(QPoint(10, 10))));
}

TEST_F(PhotoPageTest, EmptyProjectShowsTheHint)
{
    // The hint's grey in the middle of the shown view, in both views.
    const auto greyInTheMiddle = [this] {
        const QImage image = list->CurrentView()->viewport()->grab().toImage();
        const int y = image.height() / 2;
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == kBufferedListHintRgb)
                return true;
        }
        return false;
    };
    page->UpdateButtons();
    EXPECT_EQ(list->GetEmptyText(), "Please click the button <Add> or drag & drop photos here.");
    EXPECT_TRUE(greyInTheMiddle());
    list->SetIconView(false);
    EXPECT_TRUE(greyInTheMiddle());
    list->SetIconView(true);
    albumOf(1);
    EXPECT_EQ(list->GetEmptyText(), "");
    EXPECT_FALSE(greyInTheMiddle());
}

TEST_F(PhotoPageTest, ShowingThePageSelectsTheCurrentSlide)
{
    CDVDAlbumImage* album = albumOf(3);
    page->hide();
    album->Set_pCurrentImage(album->GetDVDImage(2));
    list->DeselectAllItems();
    page->show();
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{2});
    // Selecting a row makes its slide current.
    list->DeselectAllItems();
    EXPECT_EQ(album->Get_pCurrentImage(), nullptr);
    list->SetItemSelected(1, true);
    EXPECT_EQ(album->Get_pCurrentImage(), album->GetDVDImage(1));
}

TEST_F(PhotoPageTest, AClickOnATileSelectsItsSlideForTheCommands)
{
    LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE); // the page's button bar
    albumOf(3);
    list->DeselectAllItems();
    list->SetItemSelected(2, true);
    page->UpdateButtons();
    for (QAbstractItemView* view : {list->CurrentView()}) {
        const QRect tile = view->visualRect(view->model()->index(0, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, tile.center());
        QApplication::processEvents();
    }
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{0});
    // The bar's slide buttons and the menu follow the mouse's selection.
    CCoolButtonBar* bar = GetSkin().GetEditButtonBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsButtonEnabled(2));
    QMenu menu;
    qfu::setCommandId(menu.addAction("Remove"), ID_PHOTO_REMOVE);
    page->OnInitMenuPopup(&menu);
    EXPECT_TRUE(menu.actions().first()->isEnabled());

    // The same in details view, with Ctrl adding a row.
    page->OnCommand(ID_PHOTO_DETAILS);
    QAbstractItemView* rows = list->CurrentView();
    const QRect second = rows->visualRect(rows->model()->index(1, 1));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
    QApplication::processEvents();
    EXPECT_EQ(list->GetSelectedRows(), (QList<int>{0, 1}));
}

// Another album shown: the slide buttons follow its rows, not the selection
// the album before had (they stayed on, and Remove only said to select).
TEST_F(PhotoPageTest, TheSlideButtonsFollowTheAlbumShown)
{
    LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE); // the page's button bar
    CDVDAlbumImage* first = albumOf(2);
    editor->SetAlbumListSel(-1); // the next photos make an album of their own
    CDVDAlbumImage* second = albumOf(2);
    ASSERT_NE(first, second);
    CCoolButtonBar* bar = GetSkin().GetEditButtonBar();
    ASSERT_NE(bar, nullptr);

    page->SetAlbum(first);
    QAbstractItemView* view = list->CurrentView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 0)).center());
    QApplication::processEvents();
    ASSERT_TRUE(bar->IsButtonEnabled(2));

    second->Set_pCurrentImage(nullptr);
    page->SetAlbum(second);
    EXPECT_TRUE(list->GetSelectedRows().isEmpty());
    for (int button = 2; button <= 6; ++button)
        EXPECT_FALSE(bar->IsButtonEnabled(button)) << "button " << button;
    // Back on the first album its current slide is selected again, and the
    // buttons are on with it.
    page->SetAlbum(first);
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{1});
    EXPECT_TRUE(bar->IsButtonEnabled(2));
}

// The default thumbnail view with the mouse alone: Ctrl+click adds a tile,
// a rubber band selects the tiles it covers, the Delete key removes what the
// mouse selected, and pressing a tile and moving starts the page's drag.
TEST_F(PhotoPageTest, TheMouseSelectsDeletesAndDragsTilesInTheThumbnailView)
{
    CDVDAlbumImage* album = albumOf(4);
    QAbstractItemView* view = list->CurrentView();
    ASSERT_NE(qobject_cast<QListView*>(view), nullptr) << "the default view shows tiles";
    auto tile = [&](int row) { return view->visualRect(view->model()->index(row, 0)); };

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, tile(0).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, tile(2).center());
    EXPECT_EQ(list->GetSelectedRows(), (QList<int>{0, 2}));

    // A rubber band from the empty space after the last tile back to the
    // middle of tile 2 selects the tiles it touches, whatever the wrapping.
    const QPoint from(tile(3).right() + 3, tile(3).bottom() - 2);
    const QPoint to = tile(2).center();
    QList<int> covered;
    for (int r = 0; r < 4; ++r)
        if (tile(r).intersects(QRect(from, to).normalized()))
            covered << r;
    ASSERT_GE(covered.size(), 2);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view->viewport(), (from + to) / 2);
    QTest::mouseMove(view->viewport(), to);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(list->GetSelectedRows(), covered);

    // Delete removes them, without "Please select photos at first!".
    prompts.answerMessageBox(IDYES);
    QTest::keyClick(view, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(album->GetDVDImageCount(), 4 - int(covered.size()));

    // Press on a tile and move: the page's drag starts.
    int drags = 0;
    QObject::connect(list, &CPhotoListCtrl::beginDrag, list, [&](const DragStart&) { ++drags; });
    const QPoint start = tile(0).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(view->viewport(), start + QPoint(step * 8, 0));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, start + QPoint(48, 0));
    EXPECT_GE(drags, 1);
}

// Insert Black Slide goes after the tile the mouse selected; Remove All
// selects every slide and removes them.
TEST_F(PhotoPageTest, ABlackSlideGoesAfterTheClickedTileAndRemoveAllEmptiesTheAlbum)
{
    CDVDAlbumImage* album = albumOf(3);
    QAbstractItemView* view = list->CurrentView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    page->OnCommand(ID_PHOTO_BLACK_SLIDE);
    ASSERT_EQ(album->GetDVDImageCount(), 4);
    EXPECT_EQ(album->GetDVDImage(1)->Get_nImageType(), CDVDImage::TypeColor);
    EXPECT_EQ(album->GetDVDImage(1)->Get_clrBackground(), COLORREF(0));
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{1});

    page->OnCommand(ID_PHOTO_REMOVE_ALL);
    EXPECT_EQ(album->GetDVDImageCount(), 0);
}

// The editor runs the photo editor the program installed, on its selected
// album; without one the commands that open it are off and nothing opens.
TEST_F(PhotoPageTest, ThePhotoEditorIsTheInstalledOneAndWithoutOneNothingOpens)
{
    struct FakePhotoEditor : IPhotoEditor {
        int runs = 0;
        CDVDAlbumImage* album = nullptr;
        int startPage = -1;
        CDVDImage* slide = nullptr;
        QList<int> positions;
        CDVDImage* Run(CDVDAlbumImage& a, int page, CDVDImage* s, const QList<int>& pos, IViewSite&,
                       QWidget*) override
        {
            ++runs;
            album = &a;
            startPage = page;
            slide = s;
            positions = pos;
            return a.GetDVDImage(2);
        }
    } fake;
    CDVDAlbumImage* album = albumOf(3);
    IPhotoEditor* installed = SetPhotoEditor(nullptr);
    EXPECT_FALSE(editor->CanRunPhotoConfig());
    EXPECT_EQ(editor->RunPhotoConfig(0, album->GetDVDImage(1), {}), nullptr);

    SetPhotoEditor(&fake);
    EXPECT_TRUE(editor->CanRunPhotoConfig());
    EXPECT_EQ(editor->RunPhotoConfig(1, album->GetDVDImage(1), {0, 1}), album->GetDVDImage(2));
    EXPECT_EQ(fake.runs, 1);
    EXPECT_EQ(fake.album, album);
    EXPECT_EQ(fake.startPage, 1);
    EXPECT_EQ(fake.slide, album->GetDVDImage(1));
    EXPECT_EQ(fake.positions, (QList<int>{0, 1}));
    SetPhotoEditor(installed);
}

TEST_F(PhotoPageTest, ADoubleClickedPhotoOpensThePhotoConfigurationOnIt)
{
    CDVDAlbumImage* album = albumOf(3);
    QAbstractItemView* view = list->CurrentView();
    const QRect tile = view->visualRect(view->model()->index(1, 0));
    CDVDImage* seen = nullptr;
    int photos = 0;
    // The dialog is modal: look at it and close it once it shows.
    QTimer::singleShot(0, [&] {
        // (Whether it came is looked at just below.)
        (void)QTest::qWaitFor([] { return qobject_cast<CPhotoConfigDlg*>(QApplication::activeModalWidget()); }, 5000);
        if (auto* dlg = qobject_cast<CPhotoConfigDlg*>(QApplication::activeModalWidget())) {
            seen = dlg->GetCurrentImage();
            photos = dlg->PhotoList()->count();
            dlg->accept();
        }
    });
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, tile.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, tile.center());
    QApplication::processEvents();
    EXPECT_EQ(seen, album->GetDVDImage(1));
    EXPECT_EQ(photos, 3);
    EXPECT_EQ(album->Get_pCurrentImage(), album->GetDVDImage(1));
}

} // namespace
