#pragma once
// The photo list page as the media import and the explorer see it: the
// album it shows and the slides' rows. The photo list page (album/photos)
// implements it and puts itself into its editor's site when it is made; the
// code below the page talks to this interface only, so that the import does
// not depend on the page that shows what it imported.

#include "platform/core/WinTypes.h"
#include "datamodel/DVDImage.h"

class CDVDAlbumBase;
class CDVDAlbumImage;
class QPoint;
class QWidget;

class IPhotoPage {
public:
    virtual ~IPhotoPage() = default;
    // The album the page shows (null: none).
    virtual CDVDAlbumImage* GetAlbum() const = 0;
    // Shows the project's album at index (wait: for its thumbnails).
    virtual void LoadAlbumAt(int index, BOOL wait) = 0;
    // Fills the list from album again.
    virtual void FillList(CDVDAlbumBase* album, BOOL wait) = 0;
    virtual void UpdateButtons() = 0;
    // Stops the thumbnail loader (wait: until it has stopped).
    virtual void StopThumbnails(BOOL wait) = 0;
    // A row for slide, appended to the album shown, selected and scrolled to.
    virtual void AppendSlideRow(CDVDImage* slide) = 0;
    // The slide of the first selected row, null when none is selected.
    virtual CDVDImage* FirstSelectedSlide() const = 0;
    virtual void DeselectAllSlides() = 0;
    // The slide of the row at a screen point, null when no row is there.
    virtual CDVDImage* SlideAt(const QPoint& globalPos) const = 0;
    // Selects the rows of slides (other rows keep their state); with
    // showFirst the first of them is scrolled into view.
    virtual void SelectSlides(const CDVDImageArray& slides, BOOL showFirst) = 0;
    // The list view (a drop target, locked while a folder is added).
    virtual QWidget* ListWindow() const = 0;
};
