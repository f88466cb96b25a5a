#include "album/explorer/ExplorerFixture.h"

#include "datamodel/AlbumPicture.h"
#include "album/media/AlbumMediaAdder.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "app/core/CommandIds.h"
#include "datamodel/DVDAlbumImage.h"
#include "platform/media/ImageLoadManager.h"

#include "app/settings/LanguageSettings.h"
#include "controls/progress/ProgressWindow.h"
#include "platform/ui/ControlIds.h"
#include "support/LanguageRecordGuard.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QDeadlineTimer>
#include <QListView>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace albumtest;

namespace {

struct ExploreBarTest : ExplorerFixture {};

CDVDAlbumImage* photoAlbum(int i)
{
    CDVDAlbumBase* a = GetDVDProject()->GetAlbum(i);
    return a && a->IsImageAlbum() ? static_cast<CDVDAlbumImage*>(a) : nullptr;
}

// Sends Esc to the "Add Files" window once the album holds `after` slides.
void escapeWhenAlbumHolds(int index, int after)
{
    auto* poll = new QTimer;
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [poll, index, after] {
        CDVDAlbumImage* album = photoAlbum(index);
        if (!album || album->GetDVDImageCount() < after)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle().contains(QLatin1String("Add Files"))) {
                poll->stop();
                poll->deleteLater();
                QTest::keyClick(w, Qt::Key_Escape);
                return;
            }
    });
    poll->start();
}

// A click on a column heading of the details view sorts by that column, the
// same click again reverses: in every order the parent link ".." stays the
// first row (by name "-dash.jpg" would come before it, and with its empty size
// and dates it would end up last when descending).
TEST_F(ExploreBarTest, ParentLinkStaysFirstWhenAColumnHeadingSorts)
{
    const QString dir = qfutest::freshDir(QStringLiteral("parentfirst"));
    writePhoto(dir + QStringLiteral("/-dash.jpg"));
    writeBytes(dir + QStringLiteral("/big.jpg"), 40 * 1024);
    writePhoto(dir + QStringLiteral("/Zed.png"));
    QDir(dir).mkdir(QStringLiteral("sub"));
    bar->NavigateTo(dir);
    bar->OnCommand(ID_FILES_DETAILS);
    QApplication::processEvents();
    // The photo dates and dimensions are in before sorting by them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !files->GetItemText(rowOf("Zed.png"), 5).isEmpty(); }, 10000));

    QHeaderView* header = files->Header();
    for (int column = 0; column < CExplorerListCtrl::kColumnCount; ++column) {
        for (const char* direction : {"ascending", "descending"}) {
            const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            QApplication::processEvents();
            const QStringList names = rowNames();
            EXPECT_EQ(names.value(0).toStdString(), "..")
                << "column " << column << " " << direction << ": " << qPrintable(names.join(QLatin1Char(' ')));
            EXPECT_EQ(names.size(), 5);
        }
    }
}

