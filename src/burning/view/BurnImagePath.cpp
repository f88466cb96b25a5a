#include "burning/view/BurnImagePath.h"

#include "app/core/Helpers.h"
#include "datamodel/DVDProject.h"
#include "platform/core/FileNames.h"
#include "platform/core/Paths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

bool NormalizeImageFilePath(QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString folder = cut >= 0 ? path.left(cut) : QString();
    QString name = path.mid(cut + 1);
    // A path that starts at the root keeps its leading separator.
    if (cut == 0)
        folder = QStringLiteral("/");
    else if (folder.isEmpty())
        folder = QDir::homePath();
    SanitizePath(folder, QLatin1Char('_'), TRUE);
    SanitizeFileName(name, QLatin1Char('_'));
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const bool made = CDVDProject::CreateAllDirectories(folder) != FALSE;
    path = folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name;
    return made;
}

bool ImageFolderTakesFiles(const QString& path)
{
    return qfu::folderTakesFiles(QFileInfo(path).absolutePath());
}

QString ImageFileNameForDisc(const QString& path, int discFormat)
{
    // A Blu-ray or web album number left as the disc format (the Create menu
    // sets it) writes no image: the DVD's name is kept for when a disc comes back.
    if (path.trimmed().isEmpty() || discFormat < 0 || discFormat > 2)
        return path;
    const QString wanted = discFormat == 0 ? QStringLiteral(".iso") : QStringLiteral(".cue");
    if (path.endsWith(wanted, Qt::CaseInsensitive))
        return path;
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    QString base = path;
    if (dot > cut + 1) {
        const QString ext = path.mid(dot).toLower();
        if (ext == QLatin1String(".iso") || ext == QLatin1String(".cue") || ext == QLatin1String(".bin"))
            base = path.left(dot);
    }
    return base + wanted;
}
