#pragma once
// Whether a path names a regular file (or a link to one). A path a project
// names may be a named pipe, a device or a socket: opening such a thing to read
// it blocks until a writer comes, or never ends, so every reader of photos,
// sound and video asks this first and treats anything else as unreadable.

#include <QString>

namespace qfu {

bool IsRegularFile(const QString& path);

// What is at path when it is there but no regular file: "a named pipe", "a
// device", "a socket", "a folder" (English; the callers translate); empty for
// a regular file or nothing.
QString OddFileKind(const QString& path);

} // namespace qfu
