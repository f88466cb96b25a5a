#pragma once
// Desktop tests with real input: an Xvfb server on a free display with
// openbox as its window manager, xdotool runs against it, and the widget
// gallery's test modes tell on standard output what happened. A test skips
// only when Xvfb, openbox or xdotool is missing.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QStringList>
#include <QProcess>
#include <QStandardPaths>

#include <memory>
#include <optional>
#include <utility>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace uiftest {


inline constexpr int kWaitMs = 60000; // generous: the machine may be busy

// A click at the spot of the click before it, sooner than Qt's double-click
// interval (400 ms), makes a double click of the two: a test whose next click
// must stand alone, or begin a double click of its own, waits this long.
inline void WaitOutTheDoubleClickInterval()
{
    ::usleep(600 * 1000);
}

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

// Runs xdotool once with the display, as it is given.
inline std::optional<QString> RunXDoTool(const QString& tool, const QString& display, const QStringList& args)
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

// xdotool's "mousemove --sync X Y" waits until the pointer has left where it
// was; to the point where it already is, it never leaves, and xdotool gives
// up only after about 16 s (which, under load, ran past the tests' waits).
// Such a move keeps no "--sync": nothing is left to wait for. The pointer is
// asked for (askPointer) once, then followed through the chain's absolute
// moves.
template <class AskPointer>
QStringList WithoutSyncOnTheSpot(QStringList args, AskPointer askPointer, bool* dropped = nullptr)
{
    if (dropped)
        *dropped = false;
    const QString sync = QStringLiteral("--sync");
    QPoint pointer;      // where the pointer is at this point of the chain
    bool known = false;  // ... when known
    bool atStart = true; // no move yet: the pointer is where it is now
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!args[i].startsWith(u"mousemove"))
            continue;
        const bool synced = args[i] == u"mousemove" && i + 1 < args.size() && args[i + 1] == sync;
        const qsizetype at = i + (synced ? 2 : 1);
        bool okX = false, okY = false;
        const QPoint to(args.value(at).toInt(&okX), args.value(at + 1).toInt(&okY));
        if (args[i] != u"mousemove" || !okX || !okY) {
            known = false; // a relative move or one in a window: where it ends is not followed
            atStart = false;
            continue;
        }
        if (synced && atStart) {
            const std::optional<QPoint> asked = askPointer();
            known = asked.has_value();
            pointer = asked.value_or(QPoint());
        }
        if (synced && known && pointer == to) {
            args.removeAt(i + 1);
            if (dropped)
                *dropped = true;
        }
        pointer = to;
        known = true;
        atStart = false;
    }
    return args;
}

// Runs xdotool with the display; its output, or nothing when it failed.
inline std::optional<QString> XDoTool(const QString& tool, const QString& display, const QStringList& args)
{
    const auto askPointer = [&]() -> std::optional<QPoint> {
        // "x:47 y:30 screen:0 window:123"
        const QStringList where = RunXDoTool(tool, display, {QStringLiteral("getmouselocation")})
                                      .value_or(QString())
                                      .split(u' ');
        if (where.size() < 2 || !where[0].startsWith(u"x:") || !where[1].startsWith(u"y:"))
            return std::nullopt;
        return QPoint(where[0].mid(2).toInt(), where[1].mid(2).toInt());
    };
    bool onTheSpot = false;
    const QStringList sent = WithoutSyncOnTheSpot(args, askPointer, &onTheSpot);
    // It acts where the last action left the pointer, as the next action of
    // a person, who pauses: its click must not join the last one's into a
    // double click (the 16 s wait kept them apart before).
    if (onTheSpot)
        WaitOutTheDoubleClickInterval();
    return RunXDoTool(tool, display, sent);
}

// The server and the window manager end with the test process, also when
// it is killed (a timed-out test, a stopped run): left behind, they would
// hold their displays and their memory until the machine restarts. The
// signal comes when the thread that started them ends: the test's main
// thread, as for every QProcess here.
inline void EndsWithThisProcess(QProcess& p)
{
    const pid_t parent = getpid();
    p.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The test process ended between the fork and the line above.
        if (::getppid() != parent)
            ::_exit(1);
    });
}

// An Xvfb server on a display number nobody uses, with openbox managing its
// windows as a desktop's window manager does (decorations, focus, placement,
// the pointer grabs it takes). Its screen holds the whole gallery, so every
// point a test mode names is on it.
struct Desktop {
    QProcess xvfb;
    QProcess wm;
    QString display;

