#pragma once
// Desktop tests with real input: an Xvfb server on a free display, xdotool
// runs against it, and the widget gallery's test modes tell on standard
// output what happened. A test skips only when Xvfb or xdotool is missing.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPoint>
#include <QStringList>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

#include <unistd.h>

namespace uiftest {


inline constexpr int kWaitMs = 60000; // generous: the machine may be busy

// Waits for a line starting with prefix on the process's output; the line, or
// empty when the process ended or the time ran out first.
inline QString WaitForLine(QProcess& process, const QString& prefix, QString& seen)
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
inline std::optional<QString> XDoTool(const QString& tool, const QString& display, const QStringList& args)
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

// An Xvfb server on a display number nobody uses; stopped at the end of the
// scope. Its screen holds the whole gallery, so every point a test mode
// names is on it.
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
                                 QStringLiteral("1600x1200x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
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


// A window manager (openbox) on the server's display, as a desktop has one:
// it decorates, places and activates windows and may take input from a
// program's grab. Stopped at the end of the scope. Start() answers false when
// openbox is not installed or does not come up.
struct WindowManager {
    QProcess process;
    bool Start(const QString& display)
    {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
        if (openbox.isEmpty() || xprop.isEmpty())
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        process.setProcessEnvironment(env);
        // A busy machine may see it give up while the server settles: again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            process.start(openbox, {QStringLiteral("--sm-disable")});
            if (!process.waitForStarted(kWaitMs))
                return false;
            // Up once it names itself on the root window.
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < kWaitMs && process.state() == QProcess::Running) {
                QProcess probe;
                probe.setProcessEnvironment(env);
                probe.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
                if (probe.waitForFinished(kWaitMs) && probe.readAllStandardOutput().contains("window id"))
                    return true;
                process.waitForFinished(100);
            }
            if (process.state() == QProcess::Running)
                return false; // up but never announced itself
        }
        return false;
    }
    ~WindowManager()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(10000))
                process.kill();
            process.waitForFinished(10000);
        }
    }
};

// Starts a program on the server's display through the xcb platform.
inline void StartOnDisplay(QProcess& program, const QString& display, const QString& path, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    program.start(path, args);
}

// The gallery started in a test mode on the server's display; killed at the
// end of the scope when it is still running.
struct GalleryProcess {
    QProcess process;
    bool Start(const QString& display, const QStringList& args)
    {
        const QString gallery = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("widget_gallery"));
        if (!QFileInfo::exists(gallery))
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(env);
        process.start(gallery, args);
        return process.waitForStarted(kWaitMs);
    }
    ~GalleryProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
};

// A gallery test mode under an Xvfb server of its own: Start() runs both,
// waits for the mode's first line (kept in first) and for the window; the
// test then drives it with Do() and reads what the gallery tells with Line().
struct GallerySession {
    enum class Started { Yes, NoTools, Failed };
    Started Start(const QStringList& args, const QString& prefix)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xvfb.isEmpty() || xdotool.isEmpty())
            return Started::NoTools;
        if (!server.Start(xvfb))
            return Started::Failed;
        if (windowManager && !manager.Start(server.display))
            return Started::NoTools;
        if (!gallery.Start(server.display, args))
            return Started::Failed;
        first = Line(prefix);
        if (first.isEmpty()) {
            seen += QString::fromLocal8Bit(gallery.process.readAllStandardError());
            return Started::Failed;
        }
        return Do({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--name"), QStringLiteral("Widget gallery")})
                   ? Started::Yes
                   : Started::Failed;
    }
    bool Do(const QStringList& args) { return XDoTool(xdotool, server.display, args).has_value(); }
    QString Line(const QString& prefix) { return WaitForLine(gallery.process, prefix, seen); }
    // The gallery ended by itself, with exit code 0.
    bool EndedWell() { return gallery.process.waitForFinished(kWaitMs) && gallery.process.exitCode() == 0; }

    // Run under a window manager (openbox; a test skips without it).
    bool windowManager = false;
    QString xdotool;
    XServer server;
    GalleryProcess gallery;
    WindowManager manager; // stopped first
    QString first; // the mode's first line
    QString seen;  // everything the gallery printed so far
};

} // namespace uiftest
