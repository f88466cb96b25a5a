#include "album/editor/AlbumEditorDlg.h"

#include "album/editor/AlbumDialogs.h"
#include "album/dragdrop/DragHelper.h"
#include "album/dragdrop/DragImage.h"
#include "album/editor/MyListBoxA.h"
#include "album/options/AlbumOptionsOneDlg.h"
#include "album/organise/OrganiseMenus.h"
#include "album/organise/PageEditorNew.h"
#include "album/photos/AlbumPhotoDlg.h"
#include "album/preview/AlbumPreviewContainer.h"
#include "album/sheets/AlbumPropSheet.h"
#include "album/sheets/VideoAlbumSheet.h"
#include "album/theme/AlbumThemeDlg.h"
#include "app/core/Globals.h"
#include "app/core/MessageBoxes.h"
#include "app/core/ProjectDefaults.h"
#include "app/core/ProjectPaths.h"
#include "app/core/WindowRegistry.h"
#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "app/settings/AppSettings.h"
#include "app/skin/Skin.h"
#include "controls/buttonbar/CoolButtonBar.h"
#include "controls/ControlStrings.h"
#include "controls/menu/QZMenu.h"
#include "controls/tabstrip/TabStrip.h"
#include "datamodel/DVDProject.h"
#include "platform/log/Log.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/ControlIds.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// The photo-album tabs' texts and tooltips, then the video-album tabs'.
constexpr UINT kPhotoTabs[4][2] = {{183, 57425}, {184, 57426}, {57510, 57511}, {185, 57427}};
constexpr UINT kVideoTabs[2][2] = {{274, 274}, {275, 275}};
// What a preview page is told to do when its album is about to go.
constexpr WPARAM kPreviewNavigateStop = 6000;

LAYOUTRULE* buildRules(LAYOUTRULE* r)
{
    int i = 0;
    // Left column: an 8-pixel gap, the album button bar, the album list.
    r[i++].Set(LR_HGROUP | LR_FILL, 0, 0);
    r[i++].Set(LR_VGROUP | LR_KEEPSIZE, 0, 0);
    r[i++].Set(LR_FIXED, -1, 8);
    r[i++].Set(LR_HGROUP | LR_KEEPSIZE, 0, 0);
    r[i++].Set(LR_KEEPSIZE, AlbumEditorDlg::IDC_ALBUM_BUTTONS, 0);
    r[i++].Set(LR_ENDGROUP, -1, 0);
    r[i++].Set(LR_FIXED, -1, 0);
    r[i++].Set(LR_FILL, AlbumEditorDlg::IDC_ALBUM_LIST, 0);
    r[i++].Set(LR_ENDGROUP, -1, 0);
    // A 4-pixel gap.
    r[i++].Set(LR_FIXED, -1, 4);
    // Right column: the tab placeholder above the sheet placeholder.
    r[i++].Set(LR_VGROUP | LR_FILL, 0, 0);
    r[i++].Set(LR_FIXED, -1, -2);
    r[i++].Set(LR_KEEPSIZE, AlbumEditorDlg::IDC_TAB_PLACEHOLDER, 0);
    r[i++].Set(LR_FIXED, -1, -2);
    r[i++].Set(LR_FILL, AlbumEditorDlg::IDC_SHEET_PLACEHOLDER, 0);
    r[i++].Set(LR_ENDGROUP, -1, 0);
    r[i++].Set(LR_ENDGROUP, -1, 0);
    r[i++].Set(LR_ENDTABLE, -1, 0);
    return r;
}

QColor skinColour(int kind)
{
    const COLORREF c = GetSkinColor(kind);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The wait cursor for the length of a scope.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Window updates of a widget held back for the length of a scope.
struct UpdatesLocked {
    explicit UpdatesLocked(QWidget* w)
        : widget(w)
    {
        if (widget)
            widget->setUpdatesEnabled(false);
    }
    ~UpdatesLocked()
    {
        if (widget) {
            widget->setUpdatesEnabled(true);
            widget->update();
        }
    }
    QPointer<QWidget> widget;
};

} // namespace

