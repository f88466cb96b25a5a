// The main window's project commands: the save decision, failed saves and
// opens, Ctrl+S and File > Save through the shown window, the title, opening
// from the command line and from a second start, the recent files, the quiet
// save and the file progress window.

#include "app/core/CommandIds.h"
#include "album/editor/AlbumEditorDlg.h"
#include "album/editor/MyListBoxA.h"
#include "album/organise/PageEditorNew.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/photos/PhotoListCtrl.h"
#include "album/sheets/AlbumPropSheet.h"
#include "app/dialogs/ReportDialogs.h"
#include "app/core/Globals.h"
#include "app/core/ProjectDocument.h"
#include "app/core/TickMark.h"
#include "shell/mainframe/MainFrameDlg.h"
#include "shell/mainframe/MainFrameInput.h"
#include "authoring/ui/menu/PageMenu.h"
#include "burning/view/BurnPage.h"
#include "burning/view/PageBurn.h"
#include "burning/view/options/BurnOptionTV.h"
#include "datamodel/DVDImage.h"
#include "shell/mainframe/MainMenuResource.h"
#include "app/settings/ARRegistry.h"
#include "app/settings/AppSettings.h"
#include "app/settings/LanguageSettings.h"
#include "shell/startup/MainApp.h"
#include "shell/startup/RecentFileList.h"
#include "controls/menu/QZMenu.h"
#include "controls/statusbar/MPCStatusBar.h"
#include "controls/progress/ProgressWindow.h"
#include "datamodel/DVDProject.h"
#include "support/LanguageRecordGuard.h"
#include "support/ModalWatch.h"
#include "support/TestEnv.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QDialog>
#include <QDir>
#include <QTabBar>
#include <QTest>
#include <QMenuBar>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

namespace {

using Kind = qfu::CScriptedPrompts::Kind;

struct ProjectFixture : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    CMainApp app;
    std::unique_ptr<CMainFrameDlg> w;
    AlbumEditorDlg* editor = nullptr;