TEST_F(ExploreBarTest, ListingShowsTheFolderSortsAndKeepsRecordsAcrossViews)
{
    const QString dir = qfutest::freshDir(QStringLiteral("listing"));
    writeBytes(dir + QStringLiteral("/s99.jpg"), 99 * 1024);
    writeBytes(dir + QStringLiteral("/s100.jpg"), 100 * 1024);
    writePhoto(dir + QStringLiteral("/photo.png"));
    writeBytes(dir + QStringLiteral("/.secret.jpg"), 10);
    writeBytes(dir + QStringLiteral("/notes.txt"), 10);
    writeWav(dir + QStringLiteral("/song.wav"));
    QDir(dir).mkdir(QStringLiteral("sub"));

    bar->NavigateTo(dir);
    EXPECT_EQ(bar->GetCurrentFolder(), dir);
    QStringList shown = rowNames();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (QStringList{"..", "photo.png", "s100.jpg", "s99.jpg", "song.wav", "sub"}));
    EXPECT_EQ(files->GetItemText(rowOf("s99.jpg"), 1), QStringLiteral("99 KB"));
    EXPECT_TRUE(files->GetItemText(rowOf(".."), 1).isEmpty());
    EXPECT_TRUE(files->GetItemText(rowOf(".."), 2).isEmpty());
    // The tree follows the list.
    EXPECT_EQ(tree->GetSelectedPath(), dir);

    // Size: 99 KB before 100 KB; the same column again reverses.
    bar->OnCommand(ID_FILES_BY_SIZE);
    EXPECT_LT(rowOf("s99.jpg"), rowOf("s100.jpg"));
    EXPECT_TRUE(bar->IsSortAscending());
    bar->OnCommand(ID_FILES_BY_SIZE);
    EXPECT_GT(rowOf("s99.jpg"), rowOf("s100.jpg"));
    bar->OnCommand(ID_FILES_BY_NAME);
    const QStringList ascending = rowNames();
    bar->OnCommand(ID_FILES_BY_NAME);
    // Reversed, but for the parent link, which stays first.
    QStringList reversed = rowNames();
    ASSERT_EQ(reversed.value(0).toStdString(), "..");
    std::reverse(reversed.begin() + 1, reversed.end());
    EXPECT_EQ(reversed, ascending);

    // The five views show the same rows with the same records.
    QList<ExplorerItem*> records = bar->AllItems();
    files->SetItemSelected(rowOf("photo.png"), true);
    for (UINT view : {ID_FILES_LARGE_ICONS, ID_FILES_SMALL_ICONS, ID_FILES_LIST, ID_FILES_DETAILS, ID_FILES_THUMBNAILS}) {
        bar->OnCommand(view);
        QApplication::processEvents();
        EXPECT_EQ(bar->GetViewCommand(), view);
        EXPECT_EQ(bar->AllItems(), records);
        EXPECT_EQ(files->GetSelectedRows(), QList<int>{rowOf("photo.png")});
    }

    // The picture's thumbnail and dimensions arrive from the loader.
    ASSERT_TRUE(QTest::qWaitFor([&] { return files->HasThumbnail(rowOf("photo.png")); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return files->GetItemText(rowOf("photo.png"), 5) == QStringLiteral("48 x 32"); }))
        << qPrintable(files->GetItemText(rowOf("photo.png"), 5));

    // Counting: the parent link is no folder.
    int images = 0, audio = 0, folders = 0, videos = 0;
    bar->CountAllByType(&images, &audio, &folders, &videos);
    EXPECT_EQ(images, 3);
    EXPECT_EQ(audio, 1);
    EXPECT_EQ(folders, 1);
    EXPECT_EQ(videos, 0);

    // ".." lists the parent, unsorted: no header keeps the arrow of the
    // sort before.
    auto arrows = [&] {
        int n = 0;
        for (int c = 0; c < CExplorerListCtrl::kColumnCount; ++c)
            n += files->Header()->model()->headerData(c, Qt::Horizontal, Qt::DecorationRole).isValid() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(arrows(), 1);
    bar->OnItemActivated(rowOf(".."));
    EXPECT_EQ(bar->GetCurrentFolder(), QFileInfo(dir).path());
    EXPECT_EQ(arrows(), 0);
}

// Tab into the thumbnails: the first tile, not yet selected, shows a dotted
// frame where the keyboard is (nothing showed it until an arrow key).
TEST_F(ExploreBarTest, TheKeyboardsTileShowsAFrameWhenTabReachesTheList)
{
    const QString dir = qfutest::freshDir(QStringLiteral("focus"));
    writePhoto(dir + QStringLiteral("/a.png"));
    writePhoto(dir + QStringLiteral("/b.png"));
    bar->NavigateTo(dir);
    files->SetView(CExplorerListCtrl::Thumbnails);
    for (int r : files->GetSelectedRows())
        files->SetItemSelected(r, false);
    QAbstractItemView* view = files->CurrentView();
    page->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page->window()));
    const QRect tile = view->visualRect(view->model()->index(0, 0));
    auto frameInk = [&] {
        const QImage shot = view->viewport()->grab().toImage();
        const QColor ink = view->palette().color(QPalette::WindowText);
        int n = 0;
        for (int x = tile.left() + 4; x < tile.right() - 4; ++x)
            n += QColor(shot.pixel(x, tile.top() + 1)) == ink ? 1 : 0;
        return n;
    };
    EXPECT_EQ(frameInk(), 0);
    page->window()->activateWindow();
    view->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));
    EXPECT_EQ(view->currentIndex().row(), 0);
    EXPECT_TRUE(files->GetSelectedRows().isEmpty());
    EXPECT_GT(frameInk(), 10);
}

