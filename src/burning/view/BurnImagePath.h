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

// True when a file can be made in the folder of path (a full path): a
// probe file is made there and removed. An image that cannot be written
// is so refused at the Burn press, not after the encode it would end.
bool ImageFolderTakesFiles(const QString& path);

// The image name for a disc output (0 DVD, 1 VCD, 2 SVCD): the folder and
// base name stay the user's, the extension follows the output (".iso" for
// the DVD, ".cue" for the VCD and SVCD; an image extension ".iso", ".cue" or
// ".bin" of any case is replaced, any other name gets the extension added).
// An empty name, and any name for another format number, stays as it is.
QString ImageFileNameForDisc(const QString& path, int discFormat);
