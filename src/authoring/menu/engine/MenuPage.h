#pragma once
// One page of a disc menu, laid out from a template and a project: which
// albums it holds, its objects (title, thumbnails, album titles, page index,
// page buttons), its background and its DVD buttons.
//
// Pages: a template's slots are the album buttons of one page; a project of
// n albums has ceil(n / slots) pages (one page without albums). Every page
// but the first has a previous-page button, every page but the last a
// next-page button. The project's visibility switches decide which texts and
// thumbnails a page shows; a user's font record (custom flag 1) replaces the
// template's font and position of its text.
//
// Background: the project's own menu pictures when it has some (page p shows
// picture (key + p) modulo their count, grey when the project asks, darkened
// by the template's user_dim), else the template's video or picture, else its
// colour.
//
// Building a page reads the project; call it on the thread that owns the
// project, or while that thread waits (the encode run).

#include "authoring/menu/engine/MenuGeometry.h"
#include "authoring/menu/engine/MenuObjects.h"
#include "authoring/menu/engine/MenuTemplate.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class CDVDAlbumBase;
class CDVDProject;

namespace discmenu {

// Pictures loaded for menus (thumbnails, backgrounds), kept by file and size.
// Thread-safe.
class MenuPictureCache {
public:
    QImage find(const QString& key) const;
    void insert(const QString& key, const QImage& picture);
    void clear();

private:
    mutable std::mutex m_mutex;
    QHash<QString, QImage> m_pictures;
};

// A DVD button of a page, in render pixels.
struct MenuButtonArea {
    enum Kind { Album, Previous, Next };
    Kind kind = Album;
    int album = -1;     // project index of an album button
    QRectF area;        // the whole button (what the player highlights)
    QRectF thumbnail;   // the thumbnail's frame (empty when not shown)
    QRectF text;        // the album title (empty when not shown)
    QRectF button;      // a page button's picture
};

class MenuPage {
public:
    MenuGeometry geometry;
    int index = 0;
    int pageCount = 1;
    int albumsPerPage = 1;
    int firstAlbum = 0;
    int albumCount = 0; // albums on this page
    bool hasPrevious = false;
    bool hasNext = false;
    bool showThumbnails = true;
    bool showAlbumTitles = true;
    HighlightStyle highlight;
    ThumbnailStyle thumbnailStyle;
    COLORREF backgroundColour = 0;
    QImage background;        // render size: the picture, or a video's first frame
    QString backgroundVideo;  // a motion background (empty: still)
    std::vector<std::unique_ptr<CMenuObject>> objects; // in drawing and hit-test order
    std::vector<CMenuObject*> pointers;                // the same, for GetObjectPtrList

    MenuPage() = default;
    MenuPage(const MenuPage& other);
    MenuPage& operator=(const MenuPage&) = delete;

    // The DVD buttons: the album buttons in order, then previous, then next.
    std::vector<MenuButtonArea> Buttons() const;
    bool IsMotion() const { return !backgroundVideo.isEmpty(); }
};

struct MenuPageInput {
    const MenuTemplate* menuTemplate = nullptr;
    CDVDProject* project = nullptr; // may be null: a page without albums
    // The project indexes of the albums the menu offers, in order; null:
    // every album of the project. The page's album objects and buttons then
    // count places in this list.
    const std::vector<int>* albums = nullptr;
    int page = 0;
    MenuGeometry geometry;
    int backgroundKey = 0;
    MenuPictureCache* cache = nullptr; // may be null
};

// Pages a template needs for a number of albums (at least 1).
int MenuPageCount(const MenuTemplate& menuTemplate, int albumCount);
// Lays out one page (the page index is clamped to the pages there are).
std::unique_ptr<MenuPage> BuildMenuPage(const MenuPageInput& input);

// The picture an album shows on a menu: its thumbnail slide (or first slide,
// or first clip), covering size; the program's empty-album picture for an
// album without any.
QImage AlbumMenuPicture(const CDVDAlbumBase* album, QSize size, MenuPictureCache* cache);
// A picture file scaled and cut to cover size exactly; grey when asked.
// Null when it cannot be read.
QImage CoverPicture(const QString& path, QSize size, bool grey, MenuPictureCache* cache);

} // namespace discmenu
