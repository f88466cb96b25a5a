// The web album road through the real main window, as a user goes it:
// "Create Web Album" from the menu, a style clicked in the web album page's
// list, the output folder typed, the Burn button clicked. Every album's
// folder is then opened page by page in headless Chromium. Album "a:b" gets
// the folder a_b with the title a:b; a second run gets the numbered folders.

#include "authoring/webalbum/WebAlbumFixtures.h"
#include "e2e/browser/BrowserCheck.h"

#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "app/settings/AppSettings.h"
#include "app/skin/SkinMinor.h"
#include "authoring/webalbum/WebAlbumTemplates.h"
#include "burning/view/BurnPage.h"
#include "burning/view/PageBurn.h"
#include "burning/view/webalbum/BurnOptWebAlbumPage.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/ScriptedPrompts.h"
#include "shell/mainframe/MainFrameDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace webtest;

namespace {

// Clicks the burn page's Burn button (the file outputs' bar) and lets the
// modal run it starts go to its end.
void clickBurn()
{
    CCoolButtonBar* bar = GetUiResources()->m_barEncode;
    ASSERT_TRUE(bar && bar->GetWnd() && bar->GetWnd()->isVisible());
    QTest::mouseClick(bar->GetWnd(), Qt::LeftButton, {}, bar->GetButtonRect(0).center());
    QApplication::processEvents();
}

} // namespace

TEST(WebAlbumRoad, CreateWebAlbumPickAStyleAndBurnFromTheMainWindow)
{
    const QString why = browsercheck::Unavailable();
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();

    // No drive here: the burn view's question about a support page, and
    // every other box, gets the safe answer unless scripted.
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    CWebAlbumTemplates catalogue;
    catalogue.SetTemplateRoot(QStringLiteral(QFU_SOURCE_CONTENT) + QStringLiteral("/web_template"));
    catalogue.LoadTemplates();
    SetWebTemplates(&catalogue);
    QStringList opened;
    auto previousOpener = qfu::SetDesktopOpener([&opened](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });

    const QString photos = qfutest::freshDir(QStringLiteral("photos"));
    // A project of its own: the tests before it in this process leave theirs.
    CDVDProject* project = GetDVDProject();
    project->NewProject();
    ASSERT_EQ(project->GetAlbumCount(), 0);
    addAlbum(*project, QStringLiteral("a:b"),
             {makePhoto(photos, "one.jpg", 900, 600), makePhoto(photos, "two.jpg", 600, 900),
              makePhoto(photos, "50%.jpg", 800, 800)},
             {QStringLiteral("Erste & beste <Aufnahme>")});
    addAlbum(*project, QStringLiteral("Trip"), {makePhoto(photos, "three.jpg", 1200, 800)});

    GetAppSettings()->m_window.m_bMaximized = 0;
    GetAppSettings()->m_window.m_nWidth = 1100;
    GetAppSettings()->m_window.m_nHeight = 760;
    CMainFrameDlg window;
    ASSERT_TRUE(window.OnInitDialog());
    window.show();
    SendMessageToDescendants(&window, WM_PROJECT_CHANGED, 1, 0);
    QApplication::processEvents();

    // Create > Create Web Album.
    window.OnCommand(33980);
    QApplication::processEvents();
    EXPECT_EQ(project->GetEmOutputType(), int(CDVDProject::OutputTypeWebAlbum));
    CPageBurn* burn = window.GetBurnView()->GetPageBurn();
    auto* page = burn->findChild<CBurnOptWebAlbumPage*>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->isVisible());

    // A style picked with the mouse.
    QListWidget* list = page->GetStyleList();
    const QList<QListWidgetItem*> night = list->findItems(QStringLiteral("Dark(Night)"), Qt::MatchExactly);
    ASSERT_EQ(night.size(), 1);
    list->scrollToItem(night[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(night[0]).center());
    ASSERT_TRUE(catalogue.GetSelectedTemplate());
    EXPECT_EQ(catalogue.GetSelectedTemplate()->name, QStringLiteral("Dark"));
    EXPECT_EQ(page->GetPreviewIndex(), list->row(night[0]));

    // The output folder typed in.
    const QString out = qfutest::freshDir(QStringLiteral("published"));
    QLineEdit* folder = page->GetFolderEdit();
    folder->selectAll();
    QTest::keyClick(folder, Qt::Key_Delete);
    QTest::keyClicks(folder, out);

    for (int round = 0; round < 2; ++round) {
        prompts.clear();
        prompts.answerMessageBox(IDYES); // the success box: open the web album
        opened.clear();
        clickBurn();
        QApplication::processEvents();
        QStringList texts;
        for (const auto& call : prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox))
            texts << call.text;
        // The box names the folder and asks whether to open the album.
        EXPECT_TRUE(texts.contains(LoadLangString(272) + "\n\n" + out + "/WebAlbum\n\n" + LoadLangString(57647)))
            << texts.join(QLatin1Char('|')).toStdString();

        const QString suffix = round == 0 ? QString() : QStringLiteral("-0001");
        const QString ab = out + QStringLiteral("/WebAlbum/a_b") + suffix;
        const QString trip = out + QStringLiteral("/WebAlbum/Trip") + suffix;
        // The first album's index page goes to the browser.
        EXPECT_EQ(opened, QStringList({ab + QStringLiteral("/index.html")}));
        EXPECT_EQ(readFile(ab + QStringLiteral("/res/styles.css")),
                  readFile(QStringLiteral(QFU_SOURCE_CONTENT) + QStringLiteral("/web_template/Dark/styles/Night.css")));
        for (const QString& album : {ab, trip}) {
            const browsercheck::PagesResult r = browsercheck::CheckPages(album);
            EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
            EXPECT_TRUE(r.failures.isEmpty()) << r.failures.join(QLatin1Char('\n')).toStdString();
            EXPECT_GE(r.checked, 2);
        }
        const browsercheck::PagesResult r = browsercheck::CheckPages(ab);
        EXPECT_EQ(r.titles.value(QStringLiteral("index.html")).toString(), QStringLiteral("a:b"));
        EXPECT_TRUE(r.titles.value(QStringLiteral("slides/one.html")).toString().startsWith(
            QStringLiteral("Erste & beste <Aufnahme>")));
    }
    EXPECT_EQ(GetAppSettings()->m_outputProfile.m_strOutputFolder, out);

    qfu::SetDesktopOpener(previousOpener);
    SetWebTemplates(nullptr);
}