TEST_F(ExploreBarTest, FolderRunsAddOnlyImagesAndEscKeepsWhatWasAdded)
{
    const QString dir = qfutest::freshDir(QStringLiteral("Holiday"));
    for (int i = 1; i <= 30; ++i)
        writeBytes(QStringLiteral("%1/p%2.jpg").arg(dir).arg(i), 100);
    ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("x.jpg")));
    writeBytes(dir + QStringLiteral("/x.jpg/inner.jpg"), 100);

    CDVDAlbumImage* album = nullptr;
    EXPECT_TRUE(bar->AddFolderToAlbum(nullptr, dir, album, FALSE, nullptr, QString()));
    ASSERT_TRUE(album);
    EXPECT_EQ(album->GetDVDImageCount(), 30);
    EXPECT_EQ(album->Get_strAlbumName(), QFileInfo(dir).fileName());
    for (int i = 0; i < album->GetDVDImageCount(); ++i)
        EXPECT_FALSE(album->GetDVDImage(i)->Get_strPathName().endsWith(QLatin1String("/x.jpg")));

    // With sub-folders the picture inside x.jpg comes too.
    CDVDAlbumImage* same = album;
    EXPECT_TRUE(bar->AddFolderToAlbum(nullptr, dir + QStringLiteral("/x.jpg/.."), same, TRUE, nullptr, QString()));
    EXPECT_EQ(album->GetDVDImageCount(), 61);

    // The window shows at once here; Esc ends the run keeping what came.
    ExploreBarDlg::SetProgressDelay(0);
    escapeWhenAlbumHolds(1, 5);
    CDVDAlbumImage* cancelled = nullptr;
    EXPECT_FALSE(bar->AddFolderToAlbum(nullptr, dir, cancelled, TRUE, nullptr, QString()));
    ASSERT_TRUE(cancelled);
    EXPECT_GE(cancelled->GetDVDImageCount(), 5);
    EXPECT_LT(cancelled->GetDVDImageCount(), 31);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->windowTitle().contains(QLatin1String("Add Files")));
}

// The "Add Files" window in German: its button is translated, its caption's
// percentage stays within 100 after hundreds of files, and the sentence
// after a long path is not cut off.
TEST_F(ExploreBarTest, TheAddFilesWindowReadsInGermanAndCountsInPercent)
{
    qfutest::LanguageRecordGuard keepLanguage;
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    const QString dir = qfutest::freshDir(QStringLiteral("Ein recht langer Ordnername f\u00fcr viele Fotos aus dem Urlaub"));
    for (int i = 1; i <= 150; ++i)
        writeBytes(QStringLiteral("%1/p%2.jpg").arg(dir).arg(i), 100);
    ExploreBarDlg::SetProgressDelay(0);
    QString caption, button, shown;
    auto* poll = new QTimer;
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        CDVDAlbumImage* album = photoAlbum(0);
        if (!album || album->GetDVDImageCount() < 120)
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !w->windowTitle().startsWith(QStringLiteral("Dateien hinzuf\u00fcgen")))
                continue;
            poll->stop();
            poll->deleteLater();
            caption = w->windowTitle();
            if (auto* b = qfu::findControl<QPushButton>(w, CProgressWindow::IDC_CANCEL))
                button = b->text().trimmed();
            if (auto* l = qfu::findControl<QLabel>(w, CProgressWindow::IDC_TEXT))
                shown = l->fontMetrics().horizontalAdvance(l->text()) <= l->width() ? l->text() : QString();
            QTest::keyClick(w, Qt::Key_Escape);
            return;
        }
    });
    poll->start();
    CDVDAlbumImage* album = nullptr;
    EXPECT_FALSE(bar->AddFolderToAlbum(nullptr, dir, album, FALSE, nullptr, QString()));
    EXPECT_EQ(button, QStringLiteral("Abbrechen"));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\[(\\d+)%\\]$")).match(caption);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(caption);
    EXPECT_LE(m.captured(1).toInt(), 100) << qPrintable(caption);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("wird hinzugef\u00fcgt ..."))) << qPrintable(shown);
}

