// The Burn button of the burn page offscreen, with scripted message boxes:
// its refusals in order, a second press while a run is open, the disc image
// name made into a full path, and the burn view keeping the page centred.

#include "app/core/Globals.h"
#include "app/dialogs/ReportDialogs.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/StringTable.h"
#include "app/skin/Skin.h"
#include "authoring/jobs/EncodeRunState.h"
#include "burning/view/BurnImagePath.h"
#include "burning/view/BurnPage.h"
#include "burning/view/PageBurn.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/core/Paths.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"
#include "support/RecordingViewSite.h"
#include "support/ModalWatch.h"
#include "support/TestEnv.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QString photo(const QString& dir, int n)
{
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(QColor::fromHsv(n * 50, 200, 200));
    const QString path = dir + QStringLiteral("/p%1.jpg").arg(n);
    img.save(path, "JPG");
    return path;
}

struct BurnFixture : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    QString dir = qfutest::freshDir("burn");
    QString logPath = dir + "/qfu.log";
    CDVDProject* project = GetDVDProject();

    void SetUp() override
    {
        LogOpen(logPath);
        if (CDVDProject::g_m_strMKISODumpPipeName.isEmpty())
            CDVDProject::SetDefaultPipeNames();
        project->NewProject();
        project->GetOptionsData()->bUseDVDMenu = 0;
    }
    void TearDown() override { LogClose(); }

    CDVDAlbumImage* addAlbum(const QStringList& photos)
    {
        CDVDAlbumImage* album = project->AllocImageAlbum(nullptr);
        album->Set_nOneDuration(-1, 1);
        album->Set_nTwoDuration(-1, 1);
        for (const QString& p : photos)
            album->AddDVDImage(new CDVDImage(album, p));
        project->AddAlbum(album);
        return album;
    }
    QString log() const
    {
        QFile f(logPath);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    // What the user was told, less the question about the missing recorder
    // that every engine choice without one asks (no drive here).
    QStringList texts() const
    {
        QStringList t;
        for (const auto& c : prompts.calls())
            if (c.caption != "Question?")
                t << c.text;
        return t;
    }
};

TEST_F(BurnFixture, RefusalsComeInOrder)
{
    qfutest::RecordingViewSite site(*GetDVDProject());
    CPageBurn page(site);
    page.show();
    QApplication::setActiveWindow(&page);
    SendMessage(&page, WM_PROJECT_CHANGED, 1, 0);

    // 1. No album.
    SendMessage(&page, WM_BURN_BUTTON, 0, 0);
    ASSERT_EQ(texts(), QStringList{LoadResString(114)});
    EXPECT_TRUE(log().contains("Count of album is zero."));

    // 2. A missing photo: the error report (the album by its number, the
    // slide by its number, a Save button), and the page's choices are not
    // stored.
    const QString missing = dir + "/gone.jpg";
    addAlbum({photo(dir, 0), missing});
    page.GetCreateImageCheck()->setChecked(false); // a choice not stored yet
    prompts.clear();
    QString report;
    const QString saved = dir + "/report.txt";
    prompts.answerSaveFile(saved);
    {
        qfutest::ModalWatch watch([&](QWidget* w) {
            auto* dlg = qobject_cast<CErrorReportDlg*>(w);
            ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
            report = dlg->BuildReport();
            QTest::mouseClick(qfu::findControl<QPushButton>(dlg, CErrorReportDlg::IDC_SAVE),
                              Qt::LeftButton);
            QTest::keyClick(dlg, Qt::Key_Return); // Enter does not close it
            EXPECT_TRUE(dlg->isVisible());
            QTest::mouseClick(qfu::findControl<QPushButton>(dlg, CErrorReportDlg::IDC_CLOSE),
                              Qt::LeftButton);
        });
        SendMessage(&page, WM_BURN_BUTTON, 0, 0);
        EXPECT_EQ(watch.windows(), QStringList{"CErrorReportDlg"});
    }
    EXPECT_TRUE(report.contains("(#01)")) << report.toStdString();
    EXPECT_TRUE(report.contains("#0002  " + missing)) << report.toStdString();
    QFile savedFile(saved);
    ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(savedFile.readAll()), report);
    // No message besides the report; the question of the missing recorder
    // may come now (it follows the engine's start-up, which on a busy
    // machine ends during this step, and waits for the report to close).
    QStringList messages;
    for (const auto& c : prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox))
        if (c.caption != "Question?")
            messages << c.text;
    EXPECT_EQ(messages.join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_EQ(project->GetOptionsData()->bCreateImageFile, 1);
    EXPECT_TRUE(log().contains("There are some invalid object in project"));

    // 3. Image file asked for, but no name: 140, and the name field gets the focus.
    QApplication::setActiveWindow(&page); // back from the report, as the window system does
    project->NewProject();
    addAlbum({photo(dir, 1)});
    SendMessage(&page, WM_PROJECT_CHANGED, 1, 0);
    page.GetImageFileEdit()->clear();
    prompts.clear();
    SendMessage(&page, WM_BURN_BUTTON, 0, 0);
    EXPECT_EQ(texts(), QStringList{LoadResString(140)});
    EXPECT_TRUE(log().contains("ISO file name error."));
    QApplication::processEvents();
    EXPECT_TRUE(page.GetImageFileEdit()->hasFocus());

    // 4. A folder that cannot be made (a file stands where it would go):
    // told at the press, naming the folder, with the focus on the name and
    // no run started.
    const QString blocker = dir + "/not-a-folder";
    QFile(blocker).open(QIODevice::WriteOnly);
    page.GetImageFileEdit()->setText(blocker + "/sub/disc.iso");
    page.GetImageFileEdit()->clearFocus();
    prompts.clear();
    SendMessage(&page, WM_BURN_BUTTON, 0, 0);
    EXPECT_EQ(texts(), QStringList{QString::asprintf(LoadLangString(62038).toUtf8().constData(),
                                                     qUtf8Printable(blocker + "/sub"))});
    EXPECT_TRUE(log().contains("The image file cannot be written in " + blocker + "/sub."));
    QApplication::processEvents();
    EXPECT_TRUE(page.GetImageFileEdit()->hasFocus());
    EXPECT_EQ(page.GetRunDialog(), nullptr);
    EXPECT_EQ(log().count("###Burn DVD Video disc."), 0);

    // 5. Neither a disc nor an image: 136.
    page.GetCreateImageCheck()->setChecked(false);
    prompts.clear();
    SendMessage(&page, WM_BURN_BUTTON, 0, 0);
    EXPECT_EQ(texts(), QStringList{LoadResString(136)});
    EXPECT_EQ(page.GetRunDialog(), nullptr);
}

