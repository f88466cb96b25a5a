#pragma once
// The album editor's commands on the slides of the selected photo album, on
// behalf of the photo list page: removing, rotating, random order and the
// order the user arranged in the list. Owned by the photo list page.

#include "platform/core/WinTypes.h"

class AlbumPhotoDlg;
class CAlbumEditorSite;
class CDVDImage;

class CAlbumPhotoCommands {
public:
    CAlbumPhotoCommands(CAlbumEditorSite& site, AlbumPhotoDlg& page)
        : m_site(site),
          m_page(page)
    {
    }

    // Removes the selected slides of the shown photo list (page visible
    // only). Previews stop first; the row at the last removed position is
    // selected; a removed thumbnail passes to the first slide; the album's
    // current slide never points at a removed slide.
    void RemoveSelectedPhotos();
    // Adds angle (90 clockwise, 270 counter-clockwise) to the rotation of the
    // selected slides, or of the album's current slide when the page is hidden.
    void RotateSelectedPhotos(int angle);
    void RedrawPhotoItem(CDVDImage* slide, int row);
    void RandomizeSlideOrder();
    // The album takes the order of the rows as shown.
    void ApplyViewingOrder();

private:
    void afterReorder();

    CAlbumEditorSite& m_site;
    AlbumPhotoDlg& m_page;
};