AlbumEditorDlg::AlbumEditorDlg(QWidget* parent)
    : CMessageReceiver<QWidget>(parent)
    , m_layout(buildRules(m_rules))
{
    setObjectName(QStringLiteral("AlbumEditorDlg"));
    qfu::setControlId(this, IDD);
    // The template: placeholders and controls at their designed sizes; the
    // layout gives them their places.
    resize(1000, 480);
    m_buttonHost = new QWidget(this);
    qfu::setControlId(m_buttonHost, IDC_ALBUM_BUTTONS);
    m_buttonHost->setGeometry(0, 8, 268, 40);
    m_list = new CMyListBoxA(this);
    qfu::setControlId(m_list, IDC_ALBUM_LIST);
    m_list->setGeometry(0, 48, 269, 400);
    m_tabPlaceholder = new QLabel(this);
    qfu::setControlId(m_tabPlaceholder, IDC_TAB_PLACEHOLDER);
    m_tabPlaceholder->setGeometry(273, 0, 700, 29);
    m_sheetPlaceholder = new QLabel(this);
    qfu::setControlId(m_sheetPlaceholder, IDC_SHEET_PLACEHOLDER);
    m_sheetPlaceholder->setGeometry(273, 29, 700, 440);
    m_hiddenCombo = new QComboBox(this);
    qfu::setControlId(m_hiddenCombo, IDC_HIDDEN_COMBO);
    m_hiddenCombo->hide();
    m_photoTabs = new CTabStrip(this);
    qfu::setControlId(m_photoTabs, IDC_PHOTO_TABS);
    m_videoTabs = new CTabStrip(this);
    qfu::setControlId(m_videoTabs, IDC_VIDEO_TABS);

    connect(m_list, &CMyListBoxA::selectionChangedByUser, this, [this] { SelectAlbum(1, 0); });
    connect(m_list, &CMyListBoxA::doubleClicked, this, [this] { EditAlbumProperties(); });
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_scrollTimer.setInterval(100);
    connect(&m_scrollTimer, &QTimer::timeout, this, &AlbumEditorDlg::OnScrollTimer);

    MapMessage(RegisterLayoutMessage(), [this](WPARAM w, LPARAM l, const QVariant&) {
        return OnLayoutMessage(w, reinterpret_cast<LAYOUTNOTIFY*>(l));
    });
    MapMessage(WM_ALBUM_BUTTON_CLICK, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        if (w == 0)
            OnNewAlbumCommand();
        else if (w == 1)
            DeleteSelectedAlbum();
        return 0;
    });
    MapMessage(WM_ALBUM_TAB_SELECTED, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        OnAlbumTabSelected(int(w));
        return 0;
    });
    MapMessage(WM_VIDEO_TAB_SELECTED, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        if (m_videoSheet)
            m_videoSheet->SelectPage(int(w));
        return 0;
    });
    MapMessage(WM_ALBUMLIST_LBUTTONDOWN, [this](WPARAM w, LPARAM l, const QVariant&) -> LRESULT {
        OnAlbumListLButtonDown(UINT(w), QPoint(short(LOWORD(WPARAM(l))), short(HIWORD(WPARAM(l)))));
        return 0;
    });
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM w, LPARAM l, const QVariant&) -> LRESULT {
        if (m_photoSheet)
            SendMessage(m_photoSheet, WM_PROJECT_CHANGED, w, l);
        return 1;
    });
    MapMessage(WM_LANGUAGE_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        TranslateDialog(this, IDD);
        BuildTabStrips();
        update();
        return 0;
    });
    MapMessage(WM_COMMAND, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        return OnCommand(UINT(LOWORD(w)));
    });
}

AlbumEditorDlg::~AlbumEditorDlg()
{
    m_scrollTimer.stop();
    if (CCoolButtonBar* bar = GetSkin().GetAlbumButtonBar(); bar && bar->GetWnd() == m_buttonHost)
        bar->UnsubclassWindow();
}

BOOL AlbumEditorDlg::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    m_initialised = true;
    SetControlStringLoader([](UINT id) { return LoadLangString(id); });
    TranslateDialog(this, IDD);
    LogPrintf("AlbumEditorDlg begin to initalize (1)...");
    if (CCoolButtonBar* bar = GetSkin().GetAlbumButtonBar()) {
        bar->SubclassWindow(m_buttonHost);
        bar->SetNotifyMessage(this, WM_ALBUM_BUTTON_CLICK);
    }
    m_drag = new CListBoxDragHelper(this, FALSE);
    setAcceptDrops(true); // files from a file manager
    GetWindowRegistry()->m_pAlbumEditor = this;
    GetWindowRegistry()->m_pAlbumList = m_list;
    m_layout.InitFromDialog(this);
    m_layout.LayoutDialog(this, rect());
    LogPrintf("AlbumEditorDlg begin to initalize (2)...");

    m_photoSheet = new AlbumPropSheet(this);
    m_photoSheet->Create(this, IDC_PHOTO_SHEET);
    m_videoSheet = new CVideoAlbumSheet(this);
    m_videoSheet->Create(this, IDC_VIDEO_SHEET);
    m_videoSheet->hide();
    GetWindowRegistry()->m_pVideoAlbumSheet = m_videoSheet;
    LogPrintf("AlbumEditorDlg begin to initalize (3)...");

    LogPrintf("AlbumEditorDlg begin to initalize (4)...");
    BuildTabStrips();
    m_videoTabs->hide();
    m_sheetPlaceholder->setText(QString());
    m_tabPlaceholder->setText(QString());
    m_buttonHost->setWindowTitle(QString());
    LogPrintf("AlbumEditorDlg begin to initalize (5)...");
    resizeEvent(nullptr);
    LogPrintf("AlbumEditorDlg finish to initalize.");
    return TRUE;
}

