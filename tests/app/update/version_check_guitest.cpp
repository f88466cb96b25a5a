// The update check against version files that a server on 127.0.0.1 serves:
// what each file means, what reaches the version-check window, and the
// new-version dialog in check mode, report mode and offline, in English and
// German. No test reaches the network.

#include "app/core/Globals.h"
#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/settings/AppSettings.h"
#include "app/settings/LanguageSettings.h"
#include "app/update/NewVersionDlg.h"
#include "app/update/VersionCheck.h"
#include "controls/LinkLabel.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"
#include "platform/net/HttpDownload.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/DesktopOpen.h"
#include "support/LocalHttpServer.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QByteArray versionFile(const char* version, const char* build)
{
    return QByteArray("[Gerneral]\nversion=") + version + "\nbuild=" + build + "\n";
}

// Stands in for the main window: records what the checks post to it.
class Recorder : public CMessageReceiver<QObject> {
public:
    struct Message {
        UINT id;
        WPARAM w;
        LPARAM l;
        QString text;
    };
    QList<Message> got;

    Recorder()
    {
        for (UINT id : {WM_NEW_VERSION_FOUND, WM_NO_NEW_VERSION, WM_VERSION_CHECK_FAILED})
            MapMessage(id, [this, id](WPARAM w, LPARAM l, const QVariant& p) -> LRESULT {
                got << Message{id, w, l, p.toString()};
                return 0;
            });
    }
};

struct UpdateFixture : ::testing::Test {
    qfutest::LocalHttpServer server;
    std::function<bool()> previousProbe;
    std::function<bool(const QUrl&)> previousOpener;
    QList<QUrl> opened;
    QString previousLang;

    void SetUp() override
    {
        previousProbe = qfu::net::SetConnectedStateProbe([] { return true; });
        previousOpener = qfu::SetDesktopOpener([this](const QUrl& u) {
            opened << u;
            return true;
        });
        previousLang = GetLanguageSettings().GetLangIniFile();
        GetAppSettings()->m_general.m_strUpdateSite = server.BaseUrl().toString() + QStringLiteral("/update");
        GetDVDProject()->Put_strTempFilePathBase(qfutest::freshDir(QStringLiteral("tempbase")));
    }
    void TearDown() override
    {
        SetVersionCheckWindow(nullptr);
        qfu::net::SetConnectedStateProbe(previousProbe);
        qfu::SetDesktopOpener(previousOpener);
        GetLanguageSettings().SetLangIniFile(previousLang);
        GetAppSettings()->m_general.m_strUpdateSite.clear();
    }
    void serve(const QByteArray& body, int status = 200, bool hold = false)
    {
        server.Serve(QStringLiteral("/update/ver_wmq.ini"), status, body, hold);
    }
    QString storedFile() const { return VersionFilePath(GetDVDProject()->Get_strTempFilePathBase()); }
};

VersionCheckOutcome checkOnce(const QString& site, const QString& path)
{
    VersionCheckOutcome outcome;
    qfutest::runBeside([&] { outcome = RunVersionCheck(VersionFileUrl(site), path, VersionCheckTexts::Load()); });
    return outcome;
}

