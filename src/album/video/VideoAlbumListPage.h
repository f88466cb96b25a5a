#pragma once
// The media list page of the video-album sheet (dialog 380): the clips of the
// selected video album as tiles or as a detail table, with the clip-list
// button bar (add, add all from the explorer, remove), a context menu, Delete
// and Ctrl+A, and dragging: within the list to reorder (Ctrl duplicates),
// onto the album list to move (Ctrl: copy) clips to another video album.
//
// InsertVideoFile is the routine every insertion of a video file into an
// album goes through: an unsupported file is reported and not added.

#include "album/pages/AlbumPage.h"
#include "album/photos/PhotoListCtrl.h"

#include <QList>
#include <QPointer>

class IAlbumEditorCore;
class IAlbumList;
class IMediaImport;
class CDVDAlbumBase;
class CDVDAlbumMovie;
class CListCtrlDragHelper;
class CVideoPreviewContainerPage;
class QPainter;
struct _DV_LIST_ITEM_DATA;

// Inserts path into album before `before` (appends when null), then the
// site's editor draws again. An unsupported file gets message 278 over the
// main window (Yes opens the codec help page, string 280) and null comes back.
_DV_LIST_ITEM_DATA* InsertVideoFile(IAlbumEditorCore& editor, CDVDAlbumBase* album, _DV_LIST_ITEM_DATA* before,
                                    const QString& path, int flag);

class CVideoAlbumListPage : public CAlbumPage {
    Q_OBJECT
public:
    static constexpr int IDD = 380;
    static constexpr int kListId = 1021;
    static constexpr int kBarId = 1489;
    static constexpr UINT WM_VIDEO_LIST_BUTTON = 0x1143;
    static constexpr int kTileSize = 128;

    // The clip list of site's video albums.
    // The editor's roles the page uses: the editor (windows, menus, status,
    // the main window's commands), the album list and the media import.
    CVideoAlbumListPage(IAlbumEditorCore& editor, IAlbumList& albums, IMediaImport& import, QWidget* parent = nullptr);
    ~CVideoAlbumListPage() override;

    BOOL OnInitDialog() override;

    // Shows the clips of album (null or not a video album: an empty list).
    void FillList(CDVDAlbumMovie* album);
    CDVDAlbumMovie* GetAlbum() const { return m_album; }
    void UpdateRemoveButton();
    void ClearSelection();

    // The commands.
    void AddVideos();
    void AddAllFromExplorer();
    void RemoveSelected();
    void RemoveAll();
    void SelectAll();
    void SetThumbnailView(bool on);
    bool IsThumbnailView() const { return m_thumbnails; }
    // Reorders the selected clips before row (-1: the end); with duplicate,
    // copies of them go there instead. The landed clips are selected.
    BOOL MoveSelectedBefore(int row);
    BOOL DuplicateSelectedBefore(int row);
    // Moves (or copies) the selected clips to the video album at album list
    // row (the list's end or past it: a new video album).
    BOOL TransferToAlbumAt(int albumRow, bool copy);

    CPhotoListCtrl* GetList() const { return m_list; }
    // The sheet's preview page, stopped before the clips change.
    void SetPreviewPage(CVideoPreviewContainerPage* preview) { m_preview = preview; }
    QList<_DV_LIST_ITEM_DATA*> SelectedClips() const;
    _DV_LIST_ITEM_DATA* ClipAt(int row) const;

    // The texts of a clip's cells and tiles.
    static QString SizeText(qint64 bytes, bool exists);
    static QString DurationText(qint64 ms);
    static QString ResolutionText(const _DV_LIST_ITEM_DATA& clip);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<CVideoPreviewContainerPage> m_preview;
    IAlbumEditorCore& m_editor;
    IAlbumList& m_albums;
    IMediaImport& m_import;
    void DrawTile(QPainter& p, const QRect& r, int row, int frame) const;
    // The detail view's column headings in the current language.
    void TranslateHeadings();
    void OnContextMenu(const QPoint& globalPos);
    void OnBarButton(int button);
    void OnBeginDrag(const DragStart& start);
    BOOL DropSelectionAt(int row, bool copy);
    void SelectClips(const QList<_DV_LIST_ITEM_DATA*>& clips);
    void StopPreview();

    CDVDAlbumMovie* m_album = nullptr;
    QList<_DV_LIST_ITEM_DATA*> m_rows; // the clip of each row
    QPointer<CPhotoListCtrl> m_list;
    QPointer<QWidget> m_barHost;
    CListCtrlDragHelper* m_dragHelper = nullptr;
    bool m_thumbnails = true;
};
