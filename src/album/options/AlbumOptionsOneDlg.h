#pragma once
// The album options page (dialog 160): transitions, durations and background
// music of the photo album selected in the album list.
//
// The page as its sheet needs it now: the page itself, its dialog id and its
// place in the window registry. Its controls and behaviour come with the work
// on the page itself.

#include "album/AlbumPage.h"

class CDVDAlbumImage;

class AlbumOptionsOneDlg : public CAlbumPage {
    Q_OBJECT
public:
    static constexpr int IDD = 160;

    explicit AlbumOptionsOneDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;

    // The photo album the page edits (null: none).
    void SetAlbum(CDVDAlbumImage* album) { m_album = album; }
    CDVDAlbumImage* GetAlbum() const { return m_album; }

private:
    CDVDAlbumImage* m_album = nullptr;
};