void AlbumEditorDlg::BuildTabStrips()
{
    const TabControlStyle style = GetSkinTabStyle();
    m_photoTabs->RemoveAllTabs();
    m_photoTabs->SetSkin(&style);
    for (const auto& t : kPhotoTabs)
        m_photoTabs->AddTabById(t[0], t[1]);
    m_photoTabs->SetNotifyMessage(WM_ALBUM_TAB_SELECTED);
    m_photoTabs->UpdateTabs();
    m_videoTabs->RemoveAllTabs();
    m_videoTabs->SetSkin(&style);
    for (const auto& t : kVideoTabs)
        m_videoTabs->AddTabById(t[0], t[1]);
    m_videoTabs->SetNotifyMessage(WM_VIDEO_TAB_SELECTED);
    m_videoTabs->UpdateTabs();
}

// --- layout and painting ------------------------------------------------------

LRESULT AlbumEditorDlg::OnLayoutMessage(WPARAM id, LAYOUTNOTIFY* n)
{
    if (!n || n->code != LAYOUT_QUERY_SIZE)
        return 0;
    if (int(id) == IDC_ALBUM_BUTTONS) {
        const int h = GetSkin().GetAlbumButtonHeight();
        n->sizes.desired = {268, h};
        n->sizes.minimum = {268, h};
        return 1;
    }
    if (int(id) == IDC_ALBUM_LIST) {
        n->sizes.minimum.cx = 269;
        n->sizes.minimum.cy = std::max<LONG>(0, n->sizes.current.cy - 80);
        return 1;
    }
    return 0;
}

void AlbumEditorDlg::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    if (!m_initialised)
        return;
    m_layout.LayoutDialog(this, rect());
    const QRect tabs = m_tabPlaceholder->geometry();
    const QRect sheet = m_sheetPlaceholder->geometry();
    m_photoTabs->setGeometry(QRect(tabs.topLeft(), QSize(tabs.width(), 29)));
    m_videoTabs->setGeometry(QRect(tabs.topLeft(), QSize(tabs.width(), 29)));
    if (m_photoSheet)
        m_photoSheet->setGeometry(sheet);
    if (m_videoSheet)
        m_videoSheet->setGeometry(sheet);
    m_photoTabs->raise();
    m_videoTabs->raise();
    if (m_photoSheet)
        m_photoSheet->raise();
    if (m_videoSheet)
        m_videoSheet->raise();
}

void AlbumEditorDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), skinColour(0));
}

// --- selection ---------------------------------------------------------------

CDVDAlbumBase* AlbumEditorDlg::GetSelectedAlbum() const
{
    const int sel = m_list->GetCurSel();
    return sel < 0 ? nullptr : m_list->GetItemDataPtr(sel);
}

CDVDAlbumImage* AlbumEditorDlg::GetSelectedPhotoAlbum() const
{
    return dynamic_cast<CDVDAlbumImage*>(GetSelectedAlbum());
}

CDVDAlbumMovie* AlbumEditorDlg::GetSelectedVideoAlbum() const
{
    return dynamic_cast<CDVDAlbumMovie*>(GetSelectedAlbum());
}

int AlbumEditorDlg::FindAlbumIndex(const CDVDAlbumBase* album) const
{
    for (int i = 0; i < m_list->GetCount(); ++i)
        if (m_list->GetItemDataPtr(i) == album)
            return i;
    return -1;
}

CDVDAlbumBase* AlbumEditorDlg::AlbumAtScreenPoint(int x, int y) const
{
    if (m_list->GetCount() == 0)
        return nullptr;
    const int row = m_list->ItemFromPoint(m_list->viewport()->mapFromGlobal(QPoint(x, y)));
    return row < 0 ? nullptr : m_list->GetItemDataPtr(row);
}

