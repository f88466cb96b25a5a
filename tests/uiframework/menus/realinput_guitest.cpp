// Popup menus under a real X server with real input: the widget gallery's
// test mode runs in an Xvfb display, xdotool clicks the toolbar's drop arrow
// and types an item's access key, and the command must arrive.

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

TEST(UIFPopupMenuRealInput, ClickOnDropArrowAndKeyChooseACommand)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotool.isEmpty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    const QString gallery = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("widget_gallery"));
    ASSERT_TRUE(QFileInfo::exists(gallery)) << qPrintable(gallery);

    XServer server;
    ASSERT_TRUE(server.Start(xvfb));

    QProcess program;
    struct Stop {
        QProcess& p;
        ~Stop()
        {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished(10000);
            }
        }
    } stop{program};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), server.display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    program.start(gallery, {QStringLiteral("--menu-test"), QStringLiteral("--lang"), QStringLiteral("en")});
    ASSERT_TRUE(program.waitForStarted(kWaitMs));
    QString seen;
    const QString drop = WaitForLine(program, QStringLiteral("DROP "), seen);
    ASSERT_FALSE(drop.isEmpty()) << qPrintable(seen + program.readAllStandardError());
    const QStringList at = drop.split(u' ');
    ASSERT_EQ(at.size(), 3);

    const std::optional<QString> found =
        XDoTool(xdotool, server.display,
                {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--name"), QStringLiteral("Widget gallery")});
    ASSERT_TRUE(found && !found->isEmpty());
    const QString window = found->section(u'\n', 0, 0);
    ASSERT_TRUE(XDoTool(xdotool, server.display, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    ASSERT_TRUE(XDoTool(xdotool, server.display,
                        {QStringLiteral("mousemove"), QStringLiteral("--sync"), at[1], at[2], QStringLiteral("click"),
                         QStringLiteral("1")}));
    ASSERT_FALSE(WaitForLine(program, QStringLiteral("POPUP"), seen).isEmpty()) << qPrintable(seen);
    // "&50 %" is the zoom menu's first item.
    ASSERT_TRUE(XDoTool(xdotool, server.display, {QStringLiteral("key"), QStringLiteral("5")}));
    const QString command = WaitForLine(program, QStringLiteral("COMMAND "), seen);
    EXPECT_EQ(command, QStringLiteral("COMMAND 40008")) << qPrintable(seen);
    ASSERT_TRUE(program.waitForFinished(kWaitMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
