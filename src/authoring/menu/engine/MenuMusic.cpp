#include "authoring/menu/engine/MenuMusic.h"

#include "authoring/menu/engine/MenuTemplate.h"
#include "datamodel/DVDProject.h"
#include "platform/media/MediaProbe.h"

#include <QFileInfo>

namespace discmenu {

QStringList MenuMusicFiles(const CDVDProject* project, const MenuTemplate* menuTemplate)
{
    QStringList files;
    if (project)
        for (const QString& f : project->GetDiscMenuBackgroundMusic())
            if (!f.isEmpty() && QFileInfo::exists(f))
                files << f;
    if (files.isEmpty() && menuTemplate && !menuTemplate->music.isEmpty()) {
        const QString own = menuTemplate->MediaPath(menuTemplate->music);
        if (QFileInfo::exists(own))
            files << own;
    }
    return files;
}

qint64 MenuDurationMs(const CDVDProject* project, const QStringList& musicFiles)
{
    const qint64 maxMs = qint64(kMaxMenuSeconds) * 1000;
    if (project && project->GetOptionsData()->bFixedMenuDuration)
        return qBound<qint64>(1000, qint64(project->GetOptionsData()->nMenuDuration) * 1000, maxMs);
    qint64 total = 0;
    for (const QString& f : musicFiles)
        total += GetMusicDurationMs(f);
    if (total <= 0)
        return qint64(kDefaultMenuSeconds) * 1000;
    return qBound<qint64>(1000, total, maxMs);
}

QString SilenceMusicFile()
{
    return CDVDProject::GetExeFilePath() + QStringLiteral("/music/silence.mp3");
}

} // namespace discmenu
