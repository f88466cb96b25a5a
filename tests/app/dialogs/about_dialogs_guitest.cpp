// The About dialog with its picture and buttons, and the Credits and Legal
// Notice dialogs it opens, in English and German.

#include "app/core/WindowRegistry.h"
#include "app/dialogs/AboutDlg.h"
#include "app/lang/LanguageMenu.h"
#include "app/settings/LanguageSettings.h"
#include "platform/ui/ControlIds.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct AboutFixture : ::testing::Test {
    QString previousLang = GetLanguageSettings().GetLangIniFile();
    QWidget mainWindow;
    QMenu languages;

    void SetUp() override
    {
        // The credits list the languages of the main window's Language menu.
        GetWindowRegistry()->m_pMainWindow = &mainWindow;
        BuildLanguageMenu(&languages);
    }
    void TearDown() override
    {
        GetWindowRegistry()->m_pMainWindow = nullptr;
        GetLanguageSettings().SetLangIniFile(previousLang);
        qunsetenv("QFU_CONTENT_DIR");
    }
};

// Presses a button of the dialog that opens a modal dialog, and returns what
// that dialog showed (read by inspect) once it is closed again.
template <class Dlg>
QString openFrom(QWidget* parent, int buttonId, std::function<QString(Dlg*)> inspect)
{
    QString seen = QStringLiteral("<nothing opened>");
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<Dlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        seen = inspect(dlg);
        QTest::mouseClick(qfu::findControl<QPushButton>(dlg, IDOK), Qt::LeftButton);
    });
    QTest::mouseClick(qfu::findControl<QPushButton>(parent, buttonId), Qt::LeftButton);
    return seen;
}

TEST_F(AboutFixture, ThePictureWithTheButtonsInTheStripBelow)
{
    for (const char* lang : {"lang_eng.ini", "lang_deu.ini"}) {
        GetLanguageSettings().SetLangIniFile(QString::fromLatin1(lang));
        CAboutDlg dlg;
        ASSERT_TRUE(dlg.OnInitDialog());
        dlg.show();
        const QImage& picture = dlg.GetBitmap();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(dlg.size(), QSize(picture.width(), picture.height() + CAboutDlg::kButtonStripHeight));
        auto* legal = qfu::findControl<QPushButton>(&dlg, CAboutDlg::IDC_LEGAL_NOTICE);
        auto* credits = qfu::findControl<QPushButton>(&dlg, CAboutDlg::IDC_CREDITS);
        auto* close = qfu::findControl<QPushButton>(&dlg, IDOK);
        const bool german = QByteArray(lang) == "lang_deu.ini";
        EXPECT_EQ(dlg.windowTitle(), german ? "Über Glennary Vivoduvevevo" : "About Glennary Vivoduvevevo");
        EXPECT_EQ(legal->text(), german ? "Rechtliche Hinweise" : "Legal Notice");
        EXPECT_EQ(credits->text(), german ? "Mitwirkende" : "Credits");
        EXPECT_EQ(close->text(), german ? "Schließen" : "Close");
        // Left to right, 12 pixels apart, the last 30 pixels from the right,
        // all in the strip below the picture and wide enough for their texts.
        EXPECT_EQ(credits->x(), legal->geometry().right() + 1 + 12);
        EXPECT_EQ(close->x(), credits->geometry().right() + 1 + 12);
        EXPECT_EQ(close->geometry().right() + 1, dlg.width() - 30);
        for (QPushButton* b : {legal, credits, close}) {
            EXPECT_GT(b->y(), picture.height()) << lang;
            EXPECT_LE(b->geometry().bottom(), dlg.height()) << lang;
            EXPECT_GE(b->width(), b->sizeHint().width()) << lang;
        }
        // The picture is what the dialog shows at the top.
        const QImage shot = dlg.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shot.pixel(10, 10), picture.convertToFormat(QImage::Format_RGB32).pixel(10, 10));
        QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), IDOK);
    }
}