void AlbumEditorDlg::SetActiveAlbumIndex(int i)
{
    m_activeIndex = i;
    CDVDProject* project = GetDVDProject();
    if (project->Get_nActiveAlbumIndex() != i)
        project->Put_nActiveAlbumIndex(i);
}

AlbumPhotoDlg* AlbumEditorDlg::PhotoPage() const
{
    return m_photoSheet ? m_photoSheet->GetPhotoPage() : nullptr;
}

void AlbumEditorDlg::RebuildTimeline()
{
    if (QWidget* options = GetWindowRegistry()->m_pAlbumOptionsPage)
        SendMessage(options, WM_TIMELINE_REBUILD);
}

void AlbumEditorDlg::NotifyAlbumsChanged()
{
    if (QWidget* main = GetWindowRegistry()->m_pMainWindow)
        PostMessage(main, WM_UPDATE_STATUS);
    if (AlbumPhotoDlg* photos = PhotoPage())
        photos->UpdateButtons();
}

void AlbumEditorDlg::SelectAlbum(BOOL reloadFlag, BOOL resetTabs)
{
    const int c = m_list->GetCurSel();
    if (c < 0 || c == m_activeIndex)
        return;
    PostPreviewAlbum(m_activeIndex, 0);
    if (m_videoSheet)
        m_videoSheet->SetAlbum(nullptr);
    SetActiveAlbumIndex(c);
    CDVDAlbumBase* album = m_list->GetItemDataPtr(c);
    if (dynamic_cast<CDVDAlbumImage*>(album)) {
        ShowAlbumSheet(0, resetTabs);
        RebuildTimeline();
        switch (m_photoSheet ? m_photoSheet->GetCurrentPage() : 0) {
        case 0: ReloadPhotoList(c, reloadFlag); break;
        case 1: ShowOptionsForAlbum(c); break;
        case 2: ShowThemeForAlbum(c); break;
        case 3: PostPreviewAlbum(c, 0); break;
        default: break;
        }
    } else if (auto* movie = dynamic_cast<CDVDAlbumMovie*>(album)) {
        if (m_videoSheet)
            m_videoSheet->SetAlbum(movie);
        ShowAlbumSheet(1, resetTabs);
    }
}

BOOL AlbumEditorDlg::SelectAlbumObject(CDVDAlbumBase* album)
{
    const int i = FindAlbumIndex(album);
    if (i < 0)
        return FALSE;
    SetActiveAlbumIndex(-1);
    m_list->SetCurSel(i);
    SelectAlbum(1, 1);
    return TRUE;
}

void AlbumEditorDlg::SelectAlbumTab(int i)
{
    m_photoTabs->SetCurSel(i);
    if (m_photoSheet)
        m_photoSheet->SelectPage(i);
}

void AlbumEditorDlg::SelectVideoAlbumTab(int i)
{
    m_videoTabs->SetCurSel(i);
    if (m_videoSheet)
        m_videoSheet->SelectPage(i);
}

void AlbumEditorDlg::ShowAlbumSheet(int kind, BOOL resetTab)
{
    if (kind == 1) {
        m_photoTabs->hide();
        if (m_photoSheet)
            m_photoSheet->hide();
        m_videoTabs->show();
        if (m_videoSheet)
            m_videoSheet->show();
        if (resetTab)
            SelectVideoAlbumTab(0);
    } else if (kind == 0) {
        m_videoTabs->hide();
        if (m_videoSheet)
            m_videoSheet->hide();
        m_photoTabs->show();
        if (m_photoSheet)
            m_photoSheet->show();
        if (resetTab)
            SelectAlbumTab(0);
    }
}

void AlbumEditorDlg::ReloadPhotoList(int i, BOOL flag)
{
    if (AlbumPhotoDlg* photos = PhotoPage())
        photos->LoadAlbumAt(i, flag);
}

void AlbumEditorDlg::ReloadSelectedPhotoList(BOOL flag)
{
    ReloadPhotoList(m_list->GetCurSel(), flag);
}

void AlbumEditorDlg::ShowOptionsForAlbum(int i)
{
    if (AlbumOptionsOneDlg* options = m_photoSheet ? m_photoSheet->GetOptionsPage() : nullptr)
        options->SetAlbum(dynamic_cast<CDVDAlbumImage*>(m_list->GetItemDataPtr(i)));
}

void AlbumEditorDlg::ShowThemeForAlbum(int i)
{
    if (CAlbumThemeDlg* theme = m_photoSheet ? m_photoSheet->GetThemePage() : nullptr)
        theme->SetAlbum(i, m_list->GetItemDataPtr(i));
}

