// The album list and the life of an album: creating, naming, deleting,
// reordering and copying by drag, opening a project into the list with each
// album's picture; the albums' detail views in the program's language.

#include "app/core/CommandIds.h"
#include "album/editor/AlbumDialogs.h"
#include "album/editor/AlbumPictureLoader.h"
#include "album/dragdrop/DragHelper.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/photos/PhotoListCtrl.h"
#include "album/sheets/AlbumPropSheet.h"
#include "album/sheets/VideoAlbumSheet.h"
#include "album/video/VideoAlbumListPage.h"
#include "album/media/AlbumMediaAdder.h"
#include "app/core/ViewSite.h"
#include "app/lang/LangText.h"
#include "app/lang/LanguageMenu.h"
#include "app/lang/StringIds.h"
#include "controls/tabstrip/TabStrip.h"
#include "platform/messages/MessageIds.h"
#include "album/OrganiseFixture.h"
#include "support/LanguageRecordGuard.h"
#include "support/TestEnv.h"
#include "platform/ui/ControlIds.h"
#include "datamodel/AlbumPicture.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDImage.h"
#include "platform/ui/TitleFit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using albumtest::OrganiseFixture;
using albumtest::onNextModal;

namespace {

// Types a name into the Album Name dialog and presses OK.
void nameNextAlbum(const QString& name)
{
    onNextModal([name](QWidget* dlg) {
        qfu::findControl<QLineEdit>(dlg, CAlbumNameDlg::IDC_NAME)->setText(name);
        static_cast<QDialog*>(dlg)->accept();
    });
}

void answerDelete(int button)
{
    onNextModal([button](QWidget* dlg) { qfu::findControl<QPushButton>(dlg, button)->click(); });
}

// A project file with albums of these names.
QString saveProject(const QStringList& albumNames)
{
    CDVDProject project;
    for (const QString& n : albumNames) {
        CDVDAlbumImage* a = project.AllocImageAlbum(nullptr);
        a->Set_strAlbumName(n);
        project.AddAlbum(a);
    }
    const QString path = qfutest::freshDir() + QStringLiteral("/three.wmq");
    EXPECT_TRUE(project.SaveToFile(path));
    return path;
}

// Right-clicks the list and picks Details from its menu.
void showDetails(CPhotoListCtrl* list)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll->stop();
        poll->deleteLater();
        for (QAction* a : menu->actions())
            if (qfu::commandId(a) == ID_PHOTO_DETAILS)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        menu->close();
    });
    poll->start();
    QWidget* view = list->CurrentView()->viewport();
    QWidget* top = view->window();
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, view->mapTo(top, QPoint(view->width() - 8, view->height() - 8)));
    QApplication::processEvents();
    ASSERT_EQ(list->CurrentView(), list->ReportView()) << "Details not chosen";
}

QString headings(const CPhotoListCtrl* list)
{
    QStringList texts;
    const QHeaderView* header = list->Header();
    for (int c = 0; c < header->count(); ++c)
        texts << header->model()->headerData(c, Qt::Horizontal).toString();
    return texts.join(QLatin1Char('|'));
}

} // namespace

