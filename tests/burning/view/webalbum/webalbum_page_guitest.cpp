// The web album option page with real widgets: one line per template and
// style, the preview of the line clicked, the catalogue's selection; the
// output folder as typed, checked and stored; Browse and Open.

#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/settings/AppSettings.h"
#include "authoring/webalbum/WebAlbumTemplates.h"
#include "burning/view/webalbum/BurnOptWebAlbumPage.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/RecordingViewSite.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& data = {})
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}

void writePreview(const QString& path, QColor colour)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(colour);
    img.save(path, "JPEG");
}

// Templates A (Blue, Red) and B, installed as the program's catalogue.
struct PageFixture : ::testing::Test {
    CWebAlbumTemplates catalogue;
    QString root;

    void SetUp() override
    {
        root = qfutest::freshDir(QStringLiteral("templates"));
        writeFile(root + "/A/styles/Blue.css");
        writeFile(root + "/A/styles/Red.css");
        writePreview(root + "/A/preview-Blue.jpg", Qt::blue);
        writePreview(root + "/A/preview-Red.jpg", Qt::red);
        writeFile(root + "/B/index.htt");
        writePreview(root + "/B/preview.jpg", Qt::green);
        catalogue.SetTemplateRoot(root);
        catalogue.LoadTemplates();
        catalogue.SetOutputFolder(qfutest::freshDir(QStringLiteral("web")));
        SetWebTemplates(&catalogue);
        GetAppSettings()->m_outputProfile.m_strOutputFolder.clear();
    }
    void TearDown() override { SetWebTemplates(nullptr); }
};

TEST_F(PageFixture, ListsEveryStyleAndClickingOneSelectsItAndShowsItsPreview)
{
    qfutest::RecordingViewSite site(*GetDVDProject());
    CBurnOptWebAlbumPage page(nullptr, site);
    page.show();
    QListWidget* list = page.GetStyleList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("A(Blue)"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("A(Red)"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("B"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(page.GetPreviewIndex(), 0);
    EXPECT_EQ(page.GetPreviewImage().GetImage().size(), page.GetPreviewRect().size());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(catalogue.GetSelectedTemplateIndex(), 0);
    EXPECT_EQ(catalogue.GetSelectedStyleIndex(), 1);
    EXPECT_EQ(page.GetPreviewIndex(), 1);
    const QImage shown = page.GetPreviewImage().GetImage();
    EXPECT_GT(qRed(shown.pixel(10, 10)), 200);

    // Keyboard: Down selects B.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(catalogue.GetSelectedTemplateIndex(), 1);
    EXPECT_EQ(catalogue.GetSelectedStyleIndex(), 0);
    EXPECT_GT(qGreen(page.GetPreviewImage().GetImage().pixel(10, 10)), 200);
}

TEST_F(PageFixture, TheFolderIsCheckedStoredAndMade)
{
    qfutest::RecordingViewSite site(*GetDVDProject());
    CBurnOptWebAlbumPage page(nullptr, site);
    page.show();
    QLineEdit* edit = page.GetFolderEdit();
    const QString defaultFolder = catalogue.GetOutputFolder();
    EXPECT_EQ(edit->text(), defaultFolder);

    // Only spaces: the catalogue's folder.
    edit->setText(QStringLiteral("   "));
    SendMessage(&page, WM_COMMIT_WEB_ALBUM_FOLDER);
    EXPECT_EQ(edit->text(), defaultFolder);
    EXPECT_TRUE(QDir(defaultFolder).exists());

    // A "?" becomes "_"; the folder is stored and made.
    const QString base = qfutest::freshDir(QStringLiteral("typed"));
    edit->clear();
    QTest::keyClicks(edit, base + QStringLiteral("/what?now"));
    SendMessage(&page, WM_COMMIT_WEB_ALBUM_FOLDER);
    const QString cleaned = base + QStringLiteral("/what_now");
    EXPECT_EQ(edit->text(), cleaned);
    EXPECT_EQ(catalogue.GetOutputFolder(), cleaned);
    EXPECT_EQ(GetAppSettings()->m_outputProfile.m_strOutputFolder, cleaned);
    EXPECT_TRUE(QDir(cleaned).exists());

    // Another letter case is another folder here.
    edit->setText(base + QStringLiteral("/WHAT_NOW"));
    SendMessage(&page, WM_COMMIT_WEB_ALBUM_FOLDER);
    EXPECT_EQ(catalogue.GetOutputFolder(), base + QStringLiteral("/WHAT_NOW"));
}

// What the page hands to the desktop, while it lives.
struct RecordedOpens {
    QStringList opened;
    std::function<bool(const QUrl&)> previous = qfu::SetDesktopOpener([this](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    ~RecordedOpens() { qfu::SetDesktopOpener(previous); }
};

TEST_F(PageFixture, BrowseAndOpen)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    const QString chosen = qfutest::freshDir(QStringLiteral("chosen"));
    prompts.answerFolder(chosen);
    RecordedOpens desktop;
    qfutest::RecordingViewSite site(*GetDVDProject());
    CBurnOptWebAlbumPage page(nullptr, site);
    page.show();
    QTest::mouseClick(qobject_cast<QPushButton*>(qfu::findControl(&page, IDC_WEB_BROWSE)), Qt::LeftButton);
    EXPECT_EQ(page.GetFolderEdit()->text(), chosen);
    EXPECT_EQ(catalogue.GetOutputFolder(), chosen);
    QTest::mouseClick(qobject_cast<QPushButton*>(qfu::findControl(&page, IDC_WEB_OPEN)), Qt::LeftButton);
    EXPECT_EQ(desktop.opened, QStringList({chosen}));
}

// A folder that cannot be made (here one below a file) is not handed to the
// desktop, which would say that no program opens it: the page says why.
TEST_F(PageFixture, OpenSaysWhenTheFolderCannotBeMade)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    const QString base = qfutest::freshDir(QStringLiteral("unmakeable"));
    writeFile(base + QStringLiteral("/a file"));
    const QString unmakeable = base + QStringLiteral("/a file/web");
    RecordedOpens desktop;
    qfutest::RecordingViewSite site(*GetDVDProject());
    CBurnOptWebAlbumPage page(nullptr, site);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.GetFolderEdit()->clear();
    QTest::keyClicks(page.GetFolderEdit(), unmakeable);
    QTest::mouseClick(qobject_cast<QPushButton*>(qfu::findControl(&page, IDC_WEB_OPEN)), Qt::LeftButton);
    EXPECT_TRUE(desktop.opened.isEmpty());
    const auto boxes = prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, FormatText(LoadLangString(62053), qUtf8Printable(unmakeable)));
    EXPECT_TRUE(boxes[0].text.contains(unmakeable));
    EXPECT_EQ(QApplication::focusWidget(), page.GetFolderEdit());
}

TEST(WebAlbumPage, AnEmptyCatalogueLeavesTheListEmptyAndDrawsNoPreview)
{
    CWebAlbumTemplates empty;
    empty.SetTemplateRoot(qfutest::freshDir(QStringLiteral("none")));
    empty.LoadTemplates();
    SetWebTemplates(&empty);
    qfutest::RecordingViewSite site(*GetDVDProject());
    CBurnOptWebAlbumPage page(nullptr, site);
    page.show();
    EXPECT_EQ(page.GetStyleList()->count(), 0);
    EXPECT_FALSE(page.GetPreviewImage().IsValid());
    SetWebTemplates(nullptr);
}

} // namespace
