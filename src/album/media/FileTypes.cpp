#include "album/media/FileTypes.h"

#include <QDir>

namespace {

// Whole-extension match without letter case. The lists are matched as whole
// names so that a truncated extension (".jp", ".mp") is not taken for a
// media file.
BOOL hasExtensionIn(const QString& path, std::initializer_list<const char*> list)
{
    const QString ext = FileExtensionOf(path);
    if (ext.size() < 2)
        return FALSE;
    for (const char* e : list) {
        if (ext.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return TRUE;
    }
    return FALSE;
}

} // namespace

QString FileExtensionOf(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    const qsizetype sep = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (sep > dot)
        return QString();
    return path.mid(dot);
}

BOOL IsImageFileExt(const QString& path)
{
    return hasExtensionIn(path, {".jpg", ".bmp", ".pcx", ".jpeg", ".tif", ".tiff", ".png"});
}

BOOL IsAudioFileExt(const QString& path)
{
    return hasExtensionIn(path, {".mp3", ".wav", ".wma"});
}

BOOL IsVideoFileExt(const QString& path)
{
    return hasExtensionIn(path, {".avi", ".mov", ".vob", ".wmv", ".asf", ".mpg", ".mpeg", ".3gp",
                                 ".mp4", ".rm", ".rmvb", ".flv"});
}

BOOL FolderHasSubfolder(const QString& path)
{
    // QDir lists neither hidden nor system entries unless asked to.
    const QDir dir(path);
    return dir.exists() && !dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
}