TEST_F(OrganiseFixture, NewAlbumGoesToTheSelectionFromTheMainMenuAndToTheEndOtherwise)
{
    makeAlbums({"A", "B", "C"});
    expectListFollowsProject();
    select(2);
    ASSERT_EQ(editor->GetActiveAlbumIndex(), 2);

    nameNextAlbum(QStringLiteral("D"));
    editor->NewAlbum(); // the main menu's New Album
    EXPECT_EQ(names(), (QStringList{"A", "B", "D", "C"}));
    EXPECT_EQ(list->GetCurSel(), 2);
    expectListFollowsProject();

    nameNextAlbum(QStringLiteral("E"));
    editor->OnCommand(ID_ALBUM_NEW); // the album list's menu
    EXPECT_EQ(names(), (QStringList{"A", "B", "D", "C", "E"}));
    expectListFollowsProject();

    select(0);
    nameNextAlbum(QStringLiteral("F"));
    SendMessage(editor, WM_ALBUM_BUTTON_CLICK, 0, 0); // the button bar's New Album
    EXPECT_EQ(names().last(), QStringLiteral("F"));
    expectListFollowsProject();

    select(1);
    CDVDAlbumMovie* video = editor->CreateVideoAlbum(QString());
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(names().last(), QStringLiteral("My Video Clips"));
    EXPECT_EQ(editor->GetSelectedVideoAlbum(), video);
    EXPECT_TRUE(editor->GetVideoSheet()->isVisible());
    EXPECT_FALSE(editor->GetPhotoSheet()->isVisible());
    EXPECT_EQ(editor->GetVideoSheet()->GetAlbum(), video);
    expectListFollowsProject();
}

TEST_F(OrganiseFixture, AnEmptyNameGivesMyPhotoAlbumAndCancelGivesNothing)
{
    nameNextAlbum(QString());
    editor->NewAlbum();
    EXPECT_EQ(names(), QStringList{QStringLiteral("My Photo Album")});
    onNextModal([](QWidget* dlg) { static_cast<QDialog*>(dlg)->reject(); });
    editor->OnNewAlbumCommand();
    EXPECT_EQ(names().size(), 1);
    EXPECT_EQ(editor->CreatePhotoAlbum(QString())->Get_strAlbumName(), QStringLiteral("My Photo Album"));
}

// The name given to an album whose name was typed away reads in the
// program's language, as the video album's "My Video Clips" does.
TEST_F(OrganiseFixture, AnEmptyNameGivesTheDefaultNameInTheProgramsLanguage)
{
    qfutest::LanguageRecordGuard guard;
    GetLanguageSettings().SetLanguageAuto(0);
    const struct {
        const char* file;
        const char* name;
    } languages[] = {{"lang_deu.ini", "Mein Fotoalbum"}, {"lang_eng.ini", "My Photo Album"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.file);
        GetLanguageSettings().SetLangIniFile(QString::fromLatin1(l.file));
        onNextModal([](QWidget* dlg) {
            auto* edit = qfu::findControl<QLineEdit>(dlg, CAlbumNameDlg::IDC_NAME);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        editor->NewAlbum();
        ASSERT_NE(editor->GetSelectedAlbum(), nullptr);
        EXPECT_EQ(editor->GetSelectedAlbum()->Get_strAlbumName().toStdString(), l.name);
    }
}

TEST_F(OrganiseFixture, DeletingWithoutASelectionOrAlbumsOnlyExplains)
{
    editor->DeleteSelectedAlbum();
    makeAlbums({"A"});
    list->SetCurSel(-1);
    editor->DeleteAlbum();
    const auto boxes = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].text, LoadLangString(147));
    EXPECT_EQ(boxes[0].text, QStringLiteral("There is no album to be removed."));
    EXPECT_EQ(boxes[1].text, QStringLiteral("Please select an album to be removed."));
    EXPECT_EQ(names(), QStringList{QStringLiteral("A")});
}

