#include "authoring/encode/WorkRoom.h"

#include "authoring/encode/AlbumStreamPlan.h"
#include "datamodel/DVDAlbumBase.h"
#include "datamodel/DVDProject.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace {

// The margin over the estimate: the file systems' own blocks and the
// multiplexers' packets.
constexpr double kMargin = 1.1;

qint64 freeBytes(const QString& folder)
{
    const QStorageInfo info(folder);
    return info.isValid() && info.isReady() ? info.bytesAvailable() : -1;
}

} // namespace

qint64 EstimatedStreamBytes(const CDVDAlbumBase& album, const CDVDProject& project)
{
    const dvdenc::DvdVideoFormat format = DvdFormatForProject(project);
    const double seconds = double(PlanAlbumStream(album, format).frames) * format.fpsDen() / format.fpsNum();
    const double bitsPerSecond = (format.quality ? 8e6 : 6e6) + 448e3;
    return qint64(seconds * bitsPerSecond / 8);
}

WorkRoom DvdRunWorkRoom(const CDVDProject& project, const QList<bool>& encode, const QString& imageFile)
{
    WorkRoom room;
    room.folder = project.Get_strTempFilePath();
    room.free = freeBytes(room.folder);
    qint64 streams = 0, encoded = 0;
    for (int i = 0; i < project.GetAlbumCount(); ++i) {
        const qint64 bytes = EstimatedStreamBytes(*project.GetAlbum(i), project);
        streams += bytes;
        if (encode.value(i))
            encoded += 2 * bytes;
    }
    qint64 needed = encoded + streams;
    const QString imageFolder = QFileInfo(imageFile).absolutePath();
    if (!imageFile.isEmpty() && QStorageInfo(imageFolder).rootPath() == QStorageInfo(room.folder).rootPath())
        needed += streams;
    room.needed = qint64(double(needed) * kMargin);
    return room;
}

QString FullDiskNote(const QString& folder, qint64 needed)
{
    const qint64 free = freeBytes(folder);
    if (free < 0 || free >= qint64(double(needed) * kMargin))
        return {};
    return QStringLiteral("the disk of the work folder %1 is full: %2 MB free, about %3 MB needed")
        .arg(folder)
        .arg(free / (1024 * 1024))
        .arg((needed + 1024 * 1024 - 1) / (1024 * 1024));
}
