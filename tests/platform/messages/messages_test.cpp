#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    QVariant payload;
    QThread* thread;
    QString receiver;
};

// A receiver that records every message and answers with a fixed value.
class Recorder : public CMessageReceiver<QObject> {
public:
    Recorder(const QString& name, QList<Received>* log, QObject* parent = nullptr)
        : CMessageReceiver<QObject>(parent)
        , m_log(log)
    {
        setObjectName(name);
    }
    LRESULT OnMessage(UINT message, WPARAM w, LPARAM l, const QVariant& payload) override
    {
        m_log->append({message, w, l, payload, QThread::currentThread(), objectName()});
        return 42;
    }

private:
    QList<Received>* m_log;
};

struct Progress {
    int done = 0;
    QString album;
};

// Runs the GUI thread's events until pred holds or ms passed.
template <class Pred>
bool processUntil(Pred pred, int ms = 2000)
{
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return pred();
}

} // namespace

Q_DECLARE_METATYPE(Progress)

TEST(Messages, PostFromWorkerArrivesOnGuiThreadWithNumbersAndPayload)
{
    QList<Received> log;
    Recorder dialog(QStringLiteral("dialog"), &log);
    const CPostTarget target(&dialog);
    std::thread worker([&] {
        PostMessage(target, WM_ENCODE_FRAMES_DONE, 120, -7, QVariant::fromValue(Progress{120, QStringLiteral("Trip")}));
        PostMessage(&dialog, WM_SET_STATUS_TEXT, 0, 0, QStringLiteral("Encoding album 1..."));
    });
    worker.join();
    ASSERT_TRUE(processUntil([&] { return log.size() == 2; }));
    EXPECT_EQ(log[0].message, 0xa40u);
    EXPECT_EQ(log[0].wParam, WPARAM(120));
    EXPECT_EQ(log[0].lParam, LPARAM(-7));
    EXPECT_EQ(log[0].payload.value<Progress>().album, QStringLiteral("Trip"));
    EXPECT_EQ(log[0].thread, QCoreApplication::instance()->thread());
    EXPECT_EQ(log[1].message, WM_SET_STATUS_TEXT);
    EXPECT_EQ(log[1].payload.toString(), QStringLiteral("Encoding album 1..."));
}

TEST(Messages, SendAnswersAtOnceAndUnhandledAnswersZero)
{
    QList<Received> log;
    Recorder r(QStringLiteral("r"), &log);
    EXPECT_EQ(SendMessage(&r, WM_UPDATE_STATUS, 1, 2), 42);
    ASSERT_EQ(log.size(), 1);

    QObject plain;
    EXPECT_EQ(SendMessage(&plain, WM_UPDATE_STATUS), 0);
    EXPECT_EQ(SendMessage(nullptr, WM_UPDATE_STATUS), 0);

    CMessageReceiver<QObject> mapped;
    mapped.MapMessage(WM_COMMIT_EDITS, [](WPARAM w, LPARAM, const QVariant&) { return LRESULT(w + 1); });
    EXPECT_EQ(SendMessage(&mapped, WM_COMMIT_EDITS, 4), 5);
    EXPECT_EQ(SendMessage(&mapped, WM_PROJECT_CHANGED, 4), 0);
    mapped.MapMessage(WM_COMMIT_EDITS, {});
    EXPECT_EQ(SendMessage(&mapped, WM_COMMIT_EDITS, 4), 0);
}

TEST(Messages, SendFromAnotherThreadIsNotDelivered)
{
    QList<Received> log;
    Recorder r(QStringLiteral("r"), &log);
    LRESULT answer = -1;
    std::thread([&] { answer = SendMessage(&r, WM_UPDATE_STATUS); }).join();
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(log.isEmpty());
}

