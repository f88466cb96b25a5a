#include "mediaplatform/audio/RetiredSinks.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace audio {

namespace {

// A drain outlives its stream by at most the stream's buffer (a quarter to
// two seconds here).
constexpr int kKeepMs = 5000;

} // namespace

void RetireAudioSink(std::unique_ptr<QAudioSink> sink)
{
    if (!sink)
        return;
    sink->stop();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return; // deleted here: no event loop will ever run the delay
    QAudioSink* kept = sink.release();
    // Its thread (a preview's worker) may end before the delay does.
    if (kept->thread() != app->thread() && kept->thread() == QThread::currentThread()) {
        kept->setParent(nullptr);
        kept->moveToThread(app->thread());
    }
    QMetaObject::invokeMethod(
        app, [kept] { QTimer::singleShot(kKeepMs, QCoreApplication::instance(), [kept] { delete kept; }); },
        Qt::QueuedConnection);
}

} // namespace audio
