// The video album's media list: numbering, the clip texts (size, DV
// resolution), an unsupported file, remove, reorder and Ctrl-duplicate by
// dragging, clips dragged below the album list into a new album, and the clip
// order the DVD run takes from the album.

#include "../OrganiseFixture.h"

#include "album/photos/PhotoListCtrl.h"
#include "album/sheets/VideoAlbumSheet.h"
#include "album/video/VideoAlbumListPage.h"
#include "album/video/VideoPreviewContainerPage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "mediaplatform/encoding/TimelineProject.h"
#include "support/TestEnv.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace albumtest;

namespace {

QString makeClip(const QString& dir, const QString& name, const QStringList& codec, const QString& size = "160x120")
{
    const QString path = QDir(dir).filePath(name);
    const int rc = qfutest::runTool(QStringLiteral("ffmpeg"),
                                    QStringList{"-v", "error", "-y", "-f", "lavfi", "-i",
                                                QStringLiteral("testsrc=size=%1:rate=25").arg(size), "-t", "1"}
                                        + codec + QStringList{path});
    EXPECT_EQ(rc, 0) << name.toStdString();
    return path;
}

struct VideoListFixture : OrganiseFixture {
    CDVDAlbumMovie* album = nullptr;
    CVideoAlbumListPage* page = nullptr;
    QString dir;

    void SetUp() override
    {
        OrganiseFixture::SetUp();
        dir = qfutest::freshDir("clips");
        album = editor->CreateVideoAlbum(QStringLiteral("Clips"));
        editor->SelectAlbumObject(album);
        QApplication::processEvents();
        page = editor->GetVideoSheet()->GetListPage();
        ASSERT_TRUE(page);
    }
    // n copies of one small clip, named c01.mp4 ...
    QStringList addClips(int n)
    {
        const QString first = makeClip(dir, "c01.mp4", {"-c:v", "mpeg4"});
        QStringList paths{first};
        for (int i = 2; i <= n; ++i) {
            const QString p = QDir(dir).filePath(QString::asprintf("c%02d.mp4", i));
            QFile::copy(first, p);
            paths << p;
        }
        for (const QString& p : paths)
            EXPECT_TRUE(editor->InsertVideoFile(album, nullptr, p));
        return paths;
    }
    // Clicks the clip at row of view and drags it until a widget grabs the
    // mouse (the page, once the drag has started); the grabber or null.
    static QWidget* startDrag(QAbstractItemView* view, int row)
    {
        const QPoint start = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, start);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 4 && !QWidget::mouseGrabber(); ++step)
            QTest::mouseMove(view->viewport(), start + QPoint(step * 6, step * 2));
        return QWidget::mouseGrabber();
    }
    QStringList order() const
    {
        QStringList names;
        for (int i = 0; i < album->Get_nVideoItemCount(); ++i)
            names << QFileInfo(album->Get_pVideoItemData(i)->strPathName).fileName();
        return names;
    }
};

TEST_F(VideoListFixture, TwelveClipsAreNumberedAndDescribed)
{
    addClips(12);
    CPhotoListCtrl* list = page->GetList();
    ASSERT_EQ(list->GetItemCount(), 12);
    EXPECT_EQ(list->GetItemText(0, 0), "0001");
    EXPECT_EQ(list->GetItemText(11, 0), "0012");
    EXPECT_EQ(list->GetItemText(0, 1), "c01.mp4");
    EXPECT_EQ(list->GetItemText(0, 3), "00:00:01");
    EXPECT_EQ(list->GetItemText(0, 4), "160 x 120");
    EXPECT_EQ(list->GetItemText(0, 5), dir);
    EXPECT_TRUE(page->IsThumbnailView());
}

