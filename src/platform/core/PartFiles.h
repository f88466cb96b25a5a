#pragma once
// Files a run writes under a temporary ".part" name outside its work folder
// (a video file in the user's output folder) are noted in the work folder,
// so that a run that was killed before it renamed them leaves them findable:
// the cleaning that removes an old work folder removes the ".part" files it
// notes first.

#include <QString>

namespace qfu {

// The list's name inside a work folder.
inline constexpr const char* kPartFileListName = "part-files.txt";

// Notes path (which must end in ".part") in workFolder's list. False when
// the list cannot be written.
bool NotePartFile(const QString& workFolder, const QString& path);

// Removes every noted file that still exists and ends in ".part"; the list
// stays. Returns how many were removed.
int RemoveNotedPartFiles(const QString& workFolder);

} // namespace qfu
