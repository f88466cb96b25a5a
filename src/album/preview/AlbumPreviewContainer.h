#pragma once
// The album preview page (dialog 178): plays the slideshow of the photo album
// selected in the album list.
//
// The page as its sheet needs it now: the page itself, its dialog id and its
// place in the window registry. Its controls and behaviour come with the work
// on the page itself.

#include "album/AlbumPage.h"

class AlbumPreviewContainer : public CAlbumPage {
    Q_OBJECT
public:
    static constexpr int IDD = 178;

    explicit AlbumPreviewContainer(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
};
