#include "app/update/VersionCheck.h"

#include "app/core/Helpers.h"
#include "app/lang/IniFile.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/settings/AppSettings.h"
#include "platform/core/Paths.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/net/HttpDownload.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QUrl>

namespace {

// The version-check window: a post target for the workers, and the object
// for the UI thread's questions.
QMutex g_windowLock;
CPostTarget g_windowTarget;
QPointer<QObject> g_window;

CPostTarget currentTarget()
{
    QMutexLocker lock(&g_windowLock);
    return g_windowTarget;
}

// A profile number as the profile reader of the system the version file was
// written for reads it: the leading digits of the value; a value that does
// not begin with a digit reads as 0.
int profileInt(const QString& text)
{
    const QString t = text.trimmed();
    qint64 n = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        n = n * 10 + (c.unicode() - '0');
        if (n > 0x7FFFFFFF)
            return 0x7FFFFFFF;
    }
    return int(n);
}

// The body of the worker: nothing but the check and the post.
void runWorker(const QString& url, const QString& path, const VersionCheckTexts& texts,
               const std::shared_ptr<std::atomic_bool>& cancel)
{
    const VersionCheckOutcome outcome = RunVersionCheck(url, path, texts, cancel.get());
    // The owner that cancelled (a dialog closed meanwhile) wants nothing more.
    if (!cancel->load())
        PostVersionCheckOutcome(outcome);
}

} // namespace

void SetVersionCheckWindow(QObject* window)
{
    QMutexLocker lock(&g_windowLock);
    g_window = window;
    g_windowTarget = window ? CPostTarget(window) : CPostTarget();
}

QObject* GetVersionCheckWindow()
{
    QMutexLocker lock(&g_windowLock);
    return g_window.data();
}

void ReleaseVersionCheckWindow(QObject* window)
{
    QMutexLocker lock(&g_windowLock);
    if (g_window == window || g_window.isNull()) {
        g_window = nullptr;
        g_windowTarget = CPostTarget();
    }
}

bool IsNewerVersion(int version, int build)
{
    if (version != kRunningVersion)
        return version > kRunningVersion;
    return build > kRunningBuild;
}

QString FormatVersion(int version)
{
    return QString::asprintf("%d.%02d", version / 100, version % 100);
}

QString VersionFileUrl(const QString& site)
{
    QString base = site.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + QLatin1String(kVersionFileName);
}

QString VersionFilePath(const QString& tempBase)
{
    return qfu::joinPath(tempBase, QLatin1String(kVersionFileName));
}

VersionCheckTexts VersionCheckTexts::Load()
{
    VersionCheckTexts t;
    t.productTitle = GetProductTitle();
    t.failure = LoadLangString(IDS_VERSION_CHECK_FAILED);
    t.httpStatus = LoadLangString(IDS_SERVER_ANSWERED);
    t.tooLarge = LoadLangString(IDS_ANSWER_TOO_LARGE);
    t.writeFailed = LoadLangString(IDS_VERSION_FILE_NOT_STORED);
    t.noVersion = LoadLangString(IDS_ANSWER_WITHOUT_VERSION);
    t.badAddress = LoadLangString(IDS_UPDATE_SITE_NOT_WEB);
    return t;
}

QString DownloadUrlToFile(const QString& url, const QString& localPath, const VersionCheckTexts& texts,
                          const std::atomic_bool* cancel)
{
    qfu::net::DownloadOptions options;
    options.maxBytes = 64 * 1024; // a version file is a few lines
    const qfu::net::DownloadResult r = qfu::net::DownloadToFile(QUrl(url), localPath, cancel, options);
    if (r.ok)
        return QStringLiteral("YES");
    QString reason;
    switch (r.failure) {
    case qfu::net::DownloadResult::HttpStatus:
        reason = FormatText(texts.httpStatus, qUtf8Printable(r.error));
        break;
    case qfu::net::DownloadResult::TooLarge:
        reason = FormatText(texts.tooLarge, int(options.maxBytes / 1024));
        break;
    case qfu::net::DownloadResult::WriteFailed:
        reason = FormatText(texts.writeFailed, qUtf8Printable(r.error));
        break;
    case qfu::net::DownloadResult::BadAddress:
        reason = FormatText(texts.badAddress, qUtf8Printable(url));
        break;
    default: reason = r.error; break;
    }
    // The system's error texts end in a line break; string 57350 counts on it.
    return reason + QLatin1Char('\n');
}

