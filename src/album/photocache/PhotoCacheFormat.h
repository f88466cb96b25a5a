#pragma once
// The photo cache's files on disk: the version file and the index files'
// fixed records. Integers are little-endian; sizes and offsets are fixed
// because the files outlive program versions.
//
//   PhotosCache/pc_info.bin   32 bytes: "PC_Info\0", 8 zero bytes, version
//                             (756) at offset 16, 12 zero bytes
//   PhotosCache/NNN.idx       520 zero bytes, then records of 532 bytes
//   PhotosCache/NNN/          the bucket's downsized copies
//
// NNN is the bucket of a source path: the sum of the bytes of the path as
// given (UTF-8), modulo 256.

#include "platform/core/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace photocache {

constexpr int kVersion = 756;
constexpr int kVersionFileSize = 32;
constexpr int kVersionOffset = 16;
constexpr int kIndexHeaderSize = 520;
constexpr int kPathField = 260;

#pragma pack(push, 1)
struct PHOTOCACHE_INDEX_RECORD {
    char szSourcePath[kPathField]; // zero-padded
    DWORD dwWriteTimeLow;          // last write of the source, 100 ns units since 1601
    DWORD dwWriteTimeHigh;
    DWORD dwFileSize;              // low 32 bits of the source's size
    char szCachedPath[kPathField]; // full path of the downsized copy, zero-padded
};
#pragma pack(pop)
static_assert(sizeof(PHOTOCACHE_INDEX_RECORD) == 532);
static_assert(offsetof(PHOTOCACHE_INDEX_RECORD, dwWriteTimeLow) == 260);
static_assert(offsetof(PHOTOCACHE_INDEX_RECORD, dwFileSize) == 268);
static_assert(offsetof(PHOTOCACHE_INDEX_RECORD, szCachedPath) == 272);
constexpr int kRecordSize = int(sizeof(PHOTOCACHE_INDEX_RECORD));

// Offset of record i in an index file.
constexpr qint64 RecordOffset(int i) { return kIndexHeaderSize + qint64(kRecordSize) * i; }

// The bytes a path is stored as. Empty when the path does not fit a record's
// field with its terminating zero (259 bytes at most): such a path is never
// cached, because a cut path could name another photo.
QByteArray StoredPathBytes(const QString& path);

// The bucket (0..255) of a source path.
int BucketOf(const QString& path);

// The 32 bytes of a valid version file.
QByteArray VersionFileBytes();
// TRUE when data (at least 32 bytes) is a valid version file.
bool IsValidVersionFile(const QByteArray& data);

// What a record compares with: the source file's last write and size.
struct SourceStamp {
    DWORD timeLow = 0;
    DWORD timeHigh = 0;
    DWORD size = 0;
    bool exists = false;
};
SourceStamp StampOf(const QString& path);

} // namespace photocache
