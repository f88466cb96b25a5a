#include "platform/ui/DesktopIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qfu {

QIcon programIcon()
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

} // namespace qfu