    void SetUp() override
    {
        GetDVDProject()->NewProject();
        CAppSettings::ResetAll();
        app.LoadStdProfileSettings(12);
        GetAppSettings()->m_window.m_bMaximized = 0;
        GetAppSettings()->m_window.m_nWidth = 1000;
        GetAppSettings()->m_window.m_nHeight = 700;
        w = std::make_unique<CMainFrameDlg>();
        ASSERT_TRUE(w->OnInitDialog());
        QApplication::processEvents();
        editor = w->GetOrganiseView()->GetAlbumEditor();
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override
    {
        w.reset();
        GetDVDProject()->NewProject();
    }

    // A photo album with one real photo: the project then counts as holding images.
    CDVDAlbumImage* addAlbumWithPhoto(const QString& name)
    {
        const QString dir = qfutest::freshDir(QStringLiteral("photos"));
        QImage img(32, 24, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        const QString photo = dir + QStringLiteral("/p.jpg");
        img.save(photo);
        editor->SetActiveAlbumIndex(-1);
        CDVDAlbumImage* album = editor->CreatePhotoAlbum(name);
        album->AddDVDImage(new CDVDImage(album, photo));
        return album;
    }
    QStringList boxTexts() const
    {
        QStringList t;
        for (const auto& c : prompts.callsOf(Kind::MessageBox))
            t << c.text;
        return t;
    }
};

QString saveThreeAlbums(const QString& name = QStringLiteral("three.wmq"))
{
    CDVDProject project;
    for (const char* n : {"One", "Two", "Three"}) {
        CDVDAlbumImage* a = project.AllocImageAlbum(nullptr);
        a->Set_strAlbumName(QString::fromLatin1(n));
        project.AddAlbum(a);
    }
    const QString path = qfutest::freshDir() + QLatin1Char('/') + name;
    EXPECT_TRUE(project.SaveToFile(path));
    return path;
}

TEST_F(ProjectFixture, SaveDecisions)
{
    const QString dir = qfutest::freshDir();
    // A project without images or clips is never offered for saving.
    editor->CreatePhotoAlbum(QStringLiteral("empty"));
    ASSERT_TRUE(GetDVDProject()->Get_bDirty());
    EXPECT_EQ(w->SaveProject(TRUE, TRUE, TRUE), IDYES);
    EXPECT_TRUE(prompts.calls().isEmpty());

    // Modified with a photo: asked; Cancel stays, No goes on without saving.
    addAlbumWithPhoto(QStringLiteral("A"));
    prompts.answerMessageBox(IDCANCEL);
    EXPECT_EQ(w->SaveProject(TRUE, TRUE, TRUE), IDCANCEL);
    ASSERT_EQ(boxTexts(), QStringList{QStringLiteral("Project file has already been modified, do you want to save it?")});
    prompts.answerMessageBox(IDNO);
    EXPECT_EQ(w->SaveProject(TRUE, TRUE, TRUE), IDNO);
    EXPECT_TRUE(prompts.callsOf(Kind::SaveFile).isEmpty());

    // Yes without a path asks where; the answer becomes the project path.
    const QString path = dir + QStringLiteral("/My Show.v2.wmq");
    prompts.answerMessageBox(IDYES);
    prompts.answerSaveFile(path);
    EXPECT_EQ(w->SaveProject(TRUE, TRUE, TRUE), IDYES);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(w->Document().Path(), path);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("My Show.v2 - Glennary Vivoduvevevo"));
    EXPECT_EQ((*app.GetRecentFileList())[0], path);
    const auto save = prompts.callsOf(Kind::SaveFile);
    ASSERT_EQ(save.size(), 1);
    EXPECT_EQ(save[0].fileRequest.defaultSuffix, QStringLiteral("wmq"));

    // Unmodified with a path: nothing is asked, nothing written.
    GetDVDProject()->ClearAllDirty();
    prompts.clear();
    EXPECT_EQ(w->SaveProject(TRUE, TRUE, TRUE), IDYES);
    EXPECT_TRUE(prompts.calls().isEmpty());
}

TEST_F(ProjectFixture, ATerminationRequestClosesWithoutAskingAndKeepsUnsavedChanges)
{
    // A saved project with a change since: its own file stays as it was.
    addAlbumWithPhoto(QStringLiteral("A"));
    const QString own = qfutest::freshDir(QStringLiteral("own")) + QStringLiteral("/mine.wmq");
    ASSERT_TRUE(GetDVDProject()->SaveToFile(own));
    w->Document().SetPath(own);
    GetDVDProject()->ClearAllDirty();
    QFile before(own);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray saved = before.readAll();
    before.close();
    addAlbumWithPhoto(QStringLiteral("B"));
    ASSERT_TRUE(GetDVDProject()->Get_bDirty());

    prompts.clear();
    w->show();
    w->CloseOnTerminationRequest();
    EXPECT_TRUE(prompts.calls().isEmpty()) << "nothing is asked";
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    const QString kept = w->Document().TempPath();
    ASSERT_FALSE(kept.isEmpty());
    CDVDProject reread;
    int error = 0;
    CStringArray missing;
    ASSERT_TRUE(reread.OpenFromFile(kept, error, missing, 0, 0));
    EXPECT_EQ(reread.GetAlbumCount(), 2) << "the change is in the temporary project file";
    ASSERT_GE(app.GetRecentFileList()->GetSize(), 1);
    EXPECT_EQ((*app.GetRecentFileList())[0], kept) << "the next start offers it in the recent files";
    QFile after(own);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), saved) << "the user's own file is not written";
}

TEST_F(ProjectFixture, AProjectOnlyTheQuietSaveStoredIsOfferedAtExit)
{
    addAlbumWithPhoto(QStringLiteral("A"));
    EXPECT_EQ(w->SaveProjectQuiet(), 1);
    ASSERT_FALSE(w->Document().TempPath().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(w->Document().TempPath()));
    EXPECT_TRUE(w->Document().Path().isEmpty());
    GetDVDProject()->ClearAllDirty();

    prompts.answerMessageBox(IDCANCEL);
    w->OnExit();
    EXPECT_EQ(prompts.callsOf(Kind::MessageBox).size(), 1);
    EXPECT_EQ(w->result(), 0) << "Cancel keeps the program running";

    prompts.answerMessageBox(IDNO);
    w->OnExit();
    EXPECT_EQ(w->result(), int(QDialog::Accepted)) << "No closes without saving";
    EXPECT_TRUE(prompts.callsOf(Kind::SaveFile).isEmpty());
}

