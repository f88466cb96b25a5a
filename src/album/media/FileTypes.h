#pragma once
// What kind of media a file is, judged by its name's extension, and whether a
// folder has sub-folders worth offering. Used by every road that brings files
// into albums (file dialogs, shell drops, the explorer bar).

#include "platform/core/WinTypes.h"

#include <QString>

// The extension of path: from its last '.' to the end, dot included; empty
// when the file name has no '.' (a dot in a folder name does not count).
QString FileExtensionOf(const QString& path);

// The extension, compared without regard to letter case, is one of the
// listed ones as a whole: ".jpg" is an image, ".jp" is not.
// Images: .jpg .bmp .pcx .jpeg .tif .tiff .png
BOOL IsImageFileExt(const QString& path);
// Audio: .mp3 .wav .wma
BOOL IsAudioFileExt(const QString& path);
// Video: .avi .mov .vob .wmv .asf .mpg .mpeg .3gp .mp4 .rm .rmvb .flv
BOOL IsVideoFileExt(const QString& path);

// TRUE when the folder holds at least one folder that is neither hidden nor a
// special entry ("." and "..").
BOOL FolderHasSubfolder(const QString& path);
