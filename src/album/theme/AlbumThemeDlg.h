#pragma once
// The album theme page (dialog 296): the theme, title and credits of the photo
// album selected in the album list.
//
// The page as its sheet needs it now: the page itself, its dialog id. Its
// controls and behaviour come with the work on the page itself.

#include "album/AlbumPage.h"

class CDVDAlbumBase;

class CAlbumThemeDlg : public CAlbumPage {
    Q_OBJECT
public:
    static constexpr int IDD = 296;

    explicit CAlbumThemeDlg(QWidget* parent = nullptr);

    // The album the page shows and its position in the list (-1, null: none).
    void SetAlbum(int index, CDVDAlbumBase* album)
    {
        m_index = index;
        m_album = album;
    }
    int GetAlbumIndex() const { return m_index; }
    CDVDAlbumBase* GetAlbum() const { return m_album; }

private:
    int m_index = -1;
    CDVDAlbumBase* m_album = nullptr;
};
