#include "authoring/menu/engine/MenuPage.h"

#include "datamodel/AlbumPicture.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDProject.h"
#include "platform/core/Paths.h"
#include "platform/media/MediaProbe.h"
#include "platform/media/PhotoLoader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace discmenu {

// --- picture cache --------------------------------------------------------------

QImage MenuPictureCache::find(const QString& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pictures.value(key);
}

void MenuPictureCache::insert(const QString& key, const QImage& picture)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Menus show a few dozen pictures; a cache that grows past that is
    // holding pictures of projects long gone.
    if (m_pictures.size() > 256)
        m_pictures.clear();
    m_pictures.insert(key, picture);
}

void MenuPictureCache::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pictures.clear();
}

namespace {

QString cacheKey(const QString& kind, const QString& path, QSize size, bool grey)
{
    const QFileInfo fi(path);
    return QStringLiteral("%1|%2|%3x%4|%5|%6|%7")
        .arg(kind, path)
        .arg(size.width())
        .arg(size.height())
        .arg(grey ? 1 : 0)
        .arg(fi.size())
        .arg(fi.lastModified().toMSecsSinceEpoch());
}

// Scales and cuts picture to cover size exactly.
QImage cover(const QImage& picture, QSize size)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const int x = (scaled.width() - size.width()) / 2;
    const int y = (scaled.height() - size.height()) / 2;
    return scaled.copy(x, y, size.width(), size.height()).convertToFormat(QImage::Format_RGB32);
}

QImage colourPicture(COLORREF c, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    return img;
}

QImage loadCover(const QString& path, QSize size, bool grey, bool video, MenuPictureCache* cache, qint64 atMs = 0)
{
    const QString key = cacheKey(video ? QStringLiteral("video%1").arg(atMs) : QStringLiteral("picture"), path, size, grey);
    if (cache) {
        const QImage hit = cache->find(key);
        if (!hit.isNull())
            return hit;
    }
    QImage picture;
    if (video) {
        picture = GrabVideoFrame(path, atMs, QSize());
    } else {
        // Load at about twice the size (enough for any cut) but never the
        // whole of a large photo.
        picture = LoadPhotoScaled(path, size * 2);
    }
    QImage result = cover(picture, size);
    if (!result.isNull() && grey)
        result = result.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    if (cache && !result.isNull())
        cache->insert(key, result);
    return result;
}

QString emptyAlbumPicture()
{
    return qfu::contentDir() + QStringLiteral("/images/empty_album.jpg");
}

// Puts a text in its box (render pixels): aligned horizontally, centred
// vertically. Returns the top-left corner in menu coordinates.
QPoint placeInBox(const CMenuText& t, const QRectF& box, Align align, const MenuGeometry& g)
{
    const QRectF r = t.RenderRect();
    const double shadow = t.HasShadow() ? t.GetShadowSize() : 0;
    const double w = r.width() - shadow, h = r.height() - shadow;
    double x = box.left();
    if (align == Align::Center)
        x = box.center().x() - w / 2;
    else if (align == Align::Right)
        x = box.right() - w;
    const double y = box.top() + (box.height() - h) / 2;
    const QPointF m = g.renderToMenu(QPointF(x, y));
    return QPoint(qRound(m.x()), qRound(m.y()));
}

// Brings a text whole onto the picture (render pixels 0 to its width) when
// it lies partly off it: a place kept from the other TV shape (a 16:9 menu
// is a third wider) or a long title's room reaching past the edges of a 4:3
// picture. Texts on the picture stay where they are.
void keepOnPicture(CMenuText& t, const MenuGeometry& g)
{
    const QRectF r = t.RenderRect();
    double x = r.left();
    if (r.right() > g.renderWidth())
        x -= r.right() - g.renderWidth();
    x = qMax(0.0, x);
    if (x == r.left())
        return;
    const double menuX = g.renderToMenuX(x);
    const int left = int(r.right() > g.renderWidth() ? std::floor(menuX) : std::ceil(menuX));
    t.SetTextPosition(left, t.GetTextPosition().y());
}

