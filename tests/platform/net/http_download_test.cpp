// Small HTTP fetches against a server on 127.0.0.1 that each test starts: only
// a status 200 answer becomes a file, written whole; everything else is a
// failure that says why and leaves an earlier file alone.

#include "platform/net/HttpDownload.h"
#include "support/LocalHttpServer.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

using qfu::net::DownloadResult;
using qfu::net::DownloadToFile;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Runs the blocking fetch on a thread of its own, as the program does.
DownloadResult fetch(const QUrl& url, const QString& path, const std::atomic_bool* cancel = nullptr,
                     qfu::net::DownloadOptions options = {})
{
    DownloadResult r;
    QThread* t = QThread::create([&] { r = DownloadToFile(url, path, cancel, options); });
    t->start();
    t->wait();
    delete t;
    return r;
}

} // namespace

TEST(HttpDownload, OnlyAStatus200AnswerBecomesTheFile)
{
    qfutest::LocalHttpServer server;
    QByteArray big(5000, 'x');
    big[4999] = 'y';
    server.Serve("/ok", 200, big);
    server.Serve("/empty", 200, QByteArray());
    server.Serve("/gone", 404, "[Gerneral]\nversion=999\n");
    server.Serve("/broken", 500, "oops");
    const QString path = QDir(qfutest::freshDir()).filePath("file.ini");

    DownloadResult r = fetch(server.BaseUrl().resolved(QUrl("/ok")), path);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.httpStatus, 200);
    EXPECT_EQ(r.bytes, 5000);
    EXPECT_EQ(readAll(path), big);

    // An error page is no file: the file of the last good fetch stays.
    for (const char* p : {"/gone", "/broken", "/nothing-here"}) {
        r = fetch(server.BaseUrl().resolved(QUrl(p)), path);
        EXPECT_FALSE(r.ok) << p;
        EXPECT_EQ(r.failure, DownloadResult::HttpStatus) << p;
        EXPECT_EQ(readAll(path), big) << p;
    }
    r = fetch(server.BaseUrl().resolved(QUrl("/gone")), path);
    EXPECT_EQ(r.httpStatus, 404);
    EXPECT_EQ(r.error, "404 Not Found");

    r = fetch(server.BaseUrl().resolved(QUrl("/empty")), path);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(readAll(path), QByteArray());
    EXPECT_EQ(server.RequestCount("/ok"), 1);
}

TEST(HttpDownload, RefusedAddressesAndOversizedAnswers)
{
    qfutest::LocalHttpServer server;
    server.Serve("/big", 200, QByteArray(3000, 'z'));
    const QString path = QDir(qfutest::freshDir()).filePath("file.ini");

    qfu::net::DownloadOptions small;
    small.maxBytes = 1000;
    DownloadResult r = fetch(server.BaseUrl().resolved(QUrl("/big")), path, nullptr, small);
    EXPECT_EQ(r.failure, DownloadResult::TooLarge);
    EXPECT_FALSE(QFile::exists(path));

    for (const char* address : {"ftp://127.0.0.1/x", "file:///etc/hostname", "not an address"}) {
        r = fetch(QUrl(QString::fromLatin1(address)), path);
        EXPECT_EQ(r.failure, DownloadResult::BadAddress) << address;
    }

    // A port nobody listens on: a port the system just gave out and closed.
    int freePort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        freePort = probe.serverPort();
    }
    r = fetch(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(freePort)), path);
    EXPECT_EQ(r.failure, DownloadResult::Network);
    EXPECT_FALSE(r.error.isEmpty());

    // A folder that cannot take the file.
    r = fetch(server.BaseUrl().resolved(QUrl("/big")), "/proc/no-such-folder/file.ini");
    EXPECT_EQ(r.failure, DownloadResult::WriteFailed);
}

TEST(HttpDownload, CancelStopsAWaitingFetch)
{
    qfutest::LocalHttpServer server;
    server.Serve("/slow", 200, "late", /*hold=*/true);
    const QString path = QDir(qfutest::freshDir()).filePath("file.ini");
    std::atomic_bool cancel{false};
    DownloadResult r;
    QThread* t = QThread::create([&] { r = DownloadToFile(server.BaseUrl().resolved(QUrl("/slow")), path, &cancel); });
    t->start();
    QElapsedTimer clock;
    clock.start();
    while (server.RequestCount("/slow") == 0 && clock.elapsed() < 10000)
        QThread::msleep(5);
    ASSERT_EQ(server.RequestCount("/slow"), 1);
    clock.restart();
    cancel = true;
    ASSERT_TRUE(t->wait(5000));
    delete t;
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.failure, DownloadResult::Cancelled);
    EXPECT_FALSE(QFile::exists(path));
    server.Release();
}

TEST(HttpDownload, ConnectedStateProbeCanBeReplaced)
{
    auto previous = qfu::net::SetConnectedStateProbe([] { return false; });
    EXPECT_FALSE(qfu::net::InternetGetConnectedState());
    qfu::net::SetConnectedStateProbe([] { return true; });
    EXPECT_TRUE(qfu::net::InternetGetConnectedState());
    qfu::net::SetConnectedStateProbe(previous);
}
