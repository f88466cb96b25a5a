#include "platform/ui/DesktopOpen.h"

#include "platform/log/Log.h"

#include <QDesktopServices>

namespace qfu {

namespace {

std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> o;
    return o;
}

} // namespace

BOOL OpenWithDesktop(const QString& target)
{
    if (target.isEmpty())
        return FALSE;
    const QUrl url = target.contains(QStringLiteral("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
    const bool ok = opener() ? opener()(url) : QDesktopServices::openUrl(url);
    if (!ok)
        LogError("The desktop could not open %s", qUtf8Printable(target));
    return ok ? TRUE : FALSE;
}

std::function<bool(const QUrl&)> SetDesktopOpener(std::function<bool(const QUrl&)> o)
{
    auto previous = opener();
    opener() = std::move(o);
    return previous;
}

} // namespace qfu