TEST_F(ExploreBarTest, EachFolderWithPhotosBecomesAnAlbumNamedAfterIt)
{
    const QString base = qfutest::freshDir(QStringLiteral("batch"));
    for (const char* name : {"Spring", "Empty", "Autumn"})
        QDir(base).mkdir(QLatin1String(name));
    writeBytes(base + QStringLiteral("/Spring/a.jpg"), 100);
    writeBytes(base + QStringLiteral("/Spring/b.jpg"), 100);
    writeBytes(base + QStringLiteral("/Empty/readme.txt"), 100);
    writeBytes(base + QStringLiteral("/Autumn/c.png"), 100);
    CDVDAlbumImage* last = nullptr;
    EXPECT_TRUE(bar->AddFoldersAsAlbums(
        nullptr, {base + QStringLiteral("/Spring"), base + QStringLiteral("/Empty"), base + QStringLiteral("/Autumn")},
        last));
    EXPECT_EQ(names(), (QStringList{"Spring", "Autumn"}));
    EXPECT_EQ(photoAlbum(0)->GetDVDImageCount(), 2);
    EXPECT_EQ(photoAlbum(1)->GetDVDImageCount(), 1);
    EXPECT_EQ(last, photoAlbum(1));
    expectListFollowsProject();
}

TEST_F(ExploreBarTest, DraggingThreeFilesOntoTheAlbumListMakesAnAlbum)
{
    const QString dir = qfutest::freshDir(QStringLiteral("Beach"));
    for (const char* name : {"one.png", "two.png", "three.png", "four.png"})
        writePhoto(dir + QLatin1Char('/') + QLatin1String(name));
    bar->NavigateTo(dir);
    bar->OnCommand(ID_FILES_BY_NAME);
    QApplication::processEvents();
    ASSERT_EQ(GetDVDProject()->GetAlbumCount(), 0);

    QAbstractItemView* view = files->CurrentView();
    QWidget* vp = view->viewport();
    auto centreOf = [&](const char* name) {
        return view->visualRect(view->model()->index(rowOf(QLatin1String(name)), 0)).center();
    };
    // Click the first, Ctrl+click two more, then drag from the last one.
    QTest::mouseClick(vp, Qt::LeftButton, {}, centreOf("one.png"));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, centreOf("two.png"));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, centreOf("three.png"));
    ASSERT_EQ(files->GetSelectedRows().size(), 3);
    // The view's begin-drag notice, from the last row pressed.
    const QPoint from = centreOf("three.png");
    bar->OnListBeginDrag(DragStart{from, view->model()->index(rowOf("three.png"), 0)});
    ASSERT_TRUE(bar->GetListDragHelper()->IsDragging());

    // Over the album list and release: the mouse belongs to the bar now.
    QWidget* albums = list->viewport();
    const QPoint target = bar->mapFromGlobal(albums->mapToGlobal(QPoint(20, 20)));
    QMouseEvent over(QEvent::MouseMove, target, bar->mapToGlobal(target), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(bar, &over);
    QMouseEvent release(QEvent::MouseButtonRelease, target, bar->mapToGlobal(target), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(bar, &release);
    EXPECT_FALSE(bar->GetListDragHelper()->IsDragging());

    ASSERT_EQ(GetDVDProject()->GetAlbumCount(), 1);
    CDVDAlbumImage* album = photoAlbum(0);
    ASSERT_TRUE(album);
    EXPECT_EQ(album->Get_strAlbumName(), QFileInfo(dir).fileName()); // the folder "Beach-<n>"
    ASSERT_EQ(album->GetDVDImageCount(), 3);
    QStringList added;
    for (int i = 0; i < 3; ++i)
        added << QFileInfo(album->GetDVDImage(i)->Get_strPathName()).fileName();
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, (QStringList{"one.png", "three.png", "two.png"}));
    expectListFollowsProject();
}