TEST_F(OrganiseFixture, DeletingTheLastSelectsTheNewLastAndNoKeepsIt)
{
    makeAlbums({"A", "B", "C"});
    select(2);
    // The question is the dialog's title: the dialog is wide enough for it.
    int width = 0, titleWidth = 0;
    onNextModal([&](QWidget* dlg) {
        width = dlg->width();
        titleWidth = qfu::TitleBarWidth(dlg->windowTitle(), dlg->font());
        qfu::findControl<QPushButton>(dlg, CDeleteAlbumDlg::IDC_NO)->click();
    });
    editor->DeleteSelectedAlbum();
    EXPECT_EQ(names().size(), 3);
    EXPECT_GE(width, titleWidth);
    EXPECT_GT(titleWidth, 200);

    answerDelete(CDeleteAlbumDlg::IDC_YES);
    editor->DeleteSelectedAlbum();
    EXPECT_EQ(names(), (QStringList{"A", "B"}));
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(editor->GetActiveAlbumIndex(), 1);
    expectListFollowsProject();

    select(0);
    answerDelete(CDeleteAlbumDlg::IDC_YES);
    editor->DeleteSelectedAlbum();
    EXPECT_EQ(names(), QStringList{QStringLiteral("B")});
    EXPECT_EQ(list->GetCurSel(), 0);

    answerDelete(CDeleteAlbumDlg::IDC_YES);
    editor->DeleteSelectedAlbum();
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(GetDVDProject()->GetAlbumCount(), 0);
    EXPECT_TRUE(editor->GetPhotoSheet()->isVisible());
    EXPECT_EQ(editor->GetVideoTabStrip()->GetCurSel(), 0);
}

namespace {

// Drags row `from` to row `to` with the mouse as the editor gets it.
void drag(AlbumEditorDlg* editor, CMyListBoxA* list, int from, int to, UINT flags)
{
    const QPoint start = list->GetItemRect(from).center();
    list->SetCurSel(from); // the press selects the row first
    editor->OnAlbumListLButtonDown(flags | MK_LBUTTON, list->viewport()->mapToGlobal(start));
    ASSERT_TRUE(editor->GetDragHelper()->IsDragging());
    const QPoint end = editor->mapFromGlobal(list->viewport()->mapToGlobal(list->GetItemRect(to).center()));
    editor->OnDragMouseMove(flags | MK_LBUTTON, end);
    editor->OnDragLButtonUp(flags, end);
    EXPECT_FALSE(editor->GetDragHelper()->IsDragging());
}

} // namespace

TEST_F(OrganiseFixture, DraggingAnAlbumPutsItJustBeforeTheOneItWasDroppedOn)
{
    makeAlbums({"A", "B", "C", "D"});
    CDVDAlbumBase* d = list->GetItemDataPtr(3);
    drag(editor, list, 3, 1, 0);
    EXPECT_EQ(names(), (QStringList{"A", "D", "B", "C"}));
    EXPECT_EQ(editor->GetSelectedAlbum(), d);
    expectListFollowsProject();
    for (CDVDAlbumBase* a : list->Albums())
        EXPECT_FALSE(a->Get_bDropHighlight());

    drag(editor, list, 0, 3, 0);
    EXPECT_EQ(names(), (QStringList{"D", "B", "A", "C"}));
    expectListFollowsProject();
}

TEST_F(OrganiseFixture, DroppingOnItselfChangesNothingUnlessCtrlMakesACopy)
{
    makeAlbums({"A", "B", "C"});
    CDVDAlbumBase* b = list->GetItemDataPtr(1);
    drag(editor, list, 1, 1, 0);
    EXPECT_EQ(names(), (QStringList{"A", "B", "C"}));

    drag(editor, list, 1, 1, MK_CONTROL);
    EXPECT_EQ(names(), (QStringList{"A", "B", "B", "C"}));
    EXPECT_NE(list->GetItemDataPtr(1), b);
    EXPECT_EQ(list->GetItemDataPtr(2), b);
    EXPECT_EQ(list->GetCurSel(), 1);
    expectListFollowsProject();
}

TEST_F(OrganiseFixture, OpeningAProjectListsItsAlbumsWithTheFirstSelected)
{
    makeAlbums({"old"});
    const QString path = saveProject({"One", "Two", "Three"});
    int error = -1;
    CStringArray missing;
    ASSERT_TRUE(editor->OpenProject(path, error, missing));
    EXPECT_EQ(names(), (QStringList{"One", "Two", "Three"}));
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(editor->GetActiveAlbumIndex(), 0);
    EXPECT_EQ(editor->View().Document().Path(), path);
    EXPECT_TRUE(missing.isEmpty());
    expectListFollowsProject();

    // A file that is no project leaves an empty list.
    const QString bad = qfutest::freshDir() + QStringLiteral("/bad.wmq");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a project");
    f.close();
    EXPECT_FALSE(editor->OpenProject(bad, error, missing));
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_NE(error, 0);
}

