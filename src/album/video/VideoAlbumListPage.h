#pragma once
// The media list page of the video-album sheet (dialog 380): the clips of the
// video album selected in the album list.
//
// The page as its sheet needs it now: the page itself, its dialog id. Its
// controls and behaviour come with the work on the page itself.

#include "album/AlbumPage.h"

class CDVDAlbumMovie;

class CVideoAlbumListPage : public CAlbumPage {
    Q_OBJECT
public:
    static constexpr int IDD = 380;

    explicit CVideoAlbumListPage(QWidget* parent = nullptr);

    // Shows the clips of album (null: an empty list).
    void FillList(CDVDAlbumMovie* album) { m_album = album; }
    CDVDAlbumMovie* GetAlbum() const { return m_album; }

private:
    CDVDAlbumMovie* m_album = nullptr;
};
