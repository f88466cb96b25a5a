#pragma once
// Where a window finds another: the main window (process-wide) and the album
// editor's windows, its pages, the explorer parts and the previews. Each
// window puts itself into its slot when it initialises (the main window fills
// the menu preview's and the TV options page's slots, which the photo editor
// still reads); a slot forgets its window when the window is destroyed, so a
// lookup never reaches a window that is gone. Views outside the album editor
// get what they use from their site (ViewSite.h) instead.

#include <QPointer>
#include <QWidget>

class CWindowRegistry {
public:
    virtual ~CWindowRegistry() = default;

    QPointer<QWidget> m_pAlbumList;          // album editor's album list
    QPointer<QWidget> m_pPhotoList;          // photo list page's list control
    QPointer<QWidget> m_pExplorerFileList;   // explorer bar's file list
    QPointer<QWidget> m_pExplorerFolderTree; // explorer bar's folder tree
    QPointer<QWidget> m_pExploreBar;
    QPointer<QWidget> m_pAlbumEditor;
    QPointer<QWidget> m_pPhotoAlbumSheet;
    QPointer<QWidget> m_pPhotoListPage;
    QPointer<QWidget> m_pAlbumOptionsPage;
    QPointer<QWidget> m_pPreviewContainer;
    QPointer<QWidget> m_pOrganiseView;
    QPointer<QWidget> m_pMainWindow;
    QPointer<QObject> m_pExploreDragHelper;
    QPointer<QObject> m_pPhotoListDragHelper;
    bool m_bDragActive = false;              // a drag from one of the lists is running
    QPointer<QWidget> m_pTVOptionsPage;
    QPointer<QWidget> m_pAlbumPreviewWindow;
    QPointer<QWidget> m_pMenuPreviewWindow;
    QPointer<QWidget> m_pVideoAlbumSheet;
    QPointer<QWidget> m_pVideoMediaPage;
    QPointer<QWidget> m_pSecondVideoPage;
    QPointer<QWidget> m_pVideoMediaList;
    QPointer<QWidget> m_pVideoPage;
};

CWindowRegistry* GetWindowRegistry();
