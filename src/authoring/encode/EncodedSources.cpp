#include "authoring/encode/EncodedSources.h"

#include "datamodel/DVDAlbumBase.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString recordPath(const CDVDAlbumBase& album)
{
    return album.Get_strEncodeFileAllName() + QStringLiteral(".sources");
}

// One line per file: size, modification time in ms (both -1 for a missing
// file) and the path.
QByteArray describe(const CDVDAlbumBase& album)
{
    QByteArray text;
    for (const QString& path : album.GetReferencedFiles()) {
        const QFileInfo fi(path);
        const qint64 size = fi.exists() ? fi.size() : -1;
        const qint64 time = fi.exists() ? fi.lastModified().toMSecsSinceEpoch() : -1;
        text += QByteArray::number(size) + '\t' + QByteArray::number(time) + '\t' + path.toUtf8() + '\n';
    }
    return text;
}

} // namespace

bool RecordAlbumSources(const CDVDAlbumBase& album)
{
    QSaveFile file(recordPath(album));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(describe(album));
    return file.commit();
}

bool AlbumSourcesChanged(const CDVDAlbumBase& album)
{
    QFile file(recordPath(album));
    if (!file.open(QIODevice::ReadOnly))
        return true;
    return file.readAll() != describe(album);
}

bool AlbumNeedsEncoding(const CDVDAlbumBase& album)
{
    return album.Get_bEncodeDirty() || album.Get_llMpegSize() <= 0 || AlbumSourcesChanged(album);
}

int MarkChangedAlbumsEncodeDirty(CDVDProject& project)
{
    int marked = 0;
    for (int i = 0; i < project.GetAlbumCount(); ++i) {
        CDVDAlbumBase* album = project.GetAlbum(i);
        if (album->Get_bEncodeDirty() || album->Get_llMpegSize() <= 0)
            continue;
        if (AlbumSourcesChanged(*album)) {
            LogPrintf("Album no. %d: its files changed since it was encoded", i + 1);
            album->Put_bEncodeDirty(TRUE);
            album->Put_bDirty(TRUE);
            ++marked;
        }
    }
    return marked;
}
