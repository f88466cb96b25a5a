#include "ThumbnailCache.h"

#include "platform/core/Paths.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace {

constexpr quint32 kMagic = 0x474c5448; // "GLTH"
constexpr quint32 kVersion = 1;
// Within this of now a photo may still be rewritten without its time moving.
constexpr qint64 kSettleNs = 2'000'000'000;

// The photo's size in bytes and modification time in nanoseconds; false
// when it is not a readable regular file.
bool fileStamp(const QString& path, qint64* size, qint64* mtimeNs)
{
    std::error_code ec;
    const std::filesystem::path p(QFile::encodeName(path).toStdString());
    if (!std::filesystem::is_regular_file(p, ec))
        return false;
    const auto bytes = std::filesystem::file_size(p, ec);
    if (ec)
        return false;
    const auto when = std::filesystem::last_write_time(p, ec);
    if (ec)
        return false;
    *size = qint64(bytes);
    *mtimeNs = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
    return true;
}

qint64 nowOnFileClockNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::filesystem::file_time_type::clock::now().time_since_epoch())
        .count();
}

} // namespace

QString DefaultThumbnailCacheFolder()
{
    return qfu::joinPath(qfu::defaultTempBaseDir(), QStringLiteral("thumbnails"));
}

CThumbnailCache::CThumbnailCache(QString folder)
    : m_folder(folder.isEmpty() ? DefaultThumbnailCacheFolder() : std::move(folder))
{
}

QString CThumbnailCache::entryPath(const QString& path, QSize box, int rotation) const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(path.toUtf8());
    hash.addData(QStringLiteral("|%1x%2|%3").arg(box.width()).arg(box.height()).arg(rotation).toUtf8());
    return qfu::joinPath(m_folder, QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".thumb"));
}

bool CThumbnailCache::Lookup(const QString& path, QSize box, int rotation, CachedThumbnail* out) const
{
    qint64 size = 0;
    qint64 mtime = 0;
    if (!fileStamp(path, &size, &mtime))
        return false;
    QFile file(entryPath(path, box, rotation));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    quint32 magic = 0;
    quint32 version = 0;
    QString storedPath;
    qint64 storedSize = -1;
    qint64 storedTime = -1;
    QSize photoSize;
    qint64 dateMs = 0;
    bool hasDate = false;
    bool fromExif = false;
    QByteArray png;
    in >> magic >> version;
    if (magic != kMagic || version != kVersion)
        return false;
    in >> storedPath >> storedSize >> storedTime >> photoSize >> hasDate >> dateMs >> fromExif >> png;
    if (in.status() != QDataStream::Ok || storedPath != path || storedSize != size || storedTime != mtime)
        return false;
    QImage thumbnail;
    if (!thumbnail.loadFromData(png, "PNG"))
        return false;
    out->thumbnail = thumbnail;
    out->photoSize = photoSize;
    out->photoDate = hasDate ? QDateTime::fromMSecsSinceEpoch(dateMs) : QDateTime();
    out->dateFromExif = fromExif;
    return true;
}

bool CThumbnailCache::Store(const QString& path, QSize box, int rotation, const CachedThumbnail& entry) const
{
    qint64 size = 0;
    qint64 mtime = 0;
    if (entry.thumbnail.isNull() || !fileStamp(path, &size, &mtime) || nowOnFileClockNs() - mtime < kSettleNs)
        return false;
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Light compression: a thumbnail is a few kilobytes either way, and
        // the store runs beside the decoding of the next photos.
        if (!entry.thumbnail.save(&buffer, "PNG", 90))
            return false;
    }
    if (!qfu::makePath(m_folder))
        return false;
    // A temporary file renamed into place, without the flush to the disk a
    // QSaveFile makes: an entry lost in a crash is only a miss, and a sync
    // per thumbnail made the loaders wait on the disk.
    const QString target = entryPath(path, box, rotation);
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    QDataStream out(&file);
    out << kMagic << kVersion << path << size << mtime << entry.photoSize << entry.photoDate.isValid()
        << (entry.photoDate.isValid() ? entry.photoDate.toMSecsSinceEpoch() : qint64(0)) << entry.dateFromExif
        << png;
    const bool written = out.status() == QDataStream::Ok && file.flush();
    const QString temporary = file.fileName();
    file.close();
    std::error_code ec;
    if (written)
        std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(target).toStdString(), ec);
    if (!written || ec) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}
