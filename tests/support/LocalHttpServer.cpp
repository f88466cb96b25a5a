#include "LocalHttpServer.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace qfutest {

struct Route {
    int status = 404;
    QByteArray body;
    bool hold = false;
};

struct LocalHttpServer::State {
    mutable QMutex lock;
    QHash<QString, Route> routes;
    QHash<QString, int> requests;
    int abandoned = 0;
    int port = 0;
    QThread thread;
    QObject* context = nullptr;   // lives on thread: calls go there through it
    QTcpServer* server = nullptr; // lives on thread
    QList<QPointer<QTcpSocket>> held;
};

namespace {

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

void answer(QTcpSocket* socket, const Route& route)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reasonOf(route.status) + "\r\n";
    head += "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(route.body.size())
        + "\r\nConnection: close\r\n\r\n";
    socket->write(head + route.body);
    socket->disconnectFromHost();
}

void onReadable(LocalHttpServer::State* s, QTcpSocket* socket)
{
    QByteArray& buffer = *static_cast<QByteArray*>(socket->property("buffer").value<void*>());
    buffer += socket->readAll();
    if (!buffer.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    const QList<QByteArray> words = buffer.left(buffer.indexOf("\r\n")).split(' ');
    const QString path = words.size() >= 2 ? QString::fromLatin1(words[1]) : QString();
    Route route;
    {
        QMutexLocker l(&s->lock);
        s->requests[path] += 1;
        route = s->routes.value(path, Route{});
        if (route.hold) {
            socket->setProperty("path", path);
            s->held << socket;
            return;
        }
    }
    answer(socket, route);
}

} // namespace

LocalHttpServer::LocalHttpServer()
    : m_state(std::make_shared<State>())
{
    State* s = m_state.get();
    s->context = new QObject;
    s->context->moveToThread(&s->thread);
    s->thread.start();
    QMetaObject::invokeMethod(
        s->context,
        [s] {
            s->server = new QTcpServer;
            s->server->listen(QHostAddress::LocalHost, 0);
            {
                QMutexLocker l(&s->lock);
                s->port = s->server->serverPort();
            }
            QObject::connect(s->server, &QTcpServer::newConnection, s->server, [s] {
                while (QTcpSocket* socket = s->server->nextPendingConnection()) {
                    auto* buffer = new QByteArray;
                    socket->setProperty("buffer", QVariant::fromValue(static_cast<void*>(buffer)));
                    QObject::connect(socket, &QTcpSocket::readyRead, socket, [s, socket] { onReadable(s, socket); });
                    QObject::connect(socket, &QTcpSocket::disconnected, socket, [s, socket] {
                        QMutexLocker l(&s->lock);
                        if (s->held.contains(socket)) {
                            s->held.removeAll(socket);
                            s->abandoned += 1;
                        }
                        socket->deleteLater();
                    });
                    QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
                }
            });
        },
        Qt::BlockingQueuedConnection);
}

LocalHttpServer::~LocalHttpServer()
{
    State* s = m_state.get();
    QMetaObject::invokeMethod(
        s->context,
        [s] {
            delete s->server;
            s->server = nullptr;
        },
        Qt::BlockingQueuedConnection);
    s->thread.quit();
    s->thread.wait();
    delete s->context;
}

void LocalHttpServer::Serve(const QString& path, int status, const QByteArray& body, bool hold)
{
    QMutexLocker l(&m_state->lock);
    m_state->routes[path] = Route{status, body, hold};
}

void LocalHttpServer::Release()
{
    State* s = m_state.get();
    QMetaObject::invokeMethod(
        s->context,
        [s] {
            QList<QPointer<QTcpSocket>> held;
            {
                QMutexLocker l(&s->lock);
                std::swap(held, s->held);
            }
            for (const QPointer<QTcpSocket>& socket : held)
                if (socket) {
                    Route route;
                    {
                        QMutexLocker l(&s->lock);
                        route = s->routes.value(socket->property("path").toString());
                    }
                    answer(socket, route);
                }
        },
        Qt::BlockingQueuedConnection);
}

QUrl LocalHttpServer::BaseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(Port()));
}

int LocalHttpServer::Port() const
{
    QMutexLocker l(&m_state->lock);
    return m_state->port;
}

int LocalHttpServer::RequestCount(const QString& path) const
{
    QMutexLocker l(&m_state->lock);
    return m_state->requests.value(path);
}

int LocalHttpServer::AbandonedCount() const
{
    QMutexLocker l(&m_state->lock);
    return m_state->abandoned;
}

} // namespace qfutest
