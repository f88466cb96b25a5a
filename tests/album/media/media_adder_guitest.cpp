#include "album/media/AlbumMediaAdder.h"
#include "album/media/BusyCursor.h"
#include "album/photocache/PhotoCache.h"
#include "datamodel/AlbumPicture.h"
#include "datamodel/DVDAlbumMovie.h"
#include "app/settings/ARRegistry.h"
#include "platform/messages/MessageIds.h"

#include "../photos/FakeAlbumEditor.h"
#include "datamodel/DataModelFixtures.h"
#include "support/TestEnv.h"
#include "support/ThreadTime.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QString readLastPhotoPath()
{
    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, TRUE);
    QString value;
    if (reg->Open("General"))
        reg->Read("LastPhotoPath", value);
    return value;
}

class MediaAdderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = qfutest::freshDir("media");
        project = freshProject(base + "/temp");
        editor = std::make_unique<FakeAlbumEditor>();
        editor->show();
    }
    void TearDown() override
    {
        editor.reset();
        GetPhotoCache()->WaitUntilIdle(10000);
    }
    // A folder with n small photos; returns their paths.
    QStringList photosIn(const QString& folder, int n, const QString& stem = "Img_")
    {
        QDir().mkpath(folder);
        QStringList paths;
        for (int i = 0; i < n; ++i)
            paths << makeJpeg(folder + "/" + stem + QString::number(i) + ".JPG");
        return paths;
    }
    QString base;
    CDVDProject* project = nullptr;
    std::unique_ptr<FakeAlbumEditor> editor;
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService scoped{prompts};
};

TEST_F(MediaAdderTest, AddPhotosMakesOneAlbumNamedAfterTheFolder)
{
    const QString folder = base + "/MiXed/Holiday";
    QStringList files = photosIn(folder, 3);
    const QString notes = folder + "/notes.txt";
    QFile(notes).open(QIODevice::WriteOnly);
    prompts.answerOpenFile(files + QStringList{notes});

    EXPECT_TRUE(editor->Media().AddPhotosFromFileDialog());
    ASSERT_EQ(project->GetAlbumCount(), 1);
    auto* album = static_cast<CDVDAlbumImage*>(project->GetAlbum(0));
    EXPECT_EQ(album->Get_strAlbumName(), "Holiday");
    ASSERT_EQ(album->GetDVDImageCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(album->GetDVDImage(i)->Get_strPathName(), files[i]); // case kept
    EXPECT_EQ(readLastPhotoPath(), folder);
    const qfu::FileDialogRequest& request = prompts.calls().last().fileRequest;
    EXPECT_TRUE(request.multiSelect);
    ASSERT_FALSE(request.filters.isEmpty());
    EXPECT_TRUE(request.filters.first().patterns.contains("*.jpg"));

    // The page shows the album with the new slides selected.
    CPhotoListCtrl* list = editor->page->GetList();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(2, 0), "0003");
    EXPECT_EQ(list->GetSelectedCount(), 3);

    // One more photo goes to the selected album; a single pick remembers the file.
    const QString single = makeJpeg(base + "/Other.jpg");
    prompts.answerOpenFile({single});
    EXPECT_TRUE(editor->Media().AddPhotosFromFileDialog());
    EXPECT_EQ(project->GetAlbumCount(), 1);
    EXPECT_EQ(album->GetDVDImageCount(), 4);
    EXPECT_EQ(readLastPhotoPath(), single);

    prompts.answerFileDialogCancelled(qfu::CScriptedPrompts::Kind::OpenFile);
    EXPECT_FALSE(editor->Media().AddPhotosFromFileDialog());
    EXPECT_EQ(album->GetDVDImageCount(), 4);
}