TEST(VideoListTexts, SizesAndResolutions)
{
    EXPECT_EQ(CVideoAlbumListPage::SizeText(1, true), "1 KB");
    EXPECT_EQ(CVideoAlbumListPage::SizeText(1024 * 1024, true), "1,024 KB");
    EXPECT_EQ(CVideoAlbumListPage::SizeText(1234567890, true), "1,205,633 KB");
    EXPECT_EQ(CVideoAlbumListPage::SizeText(0, false), "0 KB");
    EXPECT_EQ(CVideoAlbumListPage::DurationText(3723000), "01:02:03");
    struct Case {
        BOOL dv;
        int w, h;
        const char* text;
    } cases[] = {{TRUE, 720, 576, "720 x 576 (PAL)"},
                 {TRUE, 720, 480, "720 x 480 (NTSC)"},
                 {FALSE, 720, 576, "720 x 576"}};
    for (const Case& c : cases) {
        _DV_LIST_ITEM_DATA clip;
        clip.bDV = c.dv;
        clip.nVideoWidth = c.w;
        clip.nVideoHeight = c.h;
        EXPECT_EQ(CVideoAlbumListPage::ResolutionText(clip), c.text);
    }
}

TEST_F(VideoListFixture, ADvClipShowsPalAndAnUnsupportedFileAddsNothing)
{
    const QString dv = makeClip(dir, "pal.dv", {"-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-r", "25"}, "720x576");
    ASSERT_TRUE(editor->InsertVideoFile(album, nullptr, dv));
    const _DV_LIST_ITEM_DATA* clip = page->ClipAt(0);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->bDV);
    EXPECT_EQ(CVideoAlbumListPage::ResolutionText(*clip), "720 x 576 (PAL)");

    const QString bogus = QDir(dir).filePath("notes.avi");
    QFile f(bogus);
    f.open(QIODevice::WriteOnly);
    f.write("this is no video");
    f.close();
    prompts.answerMessageBox(IDNO);
    EXPECT_FALSE(editor->InsertVideoFile(album, nullptr, bogus));
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_TRUE(prompts.calls().front().text.contains("notes.avi")) << prompts.calls().front().text.toStdString();
    EXPECT_TRUE(prompts.calls().front().text.contains("not supported"));
    EXPECT_EQ(album->Get_nVideoItemCount(), 1);
    EXPECT_EQ(page->GetList()->GetItemCount(), 1);
}

TEST_F(VideoListFixture, RemoveReorderAndDuplicateReachTheDvdRun)
{
    addClips(4);
    CPhotoListCtrl* list = page->GetList();
    // Delete removes the selection and selects the row that took its place.
    list->SetItemSelected(1, true);
    QTest::keyClick(list->CurrentView(), Qt::Key_Delete);
    EXPECT_EQ(order(), QStringList({"c01.mp4", "c03.mp4", "c04.mp4"}));
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{1});
    EXPECT_EQ(list->GetItemText(2, 0), "0003");

    // Move the last clip to the front, then duplicate the first before the end.
    list->DeselectAllItems();
    list->SetItemSelected(2, true);
    ASSERT_TRUE(page->MoveSelectedBefore(0));
    EXPECT_EQ(order(), QStringList({"c04.mp4", "c01.mp4", "c03.mp4"}));
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{0});
    ASSERT_TRUE(page->DuplicateSelectedBefore(-1));
    EXPECT_EQ(order(), QStringList({"c04.mp4", "c01.mp4", "c03.mp4", "c04.mp4"}));
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{3});

    // The DVD run puts the album's clips on its timeline in this order.
    CTimelineProject timeline;
    album->AddStaffToTimeline(&timeline, 1, 1, 0);
    QStringList onTimeline;
    for (const auto& c : timeline.GetClips())
        onTimeline << QFileInfo(c.path).fileName();
    EXPECT_EQ(onTimeline, order());

    // Remove All through the context menu command.
    SendMessage(page, WM_COMMAND, ID_PHOTO_REMOVE_ALL);
    EXPECT_EQ(album->Get_nVideoItemCount(), 0);
    EXPECT_EQ(list->GetItemCount(), 0);
}

