// The report texts of the error and missing-file dialogs and what their Save
// buttons write.

#include "app/dialogs/ErrorInfoDlg.h"
#include "app/dialogs/ReportDialogs.h"
#include "app/core/ViewSite.h"
#include "app/lang/LangText.h"
#include "app/settings/LanguageSettings.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "controls/BitmapStatic.h"
#include "platform/core/Paths.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "support/TestEnv.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

CDVDAlbumImage* addPhotoAlbum(CDVDProject& project, const QString& name, int slides)
{
    CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
    album->Set_strAlbumName(name);
    for (int i = 0; i < slides; ++i)
        album->AddDVDImage(new CDVDImage(album, QStringLiteral("/photos/%1/%2.jpg").arg(name).arg(i + 1)));
    project.AddAlbum(album);
    return album;
}

} // namespace

TEST(ErrorReport, AlbumsWithoutPhotosAreNamedByTheirProjectPosition)
{
    CDVDProject project;
    CDVDAlbumImage* first = addPhotoAlbum(project, QStringLiteral("Beach"), 0);
    addPhotoAlbum(project, QStringLiteral("Garden"), 2);
    CDVDAlbumImage* third = addPhotoAlbum(project, QStringLiteral("Snow"), 0);
    CDVDAlbumArray invalid{first, nullptr, third};
    CAlbumBreakLinkInfoArray broken;
    CErrorReportDlg dlg;
    dlg.SetSource(invalid, broken);
    EXPECT_EQ(dlg.BuildReport(), QStringLiteral("There are no photos in the following albums:\r\n"
                                                "   (#01) Album Name: Beach\r\n"
                                                "   (#03) Album Name: Snow\r\n"));
}

TEST(ErrorReport, MissingSlidesThenTheOtherMissingFiles)
{
    CDVDProject project;
    addPhotoAlbum(project, QStringLiteral("One"), 1);
    CDVDAlbumImage* album = addPhotoAlbum(project, QStringLiteral("Two"), 12);
    CAlbumBreakLinkInfo info;
    info.pAlbum = album;
    info.missingSlides = {album->GetDVDImage(4), album->GetDVDImage(11)};
    info.missingFiles = {QStringLiteral("/music/theme.mp3")};
    CDVDAlbumArray invalid;
    CAlbumBreakLinkInfoArray broken{info};
    CErrorReportDlg dlg;
    dlg.SetSource(invalid, broken);
    EXPECT_EQ(dlg.BuildReport(), QStringLiteral("The following files are missing:\r\n"
                                                "   (#02) Album Name: Two\r\n"
                                                "      #0005  /photos/Two/5.jpg\r\n"
                                                "      #0012  /photos/Two/12.jpg\r\n"
                                                "      #0000  /music/theme.mp3\r\n"));
}

// Files that are there but hold nothing the program can decode are found
// before a run and listed, never turned silently into blank slides and
// silence.
TEST(ErrorReport, PhotosAndMusicThatCannotBeReadAreListed)
{
    const QString dir = qfutest::freshDir(QStringLiteral("unreadable"));
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString good = dir + QStringLiteral("/good.jpg");
    ASSERT_TRUE(picture.save(good));
    const QString text = write(QStringLiteral("notes.jpg"), QByteArray(4000, 'x'));
    const QString song = dir + QStringLiteral("/song.wav");
    ASSERT_EQ(qfutest::runTool(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i",
                                                          "sine=frequency=440:duration=3", "-ac", "2", song}),
              0);
    const QString noise = write(QStringLiteral("noise.mp3"), QByteArray(40000, 'y'));

    CDVDProject project;
    CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
    album->Set_strAlbumName(QStringLiteral("Trip"));
    album->AddDVDImage(new CDVDImage(album, good));
    album->AddDVDImage(new CDVDImage(album, text));
    project.AddAlbum(album);
    while (album->GetBackgroundMusicCount() > 0)
        album->RemoveBackgroundMusic(album->GetBackgroundMusic(0));
    ASSERT_TRUE(album->AddBackgroundMusic(song));
    // As a project file names it: the file dialog would not have taken it.
    _AUDIO_SOURCE corrupt;
    corrupt.strPathName = noise;
    ASSERT_TRUE(album->AddBackgroundMusic(corrupt));

    CDVDAlbumArray invalid;
    CAlbumBreakLinkInfoArray broken;
    EXPECT_TRUE(project.FindInvalidObject(invalid, broken));
    ASSERT_EQ(broken.size(), 1);
    EXPECT_TRUE(broken[0].missingSlides.isEmpty());
    EXPECT_EQ(broken[0].unreadableSlides, QList<CDVDImage*>{album->GetDVDImage(1)});
    EXPECT_EQ(broken[0].unreadableFiles, CStringArray{noise});
    CErrorReportDlg dlg;
    dlg.SetSource(invalid, broken);
    // Only the list that has lines is headed: nothing is missing here.
    EXPECT_EQ(dlg.BuildReport(), QStringLiteral("The following files cannot be read:\r\n"
                                                "   (#01) Album Name: Trip\r\n"
                                                "      #0002  %1\r\n"
                                                "      #0000  %2\r\n")
                                     .arg(text, noise));
}

