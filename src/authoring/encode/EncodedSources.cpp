#include "authoring/encode/EncodedSources.h"

#include "authoring/encode/AlbumStreamPlan.h"
#include "authoring/encode/SubtitleFiles.h"
#include "datamodel/DVDAlbumBase.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDProject.h"
#include "mediaplatform/encoding/StreamCheck.h"
#include "platform/core/AtomicFile.h"
#include "platform/log/Log.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

QString sourcesPath(const CDVDAlbumBase& album)
{
    return album.Get_strEncodeFileAllName() + QStringLiteral(".sources");
}

QString shapePath(const CDVDAlbumBase& album)
{
    return album.Get_strEncodeFileAllName() + QStringLiteral(".stream");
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

bool writeFile(const QString& path, const QByteArray& text)
{
    return qfu::writeWorkFile(path, text);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stream read back against the shape: empty when it fits.
QString streamMismatch(const QString& mpg, const AlbumStreamShape& shape)
{
    const dvdenc::ProgramStreamInfo info = dvdenc::ProbeProgramStream(mpg);
    if (!info.opened)
        return QStringLiteral("the stream cannot be read: %1").arg(info.error);
    if (info.width != shape.width || info.height != shape.height)
        return QStringLiteral("its pictures are %1 x %2, not %3 x %4")
            .arg(info.width)
            .arg(info.height)
            .arg(shape.width)
            .arg(shape.height);
    if (info.audioCodec != shape.audioCodec || info.audioRate != shape.audioRate)
        return QStringLiteral("its sound is %1 at %2 Hz, not %3 at %4 Hz")
            .arg(info.audioCodec)
            .arg(info.audioRate)
            .arg(shape.audioCodec)
            .arg(shape.audioRate);
    QString why;
    if (!dvdenc::CheckAlbumStream(info, shape.frames, shape.subtitles, &why))
        return why;
    return {};
}

} // namespace

QByteArray AlbumStreamShape::text() const
{
    QByteArray t;
    auto line = [&t](const char* name, const QByteArray& value) { t += name + QByteArray("=") + value + '\n'; };
    line("disc", discFormat == 2 ? "SVCD" : "DVD");
    line("tv", pal ? "PAL" : "NTSC");
    line("picture", QByteArray::number(width) + 'x' + QByteArray::number(height));
    line("aspect", QByteArray::number(aspectCode));
    line("audio", audioCodec.toUtf8() + ' ' + QByteArray::number(audioRate));
    line("frames", QByteArray::number(frames));
    line("subtitles", subtitles ? "1" : "0");
    return t + settings;
}

AlbumStreamShape AlbumStreamShapeFor(const CDVDAlbumBase& album, const CDVDProject& project)
{
    AlbumStreamShape s;
    const dvdenc::DvdVideoFormat format = DvdFormatForProject(project);
    s.discFormat = project.GetOutputDiscFormat() == 2 ? 2 : 0;
    s.pal = format.pal;
    s.width = format.width;
    s.height = format.height;
    s.aspectCode = format.aspectCode;
    // A DVD's sound is AC-3 at 48 kHz; a Super Video CD's MPEG audio at 44.1.
    s.audioCodec = s.discFormat == 2 ? QStringLiteral("mp2") : QStringLiteral("ac3");
    s.audioRate = s.discFormat == 2 ? 44100 : 48000;
    s.frames = PlanAlbumStream(album, format).frames;
    s.subtitles = album.IsImageAlbum() && AlbumHasSubtitles(static_cast<const CDVDAlbumImage&>(album));
    const _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
    auto setting = [&s](const char* name, int value) {
        s.settings += name + QByteArray("=") + QByteArray::number(value) + '\n';
    };
    setting("quality", format.quality ? 1 : 0);
    setting("engine", CDVDProject::GetEmVideoEncodeEngine());
    setting("correction", o->nCorrection);
    setting("crop", o->bCropEnable ? o->nCropRatio : -1);
    setting("antiflicker", o->bAntiFlicker);
    setting("photoscale", project.Get_nPhotoScaleMode());
    return s;
}

bool RecordAlbumSources(const CDVDAlbumBase& album)
{
    return writeFile(sourcesPath(album), describe(album));
}

bool RecordEncodedAlbum(const CDVDAlbumBase& album, const AlbumStreamShape& shape)
{
    const bool sources = RecordAlbumSources(album);
    return writeFile(shapePath(album), shape.text()) && sources;
}

bool AlbumSourcesChanged(const CDVDAlbumBase& album)
{
    QFile file(sourcesPath(album));
    if (!file.open(QIODevice::ReadOnly))
        return true;
    return file.readAll() != describe(album);
}

bool AlbumNeedsEncoding(const CDVDAlbumBase& album, const AlbumStreamShape& shape, QString* why)
{
    QString reason;
    if (album.Get_bEncodeDirty())
        reason = QStringLiteral("it is marked for encoding");
    else if (album.Get_llMpegSize() <= 0)
        reason = QStringLiteral("it has no stream");
    else if (AlbumSourcesChanged(album))
        reason = QStringLiteral("its files changed");
    else if (readFile(shapePath(album)) != shape.text())
        reason = QStringLiteral("its stream was made for another output or with other settings");
    else
        reason = streamMismatch(album.Get_strEncodeFileAllName() + QStringLiteral(".mpg"), shape);
    if (why)
        *why = reason;
    return !reason.isEmpty();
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
