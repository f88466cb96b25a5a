#pragma once
// What the album editor offers to its pages and to the code that fills its
// albums: the shell's site (IViewSite), the media import (CAlbumMediaAdder),
// the editor's album list and sheets, and the pages it holds. The album editor
// window derives from this class and implements the album-list and sheet
// hooks; it owns one adder, which works on the project and the editor's pages
// through these calls. It plays every role of AlbumEditorRoles.h; the
// sheets hand each page the roles it uses (the photo list page, the explore
// bar and the media import use them all and get the whole site).
//
// The pages other pages reach (the photo list page, the explore bar, the
// options page) put themselves into their slots here when they are made; a
// slot forgets a page that is destroyed. The hooks with a body have a sound
// default for an editor that lacks the page in question (no options page, no
// explore bar, no video pages yet).

#include "album/media/AlbumEditorRoles.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class CAlbumEditorSite : public IAlbumEditorCore,
                         public IAlbumList,
                         public IAlbumSheets,
                         public IMediaImport,
                         public IPageSlots {
public:
    // The editor of the albums of view's project, with the popup menus its
    // pages open (none by default).
    explicit CAlbumEditorSite(IViewSite& view, const IAlbumMenus& menus = NoMenus());
    // An editor without the shell (a test): a detached site of project.
    explicit CAlbumEditorSite(CDVDProject& project, const IAlbumMenus& menus = NoMenus());
    virtual ~CAlbumEditorSite();
    CAlbumEditorSite(const CAlbumEditorSite&) = delete;
    CAlbumEditorSite& operator=(const CAlbumEditorSite&) = delete;

    // --- IAlbumEditorCore (EditorWindow is the editor's) ---------------------
    IViewSite& View() override { return m_view; }
    CDVDProject& Project() override;
    const IAlbumMenus& Menus() const override { return m_menus; }
    QWidget* MainWindow() override;
    void PostUpdateStatus() override;
    void PostMainCommand(UINT id) override;
    BOOL TakesCommand(UINT id) override;
    QMenu* GetPhotoListMenu() override;
    QMenu* GetPhotoMoreMenu() override;
    BOOL CanRunPhotoConfig() override;
    CDVDImage* RunPhotoConfig(int startPage, CDVDImage* slide, const QList<int>& positions) override;

    // --- IAlbumList (selection and drawing are the editor's) ----------------
    QWidget* AlbumListWindow() override { return nullptr; }
    CDVDAlbumImage* MakePhotoAlbum(const QString& name) override;
    CDVDAlbumImage* GetSelectedPhotoAlbum() override;
    CDVDAlbumMovie* GetSelectedVideoAlbum() override;
    BOOL SelectAlbumObject(CDVDAlbumBase* album) override;
    CDVDAlbumMovie* MakeVideoAlbum() override;
    void DiscardVideoAlbum(CDVDAlbumMovie* album) override;

    // --- IAlbumSheets (tabs and sheets are the editor's) --------------------
    void SetOptionsPageAlbum(CDVDAlbumImage* album) override;
    void RebuildTimeline() override;
    void RepaintTimeline() override;
    BOOL IsOptionsPageVisible() override;
    void RefreshMusicList(CDVDAlbumImage* album) override;
    void AddMusicThroughOptionsPage() override;
    BOOL CanAddMusicThroughOptionsPage() override;
    void StopPreviews() override;
    void ReloadSelectedPhotoList(BOOL wait) override;
    QWidget* VideoListWindow() override { return nullptr; }
    BOOL InsertVideoFile(CDVDAlbumMovie* album, _DV_LIST_ITEM_DATA* before, const QString& path) override;
    void RefillVideoList(CDVDAlbumMovie* album) override;
    void UpdateVideoRemoveButton() override;

    // --- IMediaImport (AddFolderAlone is the editor's) ----------------------
    CAlbumMediaAdder& Media() override { return *m_media; }
    int CountSelectedExplorerImages() override;
    int CountSelectedExplorerVideos() override;
    QStringList SelectedExplorerAudioFiles() override;
    void AddSelectedExplorerItems(BOOL images, BOOL videos, BOOL music) override;
    void AddAllExplorerItems() override;
    BOOL AddFolderToAlbum(const QString& folder, CDVDAlbumImage*& photoAlbum, CDVDAlbumMovie*& videoAlbum,
                          BOOL subFolders) override;

    // --- IPageSlots -----------------------------------------------------------
    IPhotoPage* PhotoPage() const override;
    void SetPhotoPage(IPhotoPage* page, QWidget* window) override;
    IExplorerPane* ExplorerPane() const override;
    void SetExplorerPane(IExplorerPane* pane, QWidget* window) override;
    QWidget* OptionsPage() const override { return m_optionsPage; }
    void SetOptionsPage(QWidget* page) override { m_optionsPage = page; }

private:
    static const IAlbumMenus& NoMenus();

    std::unique_ptr<IViewSite> m_detached; // the site of an editor without the shell
    IViewSite& m_view;
    const IAlbumMenus& m_menus;
    std::unique_ptr<CAlbumMediaAdder> m_media;
    IPhotoPage* m_photoPage = nullptr;
    QPointer<QWidget> m_photoPageWindow;
    IExplorerPane* m_explorer = nullptr;
    QPointer<QWidget> m_explorerWindow;
    QPointer<QWidget> m_optionsPage;
};