// A photo whose file ends before its picture (a copy broken off) reads its
// header but would go onto every output mostly grey; a named pipe named as
// a photo or as music is there but is no file; an empty file holds nothing.
// All are told before the run, each with what it is under its path, never
// as missing.
TEST(ErrorReport, DamagedPhotosAndNamedPipesAreToldWithWhatTheyAre)
{
    const QString dir = qfutest::freshDir(QStringLiteral("damaged"));
    QImage picture(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, (x ^ y) % 256));
    const QString whole = dir + QStringLiteral("/whole.jpg");
    ASSERT_TRUE(picture.save(whole, "JPG", 95));
    QFile in(whole);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const QString cut = dir + QStringLiteral("/cut.jpg");
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(bytes.size() / 2));
    out.close();
    const QString empty = dir + QStringLiteral("/empty.jpg");
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    const QString pipe = dir + QStringLiteral("/pipe.jpg");
    const QString pipedMusic = dir + QStringLiteral("/music.mp3");
    ASSERT_EQ(qfutest::runTool(QStringLiteral("mkfifo"), {pipe, pipedMusic}), 0);

    CDVDProject project;
    CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
    album->Set_strAlbumName(QStringLiteral("Trip"));
    for (const QString& path : {whole, cut, pipe, empty})
        album->AddDVDImage(new CDVDImage(album, path));
    project.AddAlbum(album);
    while (album->GetBackgroundMusicCount() > 0)
        album->RemoveBackgroundMusic(album->GetBackgroundMusic(0));
    _AUDIO_SOURCE music;
    music.strPathName = pipedMusic;
    ASSERT_TRUE(album->AddBackgroundMusic(music));

    CDVDAlbumArray invalid;
    CAlbumBreakLinkInfoArray broken;
    EXPECT_TRUE(project.FindInvalidObject(invalid, broken));
    ASSERT_EQ(broken.size(), 1);
    EXPECT_TRUE(broken[0].missingSlides.isEmpty());
    EXPECT_TRUE(broken[0].missingFiles.isEmpty());
    EXPECT_EQ(broken[0].unreadableSlides,
              (QList<CDVDImage*>{album->GetDVDImage(1), album->GetDVDImage(2), album->GetDVDImage(3)}));
    EXPECT_EQ(broken[0].unreadableFiles, CStringArray{pipedMusic});
    CErrorReportDlg dlg;
    dlg.SetSource(invalid, broken);
    EXPECT_EQ(dlg.BuildReport(), QStringLiteral("The following files cannot be read:\r\n"
                                                "   (#01) Album Name: Trip\r\n"
                                                "      #0002  %1\r\n"
                                                "             (damaged: the file ends too early)\r\n"
                                                "      #0003  %2\r\n"
                                                "             (a named pipe)\r\n"
                                                "      #0004  %3\r\n"
                                                "             (an empty file)\r\n"
                                                "      #0000  %4\r\n"
                                                "             (a named pipe)\r\n")
                                     .arg(cut, pipe, empty, pipedMusic));
}

TEST(ErrorReport, EnterDoesNotCloseItButCloseDoes)
{
    CDVDAlbumArray invalid;
    CAlbumBreakLinkInfoArray broken;
    CErrorReportDlg dlg;
    dlg.SetSource(invalid, broken);
    dlg.OnInitDialog();
    dlg.show();
    QApplication::processEvents();
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    qfu::findControl<QPushButton>(&dlg, CErrorReportDlg::IDC_CLOSE)->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(MissingFiles, ListsThePathsAndSavesOneLinePerPath)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    CStringArray files{QStringLiteral("/a/one.jpg"), QStringLiteral("/b/two words.mp3"), QStringLiteral("/c/3.avi")};
    CMissingFilesDlg dlg;
    dlg.SetFileList(&files);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetListText(), QStringLiteral("/a/one.jpg\r\n/b/two words.mp3\r\n/c/3.avi\r\n"));
    EXPECT_EQ(qfu::findControl<QPlainTextEdit>(&dlg, CMissingFilesDlg::IDC_LIST)->toPlainText(),
              QStringLiteral("/a/one.jpg\n/b/two words.mp3\n/c/3.avi\n"));

    const QString out = qfutest::freshDir() + QStringLiteral("/missing.txt");
    prompts.answerSaveFile(out);
    qfu::findControl<QPushButton>(&dlg, CMissingFilesDlg::IDC_SAVE)->click();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("/a/one.jpg\n/b/two words.mp3\n/c/3.avi\n"));
    ASSERT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::SaveFile).size(), 1);
    const qfu::FileDialogRequest request = prompts.callsOf(qfu::CScriptedPrompts::Kind::SaveFile)[0].fileRequest;
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("txt"));
    EXPECT_EQ(request.filters.value(0).patterns, QStringList{QStringLiteral("*.txt")});

    // A file that can't be made is skipped without a word.
    prompts.answerSaveFile(out + QStringLiteral("/under/a/file.txt"));
    qfu::findControl<QPushButton>(&dlg, CMissingFilesDlg::IDC_SAVE)->click();
    EXPECT_EQ(prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).size(), 0);
}

