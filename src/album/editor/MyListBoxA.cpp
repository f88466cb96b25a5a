#include "album/editor/MyListBoxA.h"

#include "album/editor/AlbumPictureLoader.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/skin/SkinMinor.h"
#include "datamodel/AlbumPicture.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/Messages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kAlbumRole = Qt::UserRole + 1;

QRect ltrb(int l, int t, int r, int b)
{
    return QRect(l, t, r - l, b - t);
}

void drawText(QPainter* dc, const QRect& r, const QString& text)
{
    const QString shown = dc->fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, r.width()));
    dc->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}

QString formatted(UINT id, int n)
{
    return QString::asprintf(LoadLangString(id).toUtf8().constData(), n);
}

QString formatted(UINT id, const QString& s)
{
    return QString::asprintf(LoadLangString(id).toUtf8().constData(), s.toUtf8().constData());
}

} // namespace

class CMyListBoxA::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(CMyListBoxA* list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(kItemWidth, kItemHeight);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        p->save();
        m_list->DrawItem(p, option.rect, index.row(), option.state & QStyle::State_Selected,
                         m_list->hasFocus());
        p->restore();
    }

private:
    CMyListBoxA* m_list;
};

CMyListBoxA::CMyListBoxA(QWidget* parent)
    : QListWidget(parent)
    , m_pictures(new AlbumPictureLoader(this))
{
    setObjectName(QStringLiteral("CMyListBoxA"));
    setItemDelegate(new Delegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_settingSelection)
            emit selectionChangedByUser();
    });
}

int CMyListBoxA::InsertItem(int index, CDVDAlbumBase* album)
{
    if (index < 0 || index > count())
        index = count();
    auto* item = new QListWidgetItem();
    item->setData(kAlbumRole, QVariant::fromValue<quintptr>(quintptr(album)));
    insertItem(index, item);
    return index;
}

void CMyListBoxA::DeleteItem(int index)
{
    m_settingSelection = true;
    delete takeItem(index);
    m_settingSelection = false;
}

void CMyListBoxA::ResetContent()
{
    m_settingSelection = true;
    clear();
    m_settingSelection = false;
    m_pictures->Forget();
}

CDVDAlbumBase* CMyListBoxA::GetItemDataPtr(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? reinterpret_cast<CDVDAlbumBase*>(it->data(kAlbumRole).value<quintptr>()) : nullptr;
}

void CMyListBoxA::SetItemDataPtr(int index, CDVDAlbumBase* album)
{
    if (QListWidgetItem* it = item(index))
        it->setData(kAlbumRole, QVariant::fromValue<quintptr>(quintptr(album)));
}

int CMyListBoxA::GetCurSel() const
{
    const QList<QListWidgetItem*> s = selectedItems();
    return s.isEmpty() ? -1 : row(s.first());
}

void CMyListBoxA::SetCurSel(int index)
{
    m_settingSelection = true;
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    } else {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        scrollToItem(item(index));
    }
    m_settingSelection = false;
}

int CMyListBoxA::ItemFromPoint(const QPoint& p) const
{
    const QModelIndex i = indexAt(p);
    if (!i.isValid() || !visualRect(i).contains(p))
        return -1;
    return i.row();
}

QRect CMyListBoxA::GetItemRect(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? visualItemRect(it) : QRect();
}

QList<CDVDAlbumBase*> CMyListBoxA::Albums() const
{
    QList<CDVDAlbumBase*> out;
    for (int i = 0; i < count(); ++i)
        out << GetItemDataPtr(i);
    return out;
}

void CMyListBoxA::LoadBitmaps()
{
    const CSkinAlbumList& skin = GetUiResources()->m_albumList;
    const QString paths[6] = {skin.GetNormalBitmapPath(),      skin.GetSelectedBitmapPath(),
                              skin.GetGrayedBitmapPath(),      skin.GetNormalVideoBitmapPath(),
                              skin.GetSelectedVideoBitmapPath(), skin.GetGrayedVideoBitmapPath()};
    for (int i = 0; i < 6; ++i)
        m_tiles[i] = QImage(paths[i]);
    m_bitmapsLoaded = TRUE;
    viewport()->update();
}

int CMyListBoxA::DragItemAt(const QPoint& globalPos) const
{
    return ItemFromPoint(viewport()->mapFromGlobal(globalPos));
}

void CMyListBoxA::SetDragHighlight(int item, bool on)
{
    if (CDVDAlbumBase* album = GetItemDataPtr(item)) {
        album->Set_bDropHighlight(on ? TRUE : FALSE);
        viewport()->update();
    }
}

void CMyListBoxA::ClearDragHighlights()
{
    for (CDVDAlbumBase* album : Albums())
        if (album)
            album->Set_bDropHighlight(FALSE);
    viewport()->update();
}

