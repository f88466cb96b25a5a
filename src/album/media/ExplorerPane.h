#pragma once
// The explore bar as the editor site and the import see it: what is
// selected in its file list and its folder tree, and its transfers into
// albums. The explore bar (album/explorer) implements it and puts itself into
// its editor's site when it is made; without one the site offers the Add
// Photos dialog instead, and an editor adds dropped folders itself.

#include "platform/core/WinTypes.h"

#include <QString>
#include <QStringList>

class CDVDAlbumImage;
class CDVDImage;

class IExplorerPane {
public:
    virtual ~IExplorerPane() = default;
    // Counts of the selected rows by kind.
    virtual void CountSelectedByType(int* images, int* audio, int* folders, int* videos) const = 0;
    // The paths of the selected audio files, in list order.
    virtual QStringList SelectedAudioFiles() const = 0;
    // The selected rows (all rows with all) into the selected albums: images,
    // clips and audio, each when its flag is set; without rows to add, the
    // Add Photos dialog opens.
    virtual void AddRowsToAlbums(bool all, BOOL images, BOOL videos, BOOL music) = 0;
    // The photos of a folder into album through the bar's folder run (see
    // ExploreBarDlg). FALSE when cancelled.
    virtual BOOL AddFolderToAlbum(BOOL* stop, const QString& folder, CDVDAlbumImage*& album, BOOL subFolders,
                                  CDVDImage* after, const QString& name) = 0;
    // Each folder into a photo album of its own (see ExploreBarDlg). FALSE
    // when cancelled.
    virtual BOOL AddFoldersAsAlbums(BOOL* stop, const QStringList& folders, CDVDAlbumImage*& album) = 0;
    // The folder selected in the folder tree (empty: none).
    virtual QString SelectedFolder() const = 0;
};
