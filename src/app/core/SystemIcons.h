#pragma once
// The program's one table of file and folder icons, the counterpart of a
// desktop's icon list: every path maps to an index, and the same index gives
// the icon at any size. Icons come from the desktop's icon theme by the
// file's MIME type (judged by its name only, so a folder of a thousand files
// is read quickly), with Qt's file icons as fallback. UI thread only.

#include <QIcon>
#include <QString>

// The index of the icon a file manager shows for path (a folder, a file, the
// root, the home folder, a mounted volume). Never negative.
int GetSystemIconIndex(const QString& path);
// The icon of an index GetSystemIconIndex gave; a null icon for others.
QIcon SystemIconAt(int index);
// The index of the plain folder icon (the parent link "..").
int FolderIconIndex();
// The type name a file manager shows for a file, by its name's extension
// (cached per extension); empty for folders.
QString TypeNameByExtension(const QString& path);
// The type name of a folder ("Folder" in the desktop's language).
QString FolderTypeName();
