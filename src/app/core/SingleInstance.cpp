#include "app/core/SingleInstance.h"

#include "platform/core/Paths.h"
#include "platform/log/Log.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>

namespace {

// A request: "QFU1", kind (0 activate, 1 activate and take text), value,
// length of the text in bytes, the UTF-8 text. The answer is "OK".
constexpr char kMagic[4] = {'Q', 'F', 'U', '1'};
constexpr int kHeaderBytes = 16;
constexpr int kAnswerWaitMs = 5000;
constexpr int kClientTimeoutMs = 3000;

QString runtimeFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = qfu::configDir();
    qfu::makePath(dir);
    return dir;
}

void putU32(QByteArray& b, quint32 v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

} // namespace

CSingleInstance::CSingleInstance(const QString& id)
    : m_id(id)
{
}

CSingleInstance::~CSingleInstance()
{
    Unlock();
    if (m_server)
        m_server->close();
}

QString CSingleInstance::GetMappingName() const
{
    return QStringLiteral("SIC_MMF_") + m_id;
}

QString CSingleInstance::SocketPath() const
{
    return qfu::joinPath(runtimeFolder(), GetMappingName());
}

BOOL CSingleInstance::Lock()
{
    if (m_lock && m_lock->isLocked())
        return TRUE;
    m_lock = std::make_unique<QLockFile>(qfu::joinPath(runtimeFolder(), m_id + QStringLiteral(".lock")));
    // A lock left by a process that is gone is stale and taken over at once
    // (QLockFile checks its owner); a live holder is waited for, but never for
    // ever.
    if (m_lock->tryLock(kLockWaitMs))
        return TRUE;
    LogPrintf("Single instance lock not acquired within %d ms, going on.", kLockWaitMs);
    return FALSE;
}

void CSingleInstance::Unlock()
{
    if (m_lock) {
        if (m_lock->isLocked())
            m_lock->unlock();
        m_lock.reset();
    }
}

BOOL CSingleInstance::IsRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    const bool live = socket.waitForConnected(1000);
    socket.abort();
    return live ? TRUE : FALSE;
}

BOOL CSingleInstance::Register(std::function<void()> onActivate,
                               std::function<void(const QString&, DWORD)> onText)
{
    if (IsRunning())
        return FALSE;
    m_onActivate = std::move(onActivate);
    m_onText = std::move(onText);
    // A socket file nobody answers on is what a crashed copy leaves behind.
    QLocalServer::removeServer(SocketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(SocketPath())) {
        LogError("Single instance: cannot listen on %s: %s", qUtf8Printable(SocketPath()),
                 qUtf8Printable(m_server->errorString()));
        delete m_server;
        m_server = nullptr;
        Unlock();
        return FALSE;
    }
    connect(m_server, &QLocalServer::newConnection, this, &CSingleInstance::acceptConnection);
    Unlock();
    return TRUE;
}

void CSingleInstance::acceptConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        QPointer<QLocalSocket> guard(socket);
        auto buffer = std::make_shared<QByteArray>();
        // A client that does not finish its request in time is dropped.
        QTimer::singleShot(kClientTimeoutMs, socket, [guard] {
            if (guard)
                guard->abort();
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, guard, buffer] {
            if (!guard)
                return;
            buffer->append(guard->readAll());
            if (buffer->size() < kHeaderBytes)
                return;
            const char* d = buffer->constData();
            const quint32 kind = qFromLittleEndian<quint32>(d + 4);
            const quint32 value = qFromLittleEndian<quint32>(d + 8);
            const quint32 length = qFromLittleEndian<quint32>(d + 12);
            if (memcmp(d, kMagic, 4) != 0 || kind > 1 || length > quint32(kMaxTextBytes)
                || (kind == 0 && length != 0)) {
                LogPrintf("Single instance: malformed hand-over ignored.");
                guard->abort();
                return;
            }
            if (buffer->size() < kHeaderBytes + qsizetype(length))
                return;
            if (buffer->size() > kHeaderBytes + qsizetype(length)) {
                LogPrintf("Single instance: malformed hand-over ignored.");
                guard->abort();
                return;
            }
            const QByteArray bytes = buffer->mid(kHeaderBytes, length);
            guard->write("OK");
            guard->flush();
            guard->disconnectFromServer();
            if (m_onActivate)
                m_onActivate();
            if (kind == 1 && m_onText) {
                QStringDecoder decoder(QStringDecoder::Utf8);
                const QString text = decoder.decode(bytes);
                if (decoder.hasError()) {
                    LogPrintf("Single instance: hand-over is not UTF-8, ignored.");
                    return;
                }
                m_onText(text, value);
            }
        });
    }
}

BOOL CSingleInstance::ActivatePrevious(const QString* text, DWORD value)
{
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(1000)) {
        Unlock();
        return FALSE;
    }
    QByteArray request(kMagic, 4);
    QByteArray bytes;
    if (text)
        bytes = text->toUtf8();
    if (bytes.size() > kMaxTextBytes) {
        LogPrintf("Single instance: text of %d bytes too long to hand over.", int(bytes.size()));
        bytes.clear();
        text = nullptr;
    }
    putU32(request, text ? 1 : 0);
    putU32(request, value);
    putU32(request, quint32(bytes.size()));
    request += bytes;
    socket.write(request);
    bool answered = socket.waitForBytesWritten(kAnswerWaitMs);
    QByteArray answer;
    while (answered && answer.size() < 2) {
        if (!socket.waitForReadyRead(kAnswerWaitMs)) {
            answered = false;
            break;
        }
        answer += socket.readAll();
    }
    socket.abort();
    Unlock();
    return answered && answer.startsWith("OK") ? TRUE : FALSE;
}
