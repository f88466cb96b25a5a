#include "app/core/SingleInstance.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLocalSocket>
#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

struct Received {
    int activations = 0;
    QStringList texts;
};

std::unique_ptr<CSingleInstance> publishFirst(Received& got, const QString& id)
{
    auto first = std::make_unique<CSingleInstance>(id);
    EXPECT_TRUE(first->Lock());
    EXPECT_FALSE(first->IsRunning());
    EXPECT_TRUE(first->Register([&got] { ++got.activations; },
                                [&got](const QString& t, DWORD) { got.texts << t; }));
    return first;
}

} // namespace

TEST(SingleInstance, SecondCopyHandsOverItsPathExactly)
{
    Received got;
    auto first = publishFirst(got, QStringLiteral("TarvGlennaryA"));
    const QString path = QStringLiteral("/home/ann/My Shows/Été 2026; $(x) \"q\".wmq");
    BOOL live = FALSE, running = FALSE;
    qfutest::runBeside([&] {
        CSingleInstance second(QStringLiteral("TarvGlennaryA"));
        second.Lock();
        running = second.IsRunning();
        live = second.ActivatePrevious(&path, 0);
    });
    EXPECT_TRUE(running);
    EXPECT_TRUE(live);
    EXPECT_EQ(got.activations, 1);
    EXPECT_EQ(got.texts, QStringList{path});
}

TEST(SingleInstance, WithoutPathOnlyActivates)
{
    Received got;
    auto first = publishFirst(got, QStringLiteral("TarvGlennaryB"));
    BOOL live = FALSE;
    qfutest::runBeside([&] {
        CSingleInstance second(QStringLiteral("TarvGlennaryB"));
        live = second.ActivatePrevious(nullptr, 0);
    });
    EXPECT_TRUE(live);
    EXPECT_EQ(got.activations, 1);
    EXPECT_TRUE(got.texts.isEmpty());
}

TEST(SingleInstance, MalformedOrOversizedHandOverIsIgnored)
{
    Received got;
    auto first = publishFirst(got, QStringLiteral("TarvGlennaryC"));
    const QString socketPath = first->SocketPath();
    auto header = [](quint32 kind, quint32 length) {
        QByteArray b("QFU1");
        char raw[4];
        for (quint32 v : {kind, 0u, length}) {
            qToLittleEndian(v, raw);
            b.append(raw, 4);
        }
        return b;
    };
    const QList<QByteArray> requests = {
        QByteArray("GARBAGE-GARBAGE-GARBAGE"),
        header(1, 1u << 30) + "abc",                     // claims a huge text
        header(1, CSingleInstance::kMaxTextBytes + 1),   // just over the limit
        header(7, 0),                                    // unknown kind
        header(1, 3) + "abcdef",                         // more bytes than announced
        header(1, 2) + QByteArray("\xff\xfe"),           // not UTF-8
    };
    qfutest::runBeside([&] {
        for (const QByteArray& r : requests) {
            QLocalSocket s;
            s.connectToServer(socketPath);
            ASSERT_TRUE(s.waitForConnected(1000));
            s.write(r);
            s.waitForBytesWritten(1000);
            s.waitForReadyRead(300);
            s.abort();
        }
    });
    EXPECT_TRUE(got.texts.isEmpty());
}

TEST(SingleInstance, DeadFirstCopyCountsAsAbsent)
{
    const QString id = QStringLiteral("TarvGlennaryD");
    CSingleInstance probe(id);
    // What a killed first copy leaves: a socket file nobody listens on...
    const QByteArray sockPath = probe.SocketPath().toLocal8Bit();
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    strncpy(addr.sun_path, sockPath.constData(), sizeof addr.sun_path - 1);
    unlink(sockPath.constData());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(probe.SocketPath()));
    // ...and a lock file whose owner is gone.
    QProcess gone;
    gone.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    const QString lockPath = QFileInfo(probe.SocketPath()).absolutePath() + "/" + id + ".lock";
    QByteArray content;
    {
        // Take the lock file's own format from a real lock, then give it a dead owner.
        QLockFile real(lockPath);
        ASSERT_TRUE(real.lock());
        QFile f(lockPath);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        content = f.readAll();
        real.unlock();
    }
    content = QByteArray::number(deadPid) + content.mid(content.indexOf('\n'));
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(content);
    lock.close();

    QElapsedTimer clock;
    clock.start();
    CSingleInstance next(id);
    EXPECT_TRUE(next.Lock());
    EXPECT_LT(clock.elapsed(), 3000) << "a stale lock must not be waited for";
    EXPECT_FALSE(next.IsRunning());
    EXPECT_FALSE(next.ActivatePrevious(nullptr, 0));
    Received got;
    EXPECT_TRUE(next.Lock());
    EXPECT_TRUE(next.Register([&got] { ++got.activations; }, nullptr));
}