void AlbumEditorDlg::PostPreviewAlbum(int i, BOOL play)
{
    if (AlbumPreviewContainer* preview = m_photoSheet ? m_photoSheet->GetPreviewPage() : nullptr)
        PostMessage(preview, WM_PREVIEW_SELECT_ALBUM, WPARAM(i), LPARAM(play));
}

void AlbumEditorDlg::OnAlbumTabSelected(int i)
{
    SelectAlbumTab(i);
    switch (m_photoSheet ? m_photoSheet->GetCurrentPage() : -1) {
    case 0:
        if (AlbumPhotoDlg* photos = PhotoPage())
            photos->SetAlbum(GetSelectedPhotoAlbum());
        break;
    case 1: ShowOptionsForAlbum(m_activeIndex); break;
    case 3: PostPreviewAlbum(m_activeIndex, 0); break;
    default: break;
    }
}

// --- album lifecycle -----------------------------------------------------------

CDVDAlbumImage* AlbumEditorDlg::CreatePhotoAlbum(const QString& name)
{
    ShowAlbumSheet(0, 1);
    CDVDProject* project = GetDVDProject();
    const int count = m_list->GetCount();
    const int index = (m_activeIndex >= 0 && m_activeIndex < count) ? m_activeIndex : count;
    CDVDAlbumImage tmpl(project);
    ApplyAlbumDefaults(&tmpl);
    CDVDAlbumImage* album = project->AllocImageAlbum(&tmpl);
    if (!album)
        return nullptr;
    album->Set_strAlbumName(name.isEmpty() ? QStringLiteral("My Photo Album") : name);
    // The project inserts at its active index: the row the list inserts at.
    project->Put_nActiveAlbumIndex(index < count ? index : -1);
    project->AddAlbum(album);
    const int row = m_list->InsertItem(project->IndexOfAlbum(album), album);
    m_list->SetCurSel(row);
    SetActiveAlbumIndex(row);
    ReloadPhotoList(row, 1);
    ShowOptionsForAlbum(row);
    RebuildTimeline();
    NotifyAlbumsChanged();
    return album;
}

CDVDAlbumMovie* AlbumEditorDlg::CreateVideoAlbum(const QString& name)
{
    SetActiveAlbumIndex(-1);
    CDVDProject* project = GetDVDProject();
    CDVDAlbumMovie* album = project->AllocMovieAlbum(nullptr);
    if (album) {
        ApplyAlbumDefaults(album);
        album->Set_strAlbumName(name.isEmpty() ? LoadLangString(276) : name);
        project->AddAlbum(album);
        const int row = m_list->InsertItem(-1, album);
        m_list->SetCurSel(row);
        SetActiveAlbumIndex(row);
        if (m_videoSheet)
            m_videoSheet->SetAlbum(album);
        ShowAlbumSheet(1, 1);
    }
    NotifyAlbumsChanged();
    return album;
}

QString AlbumEditorDlg::ExplorerFolderName() const
{
    // The explorer's folder tree publishes its selected path.
    QWidget* tree = GetWindowRegistry()->m_pExplorerFolderTree;
    QString path = tree ? tree->property("selectedPath").toString() : QString();
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut >= 0 ? path.mid(cut + 1) : path;
}

BOOL AlbumEditorDlg::AskNewAlbumName()
{
    CAlbumNameDlg dlg(this);
    dlg.SetName(ExplorerFolderName());
    if (dlg.exec() != QDialog::Accepted)
        return FALSE;
    CreatePhotoAlbum(dlg.GetName().trimmed());
    return TRUE;
}

void AlbumEditorDlg::NewAlbum()
{
    if (AskNewAlbumName()) {
        ShowAlbumSheet(0, 1);
        m_videoTabs->SetCurSel(0);
    }
}

void AlbumEditorDlg::OnNewAlbumCommand()
{
    SetActiveAlbumIndex(-1);
    if (AskNewAlbumName())
        ShowAlbumSheet(0, 1);
}

void AlbumEditorDlg::DeleteAlbum()
{
    DeleteSelectedAlbum();
}