TEST_F(MediaAdderTest, DroppedFilesFillTheAlbumUnderTheBusyCursorAndThumbnailsFollow)
{
    const QStringList files = photosIn(base + "/Drop/Trip", 200, "p");
    bool busySeen = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { busySeen = busySeen || CBusyCursor::IsBusy(); });

    QElapsedTimer t;
    t.start();
    // The probe cannot run while the drop works on the UI thread, so the
    // busy state is sampled from the drop's own refresh of the page.
    QObject::connect(editor->page->GetList(), &CPhotoListCtrl::itemSelectionChanged,
                     [&] { busySeen = busySeen || CBusyCursor::IsBusy(); });
    editor->Media().OnDropFiles(files);
    const qint64 dropMs = t.elapsed();
    EXPECT_TRUE(busySeen);
    EXPECT_FALSE(CBusyCursor::IsBusy());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_LT(dropMs, 3000);

    ASSERT_EQ(project->GetAlbumCount(), 1);
    EXPECT_EQ(project->GetAlbum(0)->Get_strAlbumName(), "Trip");
    CPhotoListCtrl* list = editor->page->GetList();
    ASSERT_EQ(list->GetItemCount(), 200);

    // Thumbnails arrive in the background while the event loop keeps running:
    // between two turns of the loop the UI thread works less than half a
    // second (its own processor time: under load the wall-clock gap also
    // holds the time other processes had).
    int ticks = 0;
    double longestWork = 0;
    double lastTurn = qfutest::threadProcessorMs();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        const double now = qfutest::threadProcessorMs();
        longestWork = std::max(longestWork, now - lastTurn);
        lastTurn = now;
    });
    tick.start(10);
    auto allFilled = [&] {
        for (int r = 0; r < list->GetItemCount(); ++r)
            if (list->GetItemText(r, 4).isEmpty())
                return false;
        return true;
    };
    QElapsedTimer wait;
    wait.start();
    // Until the loop has ticked too: the thumbnails may all be in before the
    // timer first fires (under load one pass of the loop can outlast the
    // wait), and the event loop must still be seen running.
    while ((!allFilled() || ticks == 0) && wait.elapsed() < 30000)
        QTest::qWait(20);
    tick.stop();
    EXPECT_TRUE(allFilled());
    EXPECT_GT(ticks, 0);
    EXPECT_LT(longestWork, 500.0);
    EXPECT_EQ(list->GetItemText(0, 4), "   64 x 48");
    EXPECT_NE(list->GetItemData(0)->GetThumbnail(), nullptr);
}

