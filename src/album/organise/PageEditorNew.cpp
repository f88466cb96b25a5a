#include "album/organise/PageEditorNew.h"

#include "album/editor/AlbumEditorDlg.h"
#include "album/explorer/ExploreBarDlg.h"
#include "album/explorer/FileTreeCtrl.h"
#include "album/media/AlbumMediaAdder.h"
#include "album/organise/OrganiseMenus.h"
#include "app/core/ViewSite.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "app/settings/AppSettings.h"
#include "app/skin/Skin.h"
#include "controls/GdiHelpers.h"
#include "controls/layout/SizerBar.h"
#include "controls/menu/QZMenu.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

#include <QMenu>
#include <QPainter>

namespace {

LAYOUTRULE* buildRules(LAYOUTRULE* r)
{
    // The explore bar on top, the splitter below it, the album editor takes
    // the rest; all three span the full width.
    r[0].Set(LR_VGROUP | LR_FILL, 0, 0);
    r[1].Set(LR_KEEPSIZE, CPageEditorNew::IDC_EXPLORE_BAR, 0);
    r[2].Set(LR_FIXED, CPageEditorNew::IDC_SPLITTER, 4);
    r[3].Set(LR_FILL, CPageEditorNew::IDC_ALBUM_EDITOR, 0);
    r[4].Set(LR_ENDGROUP, -1, 0);
    r[5].Set(LR_ENDTABLE, -1, 0);
    return r;
}

} // namespace

CPageEditorNew::CPageEditorNew(IViewSite& site, QWidget* parent)
    : CViewPage(parent)
    , m_site(site)
    , m_layout(buildRules(m_rules))
    , m_pageLayout(m_layout, {IDC_EXPLORE_BAR, Qt::Vertical, kMinExploreBarHeight,
                              [] { return GetAppSettings()->m_window.m_nExploreBarHeight; },
                              [this] { return m_exploreBar ? m_exploreBar->height() : 0; }})
{
    setObjectName(QStringLiteral("CPageEditorNew"));
    qfu::setControlId(this, IDD);
    MapMessage(RegisterLayoutMessage(), [this](WPARAM w, LPARAM l, const QVariant&) {
        return OnLayoutMessage(w, reinterpret_cast<LAYOUTNOTIFY*>(l));
    });
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM w, LPARAM l, const QVariant&) -> LRESULT {
        if (m_exploreBar)
            SendMessage(m_exploreBar, WM_PROJECT_CHANGED, w, l);
        if (m_editor)
            SendMessage(m_editor, WM_PROJECT_CHANGED, w, l);
        return 1;
    });
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) { return ReloadMenu(); });
}

CPageEditorNew::~CPageEditorNew()
{
    if (m_menu)
        m_menu->DestroyMenu();
    delete m_menu;
}

BOOL CPageEditorNew::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    LogPrintf("Orginize Photos Page begin to initalize ...");
    TranslateDialog(this, IDD);
    LoadMenu();
    LogPrintf("Orginize Photos Page begin to initalize (1)...");
    InsertBlankImageMenus();
    LogPrintf("Orginize Photos Page begin to initalize (2)...");
    LogPrintf("Orginize Photos Page begin to initalize (3)...");

    m_splitter = new CSizerBar(this);
    m_splitter->Create(this, &m_layout, IDC_SPLITTER, QRect(), true);
    m_splitter->SetBarColor(GetSkinColor(0));
    LogPrintf("Orginize Photos Page begin to initalize (4)...");

    // The explore bar adds into the album editor's albums, so the editor (with
    // this view's popup menus for its pages) is made first; it joins the page after the bar, which keeps the bar first
    // in the stacking and focus order.
    auto* editor = new AlbumEditorDlg(m_site, *this);
    m_exploreBar = new ExploreBarDlg(*editor, this);
    qfu::setControlId(m_exploreBar, IDC_EXPLORE_BAR);
    m_exploreBar->OnInitDialog();
    m_exploreBar->resize(width(), GetAppSettings()->m_window.m_nExploreBarHeight);
    m_exploreBar->show();
    LogPrintf("Orginize Photos Page begin to initalize (5)...");

    editor->setParent(this);
    m_editor = editor;
    qfu::setControlId(m_editor, IDC_ALBUM_EDITOR);
    m_editor->OnInitDialog();
    m_editor->show();
    m_layout.InitFromDialog(this);
    m_layout.LayoutDialog(this, rect());
    LogPrintf("Orginize Photos Page finish to initalize ...");
    return TRUE;
}

void CPageEditorNew::LoadMenu()
{
    RegisterOrganiseMenuResources();
    m_menu = new QZMenu(this);
    m_menu->LoadMenu(IDR_EDITOR_MENU);
    m_menu->SetImageMaskColor(RGB(255, 255, 255));
    m_menu->LoadToolbarImages(IDR_EDITOR_TOOLBAR);
    TranslateMenu(m_menu);
}

AlbumEditorDlg* CPageEditorNew::GetAlbumEditor() const
{
    return m_editor;
}

QZMenu* CPageEditorNew::Popup(int position) const
{
    return m_menu ? m_menu->GetSubMenuAt(position) : nullptr;
}

