#pragma once
// CPageMenu, the menu view (dialog 147): the disc-menu template list, the
// canvas that shows and edits the current menu page, five option pages
// behind a tab strip (background music, background images, text, menu
// navigator, preview) and the preview window and video page that play the
// menu and the albums in the canvas's place.
//
// The view is the template list of the catalogue scan (IMenuTemplateList):
// one item per template, its name and preview picture. All menu work goes
// through the program's disc menu (theDVDMenu); the view never edits the
// project file itself.
//
// Set-up comes in two steps. PrepareDiscMenu, at start-up, fills the template
// list from the catalogue and binds the project's template to the disc menu
// (what the disc-size estimate and the runs need). The rest - the option
// pages and preview windows, the laid-out page, the tabs - is made by
// OnInitDialog when the view is first shown (or a page of it is asked for):
// the program starts in another view, and this part was a quarter of the
// start-up.

#include "authoring/menu/MenuTemplates.h"
#include "controls/ViewPage.h"

#include <QImage>

class CCoolButtonBar;
class CDiscMenuNavigator;
class CMenuCanvas;
class CMenuImagePage;
class CMenuMusicPage;
class CMenuPreviewPage;
class CMenuPreviewWnd;
class CMenuTextPage;
class COwnerDrawListBox;
class CTabStrip;
class IViewSite;
class CMenuVideoPreviewPage;
class QLabel;

class CPageMenu : public CViewPage, public IMenuTemplateList {
    Q_OBJECT
public:
    // site: what the shell offers the view (its project, the status text).
    explicit CPageMenu(IViewSite& site, QWidget* parent = nullptr);
    ~CPageMenu() override;

    // The view's least size: the template list, the option pages under the
    // TV area and a TV area 330 pixels high, whose canvas stays large enough
    // to place and type on (about 390 x 260 at 4:3, 530 x 260 at 16:9).
    static constexpr QSize kLeastSize{760, 600};

    // The template list and the project's template in the disc menu,
    // without laying out a page; once (OnInitDialog calls it too).
    void PrepareDiscMenu();
    // The rest of the view; once, on the first show.
    BOOL OnInitDialog();
    bool IsInitialised() const { return m_initialised; }
    // The first show sets the view up before it appears.
    void setVisible(bool visible) override;

    // The template list (IMenuTemplateList).
    int AddTemplateItem(const QString& name, MenuTemplateEntry* entry) override;
    int TemplateItemCount() const override;
    void SelectTemplateItem(int index) override;
    bool IsScanAborted() const override { return m_scanAbort; }
    void SetScanDone() override { m_scanDone = true; }

    void FillTemplateList();
    // Opens the project's template (or the one at path) and parses it.
    void OpenProjectMenuTemplate(const QString& path = QString());
    void OnTemplateSelChange();
    LRESULT OnProjectChanged();
    LRESULT OnMenuPageCommand(int tab);
    LRESULT OnPreviewNavigate(int code);
    void ResetCustomMenuFonts();
    void LayoutControls();

    // What the view holds, for the main window and tests; the pages and
    // preview windows are null until the view was set up (OnInitDialog).
    COwnerDrawListBox* TemplateList() const { return m_list; }
    CMenuCanvas* Canvas() const { return m_canvas; }
    CTabStrip* Tabs() const { return m_tabs; }
    CMenuMusicPage* MusicPage() const { return m_musicPage; }
    CMenuImagePage* ImagePage() const { return m_imagePage; }
    CMenuTextPage* TextPage() const { return m_textPage; }
    CDiscMenuNavigator* Navigator() const { return m_navigator; }
    CMenuPreviewPage* PreviewPage() const { return m_previewPage; }
    CMenuPreviewWnd* PreviewWindow() const { return m_preview; }
    CMenuVideoPreviewPage* VideoPage() const { return m_videoPage; }
    // The option page of a tab (0 music, 1 images, 2 text, 3 navigator,
    // 4 preview); null for another index.
    QWidget* OptionPage(int tab) const;
    int CurrentPreviewAlbum() const { return m_currentPreviewAlbum; }
    // The TV box (inside the frame) the canvas sits in.
    QRect TvBox() const;

protected:
    void OnViewResized(const QRect& rect) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void mapMessages();
    void createPages();
    // The pages' Tab stops right after the tab strip, in the tabs' order.
    void placePagesAfterTabs();
    void bindProjectTemplate(const QString& given);
    // Each template entry named in the current language.
    void nameTemplateItems();
    void reloadTemplateTitle();
    void buildTabs();
    void showIdleButtons();
    void showMenuPlayingButtons();
    void showPlayingButtons();
    void showPreview();
    void albumFinished();
    void playPreviewAlbum(int index);
    void paintFrame(QPainter& p, const QRect& box);

    IViewSite& m_site;
    QRect m_viewRect;
    int m_currentPreviewAlbum = 0;
    CMenuMusicPage* m_musicPage = nullptr;
    CMenuImagePage* m_imagePage = nullptr;
    CMenuPreviewPage* m_previewPage = nullptr;
    CMenuPreviewWnd* m_preview = nullptr;
    CMenuTextPage* m_textPage = nullptr;
    CDiscMenuNavigator* m_navigator = nullptr;
    CMenuVideoPreviewPage* m_videoPage = nullptr;
    QImage m_frameBitmap;
    bool m_scanDone = false;
    bool m_scanAbort = false;
    bool m_prepared = false;
    bool m_initialised = false;
    CCoolButtonBar* m_templateBar = nullptr;
    CTabStrip* m_tabs = nullptr;
    CMenuCanvas* m_canvas = nullptr;
    COwnerDrawListBox* m_list = nullptr;
    QLabel* m_templateLabel = nullptr;
    QLabel* m_dvdLabel = nullptr;
    QWidget* m_tvArea = nullptr;
    QWidget* m_pageArea = nullptr;
    QWidget* m_barHost = nullptr;
};
