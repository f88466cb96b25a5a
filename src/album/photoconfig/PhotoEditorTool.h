#pragma once
// The album's photo editor behind IPhotoEditor: the photo configuration
// dialog (CPhotoConfigDlg). InstallPhotoEditor puts it in place for the
// program.

#include "album/media/AlbumTools.h"

class CPhotoEditorTool : public IPhotoEditor {
public:
    CDVDImage* Run(CDVDAlbumImage& album, int startPage, CDVDImage* slide, const QList<int>& positions,
                   IViewSite& site, QWidget* parent) override;
};

// Installs the program's photo editor (once; later calls change nothing).
void InstallPhotoEditor();