TEST(VersionCompare, VersionFirstThenBuildAndTwoDigitMinors)
{
    const struct { int version, build; bool newer; } cases[] = {
        {805, 1805, false}, {806, 1, true},    {805, 1806, true}, {900, 1000, true},
        {804, 9999, false}, {0, 1806, false},  {0, 0, false},     {805, 1804, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNewerVersion(c.version, c.build), c.newer) << c.version << "/" << c.build;
    EXPECT_EQ(FormatVersion(805), "8.05");
    EXPECT_EQ(FormatVersion(810), "8.10");
    EXPECT_EQ(FormatVersion(1203), "12.03");
    EXPECT_EQ(VersionFileUrl("http://127.0.0.1:9/update/"), "http://127.0.0.1:9/update/ver_wmq.ini");
}

TEST_F(UpdateFixture, WhatEachAnswerOfTheServerMeans)
{
    const QString site = GetUpdateSite();
    // A body longer than one 512-byte block, padded with comment lines.
    QByteArray long513 = versionFile("805", "1805");
    while (long513.size() < 513)
        long513 += ";" + QByteArray(std::min<qsizetype>(60, 513 - long513.size() - 2), '-') + "\n";
    long513 = long513.left(512) + "\n";
    ASSERT_EQ(long513.size(), 513);

    const struct {
        QByteArray body;
        int status;
        VersionCheckOutcome::Kind kind;
        int version, build;
        const char* reason; // in the failure text
    } cases[] = {
        {versionFile("805", "1805"), 200, VersionCheckOutcome::Latest, 805, 1805, nullptr},
        {versionFile("806", "1"), 200, VersionCheckOutcome::NewVersion, 806, 1, nullptr},
        {versionFile("805", "1806"), 200, VersionCheckOutcome::NewVersion, 805, 1806, nullptr},
        {versionFile("0", "1806"), 200, VersionCheckOutcome::Latest, 0, 1806, nullptr},
        {long513, 200, VersionCheckOutcome::Latest, 805, 1805, nullptr},
        {"[Gerneral]\r\nversion = 811\r\n", 200, VersionCheckOutcome::NewVersion, 811, 0, nullptr},
        // Error pages never read as versions, whatever they hold.
        {versionFile("805", "1805"), 404, VersionCheckOutcome::Failed, 0, 0, "The server answered 404 Not Found."},
        {versionFile("999", "1"), 500, VersionCheckOutcome::Failed, 0, 0,
         "The server answered 500 Internal Server Error."},
        {"<html>Please log in</html>", 200, VersionCheckOutcome::Failed, 0, 0,
         "The answer of the server names no version."},
        {"", 200, VersionCheckOutcome::Failed, 0, 0, "The answer of the server names no version."},
    };
    for (const auto& c : cases) {
        QFile::remove(storedFile());
        serve(c.body, c.status);
        const VersionCheckOutcome o = checkOnce(site, storedFile());
        EXPECT_EQ(o.kind, c.kind) << c.body.left(40).toStdString() << " " << c.status;
        if (c.kind != VersionCheckOutcome::Failed) {
            EXPECT_EQ(o.version, c.version);
            EXPECT_EQ(o.build, c.build);
            QFile stored(storedFile());
            ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
            EXPECT_EQ(stored.readAll(), c.body) << "stored whole";
        } else {
            EXPECT_TRUE(o.failureText.startsWith("Error while getting version information from Glennary Vivoduvevevo "
                                                 "due to the following reason:\n"))
                << o.failureText.toStdString();
            EXPECT_TRUE(o.failureText.contains(QString::fromLatin1(c.reason) + "\nPlease make sure your internet "
                                                                               "connection is working."))
                << o.failureText.toStdString();
            if (c.status != 200) {
                EXPECT_FALSE(QFile::exists(storedFile())) << "an error page is not stored";
            }
        }
    }
}

TEST_F(UpdateFixture, TheOutcomeReachesTheWindowInPlaceWhenItPosts)
{
    Recorder main;
    SetVersionCheckWindow(&main);
    serve(versionFile("806", "1"));
    {
        CVersionCheck check;
        check.Start(GetUpdateSite(), GetDVDProject()->Get_strTempFilePathBase());
        EXPECT_TRUE(QTest::qWaitFor([&] { return main.got.size() == 1; }, 10000)) << main.got.size();
    }
    EXPECT_EQ(main.got[0].id, WM_NEW_VERSION_FOUND);
    EXPECT_EQ(main.got[0].w, WPARAM(806));
    EXPECT_EQ(main.got[0].l, LPARAM(1));

    serve("gone", 404);
    {
        CVersionCheck check;
        check.Start(GetUpdateSite(), GetDVDProject()->Get_strTempFilePathBase());
        EXPECT_TRUE(QTest::qWaitFor([&] { return main.got.size() == 2; }, 10000)) << main.got.size();
    }
    EXPECT_EQ(main.got[1].id, WM_VERSION_CHECK_FAILED);
    EXPECT_TRUE(main.got[1].text.contains("404 Not Found")) << main.got[1].text.toStdString();

    // Without a window the outcome goes nowhere.
    SetVersionCheckWindow(nullptr);
    serve(versionFile("805", "1805"));
    CVersionCheck check;
    check.Start(GetUpdateSite(), GetDVDProject()->Get_strTempFilePathBase());
    check.Wait();
    QTest::qWait(50);
    EXPECT_EQ(main.got.size(), 2);
}

TEST_F(UpdateFixture, CheckModeShowsCheckingThenTheOutcome)
{
    const struct {
        QByteArray body;
        int status;
        const char* lang;
        QString expected;
    } cases[] = {
        {versionFile("805", "1805"), 200, "lang_eng.ini",
         "\n\nCongratulations! You are currently running the latest version."},
        {versionFile("806", "1"), 200, "lang_eng.ini",
         "A new version is available.\nVersion:8.06\nBuild:1\nPlease download it by clicking the following link and "
         "upgrade."},
        {versionFile("805", "1805"), 200, "lang_deu.ini",
         "\n\nHerzlichen Glückwunsch! Sie verwenden die neueste Version."},
        {versionFile("900", "2001"), 200, "lang_deu.ini",
         "Eine neue Version ist verfügbar.\nVersion: 9.00\nBuild: 2001\nBitte laden Sie sie über den folgenden Link "
         "herunter."},
    };
    for (const auto& c : cases) {
        GetLanguageSettings().SetLangIniFile(QString::fromLatin1(c.lang));
        serve(c.body, c.status, /*hold=*/true);
        const int asked = server.RequestCount("/update/ver_wmq.ini");
        CNewVersionDlg dlg(GetDVDProject()->Get_strTempFilePathBase());
        dlg.m_bCheckNow = TRUE;
        dlg.OnInitDialog();
        dlg.show();
        EXPECT_EQ(GetVersionCheckWindow(), &dlg);
        EXPECT_EQ(dlg.GetShownMessage(),
                  FormatText(LoadLangString(57349), "Glennary Vivoduvevevo")) << "checking text while it runs";
        EXPECT_EQ(dlg.windowTitle(), FormatText(LoadLangString(181), "Glennary Vivoduvevevo"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.RequestCount("/update/ver_wmq.ini") == asked + 1; }, 10000));
        server.Release();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.GetShownMessage() == c.expected; }, 10000))
            << qPrintable(dlg.GetShownMessage());
        EXPECT_TRUE(dlg.IsLinkShown());
        // The link opens the upgrade page.
        auto* link = qfu::findControl<CLinkLabel>(&dlg, CNewVersionDlg::IDC_LINK);
        ASSERT_TRUE(link);
        EXPECT_EQ(link->text(), "www.glennary-vivoduvevevo.com");
        QTest::mouseClick(link, Qt::LeftButton);
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_EQ(opened.last(), QUrl(kUpgradePageUrl));
        // Close ends the dialog and gives the window back.
        QTest::mouseClick(qfu::findControl<QPushButton>(&dlg, CNewVersionDlg::IDC_CLOSE), Qt::LeftButton);
        EXPECT_EQ(dlg.result(), IDOK);
        EXPECT_EQ(GetVersionCheckWindow(), nullptr);
    }
}

