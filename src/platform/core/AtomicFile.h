#pragma once
// Files that matter are written whole or not at all: to a temporary name in the
// same folder, checked, flushed to the disk, then renamed over the old file.
// A run's work files (the authoring XML, the image's graft list, the records
// of what a stream was made from) are written whole the same way but not
// flushed: the work folder belongs to one session and is never read after a
// restart, and each flush waited 10-35 ms for the disk on the way to the disc.

#include <QByteArray>
#include <QString>

namespace qfu {

// Writes data to path through a temporary file and renames it into place.
// A write that the system cut short (a full disk, a file size limit) fails
// instead of replacing the old file with a truncated one; so does a folder in
// which no temporary file can be made. On failure the old file is untouched
// and *why (when given) says what went wrong.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* why = nullptr);

// The same for a run's work file, without the flush: a reader sees the old
// file or the whole new one, never a part.
bool writeWorkFile(const QString& path, const QByteArray& data, QString* why = nullptr);

} // namespace qfu
