#pragma once
// Where the disc-menu template catalogue looks besides the program's own
// "template" folder: the folders the settings store names, read here (on the
// application side) and handed to ScanMenuTemplates, so the catalogue itself
// needs no settings layer.
//
// The values "DVDMenuTemplatePath8" down to "DVDMenuTemplatePath1" under
// "Software\Tarvindo\Common\DVDMenuTemplate" (or, when that key is missing,
// "Software\Brontal\Common Files\DVDMenuTemplate"), first for the user
// (HKEY_CURRENT_USER) and then for the machine (HKEY_LOCAL_MACHINE). Empty
// values are left out; a folder named twice is listed twice (the scan looks
// at a folder once).

#include <QStringList>

QStringList MenuTemplateFolders();