TEST(Messages, SendToDescendantsReachesEveryDescendantDepthFirstInOrder)
{
    QList<Received> log;
    Recorder root(QStringLiteral("root"), &log);
    auto* a = new Recorder(QStringLiteral("a"), &log, &root);
    new Recorder(QStringLiteral("a1"), &log, a);
    auto* a2 = new QObject(a); // not a receiver: skipped silently, its children still reached
    new Recorder(QStringLiteral("a2x"), &log, a2);
    auto* b = new Recorder(QStringLiteral("b"), &log, &root);
    new Recorder(QStringLiteral("b1"), &log, b);

    SendMessageToDescendants(&root, WM_LANGUAGE_CHANGED, 0, 0);
    QStringList order;
    for (const Received& r : log)
        order << r.receiver;
    EXPECT_EQ(order, QStringList({"a", "a1", "a2x", "b", "b1"}));

    log.clear();
    SendMessageToDescendants(&root, WM_LANGUAGE_CHANGED, 0, 0, false);
    order.clear();
    for (const Received& r : log)
        order << r.receiver;
    EXPECT_EQ(order, QStringList({"a", "b"}));
}

TEST(Messages, SendToDescendantsSkipsObjectsDeletedOnTheWay)
{
    QList<Received> log;
    CMessageReceiver<QObject> root;
    auto* first = new CMessageReceiver<QObject>;
    first->setParent(&root);
    QPointer<Recorder> second = new Recorder(QStringLiteral("second"), &log, &root);
    new Recorder(QStringLiteral("third"), &log, &root);
    first->MapMessage(WM_BEFORE_PROJECT_OPEN, [&](WPARAM, LPARAM, const QVariant&) {
        delete second.data();
        return LRESULT(0);
    });
    SendMessageToDescendants(&root, WM_BEFORE_PROJECT_OPEN);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].receiver, QStringLiteral("third"));
}

TEST(Messages, PostToDeletedTargetIsDropped)
{
    QList<Received> log;
    auto* r = new Recorder(QStringLiteral("r"), &log);
    const CPostTarget target(r);
    EXPECT_TRUE(target.isAlive());
    // Queued before the deletion: discarded with the object.
    EXPECT_TRUE(PostMessage(r, WM_RUN_FINISHED, 1, 0, QStringLiteral("payload")));
    delete r;
    // After the deletion: refused.
    EXPECT_FALSE(target.isAlive());
    EXPECT_FALSE(PostMessage(target, WM_RUN_FINISHED));
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(PostMessage(CPostTarget(), WM_RUN_FINISHED));
}

TEST(Messages, WorkerPostingWhileTheTargetDiesIsSafe)
{
    QList<Received> log;
    auto* r = new Recorder(QStringLiteral("r"), &log);
    const CPostTarget target(r);
    std::atomic<bool> stop{false};
    std::atomic<int> accepted{0};
    std::atomic<int> refused{0};
    std::thread worker([&] {
        while (!stop.load())
            (target.Post(WM_ENCODE_PERCENT, 1) ? accepted : refused).fetch_add(1);
    });
    // The deletion lands while the worker is posting: after it has posted to
    // the living target, and the worker goes on until it has been refused.
    // Waiting for those counts rather than sleeping keeps a loaded machine
    // from ending the test before the worker ran; the bound only keeps a
    // broken Post from hanging it.
    const auto waitFor = [](const std::atomic<int>& count) {
        QElapsedTimer bound;
        bound.start();
        while (count.load() == 0 && bound.elapsed() < 60000)
            QThread::yieldCurrentThread();
    };
    waitFor(accepted);
    delete r;
    waitFor(refused);
    stop.store(true);
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_GT(accepted.load(), 0);
    EXPECT_GT(refused.load(), 0);
}

TEST(Messages, RegisteredMessagesAreStablePerName)
{
    const UINT layout = RegisterWindowMessage(QString::fromLatin1(kLayoutManagerMessageName));
    const UINT prop = RegisterWindowMessage(QString::fromLatin1(kPropertyChangedMessageName));
    EXPECT_GE(layout, 0xC000u);
    EXPECT_LE(layout, 0xFFFFu);
    EXPECT_NE(layout, prop);
    EXPECT_EQ(RegisterWindowMessage(QStringLiteral("WM_LAYOUTMGR")), layout);
    EXPECT_EQ(RegisterWindowMessage(QString()), 0u);
}
