// Handing a target to the desktop through its launcher (xdg-open): a
// launcher that finds no program, fails or is missing is told in a box that
// names the target; one that opens it is not. Each case puts a launcher of
// its own first on PATH.
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct DesktopLauncher : ::testing::Test {
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use{prompts};
    QByteArray savedPath = qgetenv("PATH");
    std::function<bool(const QUrl&)> savedOpener = qfu::SetDesktopOpener(nullptr);
    QString bin = qfutest::freshDir(QStringLiteral("launcher"));

    void TearDown() override
    {
        qputenv("PATH", savedPath);
        qfu::SetDesktopOpener(savedOpener);
    }
    // A launcher that records its argument and ends with code.
    void launcherEnding(int code)
    {
        QFile f(bin + QStringLiteral("/xdg-open"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1/opened'\nexit %2\n").arg(bin).arg(code).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        defaultsNaming(QStringLiteral("files.desktop"));
        qputenv("PATH", bin.toUtf8() + ':' + savedPath);
    }
    // The desktop's defaults (xdg-mime) naming program for every type (none
    // when empty).
    void defaultsNaming(const QString& program)
    {
        QFile f(bin + QStringLiteral("/xdg-mime"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho '%1'\n").arg(program).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString opened() const
    {
        QFile f(bin + QStringLiteral("/opened"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    qsizetype boxes() const { return prompts.callsOf(qfu::CScriptedPrompts::Kind::MessageBox).size(); }
};

TEST_F(DesktopLauncher, ARefusedTargetIsNamedAndAnOpenedOneIsNot)
{
    const QString folder = qfutest::freshDir(QStringLiteral("target"));
    const struct {
        int code;
        QString target;
        QString argument;
        bool told;
    } cases[] = {
        {3, folder, folder, true},                                                   // no program for folders
        {4, QStringLiteral("https://example.org/help"), QStringLiteral("https://example.org/help"), true},
        {0, folder, folder, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        prompts.clear();
        QFile::remove(bin + QStringLiteral("/opened"));
        launcherEnding(c.code);
        EXPECT_TRUE(qfu::OpenWithDesktop(c.target));
        // The launcher runs beside the event loop; it has ended once its
        // process object is gone.
        ASSERT_TRUE(QTest::qWaitFor([] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); },
                                    10000));
        ASSERT_EQ(boxes(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_TRUE(prompts.calls().first().text.contains(c.target)) << qPrintable(prompts.calls().first().text);
        }
        EXPECT_EQ(opened(), c.argument);
    }
}

TEST_F(DesktopLauncher, AnInstalledOpenerThatRefusesIsToldAtOnceInTheProgramsWords)
{
    qfu::SetDesktopOpener([](const QUrl&) { return false; });
    qfu::SetDesktopFailureText([](const QString& target, bool address) {
        return (address ? QStringLiteral("address %1") : QStringLiteral("file %1")).arg(target);
    });
    EXPECT_FALSE(qfu::OpenWithDesktop(QStringLiteral("/no/such/folder")));
    EXPECT_FALSE(qfu::OpenWithDesktop(QStringLiteral("https://example.org")));
    qfu::SetDesktopFailureText(nullptr);
    ASSERT_EQ(boxes(), 2);
    EXPECT_EQ(prompts.calls()[0].text, QStringLiteral("file /no/such/folder"));
    EXPECT_EQ(prompts.calls()[1].text, QStringLiteral("address https://example.org"));
}

// When the desktop's defaults name no program for the target, the user is
// told at once (before the call returns) and no launcher runs, so no box
// arrives later to take the next click.
TEST_F(DesktopLauncher, ATargetNothingOpensIsToldAtOnce)
{
    const QString folder = qfutest::freshDir(QStringLiteral("target"));
    const QString page = folder + QStringLiteral("/index.html");
    QFile html(page);
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write("<html></html>");
    html.close();
    launcherEnding(0);
    defaultsNaming(QString());
    const QByteArray savedBrowser = qgetenv("BROWSER");
    qunsetenv("BROWSER");
    qputenv("PATH", bin.toUtf8()); // no browser to fall back on either
    for (const QString& target : {folder, page}) {
        SCOPED_TRACE(qPrintable(target));
        prompts.clear();
        EXPECT_FALSE(qfu::OpenWithDesktop(target));
        ASSERT_EQ(boxes(), 1);
        EXPECT_TRUE(prompts.calls().first().text.contains(target));
    }
    QTest::qWait(50);
    EXPECT_EQ(opened(), QString());
    EXPECT_EQ(boxes(), 1);

    // A browser the launcher falls back on opens the page.
    qputenv("BROWSER", "firefox");
    prompts.clear();
    EXPECT_TRUE(qfu::OpenWithDesktop(page));
    ASSERT_TRUE(QTest::qWaitFor([] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); },
                                10000));
    EXPECT_EQ(boxes(), 0);
    EXPECT_EQ(opened(), page);
    if (savedBrowser.isEmpty())
        qunsetenv("BROWSER");
    else
        qputenv("BROWSER", savedBrowser);
}

} // namespace
