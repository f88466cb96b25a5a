// The whole roads through the real organise view: Add Photos as the main
// window hands it to the organise view, files dropped from a file manager,
// and slides dragged from the photo list onto the album list.

#include "album/media/BusyCursor.h"
#include "album/photocache/PhotoCache.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/photos/PhotoListCtrl.h"
#include "app/settings/ARRegistry.h"

#include "../OrganiseFixture.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QStringList makePhotos(const QString& folder, int n)
{
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < n; ++i) {
        QImage img(48, 36, QImage::Format_RGB32);
        img.fill(QColor::fromHsv((i * 37) % 360, 200, 200));
        const QString p = folder + QString("/Pic_%1.jpg").arg(i, 3, 10, QChar('0'));
        img.save(p, "JPEG");
        paths << p;
    }
    return paths;
}

struct EditorRoads : albumtest::OrganiseFixture {
    QString base;
    AlbumPhotoDlg* photoPage = nullptr;
    CPhotoListCtrl* rows = nullptr;

    void SetUp() override
    {
        OrganiseFixture::SetUp();
        // Inside the offscreen screen, where windows are found by point.
        page->resize(780, 580);
        QApplication::processEvents();
        base = qfutest::freshDir("roads");
        GetDVDProject()->Put_strTempFilePathBase(base + "/temp");
        photoPage = dynamic_cast<AlbumPhotoDlg*>(editor->PhotoPage());
        ASSERT_NE(photoPage, nullptr);
        rows = photoPage->GetList();
    }
    void TearDown() override
    {
        OrganiseFixture::TearDown();
        GetPhotoCache()->WaitUntilIdle(10000);
    }
    CDVDAlbumImage* photoAlbum(int i) const { return static_cast<CDVDAlbumImage*>(GetDVDProject()->GetAlbum(i)); }
    QRect tile(int row) const
    {
        QAbstractItemView* view = rows->CurrentView();
        return view->visualRect(view->model()->index(row, 0));
    }
    QPoint albumEntry(int i) const { return list->viewport()->mapToGlobal(list->GetItemRect(i).center()); }
    QPoint belowTheAlbums() const { return list->viewport()->mapToGlobal(QPoint(20, list->viewport()->height() - 6)); }
    // Clicks the slide at row and drags it with the mouse to global, released
    // with keys held. While the drag runs the page holds the mouse grab, so
    // the moves and the release go to it as the window system sends them.
    void mouseDrag(int row, const QPoint& global, Qt::KeyboardModifiers keys)
    {
        QWidget* viewport = rows->CurrentView()->viewport();
        const QPoint start = tile(row).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, start);
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 4 && !QWidget::mouseGrabber(); ++step)
            QTest::mouseMove(viewport, start + QPoint(step * 6, step * 2));
        QWidget* grabber = QWidget::mouseGrabber();
        ASSERT_EQ(grabber, photoPage) << "the drag started";
        const QPoint drop = grabber->mapFromGlobal(global);
        QTest::mouseMove(grabber, drop);
        QTest::mouseRelease(grabber, Qt::LeftButton, keys, drop);
        QApplication::processEvents();
    }
};

TEST_F(EditorRoads, AddPhotosFromTheMenuMakesOneAlbumNamedAfterTheFolder)
{
    const QStringList files = makePhotos(base + "/Trips/Holiday", 3);
    QFile(base + "/Trips/Holiday/readme.txt").open(QIODevice::WriteOnly);
    prompts.answerOpenFile(files + QStringList{base + "/Trips/Holiday/readme.txt"});
    // The main window's Add Photos goes through the organise view to the album editor.
    page->AddPhotos();

    ASSERT_EQ(GetDVDProject()->GetAlbumCount(), 1);
    EXPECT_EQ(names(), QStringList{"Holiday"});
    expectListFollowsProject();
    ASSERT_EQ(photoAlbum(0)->GetDVDImageCount(), 3);
    EXPECT_EQ(photoAlbum(0)->GetDVDImage(0)->Get_strPathName(), files[0]);
    EXPECT_EQ(rows->GetItemCount(), 3);
    EXPECT_EQ(rows->GetItemText(2, 0), "0003");

    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, TRUE);
    QString last;
    ASSERT_TRUE(reg->Open("General"));
    reg->Read("LastPhotoPath", last);
    EXPECT_EQ(last, base + "/Trips/Holiday");
}

