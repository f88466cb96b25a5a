// Popup menus and the menu bar under a real X server with real input: the
// widget gallery's test mode runs in an Xvfb display, xdotool clicks the
// toolbar's drop arrow or walks the menu bar with the keys and types an
// item's access key or Enter, and the command must arrive.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

namespace {

constexpr int kWaitMs = 60000; // generous: the machine may be busy

// Waits for a line starting with prefix on the process's output; the line, or
// empty when the process ended or the time ran out first.
QString WaitForLine(QProcess& process, const QString& prefix, QString& seen)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kWaitMs) {
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            seen += line + u'\n';
            if (line.startsWith(prefix))
                return line;
        }
        if (process.state() == QProcess::NotRunning && !process.canReadLine())
            return {};
        process.waitForReadyRead(500);
    }
    return {};
}

// Runs xdotool with the display; its output, or nothing when it failed.
std::optional<QString> XDoTool(const QString& tool, const QString& display, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(tool, args);
    if (!p.waitForFinished(kWaitMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// An Xvfb server on a display number nobody uses; stopped at the end of the scope.
struct XServer {
    QProcess process;
    QString display;

    bool Start(const QString& xvfb)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            const int n = 100 + int((getpid() + attempt * 7) % 800);
            if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
                || QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            process.start(xvfb, {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                 QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!process.waitForStarted(kWaitMs))
                return false;
            // Ready when its socket exists; taken (another server won the
            // race) when it ends.
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < kWaitMs && process.state() == QProcess::Running
                   && !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                process.waitForFinished(100);
            if (process.state() == QProcess::Running) {
                display = QStringLiteral(":%1").arg(n);
                return true;
            }
        }
        return false;
    }
    ~XServer()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(10000))
                process.kill();
            process.waitForFinished(10000);
        }
    }
};

// The gallery's test mode in an Xvfb display of its own, with its window focused.
class UIFPopupMenuRealInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xvfb.isEmpty() || xdotool.isEmpty())
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        const QString gallery = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("widget_gallery"));
        ASSERT_TRUE(QFileInfo::exists(gallery)) << qPrintable(gallery);
        ASSERT_TRUE(server.Start(xvfb));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), server.display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(env);
        program.start(gallery, {QStringLiteral("--menu-test"), QStringLiteral("--lang"), QStringLiteral("en")});
        ASSERT_TRUE(program.waitForStarted(kWaitMs));
        drop = WaitForLine(program, QStringLiteral("DROP "), seen);
        ASSERT_FALSE(drop.isEmpty()) << qPrintable(seen + program.readAllStandardError());
        const std::optional<QString> found =
            XDoTool(xdotool, server.display,
                    {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--name"), QStringLiteral("Widget gallery")});
        ASSERT_TRUE(found && !found->isEmpty());
        const QString window = found->section(u'\n', 0, 0);
        ASSERT_TRUE(XDoTool(xdotool, server.display, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    }
    bool Keys(const QStringList& keys)
    {
        return XDoTool(xdotool, server.display, QStringList{QStringLiteral("key")} + keys).has_value();
    }
    // The command the program reports, then its clean exit.
    void ExpectCommand(const QString& expected)
    {
        const QString command = WaitForLine(program, QStringLiteral("COMMAND "), seen);
        EXPECT_EQ(command, expected) << qPrintable(seen);
        ASSERT_TRUE(program.waitForFinished(kWaitMs));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }

    QString xvfb, xdotool;
    XServer server;
    QProcess program;
    QString seen;
    QString drop; // "DROP x y": the zoom button's arrow
};

TEST_F(UIFPopupMenuRealInput, ClickOnDropArrowAndKeyChooseACommand)
{
    const QStringList at = drop.split(u' ');
    ASSERT_EQ(at.size(), 3);
    ASSERT_TRUE(XDoTool(xdotool, server.display,
                        {QStringLiteral("mousemove"), QStringLiteral("--sync"), at[1], at[2], QStringLiteral("click"),
                         QStringLiteral("1")}));
    ASSERT_FALSE(WaitForLine(program, QStringLiteral("POPUP"), seen).isEmpty()) << qPrintable(seen);
    // "&50 %" is the zoom menu's first item.
    ASSERT_TRUE(Keys({QStringLiteral("5")}));
    ExpectCommand(QStringLiteral("COMMAND 40008"));
}

TEST_F(UIFPopupMenuRealInput, AltAndTheArrowsWalkTheMenuBarAndEnterChooses)
{
    // Alt alone focuses the menu bar on File; Right goes to View, Down drops
    // it with "Show grid" selected, Enter chooses it.
    ASSERT_TRUE(Keys({QStringLiteral("alt"), QStringLiteral("Right"), QStringLiteral("Down")}));
    ASSERT_FALSE(WaitForLine(program, QStringLiteral("POPUP"), seen).isEmpty()) << qPrintable(seen);
    ASSERT_TRUE(Keys({QStringLiteral("Return")}));
    ExpectCommand(QStringLiteral("COMMAND 40006"));
}

} // namespace
