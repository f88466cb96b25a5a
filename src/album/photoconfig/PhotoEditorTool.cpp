#include "album/photoconfig/PhotoEditorTool.h"

#include "album/photoconfig/PhotoConfigDlg.h"
#include "album/photoconfig/PhotoEditCanvas.h"

CDVDImage* CPhotoEditorTool::Run(CDVDAlbumImage& album, int startPage, CDVDImage* slide,
                                 const QList<int>& positions, IViewSite& site, QWidget* parent)
{
    CPhotoConfigDlg dlg(startPage, parent);
    dlg.SetAlbum(&album);
    dlg.Canvas()->SetViewSite(&site);
    dlg.m_photoSubset = positions;
    dlg.SetCurrentImage(slide);
    dlg.DoModal();
    return dlg.GetCurrentImage();
}

void InstallPhotoEditor()
{
    static CPhotoEditorTool editor;
    if (!PhotoEditor())
        SetPhotoEditor(&editor);
}
