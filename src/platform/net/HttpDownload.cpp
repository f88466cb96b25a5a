#include "platform/net/HttpDownload.h"

#include "platform/core/AtomicFile.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace qfu::net {

namespace {

// The system's proxy settings for every host except the loopback, which is
// always reached directly (a proxy cannot reach this computer's own server).
class SystemProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        if (isLoopback(query.peerHostName()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }

    static bool isLoopback(const QString& host)
    {
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
            return true;
        const QHostAddress address(host);
        return !address.isNull() && address.isLoopback();
    }
};

QMutex g_probeLock;
std::function<bool()> g_probe;

bool realConnectedState()
{
    if (qEnvironmentVariableIsSet(kNoNetworkVariable))
        return false;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        if (!nic.addressEntries().isEmpty())
            return true;
    }
    return false;
}

} // namespace

DownloadResult DownloadToFile(const QUrl& url, const QString& localPath, const std::atomic_bool* cancel,
                              const DownloadOptions& options)
{
    DownloadResult result;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        result.failure = DownloadResult::BadAddress;
        result.error = QStringLiteral("Not an http or https address: %1").arg(url.toString());
        return result;
    }

    if (qEnvironmentVariableIsSet(kNoNetworkVariable) && !SystemProxyFactory::isLoopback(url.host())) {
        result.failure = DownloadResult::Network;
        result.error = QStringLiteral("Network access is switched off (%1)").arg(QLatin1String(kNoNetworkVariable));
        return result;
    }

    QNetworkAccessManager manager;
    manager.setProxyFactory(new SystemProxyFactory);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(options.timeoutMs);

    QByteArray body;
    bool tooLarge = false;
    bool cancelled = false;
    QEventLoop loop;
    QNetworkReply* reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        body += reply->readAll();
        if (body.size() > options.maxBytes && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The cancel flag is a plain atomic: look at it often.
    QTimer poll;
    poll.setInterval(40);
    QObject::connect(&poll, &QTimer::timeout, reply, [&] {
        if (cancel && cancel->load() && !cancelled) {
            cancelled = true;
            reply->abort();
        }
    });
    poll.start();
    if (!reply->isFinished())
        loop.exec();
    poll.stop();
    if (!tooLarge)
        body += reply->readAll();

    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    delete reply;

    if (cancelled) {
        result.cancelled = true;
        result.failure = DownloadResult::Cancelled;
        result.error = QStringLiteral("Cancelled");
    } else if (tooLarge) {
        result.failure = DownloadResult::TooLarge;
        result.error = QStringLiteral("The answer is larger than %1 bytes").arg(options.maxBytes);
    } else if (result.httpStatus != 0 && result.httpStatus != 200) {
        // An error page is no file, whatever its body says.
        result.failure = DownloadResult::HttpStatus;
        result.error = QStringLiteral("%1 %2").arg(result.httpStatus).arg(reason).trimmed();
    } else if (error != QNetworkReply::NoError) {
        result.failure = DownloadResult::Network;
        result.error = errorText;
    } else if (result.httpStatus != 200) {
        result.failure = DownloadResult::Network;
        result.error = QStringLiteral("No HTTP answer");
    } else {
        QString why;
        if (!qfu::writeFileAtomically(localPath, body, &why)) {
            result.failure = DownloadResult::WriteFailed;
            result.error = why;
        } else {
            result.ok = true;
            result.bytes = body.size();
        }
    }
    return result;
}

bool InternetGetConnectedState()
{
    std::function<bool()> probe;
    {
        QMutexLocker lock(&g_probeLock);
        probe = g_probe;
    }
    return probe ? probe() : realConnectedState();
}

std::function<bool()> SetConnectedStateProbe(std::function<bool()> probe)
{
    QMutexLocker lock(&g_probeLock);
    std::swap(probe, g_probe);
    return probe;
}

} // namespace qfu::net