void AlbumEditorDlg::DeleteSelectedAlbum()
{
    if (m_list->GetCount() == 0) {
        MessageBoxById(147, MB_OK);
        return;
    }
    const int sel = m_list->GetCurSel();
    if (sel < 0) {
        MessageBoxById(146, MB_OK);
        return;
    }
    CDeleteAlbumDlg ask(this);
    if (ask.DoModal() != IDYES)
        return;

    AlbumPhotoDlg* photos = PhotoPage();
    AlbumOptionsOneDlg* options = m_photoSheet ? m_photoSheet->GetOptionsPage() : nullptr;
    CAlbumThemeDlg* theme = m_photoSheet ? m_photoSheet->GetThemePage() : nullptr;
    if (AlbumPreviewContainer* preview = m_photoSheet ? m_photoSheet->GetPreviewPage() : nullptr)
        SendMessage(preview, WM_PREVIEW_NAVIGATE, kPreviewNavigateStop);
    if (theme)
        theme->SetAlbum(-1, nullptr);
    if (options)
        options->SetAlbum(nullptr);
    if (photos)
        photos->StopThumbnails(TRUE);

    CDVDProject* project = GetDVDProject();
    {
        UpdatesLocked lockList(m_list);
        UpdatesLocked lockPhotos(photos);
        CDVDAlbumBase* album = m_list->GetItemDataPtr(sel);
        if (m_videoSheet && album && m_videoSheet->GetAlbum() == album)
            m_videoSheet->SetAlbum(nullptr);
        m_list->SetItemDataPtr(sel, nullptr);
        project->DeleteAlbum(album);
        m_list->DeleteItem(sel);
        if (photos)
            photos->SetAlbum(nullptr);
    }

    const int count = m_list->GetCount();
    const int next = sel < count ? sel : count - 1;
    m_list->SetCurSel(next);
    SetActiveAlbumIndex(next);
    CDVDAlbumBase* album = next >= 0 ? m_list->GetItemDataPtr(next) : nullptr;
    if (!album) {
        if (photos)
            photos->SetAlbum(nullptr);
        if (options)
            options->SetAlbum(nullptr);
        if (theme)
            theme->SetAlbum(-1, nullptr);
        RebuildTimeline();
        m_videoTabs->SetCurSelNoWrap(0);
        if (m_videoSheet)
            m_videoSheet->SelectPage(0);
        ShowAlbumSheet(0, 0);
    } else if (dynamic_cast<CDVDAlbumImage*>(album)) {
        ReloadPhotoList(next, 1);
        ShowOptionsForAlbum(next);
        ShowThemeForAlbum(next);
        RebuildTimeline();
        ShowAlbumSheet(0, 0);
    } else if (auto* movie = dynamic_cast<CDVDAlbumMovie*>(album)) {
        if (m_videoSheet)
            m_videoSheet->SetAlbum(movie);
        ShowAlbumSheet(1, 0);
    }
    NotifyAlbumsChanged();
}

void AlbumEditorDlg::EditAlbumProperties()
{
    const int sel = m_list->GetCurSel();
    CDVDAlbumBase* album = sel < 0 ? nullptr : m_list->GetItemDataPtr(sel);
    if (!album)
        return;
    CAlbumPropertiesDlg dlg(album, this);
    dlg.SetName(album->Get_strAlbumName());
    dlg.OnInitDialog();
    if (dlg.exec() == QDialog::Accepted) {
        album->Set_strAlbumName(dlg.GetName());
        m_list->viewport()->repaint(m_list->GetItemRect(sel));
    }
}

BOOL AlbumEditorDlg::OpenProject(const QString& path, int& error, CStringArray& missingFiles)
{
    LogPrintf("Open project file: %s", qUtf8Printable(path));
    WaitCursor wait;
    AlbumPhotoDlg* photos = PhotoPage();
    if (photos)
        photos->StopThumbnails(TRUE);
    // Everything that shows a part of the project (a running menu preview
    // among them) lets go of it before the project is replaced.
    if (QWidget* main = GetWindowRegistry()->m_pMainWindow)
        SendMessageToDescendants(main, WM_BEFORE_PROJECT_OPEN);
    if (m_videoSheet)
        m_videoSheet->SetAlbum(nullptr);

    CDVDProject* project = GetDVDProject();
    BOOL ok = FALSE;
    {
        UpdatesLocked lockList(m_list);
        UpdatesLocked lockPhotos(photos);
        if (m_photoSheet && m_photoSheet->GetOptionsPage())
            m_photoSheet->GetOptionsPage()->SetAlbum(nullptr);
        if (photos)
            photos->SetAlbum(nullptr);
        m_list->ResetContent();
        SetActiveAlbumIndex(-1);
        if (m_photoSheet && m_photoSheet->GetThemePage())
            m_photoSheet->GetThemePage()->SetAlbum(-1, nullptr);
        RebuildTimeline();

        ok = project->OpenFromFile(path, error, missingFiles, 0, -1);
        if (ok) {
            for (CDVDAlbumBase* album : project->GetAlbumArray())
                m_list->AddItem(album);
            if (m_list->GetCount() > 0) {
                SetActiveAlbumIndex(-1);
                m_list->SetCurSel(0);
                SelectAlbum(0, 1);
            }
            SetAppProjectPath(path);
        }
    }
    SelectAlbumTab(0);
    SetActiveAlbumIndex(-1);
    SelectAlbum(1, 1);
    NotifyAlbumsChanged();
    return ok;
}

