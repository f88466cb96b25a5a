// The explore bar as a page: its layout, the folder listing, the five views,
// sorting, the context menu and the coupling of tree and list. Moving files
// into albums is in ExploreBarTransfer.cpp.

#include "album/explorer/ExploreBarDlg.h"

#include "album/dragdrop/DragHelper.h"
#include "album/explorer/ExplorerListCtrl.h"
#include "album/explorer/FileTreeCtrl.h"
#include "album/media/AlbumEditorSite.h"
#include "album/media/BusyCursor.h"
#include "app/core/CommandIds.h"
#include "app/core/Helpers.h"
#include "app/core/SystemIcons.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/settings/AppSettings.h"
#include "app/skin/Skin.h"
#include "app/skin/SkinMinor.h"
#include "controls/GdiHelpers.h"
#include "controls/layout/SizerBar.h"
#include "controls/menu/QZMenu.h"
#include "platform/log/Log.h"
#include "platform/media/ImageLoadManager.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

#include <QAction>
#include <algorithm>
#include <climits>
#include <functional>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>

namespace {

LAYOUTRULE* buildRules(LAYOUTRULE* r)
{
    // The tree at its own width, the splitter, the list takes the rest.
    r[0].Set(LR_HGROUP | LR_FILL, 0, 0);
    r[1].Set(LR_KEEPSIZE, ExploreBarDlg::IDC_FOLDER_TREE, 0);
    r[2].Set(LR_FIXED, ExploreBarDlg::IDC_SPLITTER, 6);
    r[3].Set(LR_FILL, ExploreBarDlg::IDC_FILE_LIST, 0);
    r[4].Set(LR_ENDGROUP, -1, 0);
    r[5].Set(LR_ENDTABLE, -1, 0);
    return r;
}

// The comparison of each column (CListSorter keys): size by length first,
// type without case, the others with case.
int compareKeyOf(int column)
{
    switch (column) {
    case 1: return 6;
    case 2: return 4;
    default: return 3;
    }
}

const UINT kArrangeCommands[6] = {ID_FILES_BY_NAME, ID_FILES_BY_SIZE, ID_FILES_BY_TYPE,
                                  ID_FILES_BY_DATE, ID_FILES_BY_PHOTO_DATE, ID_FILES_BY_PHOTO_SIZE};

} // namespace

ExploreBarDlg::ExploreBarDlg(CAlbumEditorSite& site, QWidget* parent)
    : CAlbumPage(IDD, QStringLiteral("ExploreBarDlg"), parent), m_site(site), m_layout(buildRules(m_rules)),
      m_pageLayout(m_layout, {IDC_FOLDER_TREE, Qt::Horizontal, kMinTreeWidth,
                              [] { return std::max(kMinTreeWidth, GetAppSettings()->m_window.m_nShellTreeWidth); },
                              [this] { return m_tree ? m_tree->width() : 0; }}),
      m_loader(std::make_unique<CImageLoadManager>(0, 4, 5, 0, 0, 0))
{
    MapMessage(RegisterLayoutMessage(), [this](WPARAM w, LPARAM l, const QVariant&) {
        return OnLayoutMessage(w, reinterpret_cast<LAYOUTNOTIFY*>(l));
    });
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        Retranslate();
        return 1;
    });
}

ExploreBarDlg::~ExploreBarDlg()
{
    // The loader delivers to this page: it stops before the list goes.
    m_loader.reset();
}

