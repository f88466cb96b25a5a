#pragma once
// The slide shown as a photo album's picture, in the album list and on the
// disc menu's button: the one the user chose, else the album's first slide
// (null in an empty album). Adding slides never changes the choice.

class CDVDAlbumImage;
class CDVDImage;

CDVDImage* ShownAlbumImage(const CDVDAlbumImage& album);