    // screen: the size and depth of the screen, as Xvfb's -screen takes it.
    bool Start(const QString& xvfbPath, const QString& openbox, const QString& screen = QStringLiteral("1600x1200x24"))
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            const int n = 100 + int((getpid() + attempt * 7) % 800);
            if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
                || QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            EndsWithThisProcess(xvfb);
            // No key repeat: a test's hand that stalls between a key's
            // press and release on a busy machine would type the letter
            // again and again ("toouch"), which no person's short press does.
            xvfb.start(xvfbPath, {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"), screen,
                                  QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-r")});
            if (!xvfb.waitForStarted(kWaitMs))
                return false;
            // Ready when its socket exists and its lock names it; taken when
            // it ends or the lock names another server (which won the race
            // for the number between the look above and this start: the
            // socket is then that server's, not ours).
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < kWaitMs && xvfb.state() == QProcess::Running && !OwnsDisplay(n))
                xvfb.waitForFinished(100);
            if (xvfb.state() == QProcess::Running && OwnsDisplay(n)) {
                display = QStringLiteral(":%1").arg(n);
                return StartWindowManager(openbox);
            }
            Stop(xvfb);
        }
        return false;
    }
    // The display's lock file holds our server's process id and its socket exists.
    bool OwnsDisplay(int n) const
    {
        QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(n));
        return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) && lock.open(QIODevice::ReadOnly)
               && lock.readAll().trimmed().toLongLong() == xvfb.processId();
    }
    // openbox runs its start-up command once it manages the screen: a file
    // it touches tells that windows shown from now on are managed.
    bool StartWindowManager(const QString& openbox)
    {
        const QString ready = QDir::temp().filePath(QStringLiteral("qfu-openbox-%1-ready").arg(getpid()));
        QFile::remove(ready);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        wm.setProcessEnvironment(env);
        wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        wm.setStandardOutputFile(QProcess::nullDevice());
        EndsWithThisProcess(wm);
        wm.start(openbox, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                           QStringLiteral("touch '%1'").arg(ready)});
        if (!wm.waitForStarted(kWaitMs))
            return false;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kWaitMs && wm.state() == QProcess::Running && !QFileInfo::exists(ready))
            wm.waitForFinished(50);
        const bool managing = QFile::remove(ready);
        return managing && wm.state() == QProcess::Running;
    }
    static void Stop(QProcess& p)
    {
        if (p.state() != QProcess::NotRunning) {
            p.terminate();
            if (!p.waitForFinished(10000))
                p.kill();
            p.waitForFinished(10000);
        }
    }
    ~Desktop()
    {
        Stop(wm);
        Stop(xvfb);
    }
};

// The test process's one desktop, started on first use and stopped when the
// application ends: a server and a window manager per test, started again
// and again, would cost more than the tests. Empty when it cannot start.
inline Desktop*& ProcessDesktop()
{
    static Desktop* desktop = nullptr;
    return desktop;
}

inline QString SharedDisplay(const QString& xvfb, const QString& openbox)
{
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto* desktop = new Desktop;
        if (desktop->Start(xvfb, openbox)) {
            ProcessDesktop() = desktop;
            qAddPostRoutine([] { delete std::exchange(ProcessDesktop(), nullptr); });
        } else {
            delete desktop;
        }
    }
    return ProcessDesktop() ? ProcessDesktop()->display : QString();
}

// The tools a real-input test needs: the X server, the window manager and
// the hand. Empty paths when one is missing (the test skips).
struct DesktopTools {
    QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    bool Present() const { return !xvfb.isEmpty() && !openbox.isEmpty() && !xdotool.isEmpty(); }
};

// The process's desktop as a test sees it: display names the server. A
// test that needs another screen (a short one) gets a desktop of its own.
struct XServer {
    QString display;
    QString screen; // empty: the shared desktop's
    std::unique_ptr<Desktop> own;
    bool Start(const QString& xvfb)
    {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (!screen.isEmpty()) {
            own = std::make_unique<Desktop>();
            display = own->Start(xvfb, openbox, screen) ? own->display : QString();
        } else {
            display = SharedDisplay(xvfb, openbox);
        }
        return !display.isEmpty();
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

// A gallery test mode on the process's desktop: Start() runs the gallery,
// waits for the mode's first line (kept in first) and for the window; the
// test then drives it with Do() and reads what the gallery tells with Line().
struct GallerySession {
    enum class Started { Yes, NoTools, Failed };
    Started Start(const QStringList& args, const QString& prefix)
    {
        const DesktopTools tools;
        xdotool = tools.xdotool;
        if (!tools.Present())
            return Started::NoTools;
        if (!server.Start(tools.xvfb) || !gallery.Start(server.display, args))
            return Started::Failed;
        first = Line(prefix);
        if (first.isEmpty()) {
            seen += QString::fromLocal8Bit(gallery.process.readAllStandardError());
            return Started::Failed;
        }
        // By the process (the title is in the gallery's language).
        return Do({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--pid"), QString::number(gallery.process.processId())})
                   ? Started::Yes
                   : Started::Failed;
    }
    bool Do(const QStringList& args) { return XDoTool(xdotool, server.display, args).has_value(); }
    QString Line(const QString& prefix) { return WaitForLine(gallery.process, prefix, seen); }
    // The gallery ended by itself, with exit code 0.
    bool EndedWell() { return gallery.process.waitForFinished(kWaitMs) && gallery.process.exitCode() == 0; }

    QString xdotool;
    XServer server;
    GalleryProcess gallery;
    QString first; // the mode's first line
    QString seen;  // everything the gallery printed so far
};

} // namespace uiftest
