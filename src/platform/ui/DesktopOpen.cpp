#include "platform/ui/DesktopOpen.h"

#include "platform/log/Log.h"
#include "platform/ui/PromptService.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace qfu {

namespace {

std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> o;
    return o;
}

DesktopFailureText& failureText()
{
    static DesktopFailureText t;
    return t;
}

bool isAddress(const QString& target)
{
    return target.contains(QStringLiteral("://")) && !target.startsWith(QLatin1String("file://"));
}

// Tells the user that nothing opened target.
void tellNothingOpened(const QString& target)
{
    LogError("The desktop could not open %s", qUtf8Printable(target));
    const bool address = isAddress(target);
    QString text = failureText() ? failureText()(target, address) : QString();
    if (text.isEmpty())
        text = address ? QStringLiteral("No program on this computer opens web addresses, so %1 could not be "
                                        "shown. Please open it in a web browser.")
                             .arg(target)
                       : QStringLiteral("No program on this computer opens %1. Please open it with a file "
                                        "manager or viewer.")
                             .arg(target);
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

// xdg-open's exit codes for "no program for it" and "it failed": 3, 4; 2
// is a file that does not exist. Any failure is told.
void launch(const QString& program, const QUrl& url, const QString& target)
{
    auto* process = new QProcess(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process,
                     [process, target](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status == QProcess::NormalExit && code != 0)
                             tellNothingOpened(target);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, target](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        process->deleteLater();
        tellNothingOpened(target);
    });
    // The launcher's own output is of no use to the user; its outcome is.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(program, {url.isLocalFile() ? url.toLocalFile() : url.toString()});
}

// Whether the desktop names a program for url, asked before the launcher
// runs so that "nothing opens it" is said at once rather than when the
// launcher gives up: xdg-mime's default for the type (a folder, a file's
// type, an address's scheme); web pages and addresses also open in a browser
// the launcher falls back on. Without xdg-mime (or when it does not answer)
// the launcher is tried and its refusal told when it ends.
bool desktopNamesAProgram(const QUrl& url)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true;
    QString type;
    bool page = !url.isLocalFile();
    if (url.isLocalFile()) {
        const QFileInfo info(url.toLocalFile());
        type = info.isDir() ? QStringLiteral("inode/directory") : QMimeDatabase().mimeTypeForFile(info).name();
        page = type == QLatin1String("text/html");
    } else {
        type = QStringLiteral("x-scheme-handler/") + url.scheme();
    }
    if (page && (!qEnvironmentVariableIsEmpty("BROWSER")
                 || !QStandardPaths::findExecutable(QStringLiteral("x-www-browser")).isEmpty()
                 || !QStandardPaths::findExecutable(QStringLiteral("www-browser")).isEmpty()))
        return true;
    QProcess query;
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished();
        return true;
    }
    return query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0
           || !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

BOOL OpenWithDesktop(const QString& target)
{
    if (target.isEmpty())
        return FALSE;
    const QUrl url = target.contains(QStringLiteral("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
    if (opener()) {
        if (opener()(url))
            return TRUE;
        tellNothingOpened(target);
        return FALSE;
    }
    // QDesktopServices reports only whether xdg-open started, not whether it
    // found a program; running it here gives its answer.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty() && QCoreApplication::instance()) {
        if (!desktopNamesAProgram(url)) {
            tellNothingOpened(target);
            return FALSE;
        }
        launch(xdgOpen, url, target);
        return TRUE;
    }
    if (QDesktopServices::openUrl(url))
        return TRUE;
    tellNothingOpened(target);
    return FALSE;
}

std::function<bool(const QUrl&)> SetDesktopOpener(std::function<bool(const QUrl&)> o)
{
    auto previous = opener();
    opener() = std::move(o);
    return previous;
}

void SetDesktopFailureText(DesktopFailureText text)
{
    failureText() = std::move(text);
}

} // namespace qfu