BOOL AlbumEditorDlg::NewProject()
{
    LogPrintf("Create new project...");
    AlbumPhotoDlg* photos = PhotoPage();
    if (photos)
        photos->StopThumbnails(TRUE);
    if (QWidget* main = GetWindowRegistry()->m_pMainWindow)
        SendMessageToDescendants(main, WM_BEFORE_PROJECT_OPEN);
    if (m_photoSheet && m_photoSheet->GetThemePage())
        m_photoSheet->GetThemePage()->SetAlbum(-1, nullptr);
    if (m_videoSheet)
        m_videoSheet->SetAlbum(nullptr);
    CDVDProject* project = GetDVDProject();
    {
        UpdatesLocked lockList(m_list);
        UpdatesLocked lockPhotos(photos);
        m_list->ResetContent();
        SetActiveAlbumIndex(-1);
        RebuildTimeline();
        project->NewProject();
        project->SetMenuTemplateName(PickDefaultMenuTemplateName());
    }
    GetAppSettings()->ApplyToProject(project);
    SelectAlbumTab(0);
    NotifyAlbumsChanged();
    return TRUE;
}

BOOL AlbumEditorDlg::OnCommand(UINT id)
{
    switch (id) {
    case ID_ALBUM_NEW: OnNewAlbumCommand(); return TRUE;
    case ID_ALBUM_DELETE: DeleteSelectedAlbum(); return TRUE;
    case ID_ALBUM_PROPERTIES: EditAlbumProperties(); return TRUE;
    case ID_ALBUM_NEW_FROM_MAIN: NewAlbum(); return TRUE;
    default: return FALSE;
    }
}

// --- context menu ----------------------------------------------------------

void AlbumEditorDlg::UpdateAlbumListMenu(QZMenu* popup)
{
    QMenu* menu = popup ? popup->GetMenu() : nullptr;
    if (!menu)
        return;
    const bool selected = m_list->GetCurSel() >= 0;
    for (UINT id : {ID_ALBUM_DELETE, ID_ALBUM_PROPERTIES})
        if (QAction* a = qfu::findAction(menu, id))
            a->setEnabled(selected);
    if (QAction* a = qfu::findAction(menu, ID_ALBUM_FULL_SCREEN)) {
        CDVDAlbumBase* album = GetSelectedAlbum();
        if (!album)
            a->setEnabled(false);
        else if (auto* photos = dynamic_cast<CDVDAlbumImage*>(album))
            a->setEnabled(photos->GetDVDImageCount() > 0);
    }
}

void AlbumEditorDlg::ShowAlbumListMenu(const QPoint& global)
{
    auto* page = qobject_cast<CPageEditorNew*>(GetWindowRegistry()->m_pOrganiseView.data());
    QZMenu* popup = page ? page->GetAlbumListMenu() : nullptr;
    if (!popup || !popup->GetMenu())
        return;
    UpdateAlbumListMenu(popup);
    if (QAction* chosen = popup->GetMenu()->exec(global))
        OnCommand(qfu::commandId(chosen));
}

bool AlbumEditorDlg::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_list || watched == m_list->viewport()) && event->type() == QEvent::ContextMenu) {
        ShowAlbumListMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return CMessageReceiver<QWidget>::eventFilter(watched, event);
}

// --- album drag --------------------------------------------------------------

void AlbumEditorDlg::OnAlbumListLButtonDown(UINT, const QPoint& screenPoint)
{
    if (!m_drag || !m_list->isVisible())
        return;
    const QPoint local = m_list->viewport()->mapFromGlobal(screenPoint);
    if (!m_list->viewport()->rect().contains(local))
        return;
    const int row = m_list->ItemFromPoint(local);
    if (row < 0)
        return;
    DragBeginRecord record;
    record.nKind = DragBeginRecord::ListBox;
    record.pOwnerSource = m_list;
    record.pSource = m_list;
    record.bSelfDrop = 1;
    record.lOwnerValue1 = row;
    record.lOwnerValue2 = 0;
    m_drag->BeginDrag(record, DragStart{local, {}}, {m_list});
}