// A project without albums shows the photo pages (and their "click Add"
// hint), whatever kind of album was shown before: New, a failed open and an
// opened project of no albums each left a video album's pages up.
TEST_F(OrganiseFixture, AProjectWithoutAlbumsShowsThePhotoPages)
{
    const QString empty = saveProject({});
    const QString bad = qfutest::freshDir() + QStringLiteral("/bad.wmq");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a project");
    f.close();
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"New", [this] { editor->NewProject(); }},
        {"failed open", [&] {
             int error = 0;
             CStringArray missing;
             EXPECT_FALSE(editor->OpenProject(bad, error, missing));
         }},
        {"empty project", [&] {
             int error = 0;
             CStringArray missing;
             EXPECT_TRUE(editor->OpenProject(empty, error, missing));
         }},
    };
    for (const auto& [name, road] : roads) {
        SCOPED_TRACE(name);
        ASSERT_NE(editor->CreateVideoAlbum(QString()), nullptr);
        ASSERT_TRUE(editor->GetVideoTabStrip()->isVisible());
        road();
        EXPECT_EQ(list->GetCount(), 0);
        EXPECT_TRUE(editor->GetPhotoTabStrip()->isVisible());
        EXPECT_FALSE(editor->GetVideoTabStrip()->isVisible());
        EXPECT_TRUE(editor->GetPhotoSheet()->isVisible());
        EXPECT_FALSE(editor->GetVideoSheet()->isVisible());
    }
}

// The photo list makes thumbnails for the album it shows only; every other
// album of an opened project showed the tile's placeholder until visited.
TEST_F(OrganiseFixture, OpeningAProjectShowsEveryAlbumsPicture)
{
    const QString dir = qfutest::freshDir();
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
    CDVDProject project;
    for (int i = 0; i < 4; ++i) {
        CDVDAlbumImage* a = project.AllocImageAlbum(nullptr);
        a->Set_strAlbumName(QStringLiteral("Album %1").arg(i + 1));
        const QString photo = dir + QStringLiteral("/photo%1.jpg").arg(i + 1);
        if (i < 3) {
            QImage picture(320, 240, QImage::Format_RGB32);
            picture.fill(colours[i]);
            ASSERT_TRUE(picture.save(photo, "JPEG", 95));
        } else {
            // The last album's photo went bad after it was added.
            QFile bad(photo);
            ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
            bad.write("not a picture");
        }
        a->AddDVDImage(new CDVDImage(a, photo));
        project.AddAlbum(a);
    }
    // And a video album, whose clip's picture a project file does not keep.
    const QString clip = dir + QStringLiteral("/clip.mp4");
    ASSERT_EQ(qfutest::runTool(QStringLiteral("ffmpeg"),
                               {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=yellow:size=160x120:rate=25", "-t",
                                "2", clip}),
              0);
    CDVDAlbumMovie* video = project.AllocMovieAlbum(nullptr);
    ASSERT_NE(video->InsertVideoFile(clip, clip, nullptr), nullptr);
    project.AddAlbum(video);
    const QString path = dir + QStringLiteral("/five.wmq");
    ASSERT_TRUE(project.SaveToFile(path));

    int error = 0;
    CStringArray missing;
    ASSERT_TRUE(editor->OpenProject(path, error, missing));
    ASSERT_EQ(list->GetCount(), 5);
    EXPECT_EQ(list->GetCurSel(), 0);
    auto shown = [&](int row) { return ShownAlbumImage(*static_cast<CDVDAlbumImage*>(list->GetItemDataPtr(row))); };
    for (int row = 0; row < 3; ++row)
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(row)->GetThumbnail() != nullptr; }, 10000)) << "row " << row;
    auto* opened = static_cast<CDVDAlbumMovie*>(list->GetItemDataPtr(4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened->Get_pVideoItemData(0)->thumbnail.isNull(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->Pictures().PendingCount() == 0; }));
    EXPECT_EQ(list->GetCurSel(), 0) << "no album was visited for its picture";

    // Each row shows its own picture where the placeholder was.
    const QImage drawn = list->viewport()->grab().toImage();
    const QList<QPair<int, QColor>> rows{{0, colours[0]}, {1, colours[1]}, {2, colours[2]}, {4, QColor(Qt::yellow)}};
    for (const auto& [row, colour] : rows) {
        const QRect r = list->GetItemRect(row);
        const QColor at = drawn.pixelColor(r.left() + 53, r.top() + 35);
        EXPECT_LT(std::abs(at.red() - colour.red()) + std::abs(at.green() - colour.green())
                      + std::abs(at.blue() - colour.blue()),
                  40)
            << "row " << row << " " << qPrintable(at.name());
    }
    // The bad photo keeps the placeholder and is not asked for at every paint.
    EXPECT_EQ(shown(3)->GetThumbnail(), nullptr);
    list->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(list->Pictures().PendingCount(), 0);
}