TEST_F(ProjectFixture, AFailedSaveChangesNothing)
{
    // The tests run as root, so a read-only folder would not stop the save:
    // a path below a regular file does.
    const QString file = qfutest::freshDir() + QStringLiteral("/plain-file");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString bad = file + QStringLiteral("/show.wmq");
    w->Document().SetPath(bad);
    addAlbumWithPhoto(QStringLiteral("A"));
    EXPECT_EQ(w->SaveProject(FALSE, TRUE, TRUE), IDCANCEL);
    const auto boxes = prompts.callsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Save project file failed, please save it again or use another project file name "
                                            "to save it!"));
    EXPECT_EQ(boxes[0].icon, UINT(MB_ICONHAND));
    EXPECT_EQ(w->Document().Path(), bad);
    EXPECT_TRUE(GetDVDProject()->Get_bDirty());
    EXPECT_EQ(app.GetRecentFileList()->GetSize(), 0);

    // Save As to such a place keeps the project's own path.
    w->Document().SetPath(QString());
    prompts.answerSaveFile(bad);
    w->OnFileSaveAs();
    EXPECT_TRUE(w->Document().Path().isEmpty());
    EXPECT_EQ(prompts.callsOf(Kind::MessageBox).size(), 2);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Untitled - Glennary Vivoduvevevo"));
}

TEST_F(ProjectFixture, OpensTheProjectOfTheCommandLine)
{
    const QString path = saveThreeAlbums();
    app.SetCommandLine({QStringLiteral("glennary"), path});
    PostMessage(w.get(), WM_OPEN_STARTUP_PROJECT);
    QApplication::processEvents();
    CMyListBoxA* list = editor->GetAlbumList();
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(list->Albums(), GetDVDProject()->GetAlbumArray());
    EXPECT_EQ(w->Document().Path(), path);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("three - Glennary Vivoduvevevo"));
    EXPECT_FALSE(GetDVDProject()->Get_bDirty());
    EXPECT_EQ(app.GetRecentFileList()->Paths(), QStringList{path});
    EXPECT_TRUE(prompts.calls().isEmpty());
}

// A project named relative to the folder the program was started in: the
// window keeps, and the recent files list, its whole path; what a second start
// hands to the running copy (which has a folder of its own) is whole too.
TEST_F(ProjectFixture, ARelativeCommandLinePathIsTakenFromTheStartingFolder)
{
    const QString path = saveThreeAlbums(QStringLiteral("Urlaub K\u00f6ln 2026.wmq"));
    const QString projectFolder = QFileInfo(path).absolutePath();
    const QString otherFolder = qfutest::freshDir(QStringLiteral("elsewhere"));
    const QString startFolder = QDir::currentPath();
    const auto sameFile = [&](const QString& p) {
        return QFileInfo(p).isAbsolute() && QFileInfo(p).canonicalFilePath() == QFileInfo(path).canonicalFilePath();
    };

    ASSERT_TRUE(QDir::setCurrent(projectFolder));
    app.SetCommandLine({QStringLiteral("glennary"), QStringLiteral("Urlaub K\u00f6ln 2026.wmq")});
    const QString handedOver = app.ParseCommandLineFile();
    PostMessage(w.get(), WM_OPEN_STARTUP_PROJECT);
    QApplication::processEvents();
    ASSERT_TRUE(QDir::setCurrent(otherFolder));
    EXPECT_TRUE(sameFile(handedOver)) << qPrintable(handedOver);
    EXPECT_EQ(editor->GetAlbumList()->GetCount(), 3);
    EXPECT_TRUE(sameFile(w->Document().Path())) << qPrintable(w->Document().Path());
    ASSERT_EQ(app.GetRecentFileList()->Paths().size(), 1);
    EXPECT_TRUE(sameFile(app.GetRecentFileList()->Paths().first()));

    // The running copy, in another folder, opens what a second start hands over.
    w->OnFileNew();
    BOOL taken = FALSE;
    qfutest::runBeside([&] {
        CSingleInstance second(QStringLiteral("TarvGlennary"));
        second.Lock();
        taken = second.ActivatePrevious(&handedOver, 0);
    });
    ASSERT_TRUE(QDir::setCurrent(startFolder));
    ASSERT_TRUE(taken);
    EXPECT_EQ(editor->GetAlbumList()->GetCount(), 3);
    EXPECT_TRUE(sameFile(w->Document().Path()));
    // No open failed on the way (other notices, such as the missing DVD writer, may come).
    EXPECT_FALSE(boxTexts().join(QLatin1Char('\n')).contains(QStringLiteral("2026.wmq")))
        << qPrintable(boxTexts().join(QLatin1Char('\n')));
}