void AlbumEditorDlg::StopScrollTimer()
{
    m_scrollTimer.stop();
    m_scrolling = false;
    m_scrollDirection = 0;
}

void AlbumEditorDlg::OnDragMouseMove(UINT flags, const QPoint& clientPoint)
{
    if (!m_drag || !m_drag->IsDragging()) {
        StopScrollTimer();
        return;
    }
    m_drag->DragMove(flags, clientPoint.x(), clientPoint.y());
    const QPoint p = m_list->viewport()->mapFrom(this, clientPoint);
    const QRect inner = m_list->viewport()->rect().adjusted(0, 12, 0, -12);
    int direction = 0;
    if (p.y() < inner.top())
        direction = 1;
    else if (p.y() > inner.bottom())
        direction = 2;
    if (direction == 0) {
        StopScrollTimer();
    } else {
        m_scrollDirection = direction;
        if (!m_scrolling) {
            m_scrolling = true;
            m_scrollTimer.start();
        }
    }
}

void AlbumEditorDlg::OnScrollTimer()
{
    if (!m_drag || !m_drag->IsDragging()) {
        StopScrollTimer();
        return;
    }
    dragimage::Show(false);
    QScrollBar* bar = m_list->verticalScrollBar();
    bar->setValue(bar->value() + (m_scrollDirection == 1 ? -1 : 1));
    dragimage::Show(true);
}

void AlbumEditorDlg::MoveEntry(int from, int to)
{
    CDVDAlbumBase* album = m_list->GetItemDataPtr(from);
    m_list->DeleteItem(from);
    m_list->InsertItem(to, album);
}

void AlbumEditorDlg::OnDragLButtonUp(UINT flags, const QPoint& clientPoint)
{
    StopScrollTimer();
    if (!m_drag || !m_drag->IsDragging())
        return;
    const int dragged = int(m_drag->Record().lOwnerValue1);
    QWidget* source = nullptr;
    QWidget* target = nullptr;
    if (!m_drag->EndDrag(flags, clientPoint.x(), clientPoint.y(), &source, &target))
        return;
    if (source != m_list || target != m_list)
        return;
    const int drop = m_list->ItemFromPoint(m_list->viewport()->mapFrom(this, clientPoint));
    CDVDAlbumBase* moved = m_list->GetItemDataPtr(dragged);
    if (!moved)
        return;
    CDVDAlbumBase* dropAlbum = drop >= 0 ? m_list->GetItemDataPtr(drop) : nullptr;
    CDVDProject* project = GetDVDProject();
    if (flags & MK_CONTROL) {
        UpdatesLocked lock(m_list);
        CDVDAlbumBase* copy = nullptr;
        if (auto* photos = dynamic_cast<CDVDAlbumImage*>(moved))
            copy = project->AllocImageAlbum(photos);
        else if (auto* movie = dynamic_cast<CDVDAlbumMovie*>(moved))
            copy = project->AllocMovieAlbum(movie);
        if (!copy)
            return;
        // The copy goes to the end first, then before the album it was dropped on.
        SetActiveAlbumIndex(-1);
        project->AddAlbum(copy);
        m_list->AddItem(copy);
        if (dropAlbum)
            project->MoveAlbumPos(dropAlbum, copy);
        const int at = project->IndexOfAlbum(copy);
        MoveEntry(m_list->GetCount() - 1, at);
        m_list->SetCurSel(at);
    } else if (drop != dragged) {
        UpdatesLocked lock(m_list);
        project->MoveAlbumPos(dropAlbum, moved);
        const int at = project->IndexOfAlbum(moved);
        MoveEntry(dragged, at);
        m_list->SetCurSel(at);
    } else {
        return;
    }
    SetActiveAlbumIndex(-1);
    m_list->viewport()->update();
    RebuildTimeline();
    SelectAlbum(1, 0);
    NotifyAlbumsChanged();
}

void AlbumEditorDlg::mouseMoveEvent(QMouseEvent* event)
{
    OnDragMouseMove(CMyListBoxA::CurrentKeyFlags(event->buttons(), event->modifiers()), event->position().toPoint());
    CMessageReceiver<QWidget>::mouseMoveEvent(event);
}

void AlbumEditorDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnDragLButtonUp(CMyListBoxA::CurrentKeyFlags(event->buttons(), event->modifiers()),
                        event->position().toPoint());
    CMessageReceiver<QWidget>::mouseReleaseEvent(event);
}