// A user's font record over the template's style (face, colours, size,
// shadow; bold and italic stay the template's).
TextStyle styleWithRecord(TextStyle s, const _DiscMenuFont& f)
{
    const QString face = QString::fromUtf8(f.szFaceName, int(strnlen(f.szFaceName, sizeof f.szFaceName)));
    if (!face.isEmpty())
        s.face = face;
    if (f.nFontSize > 0)
        s.size = f.nFontSize;
    s.colour = f.clrText;
    s.shadow = f.bShadow != 0;
    s.shadowColour = f.clrShadow;
    s.shadowSize = qMax(0, int(f.nShadowSize));
    return s;
}

template <class T>
T* addObject(MenuPage& page, std::unique_ptr<T> object)
{
    T* raw = object.get();
    page.pointers.push_back(raw);
    page.objects.push_back(std::move(object));
    return raw;
}

QImage pageButtonPicture(const MenuTemplate& t, const PageButtonStyle& b, MenuPictureCache* cache)
{
    if (b.image.isEmpty())
        return {};
    const QString path = t.MediaPath(b.image);
    const QString key = cacheKey(QStringLiteral("button"), path, b.rect.size(), false);
    if (cache) {
        const QImage hit = cache->find(key);
        if (!hit.isNull())
            return hit;
    }
    QImage img(path);
    if (!img.isNull() && cache)
        cache->insert(key, img);
    return img;
}

} // namespace

// --- page -----------------------------------------------------------------------

MenuPage::MenuPage(const MenuPage& o)
    : geometry(o.geometry), index(o.index), pageCount(o.pageCount), albumsPerPage(o.albumsPerPage),
      firstAlbum(o.firstAlbum), albumCount(o.albumCount), hasPrevious(o.hasPrevious), hasNext(o.hasNext),
      showThumbnails(o.showThumbnails), showAlbumTitles(o.showAlbumTitles), highlight(o.highlight),
      thumbnailStyle(o.thumbnailStyle), backgroundColour(o.backgroundColour), background(o.background),
      backgroundVideo(o.backgroundVideo)
{
    for (const auto& obj : o.objects) {
        objects.emplace_back(obj->Clone());
        pointers.push_back(objects.back().get());
    }
}

std::vector<MenuButtonArea> MenuPage::Buttons() const
{
    std::vector<MenuButtonArea> albums(static_cast<size_t>(albumCount));
    for (int k = 0; k < albumCount; ++k) {
        albums[size_t(k)].kind = MenuButtonArea::Album;
        albums[size_t(k)].album = firstAlbum + k;
    }
    const double frameOut = thumbnailStyle.frameWidth + highlight.width + 2;
    std::vector<MenuButtonArea> pageButtons;
    for (const CMenuObject* o : pointers) {
        if (const auto* th = dynamic_cast<const CMenuThumbnail*>(o)) {
            const int k = th->GetIndex() - firstAlbum;
            if (k >= 0 && k < albumCount)
                albums[size_t(k)].thumbnail = th->RenderRect().adjusted(-frameOut, -frameOut, frameOut, frameOut);
        } else if (const auto* at = dynamic_cast<const CMenuAlbumText*>(o)) {
            const int k = at->GetAlbumIndex() - firstAlbum;
            if (k >= 0 && k < albumCount) {
                const QRectF r = at->RenderRect();
                // Room for the underline below the text.
                albums[size_t(k)].text = r.adjusted(-4, -2, 4, highlight.width + 4);
            }
        } else if (const auto* b = dynamic_cast<const CMenuButton*>(o)) {
            MenuButtonArea a;
            a.kind = b->GetButtonID() == CMenuButton::Next ? MenuButtonArea::Next : MenuButtonArea::Previous;
            a.button = b->RenderRect();
            const double m = highlight.width + 3;
            a.area = a.button.adjusted(-m, -m, m, m);
            pageButtons.push_back(a);
        }
    }
    std::vector<MenuButtonArea> out;
    for (MenuButtonArea& a : albums) {
        a.area = a.thumbnail.united(a.text);
        if (a.area.isEmpty())
            a.area = a.thumbnail.isEmpty() ? a.text : a.thumbnail;
        out.push_back(a);
    }
    for (int kind : {int(MenuButtonArea::Previous), int(MenuButtonArea::Next)})
        for (const MenuButtonArea& a : pageButtons)
            if (int(a.kind) == kind)
                out.push_back(a);
    return out;
}