TEST_F(EditorRoads, PhotosDroppedFromAFileManagerFillTheAlbum)
{
    const QStringList files = makePhotos(base + "/Camera/Party", 200);
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    const QPoint at = editor->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QElapsedTimer t;
    t.start();
    QApplication::sendEvent(editor, &drop);
    EXPECT_LT(t.elapsed(), qfutest::workBoundMs(3000));
    EXPECT_FALSE(CBusyCursor::IsBusy());

    ASSERT_EQ(GetDVDProject()->GetAlbumCount(), 1);
    EXPECT_EQ(photoAlbum(0)->Get_strAlbumName(), "Party");
    EXPECT_EQ(photoAlbum(0)->GetDVDImageCount(), 200);
    EXPECT_EQ(rows->GetItemCount(), 200);
    QElapsedTimer wait;
    wait.start();
    while (rows->GetItemText(199, 4).isEmpty() && wait.elapsed() < 20000)
        QTest::qWait(20);
    EXPECT_EQ(rows->GetItemText(199, 4), "   48 x 36");
}

TEST_F(EditorRoads, SlidesDraggedOntoTheAlbumList)
{
    makeAlbums({"First", "Second"});
    prompts.answerOpenFile(makePhotos(base + "/Drag", 4));
    select(0);
    page->AddPhotos();
    ASSERT_EQ(photoAlbum(0)->GetDVDImageCount(), 4);
    QApplication::processEvents();

    QAbstractItemView* view = rows->CurrentView();
    auto dragTo = [&](QList<int> selected, const QPoint& global, UINT flags) {
        rows->DeselectAllItems();
        for (int r : selected)
            rows->SetItemSelected(r, true);
        const QModelIndex start = view->model()->index(selected.first(), 0);
        photoPage->OnBeginDrag(DragStart{view->visualRect(start).center(), start});
        ASSERT_TRUE(photoPage->GetDragHelper()->IsDragging());
        const QPoint p = photoPage->mapFromGlobal(global);
        photoPage->OnDragMouseMove(flags | MK_LBUTTON, p);
        photoPage->OnDragButtonUp(flags, p);
    };
    const QPoint onSecond = list->viewport()->mapToGlobal(list->GetItemRect(1).center());
    // Over the album list the album under the mouse lights up.
    rows->DeselectAllItems();
    rows->SetItemSelected(0, true);
    const QModelIndex start = view->model()->index(0, 0);
    photoPage->OnBeginDrag(DragStart{view->visualRect(start).center(), start});
    photoPage->OnDragMouseMove(MK_LBUTTON, photoPage->mapFromGlobal(onSecond));
    EXPECT_TRUE(GetDVDProject()->GetAlbum(1)->Get_bDropHighlight());
    photoPage->OnDragButtonUp(0, photoPage->mapFromGlobal(QPoint(-4000, -4000)));
    EXPECT_FALSE(GetDVDProject()->GetAlbum(1)->Get_bDropHighlight());
    EXPECT_EQ(photoAlbum(0)->GetDVDImageCount(), 4);

    // A plain drop moves the slides to the album; Ctrl copies them.
    dragTo({0, 1}, onSecond, 0);
    EXPECT_EQ(photoAlbum(0)->GetDVDImageCount(), 2);
    EXPECT_EQ(photoAlbum(1)->GetDVDImageCount(), 2);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(rows->GetSelectedCount(), 2);

    select(0);
    const QPoint below = list->viewport()->mapToGlobal(QPoint(20, list->viewport()->height() - 6));
    ASSERT_LT(list->ItemFromPoint(list->viewport()->mapFromGlobal(below)), 0);
    dragTo({0}, below, MK_CONTROL);
    ASSERT_EQ(GetDVDProject()->GetAlbumCount(), 3);
    EXPECT_EQ(photoAlbum(0)->GetDVDImageCount(), 2);
    EXPECT_EQ(photoAlbum(2)->GetDVDImageCount(), 1);
    expectListFollowsProject();
}