TEST_F(UpdateFixture, ClosingBeforeTheAnswerShowsNothingAnywhere)
{
    // The main window's start-up check is under way when the dialog opens.
    Recorder main;
    SetVersionCheckWindow(&main);
    serve(versionFile("806", "1"), 200, /*hold=*/true);
    CVersionCheck startup;
    startup.Start(GetUpdateSite(), GetDVDProject()->Get_strTempFilePathBase());
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.RequestCount("/update/ver_wmq.ini") == 1; }, 10000));
    {
        CNewVersionDlg dlg(GetDVDProject()->Get_strTempFilePathBase());
        dlg.m_bCheckNow = TRUE;
        dlg.OnInitDialog();
        dlg.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.RequestCount("/update/ver_wmq.ini") == 2; }, 10000));
        dlg.done(IDOK);
        EXPECT_EQ(GetVersionCheckWindow(), nullptr);
    } // the dialog's own check ends with it: cancelled and waited for
    server.Release();
    startup.Wait();
    QTest::qWait(100);
    EXPECT_TRUE(main.got.isEmpty()) << "the main window hears nothing either";
}

TEST_F(UpdateFixture, OfflineTheDialogShowsOnlyItsCaptionAndLink)
{
    qfu::net::SetConnectedStateProbe([] { return false; });
    serve(versionFile("806", "1"));
    CNewVersionDlg dlg(GetDVDProject()->Get_strTempFilePathBase());
    dlg.m_bCheckNow = TRUE;
    dlg.OnInitDialog();
    dlg.show();
    QTest::qWait(100);
    EXPECT_EQ(dlg.GetShownMessage(), QString());
    EXPECT_TRUE(dlg.IsLinkShown());
    EXPECT_EQ(dlg.windowTitle(), "Check For New Version of Glennary Vivoduvevevo");
    EXPECT_EQ(qfu::findControl<QLabel>(&dlg, CNewVersionDlg::IDC_WEBSITE_LABEL)->text(), "Website:");
    EXPECT_EQ(server.RequestCount("/update/ver_wmq.ini"), 0);
}

TEST_F(UpdateFixture, ReportModeShowsTheTextItWasGiven)
{
    GetLanguageSettings().SetLangIniFile(QStringLiteral("lang_deu.ini"));
    CNewVersionDlg dlg(GetDVDProject()->Get_strTempFilePathBase());
    dlg.m_strMessage = NewVersionText(806, 1);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetShownMessage(), "Eine neue Version ist verfügbar.\nVersion: 8.06\nBuild: 1\nBitte laden Sie sie "
                                     "über den folgenden Link herunter.");
    EXPECT_EQ(dlg.windowTitle(), "Nach einer neuen Version von Glennary Vivoduvevevo suchen");
    EXPECT_EQ(qfu::findControl<QPushButton>(&dlg, CNewVersionDlg::IDC_CLOSE)->text(), "&Schließen");
    EXPECT_TRUE(dlg.IsLinkShown());
    EXPECT_EQ(server.RequestCount("/update/ver_wmq.ini"), 0);
}

} // namespace