TEST_F(AboutFixture, CreditsListEveryLanguageWithItsTranslationLine)
{
    for (const char* lang : {"lang_eng.ini", "lang_deu.ini"}) {
        GetLanguageSettings().SetLangIniFile(QString::fromLatin1(lang));
        CAboutDlg about;
        ASSERT_TRUE(about.OnInitDialog());
        about.show();
        QString label;
        const QString text = openFrom<CCreditsDlg>(&about, CAboutDlg::IDC_CREDITS, [&](CCreditsDlg* dlg) {
            label = qfu::findControl<QLabel>(dlg, CCreditsDlg::IDC_SPECIAL_THANKS)->text();
            return dlg->GetText();
        });
        const bool german = QByteArray(lang) == "lang_deu.ini";
        EXPECT_EQ(label, german ? "Besonderer Dank:" : "Special Thanks:");
        EXPECT_TRUE(text.startsWith('\n')) << text.toStdString();
        EXPECT_TRUE(text.contains("\nEnglish translation version 8.05 : Glennary Vivoduvevevo team (original English "
                                  "text)\n\n"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("\nDeutsch translation version 8.05 : Glennary-Vivoduvevevo-Team (deutsche "
                                  "Übersetzung)\n\n"))
            << text.toStdString();
    }
    // Without a main window there is no language list to credit.
    GetWindowRegistry()->m_pMainWindow = nullptr;
    CCreditsDlg alone;
    alone.OnInitDialog();
    EXPECT_EQ(alone.GetText(), QString());
}

TEST_F(AboutFixture, LegalNoticeShowsTheFileInBothLanguages)
{
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    CAboutDlg about;
    ASSERT_TRUE(about.OnInitDialog());
    about.show();
    QString title;
    const QString text = openFrom<CLegalNoticeDlg>(&about, CAboutDlg::IDC_LEGAL_NOTICE, [&](CLegalNoticeDlg* dlg) {
        title = dlg->windowTitle();
        return dlg->GetText();
    });
    EXPECT_EQ(title, "Rechtliche Hinweise");
    EXPECT_TRUE(text.startsWith("Glennary Vivoduvevevo 8.05 (Build 1805)\nLegal Notice\n")) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains("\nRechtliche Hinweise\n"));
    EXPECT_TRUE(text.contains("GNU Lesser General Public License version 3"));
    EXPECT_TRUE(text.contains("ohne jede ausdrückliche oder stillschweigende Gewährleistung"));
}

TEST(LegalNotice, MissingEmptyAndOddFiles)
{
    const QString folder = qfutest::freshDir(QStringLiteral("content"));
    EXPECT_EQ(CLegalNoticeDlg::ReadNotice(folder), QString()) << "missing";
    const QString path = QDir(folder).filePath("legal-notice.txt");
    const struct { QByteArray bytes; QString text; } cases[] = {
        {"", ""},
        {"Line one\nZeile zwei: äöü\n", QString::fromUtf8("Line one\nZeile zwei: äöü\n")},
        {QByteArray("before\0after", 12), "before"}, // a text ends at its first zero byte
    };
    for (const auto& c : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(CLegalNoticeDlg::ReadNotice(folder), c.text);
    }

    // The dialog over a content folder whose notice is empty shows nothing.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    qputenv("QFU_CONTENT_DIR", folder.toUtf8());
    CLegalNoticeDlg dlg;
    dlg.OnInitDialog();
    qunsetenv("QFU_CONTENT_DIR");
    EXPECT_EQ(dlg.GetText(), QString());
    EXPECT_TRUE(qfu::findControl<QPlainTextEdit>(&dlg, CLegalNoticeDlg::IDC_TEXT)->isReadOnly());
}

TEST(About, WithoutItsPictureTheDialogStaysAsDesigned)
{
    const QString folder = qfutest::freshDir(QStringLiteral("content"));
    QDir(folder).mkpath("res/kzrres_en"); // the library is there, the picture is not
    qputenv("QFU_CONTENT_DIR", folder.toUtf8());
    CAboutDlg dlg;
    const QSize designed = dlg.size();
    EXPECT_FALSE(dlg.OnInitDialog());
    qunsetenv("QFU_CONTENT_DIR");
    EXPECT_EQ(dlg.size(), designed);
    EXPECT_EQ(dlg.windowTitle(), "About");
}

} // namespace