TEST_F(OrganiseFixture, OpeningTellsEveryWindowOfTheMainWindowFirst)
{
    // A running menu preview lives in another view: it must hear of the open.
    struct Recorder : CMessageReceiver<QWidget> {
        int heard = 0;
        explicit Recorder(QWidget* parent)
            : CMessageReceiver<QWidget>(parent)
        {
            MapMessage(WM_BEFORE_PROJECT_OPEN, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
                ++heard;
                return 0;
            });
        }
    };
    QWidget main;
    QWidget menuView(&main);
    auto* preview = new Recorder(&menuView);
    site.mainWindow = &main;
    int error = 0;
    CStringArray missing;
    editor->OpenProject(saveProject({"X"}), error, missing);
    EXPECT_EQ(preview->heard, 1);
    editor->NewProject();
    EXPECT_EQ(preview->heard, 2);
    site.mainWindow = nullptr;
}

TEST_F(OrganiseFixture, TabsChooseThePageAndSelectingTheActiveAlbumDoesNothing)
{
    makeAlbums({"A", "B"});
    editor->SelectAlbumTab(5);
    EXPECT_EQ(editor->GetPhotoTabStrip()->GetCurSel(), 1);
    EXPECT_EQ(editor->GetPhotoSheet()->GetCurrentPage(), 1);
    select(0);
    EXPECT_EQ(editor->GetPhotoSheet()->GetOptionsPage()->GetAlbum(), list->GetItemDataPtr(0));
    // The same entry again: the options page keeps what it has.
    editor->GetPhotoSheet()->GetOptionsPage()->SetAlbum(nullptr);
    select(0);
    EXPECT_EQ(editor->GetPhotoSheet()->GetOptionsPage()->GetAlbum(), nullptr);
    editor->GetVideoSheet()->SelectPage(3);
    EXPECT_EQ(editor->GetVideoSheet()->GetCurrentPage(), 1);
}

TEST_F(OrganiseFixture, AMouseDragOnTheListReordersIt)
{
    makeAlbums({"A", "B", "C"});
    // Through the window, as the window system delivers the mouse, so that
    // the editor's hold on the mouse during the drag applies.
    QWindow* window = page->windowHandle();
    ASSERT_NE(window, nullptr);
    auto at = [&](int row) { return page->mapFromGlobal(list->viewport()->mapToGlobal(list->GetItemRect(row).center())); };
    QTest::mousePress(window, Qt::LeftButton, {}, at(0));
    QApplication::processEvents();
    ASSERT_TRUE(editor->GetDragHelper()->IsDragging());
    QTest::mouseMove(window, at(2));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(2));
    QApplication::processEvents();
    EXPECT_FALSE(editor->GetDragHelper()->IsDragging());
    EXPECT_EQ(names(), (QStringList{"B", "A", "C"}));
    expectListFollowsProject();
}

