// Start-up to a usable main window: the application object's start-up steps
// (settings, transitions, output profiles, templates), the main window built
// with its three views and shown, and the first turn of its event loop.
// Prints "name value unit" lines; main_window_seconds is the figure (target
// under 0.3 s). main_window_processor_seconds is the processor time of all the
// process's threads over the same span: on a busy machine it moves far less
// than the wall time.
//
// Settings, logs and caches go to a home of the bench's own in the temporary
// folder (see main); the window is drawn offscreen unless another platform is
// asked for.

#include "shell/mainframe/MainFrameDlg.h"
#include "shell/startup/MainApp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double loadAverage()
{
    double avg[1] = {0};
    return getloadavg(avg, 1) == 1 ? avg[0] : -1;
}

} // namespace

int main(int argc, char** argv)
{
    // A home of the bench's own, kept between runs: the first run writes the
    // settings as a first start does, later runs start as a user's program
    // starts every day, with its settings there.
    const QString homePath = QDir::tempPath() + QStringLiteral("/qfu-startup-bench-home");
    QDir home(homePath);
    const bool settingsExisted = home.exists(QStringLiteral("config/glennary"));
    for (const char* sub : {"config", "cache", "data", "state", "runtime"}) {
        QDir().mkpath(home.filePath(QString::fromLatin1(sub)));
    }
    qputenv("HOME", homePath.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", home.filePath("cache").toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    qputenv("XDG_STATE_HOME", home.filePath("state").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(home.filePath("runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", home.filePath("runtime").toLocal8Bit());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program itself starts.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    std::printf("load_average %.2f\n", loadAverage());
    std::printf("settings_existed %d\n", settingsExisted ? 1 : 0);

    QApplication app(argc, argv);
    QElapsedTimer clock;
    double seconds = -1;
    double processorSeconds = -1;
    std::clock_t processorStart = 0;
    // The window is usable once its own event loop runs with it shown: a
    // timer that fires earlier (from an event pass inside the start-up)
    // waits for the next turn.
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        CMainFrameDlg* window = GetMainFrame();
        if (!window || !window->isVisible() || QThread::currentThread()->loopLevel() < 1)
            return;
        QApplication::processEvents();
        seconds = clock.nsecsElapsed() / 1e9;
        processorSeconds = double(std::clock() - processorStart) / CLOCKS_PER_SEC;
        probe.stop();
        window->CloseOnTerminationRequest();
    });
    probe.start();
    // A message box of the start-up (content not found, say) would wait for
    // a person forever.
    QTimer::singleShot(60000, [] {
        std::fprintf(stderr, "no main window after 60 s\n");
        std::_Exit(1);
    });
    clock.start();
    processorStart = std::clock();
    CMainApp mainApp;
    mainApp.Run(QApplication::arguments());
    if (seconds < 0) {
        std::fprintf(stderr, "the main window never showed\n");
        return 1;
    }
    std::printf("main_window_seconds %.3f s\n", seconds);
    std::printf("main_window_processor_seconds %.3f s\n", processorSeconds);
    return 0;
}
