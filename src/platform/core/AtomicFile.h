#pragma once
// Files that matter are written whole or not at all: to a temporary name in the
// same folder, checked, flushed to the disk, then renamed over the old file.

#include <QByteArray>
#include <QString>

namespace qfu {

// Writes data to path through a temporary file and renames it into place.
// A write that the system cut short (a full disk, a file size limit) fails
// instead of replacing the old file with a truncated one; so does a folder in
// which no temporary file can be made. On failure the old file is untouched
// and *why (when given) says what went wrong.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* why = nullptr);

} // namespace qfu