int MenuPageCount(const MenuTemplate& t, int albumCount)
{
    const int perPage = qMax(1, int(t.albumSlots.size()));
    return qMax(1, (qMax(0, albumCount) + perPage - 1) / perPage);
}

std::unique_ptr<MenuPage> BuildMenuPage(const MenuPageInput& in)
{
    auto page = std::make_unique<MenuPage>();
    if (!in.menuTemplate)
        return page;
    const MenuTemplate& t = *in.menuTemplate;
    CDVDProject* project = in.project;
    const MenuGeometry g = in.geometry;
    const int albums = in.albums ? int(in.albums->size()) : project ? project->GetAlbumCount() : 0;
    page->geometry = g;
    page->albumsPerPage = qMax(1, int(t.albumSlots.size()));
    page->pageCount = MenuPageCount(t, albums);
    page->index = qBound(0, in.page, page->pageCount - 1);
    page->firstAlbum = page->index * page->albumsPerPage;
    page->albumCount = qBound(0, albums - page->firstAlbum, page->albumsPerPage);
    page->hasPrevious = page->index > 0;
    page->hasNext = page->index < page->pageCount - 1;
    page->highlight = t.highlight;
    page->thumbnailStyle = t.thumbnail;
    page->backgroundColour = t.background.colour;

    _PROJECT_OPTIONS_DATA defaults = qfu::options::defaults();
    const _PROJECT_OPTIONS_DATA& opt = project ? *project->GetOptionsData() : defaults;
    page->showThumbnails = opt.bShowAlbumThumbnail != 0;
    page->showAlbumTitles = opt.bShowAlbumTitle != 0;

    // Background.
    const QSize size = g.renderSize();
    const CStringArray* userPictures = project ? &project->GetDiscMenuBackgroundImages() : nullptr;
    if (userPictures && !userPictures->isEmpty()) {
        const int n = int(userPictures->size());
        const int which = ((in.backgroundKey + page->index) % n + n) % n;
        page->background = CoverPicture(userPictures->at(which), size, opt.bGrayMenuImages != 0, in.cache);
        if (!page->background.isNull() && t.background.userDim > 0) {
            QPainter p(&page->background);
            p.fillRect(page->background.rect(), QColor(0, 0, 0, 255 * t.background.userDim / 100));
        }
    }
    if (page->background.isNull() && !t.background.video.isEmpty()) {
        const QString video = t.MediaPath(t.background.video);
        page->background = loadCover(video, size, false, true, in.cache);
        if (!page->background.isNull())
            page->backgroundVideo = video;
    }
    if (page->background.isNull() && !t.background.image.isEmpty())
        page->background = CoverPicture(t.MediaPath(t.background.image), size, false, in.cache);
    if (page->background.isNull())
        page->background = colourPicture(t.background.colour, size);

    // Title.
    if (opt.bShowMenuTitle && t.title.present) {
        const _DiscMenuFont* rec = project ? project->GetTitleFont() : nullptr;
        const bool custom = rec && rec->bCustom;
        const TextStyle style = custom ? styleWithRecord(t.title.style, *rec) : t.title.style;
        const QRectF box = g.designToRender(t.title.box);
        // A title may take 1.4 times its box, never more than the width of
        // the action-safe area (a TV's overscan hides the outer 5 % on each
        // side), so a centred title is read whole.
        const double shadow = style.shadow ? style.shadowSize : 0;
        const double room = qMin(box.width() * 1.4, g.renderWidth() * 0.9 - shadow);
        auto title = std::make_unique<CMenuTitleText>(g, style, room, project);
        const QString own = project ? project->GetMenuTitleText() : QString();
        title->SetTemplateText(t.title.text);
        title->CMenuText::SetText(own.isEmpty() ? t.title.text : own);
        title->SetTextPosition(0, 0);
        const QPoint at = custom ? QPoint(rec->x, rec->y) : placeInBox(*title, box, t.title.align, g);
        title->SetAlign(t.title.align);
        title->SetTextPosition(at.x(), at.y());
        keepOnPicture(*title, g);
        addObject(*page, std::move(title));
    }

    // Albums.
    for (int k = 0; k < page->albumCount; ++k) {
        // The album's place on the menu (its choice number less one); with a
        // list of albums, the project's album at that place of the list.
        const int albumIndex = page->firstAlbum + k;
        const int projectIndex = in.albums ? (*in.albums)[std::size_t(albumIndex)] : albumIndex;
        const AlbumSlot& slot = t.albumSlots[k];
        const CDVDAlbumBase* album = project ? project->GetAlbum(projectIndex) : nullptr;
        if (page->showThumbnails) {
            const QRect inner = slot.thumbnail;
            const double rotation = t.thumbnail.rotation * ((k % 2) ? -1.0 : 1.0);
            addObject(*page, std::make_unique<CMenuThumbnail>(g, inner, albumIndex,
                                                              AlbumMenuPicture(album, inner.size(), in.cache),
                                                              rotation));
        }
        if (page->showAlbumTitles) {
            const _DiscMenuFont* rec = album ? album->GetAlbumMenuFont() : nullptr;
            const bool custom = rec && rec->bCustom;
            const TextStyle style = custom ? styleWithRecord(t.albumText, *rec) : t.albumText;
            const QRectF box = g.designToRender(slot.text);
            auto text = std::make_unique<CMenuAlbumText>(g, style, box.width(), project, albumIndex);
            text->CMenuText::SetText(album ? album->Get_strAlbumName() : QString());
            if (opt.bShowAlbumIndex) {
                QString prefix = t.indexFormat;
                prefix.replace(QLatin1String("%d"), QString::number(albumIndex + 1));
                text->SetPrefix(prefix);
            }
            const QPoint at = custom ? QPoint(rec->x, rec->y) : placeInBox(*text, box, slot.textAlign, g);
            text->SetAlign(slot.textAlign);
            text->SetTextPosition(at.x(), at.y());
            keepOnPicture(*text, g);
            addObject(*page, std::move(text));
        }
    }

    // Page index (only where there is more than one page to count).
    if (opt.bShowPageIndex && t.pageIndex.present && page->pageCount > 1) {
        const QRectF box = g.designToRender(t.pageIndex.box);
        auto text = std::make_unique<CMenuPageIndexText>(g, t.pageIndex.style, box.width());
        QString shown = t.pageIndex.text;
        const int first = shown.indexOf(QLatin1String("%d"));
        if (first >= 0)
            shown.replace(first, 2, QString::number(page->index + 1));
        shown.replace(QLatin1String("%d"), QString::number(page->pageCount));
        text->SetText(shown);
        const QPoint at = placeInBox(*text, box, t.pageIndex.align, g);
        text->SetTextPosition(at.x(), at.y());
        addObject(*page, std::move(text));
    }

    // Page buttons.
    if (page->hasPrevious && t.previous.present)
        addObject(*page, std::make_unique<CMenuButton>(g, t.previous.rect, CMenuButton::Previous,
                                                       pageButtonPicture(t, t.previous, in.cache), t.previous.colour));
    if (page->hasNext && t.next.present)
        addObject(*page, std::make_unique<CMenuButton>(g, t.next.rect, CMenuButton::Next,
                                                       pageButtonPicture(t, t.next, in.cache), t.next.colour));
    return page;
}