TEST_F(MediaAdderTest, DroppedFoldersAskOnceAndFollowTheAnswer)
{
    const QString top = base + "/Folders/Top";
    photosIn(top, 2, "a");
    photosIn(top + "/Sub", 1, "b");
    const QString second = base + "/Folders/Second";
    photosIn(second, 1, "c");

    int asked = 0;
    auto answer = [&](bool yes, bool sub) {
        QTimer::singleShot(0, [&asked, yes, sub] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            ++asked;
            EXPECT_TRUE(box->text().contains("/Folders/Top"));
            box->checkBox()->setChecked(sub);
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
    };
    answer(false, false);
    editor->Media().OnDropFiles({top, second});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(project->GetAlbumCount(), 0);

    answer(true, true);
    editor->Media().OnDropFiles({top, second});
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(project->GetAlbumCount(), 1);
    EXPECT_EQ(static_cast<CDVDAlbumImage*>(project->GetAlbum(0))->GetDVDImageCount(), 4);
}

TEST_F(MediaAdderTest, BlankSlideReusesOneBlackPictureAndColourSlidesTakeTheTableColours)
{
    photosIn(base + "/B", 1);
    prompts.answerOpenFile({base + "/B/Img_0.JPG"});
    editor->Media().AddPhotosFromFileDialog();
    auto* album = static_cast<CDVDAlbumImage*>(project->GetAlbum(0));
    editor->page->GetList()->DeselectAllItems();

    editor->page->OnCommand(ID_PHOTO_BLACK_SLIDE);
    const QString blank = base + "/temp/Images/blank.jpg";
    ASSERT_TRUE(QFileInfo::exists(blank));
    const QImage picture(blank);
    EXPECT_EQ(picture.size(), QSize(1024, 768));
    EXPECT_EQ(qGray(picture.pixel(500, 400)), 0);
    ASSERT_EQ(album->GetDVDImageCount(), 2);
    EXPECT_EQ(album->GetDVDImage(1)->Get_nImageType(), CDVDImage::TypeColor);
    EXPECT_EQ(album->GetDVDImage(1)->Get_strPathName(), blank);
    // The album's picture (album list, disc menu) stays the first photo: the
    // user chose none, and a blank slide does not become one.
    EXPECT_EQ(album->Get_pAlbumImage(), nullptr);
    EXPECT_EQ(ShownAlbumImage(*album), album->GetDVDImage(0));

    // The picture is made once: a marker in it survives the next blank slide.
    QFile mark(blank);
    ASSERT_TRUE(mark.open(QIODevice::Append));
    mark.write("MARK");
    mark.close();
    const qint64 size = QFileInfo(blank).size();
    for (UINT id = ID_BLANK_COLOR_FIRST; id < ID_BLANK_COLOR_FIRST + 16; ++id) {
        editor->page->GetList()->DeselectAllItems();
        editor->page->OnCommand(id);
    }
    EXPECT_EQ(QFileInfo(blank).size(), size);
    ASSERT_EQ(album->GetDVDImageCount(), 18);
    for (int i = 0; i < 16; ++i) {
        const CDVDImage* s = album->GetDVDImage(2 + i);
        EXPECT_EQ(s->Get_nImageType(), CDVDImage::TypeColor);
        EXPECT_EQ(s->Get_clrBackground(), kBlankSlideColours[i]) << i;
    }
    EXPECT_EQ(editor->Media().GetBlankColour(), kBlankSlideColours[15]);

    // A picture of another type adds nothing; a PNG adds a picture-file slide.
    prompts.answerOpenFile({base + "/picture.gif"});
    editor->page->OnCommand(ID_BLANK_CUSTOM);
    EXPECT_EQ(album->GetDVDImageCount(), 18);
    const QString png = base + "/Back.PNG";
    QImage(8, 8, QImage::Format_RGB32).save(png);
    prompts.answerOpenFile({png});
    editor->page->OnCommand(ID_BLANK_CUSTOM);
    ASSERT_EQ(album->GetDVDImageCount(), 19);
    EXPECT_EQ(album->GetDVDImage(18)->Get_nImageType(), CDVDImage::TypePictureFile);
    EXPECT_EQ(album->GetDVDImage(18)->Get_strPathName(), png);
}

TEST_F(MediaAdderTest, BlankSlideGoesAfterTheFirstSelectedSlide)
{
    prompts.answerOpenFile(photosIn(base + "/C", 3));
    editor->Media().AddPhotosFromFileDialog();
    auto* album = static_cast<CDVDAlbumImage*>(project->GetAlbum(0));
    CPhotoListCtrl* list = editor->page->GetList();
    list->DeselectAllItems();
    list->SetItemSelected(0, true);
    editor->page->OnCommand(ID_BLANK_COLOR_FIRST + 1); // white
    ASSERT_EQ(album->GetDVDImageCount(), 4);
    EXPECT_EQ(album->GetDVDImage(1)->Get_clrBackground(), 0xFFFFFFu);
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{1});
}

