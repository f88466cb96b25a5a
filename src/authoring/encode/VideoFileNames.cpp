#include "authoring/encode/VideoFileNames.h"

#include "datamodel/AVOutputProfile.h"
#include "datamodel/DVDAlbumBase.h"
#include "datamodel/DVDProject.h"
#include "platform/core/FileNames.h"

#include <QFileInfo>

namespace {

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString VideoOutputFolder()
{
    const CAVOutputProfileManager& manager = CDVDProject::GetAVOutputProfileManager();
    QString folder = withSlash(manager.Get_strOutputPath());
    if (const CAVOutputProfileGroup* group = manager.Get_pActiveProfileGroup())
        if (!group->Get_strGroupFolderName().isEmpty())
            folder = withSlash(folder + group->Get_strGroupFolderName());
    CDVDProject::CreateAllDirectories(folder);
    return folder;
}

QString MakeVideoOutputFileName(const CDVDProject& project, const CDVDAlbumBase& album,
                                const CAVOutputProfile* profile, bool bluray)
{
    if (!profile)
        return QString();
    const QString ext = profile->Get_strOutputFileExtName();
    if (bluray)
        return QStringLiteral("%1.%2").arg(album.Get_strEncodeFileAllName(), ext);

    const QString folder = VideoOutputFolder();
    QString name = album.Get_strAlbumName();
    SanitizeFileName(name, QLatin1Char('_'));
    // The project file's name without its extension; none for a project
    // never saved.
    QString title;
    const QString path = project.Get_strPathName();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        title = path.mid(slash + 1);
        const int dot = title.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            title.truncate(dot);
    }
    const QString stem = title.isEmpty() ? folder + name : folder + title + QLatin1Char('_') + name;
    QString file = QStringLiteral("%1.%2").arg(stem, ext);
    for (int n = 1; QFileInfo::exists(file); ++n)
        file = QStringLiteral("%1_%2.%3").arg(stem).arg(n, 4, 10, QLatin1Char('0')).arg(ext);
    return file;
}