BOOL ExploreBarDlg::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    CAlbumPage::OnInitDialog();
    LogPrintf("ExploreBarDlg begin to initalize ...");
    m_listDrag = new CListCtrlDragHelper(this, TRUE);
    m_treeDrag = new CTreeCtrlDragHelper(this, TRUE);
    m_site.SetExplorerPane(this, this);
    LogPrintf("ExploreBarDlg begin to initalize (1)...");

    m_tree = new CFileTreeCtrl(this);
    qfu::setControlId(m_tree, IDC_FOLDER_TREE);
    m_splitter = new CSizerBar(this);
    m_splitter->Create(this, &m_layout, IDC_SPLITTER, QRect(), true);
    m_splitter->SetBarColor(GetSkinColor(0));
    LogPrintf("ExploreBarDlg begin to initalize (2)...");

    m_list = new CExplorerListCtrl(this);
    qfu::setControlId(m_list, IDC_FILE_LIST);
    QList<QPixmap> frames;
    const CSkinMiscBitmaps& misc = GetUiResources()->m_miscBitmaps;
    for (int i = 0; i < 3; ++i)
        frames.append(QPixmap::fromImage(misc.m_list4.GetImage(i)));
    m_list->SetTileFrames(frames);
    Retranslate();
    LogPrintf("ExploreBarDlg begin to initalize (3)...");

    m_loader->SetThumbnailSize(QSize(CExplorerListCtrl::kThumbSize, CExplorerListCtrl::kThumbSize));
    m_loader->SetResultReceiver(this, [this](const ImageLoadResult& r) {
        if (r.generation != m_loader->Generation())
            return;
        const int row = m_list->RowOfId(r.row);
        if (row < 0 || !r.ok)
            return;
        m_list->SetThumbnail(row, r.thumbnail);
        m_list->SetItemText(row, 4, r.photoDate.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
        m_list->SetItemText(row, 5, QStringLiteral("%1 x %2").arg(r.photoSize.width()).arg(r.photoSize.height()));
    });

    connect(m_tree, &CFileTreeCtrl::selectedPathChanged, this, &ExploreBarDlg::OnTreeSelection);
    connect(m_tree, &CFileTreeCtrl::watchedFolderChanged, this, [this](const QString& path) {
        if (path == m_currentFolder)
            ListFolder(path);
    });
    connect(m_tree, &CFileTreeCtrl::beginDrag, this, &ExploreBarDlg::OnTreeBeginDrag);
    connect(m_list, &CExplorerListCtrl::itemDoubleClicked, this, &ExploreBarDlg::OnItemActivated);
    connect(m_list, &CExplorerListCtrl::beginDrag, this, &ExploreBarDlg::OnListBeginDrag);
    connect(m_list, &CExplorerListCtrl::contextMenuRequested, this, &ExploreBarDlg::ShowContextMenu);
    connect(m_list, &CExplorerListCtrl::selectAllRequested, this, [this] { OnCommand(ID_PHOTO_SELECT_ALL); });
    connect(m_list, &CExplorerListCtrl::columnClicked, this, &ExploreBarDlg::SortByColumn);

    const CWindowSettings& settings = GetAppSettings()->m_window;
    m_rememberedSortColumn = ((settings.m_nFileListSortType % 6) + 6) % 6;
    m_tree->SetWatchingEnabled(true);
    QString last = settings.m_strLastFolder;
    if (last.isEmpty() || !QFileInfo(last).isDir())
        last = QDir::homePath();
    if (!m_tree->SelectPath(last, true))
        ListFolder(last);
    LogPrintf("ExploreBarDlg begin to initalize (4)...");

    m_layout.InitFromDialog(this);
    m_layout.LayoutDialog(this, rect());
    SetViewCommand(ID_FILES_THUMBNAILS);
    LogPrintf("ExploreBarDlg finish to initalize.");
    return TRUE;
}

void ExploreBarDlg::Retranslate()
{
    static const UINT ids[CExplorerListCtrl::kColumnCount] = {IDS_COLUMN_NAME, IDS_COLUMN_SIZE,
                                                              IDS_COLUMN_TYPE, IDS_COLUMN_MODIFIED,
                                                              IDS_COLUMN_PHOTO_DATE, IDS_COLUMN_DIMENSIONS};
    for (int c = 0; c < CExplorerListCtrl::kColumnCount; ++c)
        m_list->SetColumnHeading(c, LoadLangString(ids[c]));
    // The tree's own names ("Home", "Computer") come from the language too.
    if (m_tree && m_tree->topLevelItemCount() > 0)
        m_tree->RefreshNow();
}

// --- layout ------------------------------------------------------------------------

LRESULT ExploreBarDlg::OnLayoutMessage(WPARAM id, LAYOUTNOTIFY* n)
{
    return m_pageLayout.OnLayoutMessage(this, id, n);
}