VersionCheckOutcome RunVersionCheck(const QString& url, const QString& localPath, const VersionCheckTexts& texts,
                                    const std::atomic_bool* cancel)
{
    VersionCheckOutcome outcome;
    QString result = DownloadUrlToFile(url, localPath, texts, cancel);
    if (cancel && cancel->load()) {
        outcome.kind = VersionCheckOutcome::Cancelled;
        return outcome;
    }
    if (result == QLatin1String("YES")) {
        const QString section = QLatin1String(kVersionFileSection);
        // A marker no file holds tells a missing key from a written one.
        const QString missing = QStringLiteral("\x01");
        const QString version = ReadIniString(localPath, section, QStringLiteral("version"), missing);
        if (version != missing && !version.isEmpty()) {
            outcome.version = profileInt(version);
            outcome.build = profileInt(ReadIniString(localPath, section, QStringLiteral("build"), QStringLiteral("0")));
            outcome.kind = IsNewerVersion(outcome.version, outcome.build) ? VersionCheckOutcome::NewVersion
                                                                          : VersionCheckOutcome::Latest;
            LogPrintf("Version check: version %d build %d found, running %d build %d", outcome.version, outcome.build,
                      kRunningVersion, kRunningBuild);
            return outcome;
        }
        // A page that names no version (a portal's login page, an empty
        // answer) says nothing about versions: it is no "latest version".
        result = texts.noVersion + QLatin1Char('\n');
    }
    outcome.kind = VersionCheckOutcome::Failed;
    outcome.failureText = FormatText(texts.failure, qUtf8Printable(texts.productTitle), qUtf8Printable(result));
    LogPrintf("Version check failed: %s", qUtf8Printable(result.trimmed()));
    return outcome;
}

void PostVersionCheckOutcome(const VersionCheckOutcome& outcome)
{
    const CPostTarget target = currentTarget();
    switch (outcome.kind) {
    case VersionCheckOutcome::NewVersion:
        target.Post(WM_NEW_VERSION_FOUND, WPARAM(outcome.version), LPARAM(outcome.build));
        break;
    case VersionCheckOutcome::Latest:
        target.Post(WM_NO_NEW_VERSION, WPARAM(outcome.version), LPARAM(outcome.build));
        break;
    case VersionCheckOutcome::Failed:
        target.Post(WM_VERSION_CHECK_FAILED, 0, 0, outcome.failureText);
        break;
    case VersionCheckOutcome::Cancelled: break;
    }
}

CVersionCheck::CVersionCheck() = default;

CVersionCheck::~CVersionCheck()
{
    Cancel();
    Wait();
}

void CVersionCheck::Start(const QString& site, const QString& tempBase)
{
    Cancel();
    Wait();
    m_cancel = std::make_shared<std::atomic_bool>(false);
    const QString url = VersionFileUrl(site);
    const QString path = VersionFilePath(tempBase);
    qfu::makePath(tempBase);
    const VersionCheckTexts texts = VersionCheckTexts::Load();
    LogPrintf("Version check: %s", qUtf8Printable(url));
    m_thread.reset(QThread::create(runWorker, url, path, texts, m_cancel));
    m_thread->start();
}

void CVersionCheck::Cancel()
{
    if (m_cancel)
        m_cancel->store(true);
}

bool CVersionCheck::IsRunning() const
{
    return m_thread && m_thread->isRunning();
}

void CVersionCheck::Wait()
{
    if (m_thread) {
        m_thread->wait();
        m_thread.reset();
    }
}

QString GetUpdateSite()
{
    const QString site = GetAppSettings()->m_general.m_strUpdateSite.trimmed();
    return site.isEmpty() ? QString::fromLatin1(kDefaultUpdateSite) : site;
}