// The list's context menu offers Add to Album only when the selection holds
// something the command adds (pictures, tunes, clips): for folders alone it
// used to be enabled and then add nothing.
TEST_F(ExploreBarTest, AddToAlbumIsOfferedOnlyForRowsItAdds)
{
    const QString dir = qfutest::freshDir(QStringLiteral("Offer"));
    writePhoto(dir + QStringLiteral("/rose.png"));
    writeWav(dir + QStringLiteral("/bird.wav"));
    QDir(dir).mkdir(QStringLiteral("Sub"));
    writePhoto(dir + QStringLiteral("/Sub/inner.png"));
    makeAlbums({"Flowers"});
    select(0);
    bar->NavigateTo(dir);
    bar->OnCommand(ID_FILES_BY_NAME);
    QApplication::processEvents();

    struct Case {
        QStringList rows;
        bool offered;
    };
    const Case cases[] = {
        {{"Sub"}, false},
        {{".."}, false},
        {{"..", "Sub"}, false},
        {{"rose.png"}, true},
        {{"bird.wav"}, true},
        {{"Sub", "rose.png"}, true},
    };
    QAbstractItemView* view = files->CurrentView();
    QWidget* vp = view->viewport();
    auto centreOf = [&](const QString& name) {
        return view->visualRect(view->model()->index(rowOf(name), 0)).center();
    };
    for (const Case& c : cases) {
        const QString label = c.rows.join(QLatin1Char('+'));
        QTest::mouseClick(vp, Qt::LeftButton, {}, centreOf(c.rows.first()));
        for (qsizetype i = 1; i < c.rows.size(); ++i)
            QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, centreOf(c.rows[i]));
        ASSERT_EQ(files->GetSelectedRows().size(), c.rows.size()) << qPrintable(label);

        int state = -1; // -1: no menu, 0: disabled, 1: enabled
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, &state] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll->stop();
            poll->deleteLater();
            if (QAction* a = qfu::findAction(menu, ID_FILES_ADD_TO_ALBUM))
                state = a->isEnabled() ? 1 : 0;
            menu->close();
        });
        poll->start();
        QWidget* top = vp->window();
        QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, vp->mapTo(top, centreOf(c.rows.first())));
        QApplication::processEvents();
        ASSERT_NE(state, -1) << "no menu for " << qPrintable(label);
        EXPECT_EQ(state == 1, c.offered) << qPrintable(label);
        // The right click kept the selection.
        EXPECT_EQ(files->GetSelectedRows().size(), c.rows.size()) << qPrintable(label);
    }
    EXPECT_EQ(photoAlbum(0)->GetDVDImageCount(), 0);
}

// The bar is its editor's explorer pane: Add to Album with nothing selected
// asks the shell for Add Photos; selected rows go into the selected album;
// without the bar the editor asks for Add Photos as well.
TEST_F(ExploreBarTest, AddToAlbumTakesTheSelectedRowsOrAsksForAddPhotos)
{
    ASSERT_EQ(editor->ExplorerPane(), static_cast<IExplorerPane*>(bar));
    const QString dir = qfutest::freshDir(QStringLiteral("Garden"));
    for (const char* name : {"rose.png", "tulip.png"})
        writePhoto(dir + QLatin1Char('/') + QLatin1String(name));
    writeWav(dir + QStringLiteral("/bird.wav"));
    makeAlbums({"Flowers"});
    select(0);
    bar->NavigateTo(dir);
    bar->OnCommand(ID_FILES_BY_NAME);
    QApplication::processEvents();
    EXPECT_EQ(bar->SelectedFolder(), dir);

    editor->AddSelectedExplorerItems(TRUE, TRUE, TRUE);
    EXPECT_EQ(site.commands, QList<UINT>{ID_ADD_PHOTOS});
    EXPECT_EQ(photoAlbum(0)->GetDVDImageCount(), 0);

    QAbstractItemView* view = files->CurrentView();
    auto centreOf = [&](const char* name) {
        return view->visualRect(view->model()->index(rowOf(QLatin1String(name)), 0)).center();
    };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf("tulip.png"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf("bird.wav"));
    EXPECT_EQ(editor->CountSelectedExplorerImages(), 1);
    EXPECT_EQ(editor->SelectedExplorerAudioFiles(), QStringList{dir + QStringLiteral("/bird.wav")});
    editor->AddSelectedExplorerItems(TRUE, FALSE, FALSE);
    ASSERT_EQ(photoAlbum(0)->GetDVDImageCount(), 1);
    EXPECT_EQ(photoAlbum(0)->GetDVDImage(0)->Get_strPathName(), dir + QStringLiteral("/tulip.png"));
    EXPECT_EQ(site.commands.size(), 1);

    // The slot forgets a bar that is gone.
    delete bar;
    bar = nullptr;
    EXPECT_EQ(editor->ExplorerPane(), nullptr);
    EXPECT_EQ(editor->CountSelectedExplorerImages(), 0);
    editor->AddAllExplorerItems();
    EXPECT_EQ(site.commands, (QList<UINT>{ID_ADD_PHOTOS, ID_ADD_PHOTOS}));
}