void CMyListBoxA::DrawItem(QPainter* dc, const QRect& rect, int index, bool selected, bool focused)
{
    CDVDAlbumBase* album = GetItemDataPtr(index);
    if (index < 0 || !album)
        return;
    if (!m_bitmapsLoaded)
        LoadBitmaps();
    const bool video = album->IsMovieAlbum();
    const int base = video ? 3 : 0;
    int o = 1;
    int tile = base; // normal
    if (album->Get_bDropHighlight()) {
        tile = base + 1;
        o = 0;
    } else if (selected) {
        tile = base + (focused ? 1 : 2);
    }
    const int left = rect.left();
    const int top = rect.top();
    const int bottom = rect.top() + rect.height();
    dc->fillRect(rect, palette().base());
    dc->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_tiles[tile].isNull())
        dc->drawImage(QRect(left + 6, top + 2, 230, 70), m_tiles[tile]);

    const QRect thumb = ltrb(left + 34, top + 13, left + 72, top + 57);
    if (auto* photos = dynamic_cast<CDVDAlbumImage*>(album)) {
        if (!photos->DrawAlbumThumbnail(*dc, thumb))
            if (CDVDImage* shown = ShownAlbumImage(*photos);
                shown && shown->Get_nImageType() != CDVDImage::TypeColor && !shown->GetThumbnail())
                m_pictures->Want(index, *shown);
    } else if (auto* movie = dynamic_cast<CDVDAlbumMovie*>(album)) {
        if (movie->Get_nVideoItemCount() > 0) {
            const QImage& pic = movie->Get_pVideoItemData(0)->thumbnail;
            if (pic.isNull()) {
                m_pictures->WantClipPictures();
            } else {
                const QSize s = pic.size().scaled(thumb.size(), Qt::KeepAspectRatio);
                dc->drawImage(QRect(thumb.center() - QPoint(s.width() / 2, s.height() / 2), s), pic);
            }
        }
    }

    QFont f = font();
    f.setPixelSize(11);
    dc->setFont(f);
    dc->setPen(Qt::black);
    drawText(dc, ltrb(left + o + 10, top + o + 30, left + o + 36, top + o + 50),
             QString::asprintf("%02d", index + 1));
    // The texts run to the tile's inner edge; only a photo album's count
    // stops before the music mark beside it ("Total Video Clips: 01" and
    // "Name: My Video Clips" were cut short in English).
    const int textRight = left + o + 228;
    const int countRight = video ? textRight : left + o + 200;
    drawText(dc, ltrb(left + o + 92, top + o + 7, textRight, top + 2 * o + 21),
             formatted(IDS_ALBUM_NAME_FORMAT, album->Get_strAlbumName()));
    const QRect countRect = ltrb(left + o + 92, top + 3 * o + 26, countRight, bottom + o - 9);
    if (auto* photos = dynamic_cast<CDVDAlbumImage*>(album)) {
        drawText(dc, countRect, formatted(IDS_ALBUM_PHOTO_COUNT, photos->GetDVDImageCount()));
        if (photos->GetBackgroundMusicCount() > 0) {
            const QImage mark = GetUiResources()->m_miscBitmaps.m_list6.GetImage(0);
            if (!mark.isNull())
                dc->drawImage(QPoint(left + o + 208, top + 3 * o + 24), mark);
        }
    } else if (auto* movie = dynamic_cast<CDVDAlbumMovie*>(album)) {
        drawText(dc, countRect, formatted(IDS_ALBUM_VIDEO_COUNT, movie->Get_nVideoItemCount()));
    }
    drawText(dc, ltrb(left + o + 92, top + 3 * o + 46, textRight, bottom + o - 9), ThemeLine(*album));
}

QString CMyListBoxA::ThemeLine(const CDVDAlbumBase& album)
{
    const _ALBUM_THEME* theme = album.GetAlbumEffect().GetTheme();
    if (album.GetAlbumEffect().HasAlbumTheme()
        && theme->strName.compare(QLatin1String("_no_theme"), Qt::CaseInsensitive) != 0)
        return formatted(IDS_ALBUM_THEME_FORMAT, LookupDictionary(theme->strName));
    return LoadLangString(IDS_ALBUM_NO_THEME);
}

void CMyListBoxA::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (QWidget* parent = parentWidget()) {
        const QPoint g = event->globalPosition().toPoint();
        SendMessage(parent, WM_ALBUMLIST_LBUTTONDOWN,
                    WPARAM(CurrentKeyFlags(event->buttons(), event->modifiers())), LPARAM(MAKELONG(g.x(), g.y())));
    }
}

void CMyListBoxA::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && ItemFromPoint(event->position().toPoint()) >= 0)
        emit doubleClicked();
}

bool CMyListBoxA::event(QEvent* e)
{
    if (e->type() == CMessageEvent::eventType()) {
        auto* m = static_cast<CMessageEvent*>(e);
        if (m->message() == WM_LANGUAGE_CHANGED) {
            LoadBitmaps();
            m->setResult(1);
            return true;
        }
    }
    return QListWidget::event(e);
}