void ExploreBarDlg::resizeEvent(QResizeEvent* event)
{
    CAlbumPage::resizeEvent(event);
    if (m_initialised)
        m_pageLayout.Layout(this);
}

void ExploreBarDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(GetSkinColor(0)));
}

// --- listing ---------------------------------------------------------------------------

void ExploreBarDlg::ListFolder(const QString& path)
{
    LogPrintf("Display iamges of folder %s", qPrintable(path));
    m_loader->WaitForThreadTerminated(TRUE);
    m_list->DeleteAllItems();
    m_currentFolder = StripTrailingSlash(path);
    const QList<ExplorerEntry> entries = ListExplorerFolder(m_currentFolder);
    m_list->setUpdatesEnabled(false);
    for (const ExplorerEntry& e : entries) {
        QString texts[CExplorerListCtrl::kColumnCount];
        texts[0] = e.name;
        if (e.kind != ExplorerFolder) {
            texts[1] = FormatKilobytes(int(std::min<qint64>(e.size, INT_MAX)));
            texts[3] = e.modified.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        }
        if (!e.parentLink)
            texts[2] = e.kind == ExplorerFolder ? FolderTypeName()
                                                 : TypeNameByExtension(e.path);
        const int icon = e.parentLink ? FolderIconIndex()
                                      : (e.kind == ExplorerFolder ? FolderIconIndex() : GetSystemIconIndex(e.path));
        m_list->AppendItem(std::make_unique<ExplorerItem>(e.kind, e.path, e.parentLink), texts, icon);
    }
    m_list->setUpdatesEnabled(true);
    // A new listing comes in the file system's order: no column header may
    // still show the arrow of the folder sorted before.
    m_sortColumn = -1;
    m_list->SetHeaderImage(-1, QImage());
    StartThumbnails();
}

void ExploreBarDlg::StartThumbnails()
{
    std::vector<ImageLoadItem> work;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const ExplorerItem* item = m_list->GetItemData(row);
        if (item && item->kind == ExplorerImage)
            work.push_back(ImageLoadItem{row, item->path, 0});
    }
    m_loader->ResetEvents();
    m_loader->StartLoadImageThread(work);
}

void ExploreBarDlg::OnTreeSelection(const QString& path)
{
    if (m_navigating || path.isEmpty())
        return;
    // The same folder again (a refresh of the tree) keeps its list and load.
    if (QFileInfo(path).isDir() && StripTrailingSlash(path) != m_currentFolder) {
        m_loader->RequestStop();
        CBusyCursor busy;
        ListFolder(path);
    }
}

void ExploreBarDlg::NavigateTo(const QString& path)
{
    const QString folder = StripTrailingSlash(path);
    if (folder != m_currentFolder)
        ListFolder(folder);
    m_navigating = true;
    m_tree->SelectPath(folder, true);
    m_navigating = false;
}

// --- views and sorting -------------------------------------------------------------------

void ExploreBarDlg::SetViewCommand(UINT id)
{
    switch (id) {
    case ID_FILES_THUMBNAILS: m_list->SetView(CExplorerListCtrl::Thumbnails); break;
    case ID_FILES_LARGE_ICONS: m_list->SetView(CExplorerListCtrl::LargeIcons); break;
    case ID_FILES_SMALL_ICONS: m_list->SetView(CExplorerListCtrl::SmallIcons); break;
    case ID_FILES_LIST: m_list->SetView(CExplorerListCtrl::List); break;
    case ID_FILES_DETAILS: m_list->SetView(CExplorerListCtrl::Details); break;
    default: return;
    }
}

UINT ExploreBarDlg::GetViewCommand() const
{
    switch (m_list->GetView()) {
    case CExplorerListCtrl::Thumbnails: return ID_FILES_THUMBNAILS;
    case CExplorerListCtrl::LargeIcons: return ID_FILES_LARGE_ICONS;
    case CExplorerListCtrl::SmallIcons: return ID_FILES_SMALL_ICONS;
    case CExplorerListCtrl::List: return ID_FILES_LIST;
    case CExplorerListCtrl::Details: return ID_FILES_DETAILS;
    }
    return ID_FILES_THUMBNAILS;
}

