#pragma once
// The photo list page (dialog 153), the first page of the photo-album sheet.
//
// This is the page's shell as the sheet and the album editor need it: the
// page itself, its place in the window registry and the album it shows. The
// list of slides, its button bar and its commands come with the photo list
// work and replace this file.

#include "album/AlbumPage.h"

class CDVDAlbumBase;
class CDVDAlbumImage;

class AlbumPhotoDlg : public CAlbumPage {
    Q_OBJECT
public:
    static constexpr int IDD = 153;

    explicit AlbumPhotoDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;

    // Shows the album at a project position when it is a photo album.
    void LoadAlbumAt(int index, BOOL wait);
    // Shows album (null, or not a photo album: nothing).
    void SetAlbum(CDVDAlbumBase* album);
    CDVDAlbumImage* GetAlbum() const { return m_album; }
    // The page's buttons follow the selection and the album count; until
    // the page has its button bar there is nothing to update.
    void UpdateButtons() {}
    // Stops the thumbnail loader; until the page has its list there is none.
    void StopThumbnails(BOOL) {}

private:
    CDVDAlbumImage* m_album = nullptr;
};
