#pragma once
// AlbumPhotoDlg, the photos page of the photo-album sheet (dialog 153): the
// slides of the album selected in the album list, as picture tiles or detail
// rows (CPhotoListCtrl, control 1022), under the skin's edit button bar
// (control 1239). The user selects slides here; the commands act on the
// selection (remove, rotate, exposure, colours, blank slides, thumbnail,
// order, views) and slides are dragged to reorder or copy them within the
// album or to move them to another album.
//
// The album editor drives the page (FillList, SetAlbum, LoadAlbumAt, ...);
// the main window sends it the commands it does not handle itself
// (WM_COMMAND, wParam the command id) and lets it set the states of a menu
// before it opens (OnInitMenuPopup). The page finds the editor through the
// window registry (CAlbumEditorSite::Find).

#include "album/AlbumPage.h"
#include "album/dragdrop/DragHelper.h"
#include "platform/core/WinTypes.h"
#include "platform/media/ImageLoadManager.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class CCoolButtonBar;
class CDVDAlbumBase;
class CDVDAlbumImage;
class CDVDImage;
class CPhotoListCtrl;
class QMenu;

// Messages of the page.
constexpr UINT WM_PHOTO_LIST_RELOAD_THUMBS = 0x822;
constexpr UINT WM_PHOTO_LIST_ENABLE_BAR = 0x823;

// Commands of the page (menu 194 "_editor_" and the main menu).
enum : UINT {
    ID_PHOTO_ADD_PHOTOS = 32789,
    ID_PHOTO_ADD_VIDEOS = 33996,
    ID_PHOTO_SET_THUMBNAIL = 32783,
    ID_PHOTO_AUTO_EXPOSURE = 32808,
    ID_PHOTO_FULL_SCREEN = 32809,
    ID_PHOTO_BACKGROUND_COLOUR = 32832,
    ID_PHOTO_ADD_TEXT = 32834,
    ID_PHOTO_BLACK_SLIDE = 32836,
    ID_PHOTO_BLANK_FIRST = 32861,
    ID_PHOTO_BLANK_MORE_COLOURS = 32877,
    ID_PHOTO_BLANK_CUSTOM = 32878,
    ID_PHOTO_REMOVE = 32918,
    ID_PHOTO_ROTATE_CW = 32919,
    ID_PHOTO_ROTATE_CCW = 32920,
    ID_PHOTO_REMOVE_ALL = 32922,
    ID_PHOTO_RANDOMIZE = 32926,
    ID_PHOTO_SELECT_ALL = 32934,
    ID_PHOTO_DETAILS = 33923,
    ID_PHOTO_THUMBNAILS = 33924,
    ID_PHOTO_VIEWING_ORDER = 33925,
    ID_PHOTO_CUSTOM_TRANSITION = 33926,
};

// The sixteen colours of the blank-slide commands 32861 to 32876 (0x00BBGGRR).
extern const COLORREF kBlankSlideColours[16];

// The drawing of one tile (112 x 102): frame, picture (104 x 78 at 4, 4),
// badges and the number band.
struct PhotoTileImages {
    QImage frames[3];   // normal, selected with focus or drop target, selected
    QImage placeholder; // drawn when there is no picture
    QImage badges[4];   // 0 auto exposure, 2 objects, 3 caption
    static PhotoTileImages FromSkin();
};
void DrawPhotoTile(QPainter& p, const QPoint& topLeft, CDVDImage* slide, const QString& text, int frame,
                   const PhotoTileImages& images);

class AlbumPhotoDlg : public CAlbumPage {
    Q_OBJECT
public:
    static constexpr UINT IDD = 153;
    static constexpr int kBarId = 1239;
    static constexpr int kListId = 1022;
    static constexpr int kAutoScrollTimer = 7203;

    // The sheet makes the page, then initialises it (OnInitDialog).
    explicit AlbumPhotoDlg(QWidget* parent = nullptr);
    ~AlbumPhotoDlg() override;
    BOOL OnInitDialog() override;

    // --- what the album editor calls ----------------------------------------
    // Shows the project's album at index when it is a photo album.
    void LoadAlbumAt(int index, BOOL wait);
    // Shows the album's slides (nothing for a video album).
    void FillList(CDVDAlbumBase* album, BOOL wait);
    // Shows album unless it is already shown.
    void SetAlbum(CDVDAlbumBase* album);
    void ClearSelection();
    void RestartThumbnails();
    void StopThumbnails(BOOL wait);
    BOOL IsLoadingThumbnails() const;
    void UpdateButtons();
    // The slide of the row at a screen point, or null.
    CDVDImage* SlideAtScreenPoint(int x, int y) const;

    CDVDAlbumImage* GetAlbum() const { return m_album; }
    CPhotoListCtrl* GetList() const { return m_list; }
    CListCtrlDragHelper* GetDragHelper() const { return m_dragHelper; }
    bool IsThumbnailView() const { return m_thumbnailView; }

    // --- commands ------------------------------------------------------------
    // A command of the page; FALSE when it is not one.
    BOOL OnCommand(UINT id);
    // Sets the states of the popup's items by their command ids.
    void OnInitMenuPopup(QMenu* popup);
    // A click on button index of the edit button bar.
    void OnEditBarButton(int index);
    void SortByColumn(int column);
    void OpenPhotoConfig(int startPage);
    void InsertBlankSlide();
    void OnBlankImage(UINT id);
    BOOL MoveSelectionTo(int row);
    BOOL DuplicateSelectionTo(int row);

    // --- drag and drop (the page has the mouse while it drags) ----------------
    void OnBeginDrag(const DragStart& start);
    void OnDragMouseMove(UINT flags, const QPoint& pos);
    void OnDragButtonUp(UINT flags, const QPoint& pos);
    void OnAutoScrollTimer();
    int AutoScrollDirection() const { return m_autoScroll ? m_scrollDirection : 0; }
    // The drag picture in thumbnail view: the selected tiles that show.
    QPixmap MakeSelectionDragImage(const DragBeginRecord& record, QPoint* origin);
    // The picture of one tile.
    QPixmap MakeTileDragImage(int row);

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, const QVariant& payload) override;

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void OnItemSelectionChanged(int row, bool selected);
    void OnContextMenu(const QPoint& globalPos);
    void RunMenuCommand(UINT id);
    void SetDetailsView(bool details);
    std::vector<ImageLoadItem> ThumbnailItems() const;
    void OnThumbnailLoaded(const ImageLoadResult& result);
    // The slides of the selected rows, in row order.
    QList<CDVDImage*> SelectedSlides() const;
    CCoolButtonBar* Bar() const;
    QWidget* MainWindow() const;
    void ReloadAfterDrop();
    // Moves or copies the selected slides before the slide of row (to the
    // end for no row) and selects them where they landed.
    BOOL DropSelectionAt(int row, bool copy);

    QWidget* m_barHost = nullptr;
    CPhotoListCtrl* m_list = nullptr;
    CDVDAlbumImage* m_album = nullptr;
    CImageLoadManager m_loader{1, 3, 4, 1, 2, 5};
    PhotoTileImages m_tileImages;
    CListCtrlDragHelper* m_dragHelper = nullptr;
    QTimer m_scrollTimer;
    bool m_autoScroll = false;
    int m_scrollDirection = 0;
    bool m_thumbnailView = true;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    int m_lastClickedColumn = -1;
    bool m_initialised = false;
};
