#include "platform/ui/DesktopIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qfu {

namespace {

QIcon loadProgramIcon()
{
    const QString name = QString::fromLatin1(kDesktopId);
    QIcon icon;
    const QDir hicolor(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/icons/hicolor"));
    for (const QString& size : hicolor.entryList({QStringLiteral("*x*")}, QDir::Dirs)) {
        const QString file = hicolor.filePath(size + QStringLiteral("/apps/") + name + QStringLiteral(".png"));
        if (QFileInfo::exists(file))
            icon.addFile(file);
    }
    if (icon.isNull())
        icon = QIcon::fromTheme(name);
    return icon;
}

} // namespace

QIcon programIcon()
{
    // Read once (every size is decoded): the application's windows and the
    // main window's system-menu button share it. Never destroyed: its pixmaps
    // must not outlive the application object at exit.
    static const QIcon* icon = new QIcon(loadProgramIcon());
    return *icon;
}

} // namespace qfu
