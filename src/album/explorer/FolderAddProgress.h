#pragma once
// Folder runs on the UI thread with their "Add Files" window: the photos of a
// folder into an album, and each folder as an album of its own. The window
// opens once a run is older than the delay (500 ms); Esc or its Cancel
// button ends the run, keeping what was added. The album list and the photo
// list take no updates during a run and are painted once at its end.

#include "platform/core/WinTypes.h"

#include <QString>
#include <QStringList>

class CAlbumEditorSite;
class CDVDAlbumImage;
class CDVDImage;

// The photos of folder (and of its sub-folders with subFolders) into album,
// each after `after` (null: at the end); a null album is made on the first
// photo and named albumName. FALSE when the user cancelled; the run also
// ends when the adding raises *stop.
BOOL AddFolderPhotos(CAlbumEditorSite& site, BOOL* stop, const QString& folder, CDVDAlbumImage*& album,
                     BOOL subFolders, CDVDImage* after, const QString& albumName);
// Each folder's photos (not its sub-folders') into a new album named after
// the folder; a folder without photos makes none. album receives the last
// album made. FALSE when cancelled.
BOOL AddFoldersAsPhotoAlbums(CAlbumEditorSite& site, BOOL* stop, const QStringList& folders, CDVDAlbumImage*& album);

// The delay before the window opens (tests shorten it).
void SetFolderAddProgressDelay(int ms);