// An image name that is an existing folder is refused at the press, as a
// folder that cannot be made is, not by the image writer after the encode;
// for a Video CD the .bin written beside the .cue counts too.
TEST_F(BurnFixture, AnImageNameThatIsAFolderIsRefusedAtThePress)
{
    struct Case {
        int format;
        const char* name;   // typed into the image name field
        const char* folder; // the existing folder that takes a written name
    };
    const Case cases[] = {
        {0, "dir.iso", "dir.iso"},
        {1, "pair.cue", "pair.cue"},
        {1, "pair2.cue", "pair2.bin"},
        {2, "pair3.CUE", "pair3.bin"},
    };
    CCoolButtonBar* bar = GetSkin().GetBurnButtonBar();
    if (bar->GetButtonCount() == 0)
        LoadSkins(qfu::contentDir(), GetSkinFileName(), FALSE);
    addAlbum({photo(dir, 0)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project->SetEmOutputType(c.format);
        project->SetOutputDiscFormat(c.format);
        qfutest::RecordingViewSite site(*GetDVDProject());
        CPageBurn page(site);
        page.show();
        QApplication::setActiveWindow(&page);
        SendMessage(&page, WM_PROJECT_CHANGED, 1, 0);
        const QString folder = dir + "/" + c.folder;
        ASSERT_TRUE(QDir().mkpath(folder));
        QLineEdit* name = page.GetImageFileEdit();
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, dir + "/" + c.name);
        QWidget* burn = qfu::findControl(&page, IDC_BURN_BAR);
        ASSERT_NE(burn, nullptr);
        ASSERT_EQ(bar->GetWnd(), burn);
        prompts.clear();
        {
            // A run window the press must not open is closed again (asked
            // until it goes: a running run stops first).
            qfutest::ModalWatch watch([](QWidget* w) {
                auto* closing = new QTimer(w);
                QObject::connect(closing, &QTimer::timeout, w, [w] { w->close(); });
                closing->start(50);
            });
            QTest::mouseClick(burn, Qt::LeftButton, {}, bar->GetButtonRect(0).center());
            QTest::qWait(50);
            EXPECT_EQ(watch.windows(), QStringList());
        }

        EXPECT_EQ(texts(),
                  QStringList{QString::asprintf(LoadLangString(62052).toUtf8().constData(), qUtf8Printable(folder))});
        EXPECT_EQ(page.GetRunDialog(), nullptr);
        EXPECT_EQ(log().count("###Burn DVD Video disc."), 0);
        EXPECT_TRUE(name->hasFocus());
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
    project->SetEmOutputType(CDVDProject::OutputTypeDVD);
    project->SetOutputDiscFormat(0);
}

// A Video CD or Super Video CD image is named by its .cue: another name is
// refused before anything is made, so the folders typed with it are not left
// behind.
TEST_F(BurnFixture, AVideoCdImageNameWithoutCueIsRefusedAndMakesNoFolder)
{
    addAlbum({photo(dir, 0)});
    for (int format : {1, 2}) {
        SCOPED_TRACE(format);
        project->SetEmOutputType(format);
        project->SetOutputDiscFormat(format);
        qfutest::RecordingViewSite site(*GetDVDProject());
        CPageBurn page(site);
        page.show();
        QApplication::setActiveWindow(&page);
        SendMessage(&page, WM_PROJECT_CHANGED, 1, 0);
        const QString typed = dir + QStringLiteral("/new%1/sub/disc.iso").arg(format);
        page.GetImageFileEdit()->setText(typed);
        prompts.clear();
        SendMessage(&page, WM_BURN_BUTTON, 0, 0);
        EXPECT_EQ(texts(), QStringList{LoadLangString(IDS_CUE_FILE_NAME_INVALID)});
        EXPECT_EQ(page.GetRunDialog(), nullptr);
        EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/new%1").arg(format)));
        EXPECT_EQ(page.GetImageFileEdit()->text(), typed);
    }
    project->SetEmOutputType(CDVDProject::OutputTypeDVD);
    project->SetOutputDiscFormat(0);
}

TEST_F(BurnFixture, ASecondPressWhileARunIsOpenStartsNothingAndARelativeNameIsShownInFull)
{
    addAlbum({photo(dir, 0), photo(dir, 1)});
    qfutest::RecordingViewSite site(*GetDVDProject());
    CPageBurn page(site);
    page.show();
    SendMessage(&page, WM_PROJECT_CHANGED, 1, 0);
    const QString name = QStringLiteral("road-%1.iso").arg(QDir(dir).dirName());
    page.GetImageFileEdit()->setText(name);

    QDialog* seen = nullptr;
    bool pressedAgain = false;
    auto* timer = new QTimer(&page);
    QObject::connect(timer, &QTimer::timeout, &page, [&] {
        if (!pressedAgain && page.GetRunDialog()) {
            seen = page.GetRunDialog();
            SendMessage(&page, WM_BURN_BUTTON, 0, 0); // returns at once
            pressedAgain = true;
            EXPECT_EQ(page.GetRunDialog(), seen);
        }
    });
    timer->start(10);
    SendMessage(&page, WM_BURN_BUTTON, 0, 0);
    timer->stop();

    EXPECT_TRUE(pressedAgain);
    EXPECT_NE(seen, nullptr);
    EXPECT_TRUE(log().contains("Enter 2 times repeatly in OnButtonBurnWrite()!"));
    EXPECT_EQ(log().count("###Burn DVD Video disc."), 1);
    EXPECT_EQ(texts(), QStringList{LoadLangString(57447)});
    const QString full = QDir::homePath() + "/" + name;
    EXPECT_EQ(page.GetImageFileEdit()->text(), full);
    EXPECT_EQ(GetOptionsText(project->GetOptionsData()->szImageFile), full);
    EXPECT_TRUE(QFileInfo(full).size() > 0);
    EXPECT_EQ(page.GetRunDialog(), nullptr);
    EXPECT_EQ(page.GetRunCancelled(), 1);
    QFile::remove(full);
}

TEST(BurnImagePath, NamesBecomeFullValidPaths)
{
    const QString base = qfutest::freshDir("imgpath");
    const QString home = QDir::homePath();
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {base + "/out?dir/my:disc.iso", base + "/out_dir/my_disc.iso"},
        {"disc.iso", home + "/disc.iso"},
        {"sub dir/disc.iso", home + "/sub dir/disc.iso"},
        {"D:\\out?dir\\my:disc.iso", home + "/D_/out_dir/my_disc.iso"},
    };
    for (const auto& c : cases) {
        QString path = c.in;
        EXPECT_TRUE(NormalizeImageFilePath(path)) << c.in.toStdString();
        EXPECT_EQ(path, c.out) << c.in.toStdString();
        EXPECT_TRUE(QFileInfo(QFileInfo(path).absolutePath()).isDir()) << c.in.toStdString();
    }
}