TEST_F(ExploreBarTest, DoubleClickingAnAudioFileMakesItTheActiveAlbumsMusic)
{
    const QString dir = qfutest::freshDir(QStringLiteral("music"));
    writeWav(dir + QStringLiteral("/tune.wav"));
    makeAlbums({"Trip"});
    select(0);
    bar->NavigateTo(dir);
    bar->OnCommand(ID_FILES_DETAILS);
    QApplication::processEvents();
    QAbstractItemView* view = files->CurrentView();
    const QRect r = view->visualRect(view->model()->index(rowOf("tune.wav"), 0));
    CDVDAlbumImage* album = photoAlbum(0);
    const int before = album->GetBackgroundMusicCount(); // a new album's default music
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(album->GetBackgroundMusicCount(), before + 1);
    EXPECT_EQ(album->GetBackgroundMusic(before)->strPathName, dir + QStringLiteral("/tune.wav"));

    // A double-click on a folder opens it in list and tree.
    QDir(dir).mkdir(QStringLiteral("inner"));
    bar->ListFolder(dir);
    bar->OnItemActivated(rowOf("inner"));
    EXPECT_EQ(bar->GetCurrentFolder(), dir + QStringLiteral("/inner"));
    EXPECT_EQ(tree->GetSelectedPath(), dir + QStringLiteral("/inner"));
}

// A photo double-clicked in the bar gets its thumbnail in the photo list (and
// so in the timeline) at once, and leaves the album's picture alone: it is
// still the first slide, as after Add Photos.
TEST_F(ExploreBarTest, ADoubleClickedPhotoGetsItsThumbnailAndLeavesTheAlbumPicture)
{
    const QString dir = qfutest::freshDir(QStringLiteral("Beach"));
    writePhoto(dir + QStringLiteral("/first.png"), Qt::red);
    writePhoto(dir + QStringLiteral("/second.png"), Qt::blue);
    makeAlbums({"Beach"});
    select(0);
    CDVDAlbumImage* album = photoAlbum(0);
    editor->Media().AddPhotoFile(album, dir + QStringLiteral("/first.png"), nullptr, QString());
    editor->Media().RefreshAfterAdd(album, nullptr, TRUE);
    ASSERT_EQ(album->GetDVDImageCount(), 1);

    bar->NavigateTo(dir);
    bar->OnCommand(ID_FILES_DETAILS);
    QApplication::processEvents();
    QAbstractItemView* view = files->CurrentView();
    const QRect r = view->visualRect(view->model()->index(rowOf("second.png"), 0));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(album->GetDVDImageCount(), 2);
    CDVDImage* added = album->GetDVDImage(1);
    EXPECT_EQ(added->Get_strPathName(), dir + QStringLiteral("/second.png"));

    QDeadlineTimer patience(20000);
    while (!added->GetThumbnail() && !patience.hasExpired())
        QTest::qWait(10);
    ASSERT_NE(added->GetThumbnail(), nullptr);
    EXPECT_EQ(added->Get_nWidth(), 48);
    EXPECT_EQ(album->Get_pAlbumImage(), nullptr);
    EXPECT_EQ(ShownAlbumImage(*album), album->GetDVDImage(0));
}