void ExploreBarDlg::SortByColumn(int column)
{
    if (column < 0 || column >= CExplorerListCtrl::kColumnCount)
        return;
    m_rememberedSortColumn = column;
    GetAppSettings()->m_window.m_nFileListSortType = column;
    if (column == m_sortColumn) {
        m_ascending = !m_ascending;
    } else {
        if (m_sortColumn >= 0)
            m_list->SetHeaderImage(-1, QImage());
        m_sortColumn = column;
        m_ascending = true;
    }
    const CSkinMiscBitmaps& misc = GetUiResources()->m_miscBitmaps;
    m_list->SetHeaderImage(column, m_ascending ? misc.m_arrow1 : misc.m_arrow2);
    CBusyCursor busy;
    const int key = compareKeyOf(column);
    m_list->SortByColumn(column, m_ascending ? key : -key);
}

BOOL ExploreBarDlg::OnCommand(UINT id)
{
    for (int c = 0; c < 6; ++c)
        if (id == kArrangeCommands[c]) {
            SortByColumn(c);
            return TRUE;
        }
    switch (id) {
    case ID_FILES_THUMBNAILS:
    case ID_FILES_LARGE_ICONS:
    case ID_FILES_SMALL_ICONS:
    case ID_FILES_LIST:
    case ID_FILES_DETAILS: SetViewCommand(id); return TRUE;
    case ID_PHOTO_SELECT_ALL: m_list->SelectAllItems(); return TRUE;
    case ID_FILES_ADD_TO_ALBUM:
        m_site.AddSelectedExplorerItems(TRUE, TRUE, TRUE);
        return TRUE;
    case ID_FILES_ADD_ALL:
        m_site.AddAllExplorerItems();
        return TRUE;
    default: return FALSE;
    }
}

void ExploreBarDlg::UpdateMenu(QZMenu* popup) const
{
    QMenu* menu = popup ? popup->GetMenu() : nullptr;
    if (!menu)
        return;
    const UINT view = GetViewCommand();
    const UINT arrange = kArrangeCommands[m_rememberedSortColumn];
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->menu()) {
                walk(a->menu());
                continue;
            }
            const UINT id = qfu::commandId(a);
            if (!id)
                continue;
            const bool isView = id == ID_FILES_THUMBNAILS || id == ID_FILES_LARGE_ICONS ||
                                id == ID_FILES_SMALL_ICONS || id == ID_FILES_LIST || id == ID_FILES_DETAILS;
            const bool isArrange = std::find(std::begin(kArrangeCommands), std::end(kArrangeCommands), id) !=
                                   std::end(kArrangeCommands);
            a->setCheckable(isView || isArrange);
            a->setChecked(id == view || id == arrange);
            a->setEnabled(true);
        }
    };
    walk(menu);
    int images = 0, audio = 0, folders = 0, videos = 0;
    CountSelectedByType(&images, &audio, &folders, &videos);
    // Add to Album takes the selected pictures, tunes and clips; folders are
    // dragged into an album instead, so a selection of folders alone has
    // nothing it could add.
    if (QAction* a = qfu::findAction(menu, ID_FILES_ADD_TO_ALBUM))
        a->setEnabled(images + audio + videos > 0);
    CountAllByType(&images, &audio, &folders, &videos);
    if (QAction* a = qfu::findAction(menu, ID_FILES_ADD_ALL))
        a->setEnabled(images + videos > 0);
    if (QAction* a = qfu::findAction(menu, ID_PHOTO_SELECT_ALL))
        a->setEnabled(m_list->GetItemCount() > 0);
}

void ExploreBarDlg::ShowContextMenu(const QPoint& globalPos)
{
    QZMenu* popup = m_site.Menus().GetFileListMenu();
    if (!popup || !popup->GetMenu())
        return;
    UpdateMenu(popup);
    if (QAction* chosen = popup->GetMenu()->exec(globalPos))
        OnCommand(qfu::commandId(chosen));
}