QImage CoverPicture(const QString& path, QSize size, bool grey, MenuPictureCache* cache)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    return loadCover(path, size, grey, false, cache);
}

QImage AlbumMenuPicture(const CDVDAlbumBase* album, QSize size, MenuPictureCache* cache)
{
    QImage picture;
    if (const auto* photos = dynamic_cast<const CDVDAlbumImage*>(album)) {
        const CDVDImage* slide = ShownAlbumImage(*photos);
        if (slide) {
            const QString path = slide->Get_strPathName();
            if (!path.isEmpty() && QFileInfo::exists(path) && !slide->IsBlankImage())
                picture = loadCover(path, size, false, false, cache);
            if (picture.isNull())
                picture = colourPicture(slide->Get_clrBackground(), size);
        }
    } else if (const auto* clips = dynamic_cast<const CDVDAlbumMovie*>(album)) {
        if (clips->Get_nVideoItemCount() > 0) {
            const QString path = clips->Get_pVideoItemData(0)->strPathName;
            if (QFileInfo::exists(path))
                picture = loadCover(path, size, false, true, cache, 1000);
        }
    }
    if (picture.isNull())
        picture = loadCover(emptyAlbumPicture(), size, false, false, cache);
    if (picture.isNull())
        picture = colourPicture(RGB(40, 40, 40), size);
    return picture;
}

} // namespace discmenu