// The folder tree's width follows its splitter: it starts at the saved width
// and keeps what the splitter gave it; a width below the minimum (moved
// there other than through the bar) is not remembered.
TEST_F(ExploreBarTest, TheFolderTreeKeepsTheWidthItsSplitterGaveIt)
{
    constexpr int minimum = ExploreBarDlg::kMinTreeWidth;
    EXPECT_EQ(tree->width(), minimum);
    LAYOUTNOTIFY n;
    n.id = ExploreBarDlg::IDC_SPLITTER;
    n.code = LAYOUT_SPLITTER_MOVED;
    const auto moveBy = [&](int dx) {
        n.move.dx = dx;
        n.move.dy = 0;
        SendMessage(bar, RegisterLayoutMessage(), ExploreBarDlg::IDC_SPLITTER, LPARAM(&n));
    };
    const auto relayout = [&] {
        bar->resize(bar->width() + 10, bar->height());
        QApplication::processEvents();
    };
    // The tree has reached its saved width once a layout finds it there.
    relayout();
    EXPECT_EQ(tree->width(), minimum);
    moveBy(60);
    EXPECT_EQ(tree->width(), minimum + 60);
    relayout();
    EXPECT_EQ(tree->width(), minimum + 60);

    moveBy(-100);
    EXPECT_EQ(tree->width(), minimum - 40);
    relayout();
    EXPECT_EQ(tree->width(), minimum + 60);
}

// A press on a row and a move of the held button beyond the drag distance
// start the explore bar's drag in every view (the test above hands the bar
// the view's notice itself; QListView turned dragging off with its static
// movement and at every change of view mode, so no drag ever started).
TEST_F(ExploreBarTest, PressingARowAndMovingTheHeldButtonStartsTheDragInEveryView)
{
    const QString dir = qfutest::freshDir(QStringLiteral("Pressed"));
    for (const char* name : {"one.png", "two.png"})
        writePhoto(dir + QLatin1Char('/') + QLatin1String(name));
    bar->NavigateTo(dir);
    QApplication::processEvents();
    CExplorerListCtrl* files = bar->GetList();
    for (auto mode : {CExplorerListCtrl::Thumbnails, CExplorerListCtrl::LargeIcons, CExplorerListCtrl::List,
                      CExplorerListCtrl::Details, CExplorerListCtrl::Thumbnails}) {
        files->SetView(mode);
        QApplication::processEvents();
        QAbstractItemView* view = files->CurrentView();
        QWidget* vp = view->viewport();
        int row = -1;
        for (int r = 0; r < view->model()->rowCount() && row < 0; ++r)
            if (view->model()->index(r, 0).data().toString() == QLatin1String("two.png"))
                row = r;
        ASSERT_GE(row, 0);
        const QPoint from = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mousePress(vp, Qt::LeftButton, {}, from);
        // Moves go to the view until the drag begins; from then on the
        // bar holds the mouse.
        for (int step = 1; step <= 6 && !bar->GetListDragHelper()->IsDragging(); ++step) {
            const QPoint at = from + QPoint(0, 8 * step);
            QMouseEvent move(QEvent::MouseMove, at, vp->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(vp, &move);
        }
        EXPECT_TRUE(bar->GetListDragHelper()->IsDragging()) << int(mode);
        EXPECT_EQ(files->GetSelectedRows().size(), 1) << int(mode);
        // Released where it began: nothing is added, the drag ends.
        const QPoint back = bar->mapFromGlobal(vp->mapToGlobal(from));
        QMouseEvent release(QEvent::MouseButtonRelease, back, bar->mapToGlobal(back), Qt::LeftButton, Qt::NoButton,
                            {});
        QApplication::sendEvent(bar, &release);
        EXPECT_FALSE(bar->GetListDragHelper()->IsDragging()) << int(mode);
    }
    EXPECT_EQ(GetDVDProject()->GetAlbumCount(), 0);
}

} // namespace