TEST_F(ProjectFixture, OpensTheProjectASecondStartHandsOver)
{
    const QString path = saveThreeAlbums(QStringLiteral("handed over.wmq"));
    BOOL taken = FALSE;
    qfutest::runBeside([&] {
        CSingleInstance second(QStringLiteral("TarvGlennary"));
        second.Lock();
        taken = second.ActivatePrevious(&path, 0);
    });
    ASSERT_TRUE(taken);
    CMyListBoxA* list = editor->GetAlbumList();
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(w->Document().Path(), path);
    EXPECT_EQ(w->GetPageContainer().GetCurrentPage(), 0);
}

// A project handed over while a dialog is open over the window (here the
// album's properties, working on the album shown) waits until it is closed:
// the dialog's OK must not land on an album of the other project.
TEST_F(ProjectFixture, AProjectHandedOverWhileADialogIsOpenOpensWhenItCloses)
{
    const QString path = saveThreeAlbums(QStringLiteral("later.wmq"));
    addAlbumWithPhoto(QStringLiteral("Mine"));
    GetDVDProject()->ClearAllDirty();
    w->show();
    QDialog dialog(w.get());
    BOOL taken = FALSE;
    int albumsWhileOpen = -1;
    QTimer::singleShot(0, &dialog, [&] {
        qfutest::runBeside([&] {
            CSingleInstance second(QStringLiteral("TarvGlennary"));
            second.Lock();
            taken = second.ActivatePrevious(&path, 0);
        });
        QTest::qWait(300);
        albumsWhileOpen = editor->GetAlbumList()->GetCount();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    dialog.exec();
    EXPECT_TRUE(taken);
    EXPECT_EQ(albumsWhileOpen, 1) << "the project stays while the dialog is open";
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->GetAlbumList()->GetCount() == 3; }, 3000));
    EXPECT_EQ(w->Document().Path(), path);
}

TEST_F(ProjectFixture, AFailedOpenNamesTheFileAndLeavesAnUntitledProject)
{
    addAlbumWithPhoto(QStringLiteral("A"));
    GetDVDProject()->ClearAllDirty();
    const QString bad = qfutest::freshDir() + QStringLiteral("/broken.wmq");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<not a project");
    f.close();
    w->Document().SetPath(QStringLiteral("/somewhere/else.wmq"));
    w->OpenProjectFile(bad);
    const QStringList texts = boxTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(bad)) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("The file is not a project file, or it is damaged.")))
        << texts[0].toStdString();
    EXPECT_TRUE(w->Document().Path().isEmpty());
    EXPECT_EQ(GetDVDProject()->GetAlbumCount(), 0);
    EXPECT_EQ(editor->GetAlbumList()->GetCount(), 0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Untitled - Glennary Vivoduvevevo"));
    EXPECT_EQ(app.GetRecentFileList()->GetSize(), 0);
    EXPECT_TRUE(QFile(bad).exists());
}