TEST_F(MediaAdderTest, SlidesDroppedOnTheAlbumList)
{
    prompts.answerOpenFile(photosIn(base + "/One", 3));
    editor->Media().AddPhotosFromFileDialog();
    auto* first = static_cast<CDVDAlbumImage*>(project->GetAlbum(0));
    QListWidget* list = editor->albums;
    QApplication::processEvents();
    const QPoint onFirst = list->viewport()->mapToGlobal(list->visualItemRect(list->item(0)).center());
    const QPoint belowLast = list->viewport()->mapToGlobal(QPoint(10, list->viewport()->height() - 5));

    // On their own album: only the album's picture changes.
    CDVDImageArray third{first->GetDVDImage(2)};
    EXPECT_TRUE(editor->Media().DropPhotosOnAlbumList(onFirst, third, FALSE));
    EXPECT_EQ(first->Get_pAlbumImage(), first->GetDVDImage(2));
    EXPECT_EQ(first->GetDVDImageCount(), 3);

    // Below the last entry: a new album receives them (moved, or copied with Ctrl).
    CDVDImageArray two{first->GetDVDImage(0), first->GetDVDImage(1)};
    EXPECT_TRUE(editor->Media().DropPhotosOnAlbumList(belowLast, two, FALSE));
    ASSERT_EQ(project->GetAlbumCount(), 2);
    auto* second = static_cast<CDVDAlbumImage*>(project->GetAlbum(1));
    EXPECT_EQ(second->Get_strAlbumName(), "Explorer Album");
    EXPECT_EQ(second->GetDVDImageCount(), 2);
    EXPECT_EQ(first->GetDVDImageCount(), 1);
    EXPECT_EQ(editor->GetAlbumListSel(), 1);
    EXPECT_EQ(editor->page->GetList()->GetSelectedCount(), 2);

    CDVDImageArray last{first->GetDVDImage(0)};
    const QPoint onSecond = list->viewport()->mapToGlobal(list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(editor->Media().DropPhotosOnAlbumList(onSecond, last, TRUE));
    EXPECT_EQ(second->GetDVDImageCount(), 3);
    EXPECT_EQ(first->GetDVDImageCount(), 1);

    EXPECT_FALSE(editor->Media().DropPhotosOnAlbumList(QPoint(-5000, -5000), last, TRUE));
    EXPECT_FALSE(editor->Media().DropPhotosOnAlbumList(onSecond, CDVDImageArray{}, TRUE));
}

TEST_F(MediaAdderTest, BackgroundMusicComesFromTheExplorerOrElseTheOptionsPage)
{
    // A stand-in for the album options page that records the commands it gets.
    struct OptionsPage : CMessageReceiver<QWidget> {
        QList<UINT> commands;
        LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM, const QVariant&) override
        {
            if (message == WM_COMMAND)
                commands << UINT(wParam);
            return 1;
        }
    } options;
    editor->SetOptionsPage(&options);
    CDVDAlbumImage* album = editor->MakePhotoAlbum("Songs");
    editor->choose(0);
    CAlbumMediaAdder& media = editor->Media();

    // Nothing selected in the explorer: the options page's own command.
    EXPECT_TRUE(media.CanAddBackgroundMusic());
    media.AddBackgroundMusic();
    EXPECT_EQ(editor->lastTab, 1);
    EXPECT_EQ(options.commands, QList<UINT>{ID_MUSIC_ADD});
    EXPECT_EQ(album->GetBackgroundMusicCount(), 0);

    // Selected audio files go to the active album; too short a file is skipped.
    const QString song = dmtest::makeWav(base, "song.wav", 3000); // 576000 bytes
    const QString blip = dmtest::makeWav(base, "blip.wav", 100);  // 19200 bytes
    editor->explorerAudio = {song, blip};
    EXPECT_TRUE(media.CanAddBackgroundMusic());
    media.AddBackgroundMusic();
    ASSERT_EQ(album->GetBackgroundMusicCount(), 1);
    EXPECT_EQ(album->GetBackgroundMusic(0)->strPathName, song);
    EXPECT_EQ(options.commands.size(), 1);
    editor->SetOptionsPage(nullptr);
}

TEST_F(MediaAdderTest, ARefusedFirstClipLeavesNoEmptyVideoAlbum)
{
    const QString broken = base + "/broken.mpg";
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x')); // a video name, but no video in it
    f.close();
    CDVDAlbumMovie* album = nullptr;
    EXPECT_FALSE(editor->Media().AddVideoFile(album, broken, nullptr));
    EXPECT_EQ(album, nullptr);
    EXPECT_EQ(project->GetAlbumCount(), 0);
    EXPECT_FALSE(editor->Media().AddVideoToAlbum(album, broken));
    EXPECT_EQ(album, nullptr);
    EXPECT_EQ(project->GetAlbumCount(), 0);
}

} // namespace