// The image's folder is tried with a probe file, which is removed: an
// existing folder no file can be made in (/proc refuses even root) and a
// folder that is not there both fail.
TEST(BurnImagePath, AFolderTakesFilesOnlyWhereAProbeCanBeMade)
{
    const QString base = qfutest::freshDir("imgprobe");
    EXPECT_TRUE(ImageFolderTakesFiles(base + "/disc.iso"));
    EXPECT_TRUE(QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(ImageFolderTakesFiles("/proc/disc.iso"));
    EXPECT_FALSE(ImageFolderTakesFiles(base + "/not-there/disc.iso"));
}

TEST(BurnView, KeepsTheBurnPageCentredAtItsSize)
{
    qfutest::RecordingViewSite site(*GetDVDProject());
    CBurnPage view(site);
    CPageBurn* page = view.GetPageBurn();
    const QSize size = page->size();
    SendMessage(&view, WM_VIEW_RESIZE, WPARAM(0), LPARAM((size.width() + 100) | ((size.height() + 40) << 16)));
    EXPECT_EQ(page->geometry(), QRect(QPoint(50, 20), size));
    // Less room than the page: the view keeps the page's size as its least
    // size and the page whole at its corner (it used to centre the page off
    // its edges, cutting its controls off); the main window's view area
    // scrolls to what it cannot show.
    EXPECT_EQ(view.minimumSize(), size);
    SendMessage(&view, WM_VIEW_RESIZE, WPARAM(0), LPARAM((size.width() - 20) | ((size.height() - 10) << 16)));
    EXPECT_EQ(view.size(), size);
    EXPECT_EQ(page->geometry(), QRect(QPoint(0, 0), size));
}

} // namespace