// The reason a project does not open reads in the user's language, one for
// each kind of failure.
TEST_F(ProjectFixture, AFailedOpenSaysWhyInTheUsersLanguage)
{
    qfutest::LanguageRecordGuard keep;
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    const QString dir = qfutest::freshDir(QStringLiteral("why"));
    const struct {
        const char* name;
        const char* content; // null: no file; "/": a folder
        const char* reason;
    } cases[] = {
        {"gone.wmq", nullptr, "Die Datei existiert nicht."},
        {"folder.wmq", "/", "Die Datei kann nicht gelesen werden."},
        {"cut.wmq", "<glennary-project version=\"1\"><albums>", "Die Datei ist keine Projektdatei oder sie ist beschädigt."},
        {"newer.wmq", "<glennary-project version=\"99\"/>", "Die Datei wurde von einer neueren Version des Programms gespeichert."},
        {"bad.wmq", "<glennary-project/>", "Die Projektdatei ist beschädigt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + QLatin1Char('/') + QString::fromLatin1(c.name);
        if (c.content && QByteArray(c.content) == "/") {
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (c.content) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        prompts.clear();
        w->OpenProjectFile(path);
        // (The window's start-up check for a recorder may ask its question
        // meanwhile: only the open's box counts.)
        const QStringList texts =
            boxTexts().filter(QStringLiteral("Projektdatei konnte nicht geöffnet werden: ") + path);
        ASSERT_EQ(texts.size(), 1) << boxTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(texts[0].endsWith(QString::fromUtf8(c.reason))) << texts[0].toStdString();
    }
}

// A project whose photo has gone: the views show it whole while the list of
// missing files is open; after OK the photo is taken out of the project. The
// photo list still held the deleted slide and the window crashed when it next
// drew it; now the views let go first and show the project without it, and the
// status bar counts what is left.
TEST_F(ProjectFixture, AProjectOpenedWithAMissingPhotoGoesOnWithoutIt)
{
    const QString dir = qfutest::freshDir(QStringLiteral("missing"));
    CDVDProject saved;
    CDVDAlbumImage* album = saved.AllocImageAlbum(nullptr);
    album->Set_strAlbumName(QStringLiteral("Trip"));
    QStringList photos;
    for (int i = 0; i < 3; ++i) {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(QColor::fromHsv(i * 100, 200, 200));
        photos << dir + QStringLiteral("/p%1.jpg").arg(i);
        ASSERT_TRUE(img.save(photos.last()));
        album->AddDVDImage(new CDVDImage(album, photos.last()));
    }
    saved.AddAlbum(album);
    const QString path = dir + QStringLiteral("/trip.wmq");
    ASSERT_TRUE(saved.SaveToFile(path));
    ASSERT_TRUE(QFile::remove(photos[1]));

    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    AlbumPhotoDlg* page = editor->GetPhotoSheet()->GetPhotoPage();
    qfutest::ModalWatch watch([&](QWidget* modal) {
        auto* missing = qobject_cast<CMissingFilesDlg*>(modal);
        ASSERT_NE(missing, nullptr) << modal->metaObject()->className();
        // The views take the project while the list is open.
        QTest::qWait(200);
        EXPECT_EQ(page->GetList()->GetItemCount(), 3);
        QTest::mouseClick(qfu::findControl<QPushButton>(missing, IDOK), Qt::LeftButton);
    });
    w->OpenProjectFile(path);
    ASSERT_EQ(watch.windows(), QStringList{QStringLiteral("CMissingFilesDlg")});
    QTest::qWait(200);
    w->grab(); // every view drawn again
    ASSERT_EQ(GetDVDProject()->GetAlbumCount(), 1);
    EXPECT_EQ(static_cast<CDVDAlbumImage*>(GetDVDProject()->GetAlbum(0))->GetDVDImageCount(), 2);
    EXPECT_EQ(page->GetList()->GetItemCount(), 2);
    EXPECT_TRUE(w->GetStatusBar()->GetPaneText(3).contains(QStringLiteral("2 Photos")))
        << w->GetStatusBar()->GetPaneText(3).toStdString();
    EXPECT_TRUE(GetDVDProject()->Get_bDirty()) << "saving drops the photo from the file too";
}

// The status bar's size estimate counts the disc menu as the opened project
// has it (here a fixed 100 s menu): it read the menu of the project before
// until the menu view was first shown.
TEST_F(ProjectFixture, TheSizeEstimateOfAnOpenedProjectCountsItsOwnMenu)
{
    CDVDProject saved;
    CDVDAlbumImage* album = saved.AllocImageAlbum(nullptr);
    album->Set_strAlbumName(QStringLiteral("Trip"));
    saved.AddAlbum(album);
    saved.GetOptionsData()->bUseDVDMenu = 1;
    saved.GetOptionsData()->bFixedMenuDuration = 1;
    saved.GetOptionsData()->nMenuDuration = 100;
    const QString path = qfutest::freshDir(QStringLiteral("menu")) + QStringLiteral("/menu.wmq");
    ASSERT_TRUE(saved.SaveToFile(path));

    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const int before = EstimatedProjectSizeMB();
    w->OpenProjectFile(path);
    // The views hear of the project through posted messages.
    for (int i = 0; i < 100 && EstimatedProjectSizeMB() == before; ++i)
        QTest::qWait(20);
    const int shown = EstimatedProjectSizeMB();
    EXPECT_GT(shown, before + 8) << "2,500 menu frames where the default's 30 s made 750";
    w->EstimateDiscUse();
    EXPECT_EQ(shown, EstimatedProjectSizeMB());
    EXPECT_FALSE(w->GetMenuView()->IsInitialised()) << "the menu view was not shown";
}

TEST_F(ProjectFixture, RecentFilesKeepTwelveEntriesInTheSettings)
{
    for (int i = 1; i <= 14; ++i)
        app.AddToRecentFiles(QStringLiteral("/shows/show %1.wmq").arg(i));
    app.AddToRecentFiles(QStringLiteral("/shows/show 5.wmq"));
    CRecentFileList* list = app.GetRecentFileList();
    ASSERT_EQ(list->GetSize(), 12);
    EXPECT_EQ((*list)[0], QStringLiteral("/shows/show 5.wmq"));
    EXPECT_EQ((*list)[1], QStringLiteral("/shows/show 14.wmq"));
    EXPECT_EQ((*list)[11], QStringLiteral("/shows/show 3.wmq"));

    CARRegistryHolder holder;
    CARRegistry* reg = holder.Create(FALSE, TRUE);
    ASSERT_TRUE(reg->Open(QStringLiteral("Recent File List")));
    QString value;
    EXPECT_TRUE(reg->Read(QStringLiteral("File1"), value));
    EXPECT_EQ(value, QStringLiteral("/shows/show 5.wmq"));
    EXPECT_TRUE(reg->Read(QStringLiteral("File12"), value));
    EXPECT_FALSE(reg->VerifyValue(QStringLiteral("File13")));

    // A new run reads the same list; the reset empties it.
    CRecentFileList again(ID_FILE_MRU_FIRST, QStringLiteral("Recent File List"), QStringLiteral("File%1"), 12);
    again.ReadList();
    EXPECT_EQ(again.Paths(), list->Paths());
    app.ResetRecentFileList();
    EXPECT_EQ(list->GetSize(), 0);
    again.ReadList();
    EXPECT_EQ(again.GetSize(), 0);
}

TEST_F(ProjectFixture, EverySaveCommitsThePagesEditsFirst)
{
    struct Page : CMessageReceiver<QWidget> {
        QList<WPARAM> commits;
        explicit Page(QWidget* parent)
            : CMessageReceiver<QWidget>(parent)
        {
        }
    };
    auto* page = new Page(w->GetClientArea());
    w->Document().AddEditCommitter(page, [page](CommitMode mode) {
        page->commits << WPARAM(mode == CommitMode::LetGo ? 1 : 0);
    });
    addAlbumWithPhoto(QStringLiteral("A"));
    w->SaveProjectQuiet(); // to the temporary path
    w->SaveProjectQuiet(); // again to it
    EXPECT_EQ(page->commits, (QList<WPARAM>{1, 1}));
    const QString temp = w->Document().TempPath();
    EXPECT_TRUE(temp.endsWith(QStringLiteral(".wmq")));
    EXPECT_EQ((*app.GetRecentFileList())[0], temp);

    prompts.answerSaveFile(qfutest::freshDir() + QStringLiteral("/s.wmq"));
    w->OnFileSave();
    EXPECT_EQ(page->commits.last(), WPARAM(0));
}

TEST_F(ProjectFixture, ProgressWindowOnlyForLongFileWork)
{
    w->EnableFileProgressText(TRUE, QStringLiteral("Open project file..."));
    FileProgressCallback(w.get(), 0.0f);
    FileProgressCallback(w.get(), 1.0f);
    EXPECT_EQ(w->GetProgressWindow(), nullptr);

    w->EnableFileProgressText(TRUE, QStringLiteral("Open project file..."));
    QThread::msleep(700);
    FileProgressCallback(w.get(), 0.5f);
    ASSERT_NE(w->GetProgressWindow(), nullptr);
    EXPECT_EQ(w->GetProgressWindow()->GetText(), QStringLiteral("Processing project file..."));
    EXPECT_EQ(w->GetProgressWindow()->GetCaption(), QStringLiteral("Open project file... [50%]"));
    EXPECT_FALSE(w->isEnabled()) << "the window is modal while it shows";
    FileProgressCallback(w.get(), 1.0f);
    EXPECT_EQ(w->GetProgressWindow(), nullptr);
    EXPECT_TRUE(w->isEnabled());
    w->EnableFileProgressText(FALSE, QString());
    EXPECT_EQ(CDVDProject::g_m_readwrite_callback, nullptr);
}

// The progress window of long file work names the work in the user's language.
TEST_F(ProjectFixture, TheFileProgressWindowReadsInTheUsersLanguage)
{
    qfutest::LanguageRecordGuard guard;
    GetLanguageSettings().SetLanguageAuto(0);
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    const struct {
        const char* work;
        const char* shown;
    } texts[] = {
        {"Open project file...", "Projektdatei wird ge\xC3\xB6" "ffnet... [50%]"},
        {"Save project file...", "Projektdatei wird gespeichert... [50%]"},
    };
    for (const auto& t : texts) {
        w->EnableFileProgressText(TRUE, QString::fromLatin1(t.work));
        QThread::msleep(650);
        FileProgressCallback(w.get(), 0.5f);
        ASSERT_NE(w->GetProgressWindow(), nullptr);
        EXPECT_EQ(w->GetProgressWindow()->GetCaption().toStdString(), t.shown);
        EXPECT_EQ(w->GetProgressWindow()->GetText(), QStringLiteral("Projektdatei wird verarbeitet..."));
        FileProgressCallback(w.get(), 1.0f);
    }
    w->EnableFileProgressText(FALSE, QString());
}

TEST_F(ProjectFixture, ProgressFromAnotherThreadIsPostedToTheWindow)
{
    w->EnableFileProgressText(TRUE, QStringLiteral("Save project file..."));
    QThread::msleep(700);
    bool windowOnWorker = false;
    std::thread worker([&] {
        FileProgressCallback(w.get(), 0.25f);
        windowOnWorker = w->GetProgressWindow() != nullptr;
    });
    worker.join();
    EXPECT_FALSE(windowOnWorker);
    QApplication::processEvents();
    ASSERT_NE(w->GetProgressWindow(), nullptr);
    EXPECT_EQ(w->GetProgressWindow()->GetWindow()->thread(), QThread::currentThread());
    std::thread finisher([&] { FileProgressCallback(w.get(), 1.0f); });
    finisher.join();
    QApplication::processEvents();
    EXPECT_EQ(w->GetProgressWindow(), nullptr);
    w->EnableFileProgressText(FALSE, QString());
}

TEST_F(ProjectFixture, NewProjectEmptiesTheListAndTheTitle)
{
    addAlbumWithPhoto(QStringLiteral("A"));
    prompts.answerMessageBox(IDNO);
    w->OnCommand(ID_FILE_NEW);
    EXPECT_EQ(editor->GetAlbumList()->GetCount(), 0);
    EXPECT_EQ(GetDVDProject()->GetAlbumCount(), 0);
    EXPECT_FALSE(GetDVDProject()->Get_bDirty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Untitled - Glennary Vivoduvevevo"));
}

TEST_F(ProjectFixture, ARecentFileItemOpensItsProject)
{
    const QString path = saveThreeAlbums(QStringLiteral("recent.wmq"));
    app.AddToRecentFiles(path);
    w->RefreshFileMenu();
    QAction* item = nullptr;
    for (QAction* a : w->GetMenu()->GetMenuBar()->findChildren<QAction*>())
        if (a->property("recentFileEntry").toBool() && qfu::commandId(a) == ID_FILE_MRU_FIRST)
            item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->text().endsWith(path));
    item->trigger();
    QApplication::processEvents();
    EXPECT_EQ(editor->GetAlbumList()->GetCount(), 3);
    EXPECT_EQ(w->Document().Path(), path);
}

TEST_F(ProjectFixture, AStepThatArrivesWhileTheWindowPumpsWaitsForTheOneBefore)
{
    w->EnableFileProgressText(TRUE, QStringLiteral("Open project file..."));
    QThread::msleep(700);
    std::thread worker([&] {
        FileProgressCallback(w.get(), 0.4f);
        FileProgressCallback(w.get(), 1.0f);
    });
    worker.join();
    // The first step opens the window and pumps, which delivers the last.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(w->GetProgressWindow(), nullptr);
    EXPECT_TRUE(w->isEnabled());
    w->EnableFileProgressText(FALSE, QString());
}

// The project of the start and the one of File > New have the same TV
// settings, the settings' defaults, whether the burn view was opened or not:
// its option pages store only what they have shown.
TEST_F(ProjectFixture, EveryNewProjectHasTheSettingsTvDefaultsWhenSaved)
{
    GetAppSettings()->ApplyToProject(GetDVDProject()); // as the start does
    const CGeneralSettings& general = GetAppSettings()->m_general;
    struct Tv {
        int pal, correction, antiFlicker;
        bool operator==(const Tv&) const = default;
    };
    auto savedTv = [&](const QString& name) {
        const QString path = qfutest::freshDir(QStringLiteral("tv")) + "/" + name;
        prompts.answerSaveFile(path);
        w->OnCommand(ID_FILE_SAVE_AS);
        CDVDProject read;
        int error = 0;
        CStringArray missing;
        EXPECT_TRUE(read.OpenFromFile(path, error, missing)) << path.toStdString();
        const _PROJECT_OPTIONS_DATA* o = read.GetOptionsData();
        return Tv{o->bPAL, o->nCorrection, o->bAntiFlicker};
    };
    const Tv defaults{general.m_bPAL, general.m_nCorrection, general.m_bAntiFlick};
    EXPECT_EQ(savedTv("start.wmq"), defaults);
    prompts.answerMessageBox(IDNO);
    w->OnCommand(ID_FILE_NEW);
    EXPECT_EQ(savedTv("new.wmq"), defaults);
    // After a visit to the burn view, the same.
    w->OnButtonBarNotify(CMainFrameDlg::ViewBurn, 0);
    QApplication::processEvents();
    w->OnButtonBarNotify(CMainFrameDlg::ViewOrganise, 0);
    EXPECT_EQ(savedTv("visited.wmq"), defaults);
}

// After Save or Save As the project is no longer changed: New, Open and
// Exit go on without asking to save again; a change afterwards asks again.
TEST_F(ProjectFixture, ASavedProjectIsNotOfferedForSavingAgain)
{
    const QString dir = qfutest::freshDir();
    addAlbumWithPhoto(QStringLiteral("A"));
    ASSERT_TRUE(GetDVDProject()->Get_bDirty());

    prompts.answerSaveFile(dir + "/first.wmq");
    w->OnCommand(ID_FILE_SAVE_AS);
    EXPECT_FALSE(GetDVDProject()->Get_bDirty());
    prompts.clear();
    EXPECT_EQ(w->SaveProject(TRUE, TRUE, TRUE), IDYES); // what New, Open and Exit ask first
    EXPECT_TRUE(prompts.callsOf(Kind::MessageBox).isEmpty());

    // A change, then Save (the project has its path now).
    addAlbumWithPhoto(QStringLiteral("B"));
    ASSERT_TRUE(GetDVDProject()->Get_bDirty());
    w->OnCommand(ID_FILE_SAVE);
    EXPECT_FALSE(GetDVDProject()->Get_bDirty());
    prompts.clear();
    w->OnCommand(ID_FILE_NEW);
    EXPECT_TRUE(prompts.callsOf(Kind::MessageBox).isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(GetDVDProject()->GetAlbumCount(), 0);
}

// The one save road through the shown window: Ctrl+S and File > Save go to the
// project document, which commits the pages' pending edits first and writes
// the file; the file reads back with what the window showed.
TEST_F(ProjectFixture, CtrlSAndFileSaveCommitThePagesAndTheFileReadsBack)
{
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    CDVDAlbumImage* album = addAlbumWithPhoto(QStringLiteral("Beach"));
    const QString photo = album->GetDVDImage(0)->Get_strPathName();

    // On the burn view's TV page the anti-flicker filter is switched off: the
    // page keeps it until a save commits the page's edits.
    mainframetest::showView(*w, CMainFrameDlg::ViewBurn);
    CPageBurn* burn = w->GetBurnView()->GetPageBurn();
    auto* tabs = qfu::findControl<QTabBar>(burn, IDC_OPTION_TABS);
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(tabs->isVisible());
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
    const QString dir = qfutest::freshDir(QStringLiteral("out"));
    const QString path = dir + QStringLiteral("/Beach show.wmq");
    prompts.answerSaveFile(path);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_S,
                    Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(prompts.callsOf(Kind::SaveFile).size(), 1);
    EXPECT_EQ(w->Document().Path(), path);
    EXPECT_FALSE(w->Document().IsDirty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Beach show - Glennary Vivoduvevevo"));
    // Written to a temporary name and renamed into place: only the file is left.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Beach show.wmq")});
    const auto readBack = [&path] {
        auto project = std::make_unique<CDVDProject>();
        int error = 0;
        CStringArray missing;
        EXPECT_TRUE(project->OpenFromFile(path, error, missing)) << path.toStdString();
        return project;
    };
    {
        const auto saved = readBack();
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
    mainframetest::chooseFromMenuBar(*w, 0, ID_FILE_SAVE);
    EXPECT_TRUE(prompts.calls().isEmpty());
    EXPECT_FALSE(w->Document().IsDirty());
    EXPECT_EQ(w->Document().Path(), path);
    EXPECT_EQ(readBack()->GetAlbum(0)->Get_strAlbumName(), QStringLiteral("Dunes"));
    EXPECT_EQ((*app.GetRecentFileList())[0], path);
}

} // namespace
