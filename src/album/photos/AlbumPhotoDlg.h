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
// before it opens (OnInitMenuPopup). The page receives its editor (the
// CAlbumEditorSite) when it is made and puts itself into the site as its
// photo page (IPhotoPage), through which the import and the explorer reach it.

#include "album/pages/AlbumPage.h"
#include "album/dragdrop/DragHelper.h"
#include "album/media/PhotoPage.h"
#include "album/photos/AlbumPhotoCommands.h"
#include "album/photos/PhotoTile.h"
#include "app/core/CommandIds.h"
#include "platform/core/WinTypes.h"
#include "platform/media/ImageLoadManager.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class CAlbumEditorSite;
class CCoolButtonBar;
class CDVDAlbumBase;
class CDVDAlbumImage;
class CDVDImage;
class CDVDProject;
class CPhotoListCtrl;
class QMenu;

// Messages of the page.
constexpr UINT WM_PHOTO_LIST_RELOAD_THUMBS = 0x822;
constexpr UINT WM_PHOTO_LIST_ENABLE_BAR = 0x823;

// The sixteen colours of the blank-slide commands ID_BLANK_COLOR_FIRST to
// ID_BLANK_COLOR_LAST (0x00BBGGRR).
extern const COLORREF kBlankSlideColours[16];

class AlbumPhotoDlg : public CAlbumPage, public IPhotoPage {
    Q_OBJECT
public:
    static constexpr UINT IDD = 153;
    static constexpr int kBarId = 1239;
    static constexpr int kListId = 1022;
    static constexpr int kAutoScrollTimer = 7203;

    // The sheet makes the page for the project the album editor edits, then
    // initialises it (OnInitDialog).
    // The photo list page of site's albums.
    explicit AlbumPhotoDlg(CAlbumEditorSite& site, QWidget* parent = nullptr);
    ~AlbumPhotoDlg() override;
    BOOL OnInitDialog() override;

    // --- what the album editor calls ----------------------------------------
    // Shows the project's album at index when it is a photo album.
    void LoadAlbumAt(int index, BOOL wait) override;
    // Shows the album's slides (nothing for a video album).
    void FillList(CDVDAlbumBase* album, BOOL wait) override;
    // Shows album unless it is already shown.
    void SetAlbum(CDVDAlbumBase* album);
    void ClearSelection();
    void RestartThumbnails();
    // Loads the thumbnails of the rows whose slide has none (a running load
    // is replaced by one over those rows).
    void LoadMissingThumbnails();
    void StopThumbnails(BOOL wait) override;
    BOOL IsLoadingThumbnails() const;
    void UpdateButtons() override;
    // The slide of the row at a screen point, or null.
    CDVDImage* SlideAtScreenPoint(int x, int y) const;

    CDVDAlbumImage* GetAlbum() const override { return m_album; }
    CPhotoListCtrl* GetList() const { return m_list; }
    CListCtrlDragHelper* GetDragHelper() const { return m_dragHelper; }
    bool IsThumbnailView() const { return m_thumbnailView; }
    // The commands on the selected slides.
    CAlbumPhotoCommands& Commands() { return m_commands; }

    // --- the rows as the import and the explorer see them (IPhotoPage) --------
    void AppendSlideRow(CDVDImage* slide) override;
    CDVDImage* FirstSelectedSlide() const override;
    void DeselectAllSlides() override;
    CDVDImage* SlideAt(const QPoint& globalPos) const override;
    void SelectSlides(const CDVDImageArray& slides, BOOL showFirst) override;
    QWidget* ListWindow() const override;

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

    void SetUpButtonBar();
    void ConnectList();
    // The detail view's column headings in the current language.
    void TranslateHeadings();

    CAlbumEditorSite& m_site;
    CDVDProject& m_project;
    CAlbumPhotoCommands m_commands;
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