QZMenu* CPageEditorNew::GetPhotoListMenu() const { return Popup(kPopupPhotoList); }
QZMenu* CPageEditorNew::GetFileListMenu() const { return Popup(kPopupFileList); }
QZMenu* CPageEditorNew::GetAlbumListMenu() const { return Popup(kPopupAlbumList); }
QZMenu* CPageEditorNew::GetPhotoMoreMenu() const { return Popup(kPopupPhotoMore); }
QZMenu* CPageEditorNew::GetTransitionMenu() const { return Popup(kPopupTransition700); }
QZMenu* CPageEditorNew::GetTimelineMenu() const { return Popup(kPopupTimeline700); }
QZMenu* CPageEditorNew::GetMusicListMenu() const { return Popup(kPopupMusicList700); }
QZMenu* CPageEditorNew::GetOptionsMoreMenu() const { return Popup(kPopupOptionsMore); }
QZMenu* CPageEditorNew::GetVideoClipsMenu() const { return Popup(kPopupVideoClips); }

void CPageEditorNew::InsertBlankImageMenus()
{
    QMenu* blank = m_blankImageMenu ? m_blankImageMenu() : nullptr;
    if (!blank)
        return;
    const QString text = LoadLangString(IDS_ADD_BLANK_IMAGE);
    if (QZMenu* photos = GetPhotoListMenu())
        photos->InsertMenu(16, MF_POPUP, 0, text, blank);
    if (QZMenu* more = GetPhotoMoreMenu())
        more->InsertMenu(1, MF_POPUP, 0, text, blank);
}

void CPageEditorNew::RemoveBlankImageMenus()
{
    // The items are taken out, the shared popup stays the main window's. A
    // popup the main window already destroyed has taken its item with it, so
    // only a sub-menu item at the position is removed.
    auto removeAt = [](QZMenu* popup, int position) {
        QAction* a = popup ? popup->GetItemAction(position) : nullptr;
        if (a && a->menu())
            popup->RemoveMenu(position);
    };
    removeAt(GetPhotoListMenu(), 16);
    removeAt(GetPhotoMoreMenu(), 1);
}

LRESULT CPageEditorNew::ReloadMenu()
{
    RemoveBlankImageMenus();
    if (m_menu) {
        m_menu->DestroyMenu();
        m_menu->deleteLater();
        m_menu = nullptr;
    }
    LoadMenu();
    InsertBlankImageMenus();
    return 1;
}

BOOL CPageEditorNew::OpenProject(const QString& path, int& error, CStringArray& missingFiles)
{
    return m_editor ? m_editor->OpenProject(path, error, missingFiles) : FALSE;
}

void CPageEditorNew::DropMissingFiles(const CStringArray& missingFiles)
{
    if (m_editor)
        m_editor->DropMissingFiles(missingFiles);
    else
        m_site.Project().DropMissingFiles(missingFiles);
}

BOOL CPageEditorNew::NewProject()
{
    return m_editor ? m_editor->NewProject() : FALSE;
}

void CPageEditorNew::NewAlbum()
{
    if (m_editor)
        m_editor->NewAlbum();
}

void CPageEditorNew::DeleteAlbum()
{
    if (m_editor)
        m_editor->DeleteAlbum();
}

void CPageEditorNew::AddPhotos()
{
    if (m_editor)
        m_editor->Media().AddPhotosFromFileDialog();
}

void CPageEditorNew::AddBackgroundMusic()
{
    if (m_editor)
        m_editor->Media().AddBackgroundMusic();
}

void CPageEditorNew::ToggleFolderPanel()
{
    if (!m_exploreBar || !m_splitter)
        return;
    const bool visible = !m_exploreBar->isHidden();
    m_exploreBar->setVisible(!visible);
    m_splitter->setVisible(!visible);
    m_pageLayout.Layout(this);
}

QString CPageEditorNew::UpdateFolderPanelMenuText() const
{
    return LoadLangString(m_exploreBar && !m_exploreBar->isHidden() ? IDS_HIDE_FOLDER_PANEL : IDS_SHOW_FOLDER_PANEL);
}

BOOL CPageEditorNew::GetPaneSizes(int& exploreBarHeight, int& folderTreeWidth) const
{
    exploreBarHeight = m_exploreBar ? m_exploreBar->height() : 0;
    QWidget* tree = m_exploreBar ? m_exploreBar->GetTree() : nullptr;
    folderTreeWidth = tree ? tree->width() : 60;
    return TRUE;
}

QString CPageEditorNew::GetExploreBarFolder() const
{
    return m_exploreBar ? m_exploreBar->GetCurrentFolder() : QString();
}

LRESULT CPageEditorNew::OnLayoutMessage(WPARAM id, LAYOUTNOTIFY* n)
{
    if (!n)
        return 0;
    if (n->code == LAYOUT_QUERY_SIZE && int(id) == IDD) {
        m_layout.ComputeWindowSizes(this, &n->sizes);
        return 1;
    }
    return m_pageLayout.OnLayoutMessage(this, id, n);
}

void CPageEditorNew::resizeEvent(QResizeEvent* event)
{
    CViewPage::resizeEvent(event);
    if (m_initialised)
        m_pageLayout.Layout(this);
}

void CPageEditorNew::showEvent(QShowEvent* event)
{
    CViewPage::showEvent(event);
    SendMessageToDescendants(this, WM_PAGE_VISIBLE, 1, LPARAM(quintptr(this)));
}

void CPageEditorNew::hideEvent(QHideEvent* event)
{
    CViewPage::hideEvent(event);
    SendMessageToDescendants(this, WM_PAGE_VISIBLE, 0, LPARAM(quintptr(this)));
}

void CPageEditorNew::paintEvent(QPaintEvent*)
{
    // The children paint over their own parts.
    QPainter p(this);
    p.fillRect(rect(), ToQColor(GetSkinColor(0)));
}