TEST(ErrorInfo, ShowsTheErrorInItsFrame)
{
    CErrorInfoDlg dlg;
    dlg.m_strErrorInfo = QStringLiteral("Error while compiling DVD folder.");
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetShownErrorText(), QStringLiteral("Error Information:\nError while compiling DVD folder."));
}

// Shown as a run shows it, in English and German, with a short and a long
// error: the banner spans the top, and the dialog is packed: every text as
// tall as its wrapped lines, no empty band between one part and the next,
// the buttons at the bottom margin.
TEST(ErrorInfo, TheBannerSpansTheTopAndTheTextsArePacked)
{
    LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE);
    const QString longError = QStringLiteral("dvdauthor failed (exit code 1): ERR: Partial sector read; ").repeated(6);
    for (const char* lang : {"lang_deu.ini", "lang_eng.ini"}) {
        GetLanguageSettings().SetLangIniFile(QString::fromLatin1(lang));
        for (const QString& error : {QStringLiteral("Error while compiling DVD folder."), longError}) {
            SCOPED_TRACE(std::string(lang) + " " + std::to_string(error.size()));
            CErrorInfoDlg dlg;
            dlg.m_strErrorInfo = error;
            dlg.OnInitDialog();
            dlg.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
            auto* banner = qfu::findControl<CBitmapStatic>(&dlg, 1453);
            ASSERT_NE(banner, nullptr);
            EXPECT_EQ(banner->geometry(), QRect(0, 0, dlg.width(), banner->GetBitmap().height()));
            EXPECT_EQ(banner->GetBitmap().width(), dlg.width());
            // Top to bottom: banner, explanation, error, link, buttons.
            QList<QWidget*> parts{banner, qfu::findControl<QLabel>(&dlg, 1316),
                                  qfu::findControl<QLabel>(&dlg, CErrorInfoDlg::IDC_ERROR_TEXT),
                                  qfu::findControl<QLabel>(&dlg, CErrorInfoDlg::IDC_LINK),
                                  qfu::findControl<QPushButton>(&dlg, CErrorInfoDlg::IDC_CLOSE)};
            for (int i = 1; i < parts.size(); ++i) {
                ASSERT_NE(parts[i], nullptr) << i;
                const int gap = parts[i]->geometry().top() - parts[i - 1]->geometry().bottom() - 1;
                EXPECT_GE(gap, 0) << i;
                EXPECT_LE(gap, 14) << i;
                if (auto* label = qobject_cast<QLabel*>(parts[i]); label && label->wordWrap()) {
                    EXPECT_LE(label->height(), label->heightForWidth(label->width()) + 2) << i;
                }
            }
            EXPECT_LE(dlg.height() - parts.last()->geometry().bottom() - 1, 14);
            // The texts are whole: the explanation's last words are shown.
            auto* explanation = qfu::findControl<QLabel>(&dlg, 1316);
            EXPECT_GE(explanation->height(), explanation->heightForWidth(explanation->width()));
        }
    }
}

// The reports and the disk space warning are titled in the user's language
// (they were titled in English in German).
TEST(ReportTitles, ReadInTheUsersLanguage)
{
    const QString previous = GetLanguageSettings().GetLangIniFile();
    CDVDProject project;
    CDetachedViewSite site(project);
    struct Expected {
        const char* lang;
        const char* report;
        const char* missing;
        const char* diskSpace;
    };
    for (const Expected& e : {Expected{"lang_deu.ini", "Fehlermeldung", "Liste der fehlenden Dateien",
                                       "Warnung: Speicherplatz"},
                              Expected{"lang_eng.ini", "Error Message", "Missing files list", "Disk Space Warning"}}) {
        SCOPED_TRACE(e.lang);
        GetLanguageSettings().SetLangIniFile(QString::fromLatin1(e.lang));
        CErrorReportDlg report;
        report.OnInitDialog();
        EXPECT_EQ(report.windowTitle(), QString::fromUtf8(e.report));
        CMissingFilesDlg missing;
        missing.OnInitDialog();
        EXPECT_EQ(missing.windowTitle(), QString::fromUtf8(e.missing));
        CDiskSpaceWarningDlg diskSpace(site);
        EXPECT_EQ(diskSpace.windowTitle(), QString::fromUtf8(e.diskSpace));
    }
    GetLanguageSettings().SetLangIniFile(previous);
}
