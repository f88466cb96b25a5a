#pragma once
// The explore bar (dialog 151): the folder tree on the left, a splitter, and
// the list of the chosen folder's images, audio files and sub-folders on the
// right, from which files and folders go into albums by dragging, by a
// double-click and by the "Add to Album" and "Add All" commands.
//
// The list is refilled without sorting and shows at once; thumbnails, photo
// dates and dimensions come later from the background loader. The folder
// tree follows the selected folder on disk (a folder created there appears).

#include "album/explorer/ExplorerItem.h"
#include "album/media/ExplorerPane.h"
#include "album/pages/AlbumPage.h"
#include "album/pages/PageLayout.h"
#include "controls/layout/LayoutEngine.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class CAlbumEditorSite;
class CDVDAlbumImage;
class CDVDAlbumMovie;
class CExplorerListCtrl;
class CFileTreeCtrl;
class CImageLoadManager;
class CListCtrlDragHelper;
class CSizerBar;
class CTreeCtrlDragHelper;
struct DragStart;
struct _DV_LIST_ITEM_DATA;
class QZMenu;

// The bar puts itself into its site as the site's explorer pane when it is
// initialised.
class ExploreBarDlg : public CAlbumPage, public IExplorerPane {
    Q_OBJECT
public:
    static constexpr int IDD = 151;
    static constexpr int IDC_FOLDER_TREE = 1020;
    static constexpr int IDC_SPLITTER = 1025;
    static constexpr int IDC_FILE_LIST = 1073;
    static constexpr int kMinTreeWidth = 270;

    // The bar adds what it is asked to into site's albums.
    explicit ExploreBarDlg(CAlbumEditorSite& site, QWidget* parent = nullptr);
    ~ExploreBarDlg() override;

    BOOL OnInitDialog() override;

    // The folder the file list shows (empty until one is listed).
    QString GetCurrentFolder() const { return m_currentFolder; }
    CExplorerListCtrl* GetList() const { return m_list; }
    CFileTreeCtrl* GetTree() const { return m_tree; }
    CImageLoadManager* GetLoader() const { return m_loader.get(); }

    // Shows a folder's entries in the list and starts their thumbnails.
    void ListFolder(const QString& path);
    // Lists a folder and selects it in the tree (a folder opened in the list).
    void NavigateTo(const QString& path);
    // Sorts by column 0 to 5; the same column again reverses the order.
    void SortByColumn(int column);
    int GetSortColumn() const { return m_sortColumn; }
    bool IsSortAscending() const { return m_ascending; }
    // The view commands (ID_FILES_THUMBNAILS ... ID_FILES_DETAILS).
    void SetViewCommand(UINT id);
    UINT GetViewCommand() const;
    // Runs a command of the "_editor_file_" popup. FALSE when not one of them.
    BOOL OnCommand(UINT id);

    // --- transfer to albums ---------------------------------------------------
    // Counts of the selected (or all) rows by kind; a folder counts unless it
    // is the parent link, and the all-count leaves the parent link out.
    void CountSelectedByType(int* images, int* audio, int* folders, int* videos) const override;
    void CountAllByType(int* images, int* audio, int* folders, int* videos) const;
    // The records of the selected rows (or all rows), in list order.
    QList<ExplorerItem*> SelectedItems() const;
    QList<ExplorerItem*> AllItems() const;
    QStringList SelectedAudioFiles() const override;
    // The selected (or all) rows into the albums (ExploreBarRows.cpp).
    void AddRowsToAlbums(bool all, BOOL images, BOOL videos, BOOL music) override;
    QString SelectedFolder() const override;
    // The photos of a folder (and its sub-folders with subFolders) into
    // album (made on the first photo when null, named name or after the
    // folder), each after `after` (null: at the end). The "Add Files" window
    // shows once the run takes longer than half a second; Esc or Cancel ends
    // the run, keeping what was added. FALSE when cancelled; stop is raised
    // when the adding itself asked to stop.
    BOOL AddFolderToAlbum(BOOL* stop, const QString& folder, CDVDAlbumImage*& album, BOOL subFolders,
                          CDVDImage* after, const QString& name) override;
    // Each folder becomes a photo album named after it holding the folder's
    // photos (not those of its sub-folders); a folder without photos makes
    // no album. album receives the last album made. FALSE when cancelled.
    BOOL AddFoldersAsAlbums(BOOL* stop, const QStringList& folders, CDVDAlbumImage*& album) override;
    // The folder name a run uses for a new album.
    QString GetFolderName() const { return m_folderName; }

    // A double-click (or Enter) on a row: open a folder, add a file.
    void OnItemActivated(int row);
    // Drags from the list and from the tree, as the owner's mouse sees them.
    void OnListBeginDrag(const DragStart& start);
    void OnTreeBeginDrag(const DragStart& start);
    CListCtrlDragHelper* GetListDragHelper() const { return m_listDrag; }
    CTreeCtrlDragHelper* GetTreeDragHelper() const { return m_treeDrag; }
    void DragMouseMove(UINT flags, const QPoint& pos);
    void DragButtonUp(UINT flags, const QPoint& pos);

    // The delay before the "Add Files" window opens (500 ms; tests shorten it).
    static void SetProgressDelay(int ms);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    LRESULT OnLayoutMessage(WPARAM id, LAYOUTNOTIFY* notify);
    void OnTreeSelection(const QString& path);
    void ShowContextMenu(const QPoint& globalPos);
    void UpdateMenu(QZMenu* popup) const;
    void Retranslate();
    void StartThumbnails();
    void DropListItems(QWidget* target, const QPoint& pos);
    void DropTreeFolder(QWidget* target, const QPoint& pos);
    // The photo list page's list (a drop target), null without the page.
    QWidget* PhotoListWindow() const;
    // Rows into the selected albums: images (copies of the row's slide),
    // audio files as background music and video clips, each when its flag
    // is set; folders are left out. Without rows the Add Photos dialog opens.
    void AddItems(const QList<ExplorerItem*>& items, BOOL images, BOOL videos, BOOL music);
    // Rows dropped on the album editor: images after `after` in the photo
    // album (made when null, named name), folders through the folder run
    // (asking once whether sub-folders count), audio as the active album's
    // music, clips before `before` in the video album.
    BOOL AddItemsAt(const QList<ExplorerItem*>& items, CDVDAlbumImage*& photoAlbum, CDVDAlbumMovie*& videoAlbum,
                    CDVDImage* after, _DV_LIST_ITEM_DATA* before, const QString& name);

    CAlbumEditorSite& m_site;
    CExplorerListCtrl* m_list = nullptr;
    CFileTreeCtrl* m_tree = nullptr;
    QPointer<CSizerBar> m_splitter;
    LAYOUTRULE m_rules[6];
    CLayoutEngine m_layout;
    CPageLayout m_pageLayout;
    std::unique_ptr<CImageLoadManager> m_loader;
    CListCtrlDragHelper* m_listDrag = nullptr;
    CTreeCtrlDragHelper* m_treeDrag = nullptr;
    QString m_currentFolder;
    QString m_folderName;
    int m_sortColumn = -1;
    int m_rememberedSortColumn = 0;
    bool m_ascending = false;
    bool m_navigating = false;
    bool m_initialised = false;
};
