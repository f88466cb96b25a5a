#pragma once
// The disc image file name as the burn page takes it from its edit field:
// made into a full, valid path before the run gets it.
//
// The folder part is cleaned as a path (SanitizePath: characters a path may
// not hold become '_', backslashes become '/') and created with its parents;
// the name part is cleaned as a file name. A name without a folder, or with
// a relative one, is placed in a known folder - the user's home, where
// SanitizePath puts every relative path - instead of wherever the program
// happens to run, and the edit then shows the full path.

#include <QString>

// Cleans path in place. Returns true when the folder exists (or was made).
bool NormalizeImageFilePath(QString& path);
