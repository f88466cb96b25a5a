#include "mediaplatform/audio/RetiredSinks.h"

#include <QCoreApplication>
#include <QPointer>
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
    if (kept->thread() != app->thread()) {
        kept->setParent(nullptr);
        kept->moveToThread(app->thread());
    }
    QMetaObject::invokeMethod(
        app, [kept] { QTimer::singleShot(kKeepMs, kept, [kept] { delete kept; }); }, Qt::QueuedConnection);
}

} // namespace audio