// A slide dragged onto another album's entry is the only one selected there,
// whatever that album had selected before, so a Delete that follows removes
// only what was dropped.
TEST_F(EditorRoads, SlidesDroppedOnAnotherAlbumAreTheOnlyOnesSelectedThere)
{
    makeAlbums({"Trip", "Second"});
    select(0);
    prompts.answerOpenFile(makePhotos(base + "/Trip", 4));
    page->AddPhotos();
    select(1);
    prompts.answerOpenFile(makePhotos(base + "/Second", 2));
    page->AddPhotos();
    ASSERT_EQ(photoAlbum(1)->GetDVDImageCount(), 2);
    QApplication::processEvents();
    CDVDImage* kept = photoAlbum(1)->GetDVDImage(1);
    // A click on the empty space, then on the slide: it alone is selected.
    QWidget* viewport = rows->CurrentView()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 4, viewport->height() - 4));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, tile(1).center());
    ASSERT_EQ(rows->GetSelectedRows(), QList<int>{1});

    select(0);
    mouseDrag(3, albumEntry(1), {});
    ASSERT_EQ(photoAlbum(1)->GetDVDImageCount(), 3);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(rows->GetSelectedRows(), QList<int>{2});

    select(0);
    mouseDrag(0, albumEntry(1), Qt::ControlModifier);
    ASSERT_EQ(photoAlbum(0)->GetDVDImageCount(), 3);
    ASSERT_EQ(photoAlbum(1)->GetDVDImageCount(), 4);
    EXPECT_EQ(rows->GetSelectedRows(), QList<int>{3});

    prompts.answerMessageBox(IDYES);
    QTest::keyClick(rows->CurrentView(), Qt::Key_Delete);
    QApplication::processEvents();
    ASSERT_EQ(photoAlbum(1)->GetDVDImageCount(), 3);
    EXPECT_EQ(photoAlbum(1)->GetDVDImage(1), kept);
}

// Slides dropped below the last album make a new album that shows them at
// once, selected; the album they left shows its new count.
TEST_F(EditorRoads, SlidesDroppedBelowTheAlbumsShowInTheNewAlbum)
{
    makeAlbums({"Trip"});
    select(0);
    prompts.answerOpenFile(makePhotos(base + "/Trip", 4));
    page->AddPhotos();
    QApplication::processEvents();
    CDVDImage* moved = photoAlbum(0)->GetDVDImage(1);

    mouseDrag(1, belowTheAlbums(), {});
    ASSERT_EQ(GetDVDProject()->GetAlbumCount(), 2);
    EXPECT_EQ(photoAlbum(0)->GetDVDImageCount(), 3);
    ASSERT_EQ(photoAlbum(1)->GetDVDImageCount(), 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    ASSERT_EQ(rows->GetItemCount(), 1);
    EXPECT_EQ(rows->GetItemData(0), moved);
    EXPECT_EQ(rows->GetSelectedRows(), QList<int>{0});
}

// A copy made by dragging counts at once: the album's entry and the status
// bar follow, within the album and onto another one.
TEST_F(EditorRoads, ACopyMadeByDraggingCountsAtOnce)
{
    makeAlbums({"Trip", "Second"});
    select(0);
    prompts.answerOpenFile(makePhotos(base + "/Trip", 3));
    page->AddPhotos();
    QApplication::processEvents();

    int told = site.editsCommitted;
    mouseDrag(2, rows->CurrentView()->viewport()->mapToGlobal(tile(0).center()), Qt::ControlModifier);
    ASSERT_EQ(photoAlbum(0)->GetDVDImageCount(), 4);
    EXPECT_GT(site.editsCommitted, told) << "the status bar is told";

    told = site.editsCommitted;
    mouseDrag(0, albumEntry(1), Qt::ControlModifier);
    ASSERT_EQ(photoAlbum(1)->GetDVDImageCount(), 1);
    EXPECT_GT(site.editsCommitted, told) << "the status bar is told";
}

} // namespace