// An album the media import makes for itself (a blank slide or music in a
// project without albums, photos dropped below the last album) is named
// after the explorer's folder, or "My Slideshow" (string 154) without one.
TEST_F(OrganiseFixture, AnAlbumMadeForABlankSlideOrMusicIsNamedAfterTheExplorerFolderOrMySlideshow)
{
    // The explore bar starts in the home folder.
    const QString home = QFileInfo(QDir::homePath()).fileName();
    ASSERT_FALSE(home.isEmpty());
    ASSERT_EQ(GetDVDProject()->GetAlbumCount(), 0);
    ASSERT_TRUE(editor->Media().AddBlankImage(QString(), 0));
    EXPECT_EQ(names(), QStringList{home});
    EXPECT_EQ(editor->NewAlbumName(), home);
    // The root folder has no name of its own.
    page->GetExploreBar()->NavigateTo(QStringLiteral("/"));
    EXPECT_EQ(editor->NewAlbumName(), LoadLangString(IDS_DEFAULT_SLIDESHOW_NAME));
    EXPECT_EQ(editor->NewAlbumName(), QStringLiteral("My Slideshow"));
}

// The detail views' column headings are those of the program's language: on
// a first start the system's language comes after the pages are built, and
// the language menu changes it later, both through the language message.
TEST_F(OrganiseFixture, TheDetailColumnsOfPhotosAndClipsReadInTheProgramsLanguage)
{
    qfutest::LanguageRecordGuard guard;
    CLanguageSettings& language = GetLanguageSettings();
    language.SetLanguageAuto(0);
    makeAlbums({"Photos"});
    select(0);
    CPhotoListCtrl* photos = editor->GetPhotoSheet()->GetPhotoPage()->GetList();
    showDetails(photos);
    CDVDAlbumMovie* movie = editor->CreateVideoAlbum(QStringLiteral("Clips"));
    editor->SelectAlbumObject(movie);
    QApplication::processEvents();
    CPhotoListCtrl* clips = editor->GetVideoSheet()->GetListPage()->GetList();
    showDetails(clips);

    const struct {
        const char* file;
        const char* photos;
        const char* clips;
    } languages[] = {
        {"lang_deu.ini", "#|Name|Größe|Foto-/Dateidatum|Abmessungen|Pfad", "#|Name|Größe|Dauer|Abmessungen|Pfad"},
        {"lang_eng.ini", "#|Name|Size|Photo/File Date|Dimensions|Path", "#|Name|Size|Duration|Dimensions|Path"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.file);
        language.SetLangIniFile(QString::fromLatin1(l.file));
        NotifyLanguageChanged(page.get());
        EXPECT_EQ(headings(clips).toStdString(), l.clips);
        EXPECT_EQ(headings(photos).toStdString(), l.photos);
    }
}

// The Album Properties dialog's row labels have no control ids for the
// dialog's translation: in German they read through the dictionary.
TEST(AlbumPropertiesDialog, ItsRowLabelsReadInGerman)
{
    qfutest::LanguageRecordGuard guard;
    GetLanguageSettings().SetLanguageAuto(0);
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    CAlbumPropertiesDlg dlg(nullptr);
    dlg.OnInitDialog();
    QStringList labels;
    for (const QLabel* label : dlg.findChildren<QLabel*>())
        labels << label->text();
    for (const char* german : {"Albumname:", "Untertitelschrift:", "Zeichensatz:", "Schriftgröße:"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(german))) << german << " in " << labels.join('|').toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("Album name:")));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Albumeigenschaften"));
}
