#include "platform/ui/DesktopOpen.h"

#include "platform/log/Log.h"
#include "platform/ui/PromptService.h"

#include <QCoreApplication>
#include <QDesktopServices>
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
