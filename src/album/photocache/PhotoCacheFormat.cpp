#include "album/photocache/PhotoCacheFormat.h"

#include <QtEndian>

#include <chrono>
#include <cstring>
#include <filesystem>

namespace photocache {

QByteArray StoredPathBytes(const QString& path)
{
    QByteArray bytes = path.toUtf8();
    if (bytes.isEmpty() || bytes.size() >= kPathField)
        return QByteArray();
    return bytes;
}

int BucketOf(const QString& path)
{
    unsigned sum = 0;
    for (char c : path.toUtf8())
        sum += static_cast<unsigned char>(c);
    return int(sum % 256);
}

QByteArray VersionFileBytes()
{
    QByteArray data(kVersionFileSize, '\0');
    std::memcpy(data.data(), "PC_Info", 7);
    qToLittleEndian<quint32>(kVersion, data.data() + kVersionOffset);
    return data;
}

bool IsValidVersionFile(const QByteArray& data)
{
    if (data.size() < kVersionFileSize)
        return false;
    return std::strncmp(data.constData(), "PC_Info", 8) == 0
        && qFromLittleEndian<quint32>(data.constData() + kVersionOffset) == quint32(kVersion);
}

SourceStamp StampOf(const QString& path)
{
    SourceStamp stamp;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p(path.toStdString());
    if (!fs::is_regular_file(p, ec))
        return stamp;
    const auto size = fs::file_size(p, ec);
    if (ec)
        return stamp;
    const auto written = fs::last_write_time(p, ec);
    if (ec)
        return stamp;
    // The write time as a 64-bit count of 100 ns steps since 1601, the form
    // the record keeps.
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::file_clock::to_sys(written).time_since_epoch());
    const quint64 ticks = quint64(sinceEpoch.count() / 100) + 116444736000000000ULL;
    stamp.timeLow = DWORD(ticks & 0xffffffffu);
    stamp.timeHigh = DWORD(ticks >> 32);
    stamp.size = DWORD(size & 0xffffffffu);
    stamp.exists = true;
    return stamp;
}

} // namespace photocache
