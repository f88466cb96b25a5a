#include "platform/ui/GuiCall.h"

#include "platform/ui/PromptService.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <memory>

int AskOnGuiThread(const std::function<int()>& ask, qfu::ManualResetEvent* cancel, int cancelledAnswer)
{
    if (qfu::IsGuiThread())
        return ask();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return cancelledAnswer;
    struct Shared {
        qfu::ManualResetEvent done;
        std::atomic<int> answer{0};
        // The worker stopped waiting (cancelled): a question that has not
        // been asked yet is dropped, so nothing pops up after the run and
        // nothing reaches an asker that may be gone.
        std::atomic<bool> abandoned{false};
    };
    auto shared = std::make_shared<Shared>();
    QMetaObject::invokeMethod(app, [shared, ask] {
        if (!shared->abandoned.load())
            shared->answer = ask();
        shared->done.set();
    }, Qt::QueuedConnection);
    std::vector<qfu::ManualResetEvent*> events{&shared->done};
    if (cancel)
        events.push_back(cancel);
    const int which = qfu::WaitAny(events);
    if (which == 0 || shared->done.isSet())
        return shared->answer.load();
    shared->abandoned = true;
    return cancelledAnswer;
}
