#pragma once
// The video preview page of the video-album sheet (dialog 382): plays the video
// album selected in the album list.
//
// The page as its sheet needs it now: the page itself, its dialog id. Its
// controls and behaviour come with the work on the page itself.

#include "album/AlbumPage.h"

class CVideoPreviewContainerPage : public CAlbumPage {
    Q_OBJECT
public:
    static constexpr int IDD = 382;

    explicit CVideoPreviewContainerPage(QWidget* parent = nullptr);

};