// Dragging with the mouse: a plain drop moves the clip, a drop with Ctrl
// held makes a copy. While the drag runs the page holds the mouse grab, so
// the moves and the release go to the grabbing window as the window system
// sends them.
TEST_F(VideoListFixture, DraggingMovesAndCtrlDraggingDuplicates)
{
    addClips(3);
    CPhotoListCtrl* list = page->GetList();
    QAbstractItemView* view = list->CurrentView();
    auto tile = [&](int row) { return view->visualRect(view->model()->index(row, 0)); };
    auto drag = [&](int fromRow, int toRow, Qt::KeyboardModifiers keys) {
        QWidget* grabber = startDrag(view, fromRow);
        ASSERT_EQ(grabber, page) << "the drag started";
        const QPoint drop = grabber->mapFromGlobal(view->viewport()->mapToGlobal(tile(toRow).center()));
        QTest::mouseMove(grabber, drop);
        QTest::mouseRelease(grabber, Qt::LeftButton, keys, drop);
        QApplication::processEvents();
    };
    drag(2, 0, {});
    EXPECT_EQ(order(), QStringList({"c03.mp4", "c01.mp4", "c02.mp4"}));
    drag(1, 0, Qt::ControlModifier);
    EXPECT_EQ(order(), QStringList({"c01.mp4", "c03.mp4", "c01.mp4", "c02.mp4"}));
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// Clips dropped on the empty part of the album list, below the last album,
// go to a new video album: moved, or copied with Ctrl. The page shows the new
// album with them selected.
TEST_F(VideoListFixture, ClipsDroppedBelowTheAlbumsMakeANewAlbumHoldingThem)
{
    // Inside the offscreen screen, where windows are found by point.
    OrganiseFixture::page->resize(780, 580);
    QApplication::processEvents();
    addClips(3);
    CPhotoListCtrl* clips = page->GetList();
    QAbstractItemView* view = clips->CurrentView();
    auto drag = [&](int fromRow, Qt::KeyboardModifiers keys) {
        QWidget* grabber = startDrag(view, fromRow);
        ASSERT_EQ(grabber, page) << "the drag started";
        const QPoint below = list->viewport()->mapToGlobal(QPoint(20, list->viewport()->height() - 6));
        ASSERT_LT(list->ItemFromPoint(list->viewport()->mapFromGlobal(below)), 0);
        const QPoint drop = grabber->mapFromGlobal(below);
        QTest::mouseMove(grabber, drop);
        QTest::mouseRelease(grabber, Qt::LeftButton, keys, drop);
        QApplication::processEvents();
    };
    auto names = [](CDVDAlbumMovie* a) {
        QStringList n;
        for (int i = 0; i < a->Get_nVideoItemCount(); ++i)
            n << QFileInfo(a->Get_pVideoItemData(i)->strPathName).fileName();
        return n;
    };

    drag(2, {});
    ASSERT_EQ(GetDVDProject()->GetAlbumCount(), 2);
    auto* moved = dynamic_cast<CDVDAlbumMovie*>(GetDVDProject()->GetAlbum(1));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(names(album), QStringList({"c01.mp4", "c02.mp4"}));
    EXPECT_EQ(names(moved), QStringList{"c03.mp4"});
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(clips->GetItemCount(), 1);
    EXPECT_EQ(clips->GetSelectedRows(), QList<int>{0});

    editor->SelectAlbumObject(album);
    QApplication::processEvents();
    drag(0, Qt::ControlModifier);
    ASSERT_EQ(GetDVDProject()->GetAlbumCount(), 3);
    auto* copied = dynamic_cast<CDVDAlbumMovie*>(GetDVDProject()->GetAlbum(2));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(names(album), QStringList({"c01.mp4", "c02.mp4"}));
    EXPECT_EQ(names(copied), QStringList{"c01.mp4"});
    EXPECT_EQ(clips->GetSelectedRows(), QList<int>{0});
    expectListFollowsProject();
}

} // namespace
