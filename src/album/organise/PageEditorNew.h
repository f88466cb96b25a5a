#pragma once
// The organise view (dialog 150), the first of the main window's three views:
// the explore bar (151) on top, a 4-pixel splitter (1024) below it and the
// album editor (152) filling the rest. It owns the owner-drawn context menu
// 194 from which the album editing pages take their popups, forwards the main
// window's project and album commands to the album editor, relays project and
// visibility messages to its children and reports the pane sizes and the
// explorer's folder for the window settings.

#include "album/explorer/ExploreBarDlg.h"
#include "album/pages/AlbumMenus.h"
#include "album/pages/PageLayout.h"
#include "controls/ViewPage.h"
#include "controls/layout/LayoutEngine.h"
#include "controls/layout/SizerBar.h"
#include "datamodel/DataModelTypes.h"

#include <QPointer>

#include <functional>
#include <memory>

class AlbumEditorDlg;
class CDVDProject;
class IViewSite;
class QMenu;
class QZMenu;

class CPageEditorNew : public CViewPage, public IAlbumMenus {
    Q_OBJECT
public:
    static constexpr int IDD = 150;
    static constexpr int IDC_EXPLORE_BAR = 151;
    static constexpr int IDC_ALBUM_EDITOR = 152;
    static constexpr int IDC_SPLITTER = 1024;
    static constexpr int kMinExploreBarHeight = 100;

    // The organise view of the albums of site's project; the album editor
    // it makes receives the site.
    explicit CPageEditorNew(IViewSite& site, QWidget* parent = nullptr);
    ~CPageEditorNew() override;

    // Builds the menu, the splitter, the explore bar and the album editor.
    BOOL OnInitDialog();

    // Where the main window's "Add Blank Image" popup comes from (the main
    // window keeps it and rebuilds it on a language change).
    void SetBlankImageMenuSource(std::function<QMenu*()> source) { m_blankImageMenu = std::move(source); }

    // Forwarded to the album editor.
    BOOL OpenProject(const QString& path, int& error, CStringArray& missingFiles);
    void DropMissingFiles(const CStringArray& missingFiles);
    BOOL NewProject();
    void NewAlbum();
    void DeleteAlbum();
    // Add Photos: the file dialog, then the chosen pictures into the selected
    // photo album (or a new one).
    void AddPhotos();
    // Add Background Music: the explorer's selected audio files, or else the
    // album options page's own add-music command.
    void AddBackgroundMusic();
    void ToggleFolderPanel();

    // "&Hide ..." while the explore bar shows, else "&Show ...".
    QString UpdateFolderPanelMenuText() const;
    BOOL GetPaneSizes(int& exploreBarHeight, int& folderTreeWidth) const;
    QString GetExploreBarFolder() const;

    // The popups of menu 194 (null when the menu has none).
    QZMenu* GetPhotoListMenu() const override;
    QZMenu* GetFileListMenu() const override;
    QZMenu* GetAlbumListMenu() const override;
    QZMenu* GetPhotoMoreMenu() const override;
    QZMenu* GetTransitionMenu() const override;
    QZMenu* GetTimelineMenu() const override;
    QZMenu* GetMusicListMenu() const override;
    QZMenu* GetOptionsMoreMenu() const override;
    QZMenu* GetVideoClipsMenu() const override;
    QZMenu* GetMenu() const { return m_menu; }

    void InsertBlankImageMenus();
    void RemoveBlankImageMenus();
    // Language change: the menu again, with the blank-image items.
    LRESULT ReloadMenu();

    AlbumEditorDlg* GetAlbumEditor() const;
    ExploreBarDlg* GetExploreBar() const { return m_exploreBar; }
    CSizerBar* GetSplitter() const { return m_splitter; }
    CLayoutEngine& GetLayoutEngine() { return m_layout; }
    // The explore bar height remembered from the splitter (-1 until known).
    int GetRememberedExploreBarHeight() const { return m_pageLayout.Remembered(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    LRESULT OnLayoutMessage(WPARAM id, LAYOUTNOTIFY* notify);
    void LoadMenu();
    QZMenu* Popup(int position) const;

    IViewSite& m_site;
    LAYOUTRULE m_rules[6];
    QPointer<ExploreBarDlg> m_exploreBar;
    QPointer<AlbumEditorDlg> m_editor;
    QZMenu* m_menu = nullptr;
    CLayoutEngine m_layout;
    CPageLayout m_pageLayout;
    QPointer<CSizerBar> m_splitter;
    bool m_initialised = false;
    std::function<QMenu*()> m_blankImageMenu;
};
